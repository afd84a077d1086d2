/* The output categories list: when CATEGORIA_SAIDA is 1, only the items of
   the output categories whose codes the array CATEGORIAS_SAIDA holds. */
AND (CAST(:CATEGORIA_SAIDA AS NUMERIC) <> 1
     OR V.CATEGORIA_SAIDA IN (SELECT UNNEST(CAST(:CATEGORIAS_SAIDA AS NUMERIC[]))))
