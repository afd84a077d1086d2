/* A product line by the line code the user types: its code, description,
   abbreviation and, as CODIGO, the sequence number the line filter holds. */
SELECT /*PRG# 8906*/
       L.CODIGO_LINHA,
       L.DESCRICAO,
       L.SIGLA,
       L.SEQUENCIAL_LINHA AS CODIGO
  FROM NORVA_VEN.LINHA L
 WHERE L.CODIGO_LINHA = CAST(:codigo_linha AS NUMERIC)
