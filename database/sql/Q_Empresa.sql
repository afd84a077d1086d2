/* A company the current user may see, by its code (as typed): the code,
   "(" + two-digit code + ") " + name, and its state. */
SELECT /*PROG# 8588*/
       E.CODIGO_EMPRESA,
       '(' || to_char(E.CODIGO_EMPRESA, 'FM09') || ') ' || E.RAZAO_SOCIAL AS RAZAO_SOCIAL,
       E.UF
  FROM NORVA_FIS.EMPRESA E
 WHERE E.CODIGO_EMPRESA IN (SELECT P.CODIGO_EMPRESA FROM NORVA.EMPRESAS_PERMITIDAS P)
   AND E.CODIGO_EMPRESA = CAST(:codigo_empresa AS NUMERIC)
 ORDER BY E.RAZAO_SOCIAL
