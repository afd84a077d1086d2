VENDA_ITEM AS (
  /* One row per selected invoice item: its invoice, product, customer and
     agent keys and its values. The texts the rows show are read once per
     output row, by key, not carried by every item. */
  SELECT
    RVF.SEQUENCIAL_NOTA_SAIDA,
    RVF.CODIGO_EMPRESA,
    RVF.NUMERO_NOTA_FISCAL,
    RVF.SERIE_NOTA_FISCAL,
    RVF.DATA_FATURAMENTO,
    RVF.SEQUENCIAL_PRODUTO,
    RVF.CODIGO_PRODUTO,
    RVF.CODIGO_UNIDADE_MEDIDA AS UNIDADE,
    RVF.CODIGO_CLIENTE,
    RVF.CODIGO_REPRESENTANTE,
    RVF.UF_CLIENTE,
    RVF.CFOP,
    COALESCE(RVF.QUANTIDADE_UNITARIA, 0) AS QUANTIDADE,
    COALESCE(RVF.QUANTIDADE_PESO, 0) AS PESO,
    COALESCE(CASE WHEN CAST(:OPCAO_VALOR AS NUMERIC) = 0
                  THEN IP.VALOR_UNITARIO * (CASE WHEN RVF.CODIGO_UNIDADE_MEDIDA = 'KG'
                                                 THEN COALESCE(RVF.QUANTIDADE_PESO, 0)
                                                 ELSE COALESCE(RVF.QUANTIDADE_UNITARIA, 0) END)
                       + RVF.VALOR_FRETE_NOTA
                  ELSE RVF.VALOR_PRODUTO_ITEM + RVF.VALOR_FRETE_NOTA END,
             RVF.VALOR_PRODUTO_ITEM + RVF.VALOR_FRETE_NOTA) AS VENDA_BRUTA_TEMP,
-- stage: item_tributos
    COALESCE(CASE WHEN RVF.UF_CLIENTE = 'EX'
                  THEN COALESCE(CASE WHEN CAST(:OPCAO_VALOR AS NUMERIC) = 0
                                     THEN IP.VALOR_UNITARIO * (CASE WHEN RVF.CODIGO_UNIDADE_MEDIDA = 'KG'
                                                                    THEN COALESCE(RVF.QUANTIDADE_PESO, 0)
                                                                    ELSE COALESCE(RVF.QUANTIDADE_UNITARIA, 0) END)
                                          + RVF.FRETE_ITEM
                                     ELSE RVF.VALOR_PRODUTO_ITEM + RVF.FRETE_ITEM END,
                                RVF.VALOR_PRODUTO_ITEM + RVF.FRETE_ITEM) * IP.COMISSAO / 100
                  ELSE COALESCE(RVF.COMISSAO, 0) END, 0) AS COMISSAO
  FROM (SELECT V.*,
               IT.CFOP,
               CASE WHEN COALESCE(V.VALOR_FRETE, 0) <> 0 THEN V.VALOR_FRETE
                    ELSE NORVA_VEN.RATEIO_FRETE_ITEM(V.SEQUENCIAL_ROMANEIO, V.ID_ITEM_NOTA) END AS FRETE_ITEM
          FROM NORVA_VEN.V_RELACAO_FATURAMENTO V
          LEFT JOIN NORVA_NFE.ITEM_NOTA IT ON IT.ID_ITEM_NOTA = V.ID_ITEM_NOTA
         WHERE V.DATA_FATURAMENTO >= date_trunc('day', CAST(:P_DATA_INICIAL AS TIMESTAMP))
           AND V.DATA_FATURAMENTO <= date_trunc('day', CAST(:P_DATA_FINAL AS TIMESTAMP)) + INTERVAL '0.99999 day'
           AND (IT.CFOP = CAST(:CFOP AS NUMERIC)
                OR (CAST(:CFOP AS NUMERIC) = 0 AND IT.CFOP IS NOT NULL))
           AND (CAST(:SEQUENCIAL_PEDIDO AS NUMERIC) = 0
                OR COALESCE(V.SEQUENCIAL_PEDIDO, 0) = CAST(:SEQUENCIAL_PEDIDO AS NUMERIC))
-- stage: filtro_item
-- stage: filtro_cliente
           AND V.OPERACAO_CATEGORIA IN (CAST(:VENDAS AS VARCHAR), CAST(:TRANSFERENCIA AS VARCHAR))
-- stage: lista_categorias_saida
           AND V.SITUACAO_NOTA NOT IN ('C', 'R')
           AND CAST(:CATEGORIA_ENTRADA AS NUMERIC) IN (0, 1)
-- stage: lista_linhas
           /* No item at all when the cost warehouse does not exist. */
           AND EXISTS (SELECT 1 FROM NORVA_MAT.ALMOXARIFADO AL
                        WHERE AL.CODIGO_ALMOXARIFADO = CAST(:CODIGO_ALMOXARIFADO AS NUMERIC))
       ) RVF
  LEFT JOIN NORVA_VEN.ITEM_PEDIDO IP
         ON IP.SEQUENCIAL_PRODUTO = RVF.SEQUENCIAL_PRODUTO
        AND IP.SEQUENCIAL_PEDIDO = RVF.SEQUENCIAL_PEDIDO
),
