/* Drill-down (ours, beyond the original screen): the returns and bonus
   shipments behind a line of a returns statement, one per movement as the
   statements count them, with the values their rows sum (gross sale and
   cost rounded per item as the rows sum them), from the statements' own
   stages under the run's filters. The line's keys narrow them: the form
   (:ITENS_FORMA 0 analytic, 1 synthetic, 2 synthetic by customer), the
   movement dates, the type, the customer, the product and the unit (each
   unset: all). LINHA_DEMONSTRATIVO names the statement row each movement is
   summed into. */
WITH
-- stage: rede_cliente
-- stage: devolucao_item
ITEM_LINHA AS (
  SELECT V.*, ROUND(V.CUSTO_TOTAL, 3) AS CUSTO_ITEM FROM ITEM_VALOR V
)
SELECT V.NUMERO_NOTA_FISCAL, V.SERIE_NOTA_FISCAL, V.DATA_MOVIMENTO AS DATA_FATURAMENTO, V.CODIGO_EMPRESA,
       V.DESCRICAO_CLIENTE AS CLIENTE, V.DESCRICAO_TIPO,
       CAST(V.CODIGO_PRODUTO AS NUMERIC) AS CODIGO_PRODUTO, V.DESCRICAO_PRODUTO, V.UNIDADE,
       V.QUANTIDADE, V.PESO, ROUND(V.VENDA_BRUTA, 3) AS VENDA_BRUTA, V.FRETE, V.COMISSAO, V.ICMS, V.PIS_COFINS,
       V.STIPI, CAST(0 AS NUMERIC) AS DESCONTO, V.DESPESAS_ACESSORIAS, V.VENDA_LIQUIDA, V.CUSTO_ITEM AS CUSTO_TOTAL,
       V.VENDA_LIQUIDA - V.CUSTO_ITEM AS LUCRO, V.TIPO_DEVOLUCAO,
       concat_ws('|', CASE WHEN CAST(:ITENS_FORMA AS NUMERIC) = 0 THEN to_char(V.DATA_MOVIMENTO, 'YYYYMMDDHH24MISS') END,
                 CASE WHEN CAST(:ITENS_FORMA AS NUMERIC) = 2 THEN V.DESCRICAO_CLIENTE END,
                 V.CODIGO_PRODUTO, V.DESCRICAO_PRODUTO, V.UNIDADE, V.TIPO_DEVOLUCAO, V.DESCRICAO_TIPO)
         AS LINHA_DEMONSTRATIVO
  FROM ITEM_LINHA V
 WHERE (CAST(:ITENS_DATA_DE AS TIMESTAMP) IS NULL
        OR date_trunc('day', V.DATA_MOVIMENTO) BETWEEN date_trunc('day', CAST(:ITENS_DATA_DE AS TIMESTAMP))
                                     AND date_trunc('day', CAST(:ITENS_DATA_ATE AS TIMESTAMP)))
   AND (COALESCE(CAST(:ITENS_TIPO AS VARCHAR), '') = '' OR V.DESCRICAO_TIPO = CAST(:ITENS_TIPO AS VARCHAR))
   AND (COALESCE(CAST(:ITENS_DESCRICAO_CLIENTE AS VARCHAR), '') = ''
        OR V.DESCRICAO_CLIENTE = CAST(:ITENS_DESCRICAO_CLIENTE AS VARCHAR))
   AND (CAST(:ITENS_PRODUTO AS NUMERIC) IS NULL
        OR CAST(V.CODIGO_PRODUTO AS NUMERIC) = CAST(:ITENS_PRODUTO AS NUMERIC))
   AND (COALESCE(CAST(:ITENS_UNIDADE AS VARCHAR), '') = '' OR V.UNIDADE = CAST(:ITENS_UNIDADE AS VARCHAR))
 ORDER BY V.DATA_MOVIMENTO, V.NUMERO_NOTA_FISCAL, CAST(V.CODIGO_PRODUTO AS NUMERIC)
