/* The input categories list: when CATEGORIA_ENTRADA is 1, only the items of
   the input categories whose codes the array CATEGORIAS_ENTRADA holds. */
AND (CAST(:CATEGORIA_ENTRADA AS NUMERIC) <> 1
     OR V.CATEGORIA_ENTRADA IN (SELECT UNNEST(CAST(:CATEGORIAS_ENTRADA AS NUMERIC[]))))
