/* The product lines list: when LINHA is 1, only the items of the lines
   whose sequence numbers the array LINHAS holds. */
AND (CAST(:LINHA AS NUMERIC) <> 1
     OR V.SEQUENCIAL_LINHA IN (SELECT UNNEST(CAST(:LINHAS AS NUMERIC[]))))
