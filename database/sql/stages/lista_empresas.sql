/* The companies list: when EMPRESA is 1, only the items of the companies
   whose codes the array EMPRESAS holds. */
AND (CAST(:EMPRESA AS NUMERIC) <> 1
     OR V.CODIGO_EMPRESA IN (SELECT UNNEST(CAST(:EMPRESAS AS NUMERIC[]))))
