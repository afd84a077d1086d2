-- stage: linha_somas
         /* A sale's discount, and the sum and count of its items' terms. */
         SUM(DESCONTO) AS DESCONTO,
         SUM(PRAZO) AS PRAZO_SOMA,
         COUNT(PRAZO) AS PRAZO_QTDE,
