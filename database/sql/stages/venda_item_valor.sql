ITEM_DOBRADO AS (
  /* One row per item: identical items of one invoice (same product and
     values; the break code too, which for the CFOP break is the item's own)
     fold into one. The invoice is told apart by its key, company, series,
     number and date, and only numbers and short codes are compared. */
  SELECT SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, DATA_FATURAMENTO, SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, UNIDADE,
         CODIGO_CLIENTE, CODIGO_REPRESENTANTE, UF_CLIENTE, CODIGO_QUEBRA,
         QUANTIDADE, PESO, VENDA_BRUTA_TEMP, COMISSAO, FRETE, ICMS, STIPI, PIS_COFINS, DESCONTO,
         DESPESAS_ACESSORIAS
    FROM ITEM_CHAVE
   GROUP BY SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, QUANTIDADE, PESO, VENDA_BRUTA_TEMP, COMISSAO, FRETE, ICMS,
            STIPI, PIS_COFINS, DESCONTO, DESPESAS_ACESSORIAS, CODIGO_QUEBRA, CODIGO_EMPRESA, NUMERO_NOTA_FISCAL,
            SERIE_NOTA_FISCAL, DATA_FATURAMENTO, CODIGO_PRODUTO, UNIDADE, CODIGO_CLIENTE, CODIGO_REPRESENTANTE,
            UF_CLIENTE
),
PRAZO_NOTA AS (
  /* The average term of each invoice's receivable titles in whole days (their
     sum over their count), worked out once per invoice rather than on each of
     its items (an invoice without titles has no row). */
  SELECT R.SEQUENCIAL_NOTA_SAIDA,
         SUM(ROUND(CAST(EXTRACT(EPOCH FROM (T.DATA_VENCIMENTO_ORIGINAL - T.DATA_EMISSAO)) AS NUMERIC) / 86400, 0))
           / NULLIF(COUNT(ROUND(CAST(EXTRACT(EPOCH FROM (T.DATA_VENCIMENTO_ORIGINAL - T.DATA_EMISSAO)) AS NUMERIC)
                                / 86400, 0)), 0)
           AS PRAZO
    FROM NORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R
    JOIN NORVA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER
   WHERE R.SEQUENCIAL_NOTA_SAIDA IN (SELECT SEQUENCIAL_NOTA_SAIDA FROM ITEM_DOBRADO)
   GROUP BY R.SEQUENCIAL_NOTA_SAIDA
),
CUSTO_DATA AS (
  /* The unit cost of each product, company and billing date the items
     carry, R3, looked up once per distinct triple (grouped, so that the
     planner cannot move the calls into the join with the items). */
  SELECT K.CODIGO_PRODUTO, K.DATA_FATURAMENTO, K.CODIGO_EMPRESA,
         ROUND(COALESCE(NORVA_MAT.CUSTO_MEDIO_CAPOTE(K.CODIGO_PRODUTO, K.DATA_FATURAMENTO, K.CODIGO_EMPRESA),
                        NORVA_MAT.CUSTO_MEDIO(K.CODIGO_PRODUTO, K.DATA_FATURAMENTO, K.CODIGO_EMPRESA),
                        0), 3) AS CUSTO
    FROM ITEM_DOBRADO K
   GROUP BY K.CODIGO_PRODUTO, K.DATA_FATURAMENTO, K.CODIGO_EMPRESA
),
ITEM_VALOR AS (
  /* Each item with its average term, unit cost and totals; the net sale is
     gross less freight and deductions, 0 for an item of measure 0 and minus
     the freight for an item without gross sale. */
  SELECT I.*,
         ROUND(I.CUSTO * I.MEDIDA, 4) AS CUSTO_TOTAL,
         CASE WHEN I.MEDIDA = 0 THEN 0
              WHEN I.VENDA_BRUTA = 0 THEN -I.FRETE
              ELSE I.VENDA_BRUTA - I.FRETE
                   - (I.COMISSAO + I.ICMS + I.PIS_COFINS + I.STIPI + I.DESCONTO + I.DESPESAS_ACESSORIAS) END
           AS VENDA_LIQUIDA
    FROM (SELECT D.*, C.CUSTO,
                 P.PRAZO,
                 CASE WHEN D.UNIDADE = 'KG' THEN D.PESO ELSE D.QUANTIDADE END AS MEDIDA,
                 D.VENDA_BRUTA_TEMP + D.STIPI + D.DESPESAS_ACESSORIAS AS VENDA_BRUTA
            FROM ITEM_DOBRADO D
            LEFT JOIN PRAZO_NOTA P ON P.SEQUENCIAL_NOTA_SAIDA = D.SEQUENCIAL_NOTA_SAIDA
            /* Every item has its triple (all three keys are set), so the outer
               join keeps the same rows; it keeps the planner from estimating
               one row for the three-key join and nesting loops over the
               window figures downstream. */
            LEFT JOIN CUSTO_DATA C
              ON C.CODIGO_PRODUTO = D.CODIGO_PRODUTO
             AND C.DATA_FATURAMENTO = D.DATA_FATURAMENTO
             AND C.CODIGO_EMPRESA = D.CODIGO_EMPRESA) I
),
