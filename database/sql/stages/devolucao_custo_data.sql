CUSTO_DATA AS (
  /* The unit cost of each product, company and date the items carry,
     looked up once per distinct triple. */
  SELECT K.PRODUTO_CUSTO, K.DATA_CUSTO, K.EMPRESA_CUSTO,
         COALESCE(NORVA_MAT.CUSTO_MEDIO_CAPOTE(K.PRODUTO_CUSTO, K.DATA_CUSTO, K.EMPRESA_CUSTO),
                  NORVA_MAT.CUSTO_MEDIO(K.PRODUTO_CUSTO, K.DATA_CUSTO, K.EMPRESA_CUSTO),
                  0) AS CUSTO
    FROM ITEM K
   /* Grouped, so that the look-ups run once per triple and not once per
      joined item. */
   GROUP BY K.PRODUTO_CUSTO, K.DATA_CUSTO, K.EMPRESA_CUSTO
),
