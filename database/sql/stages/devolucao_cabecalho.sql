CABECALHO AS (
  /* The returns' header echo. */
  SELECT
-- stage: cabecalho_filtros
         /* The agent by its code, the customer by its trade name. */
         CASE WHEN CAST(:P_CODIGO_REPRESENTANTE AS NUMERIC) = 0 THEN '<Todos>'
              ELSE CAST(trim_scale(CAST(:P_CODIGO_REPRESENTANTE AS NUMERIC)) AS VARCHAR) END
           AS P_CODIGO_REPRESENTANTE,
         CASE WHEN CAST(:CODIGO_CLIENTE AS NUMERIC) = 0 THEN '<Todos>'
              ELSE (SELECT C.NOME_FANTAZIA FROM NORVA_FIN.CLIENTE C
                     WHERE C.CODIGO_CLIENTE = CAST(:CODIGO_CLIENTE AS NUMERIC)) END
           AS P_CODIGO_CLIENTE,
         /* The line echo reads a single-line parameter that the run leaves
            unbound, so it stays empty; the reports print the line list. */
         CASE WHEN CAST(:SEQUENCIAL_LINHA AS NUMERIC) = 0 THEN '<Todas>'
              ELSE (SELECT CAST(L.CODIGO_LINHA AS VARCHAR) || ' - ' || L.DESCRICAO FROM NORVA_VEN.LINHA L
                     WHERE L.SEQUENCIAL_LINHA = CAST(:SEQUENCIAL_LINHA AS NUMERIC)) END AS P_LINHA
   /* Filter values the binding step sets on every statement of the run;
      they do not restrict returns and bonus shipments. */
   WHERE (CAST(:AGRUPAR_FATURAMENTO AS NUMERIC) IS NULL OR CAST(:AGRUPAR_FATURAMENTO AS NUMERIC) IS NOT NULL)
     AND (CAST(:VENDAS AS VARCHAR) IS NULL OR CAST(:VENDAS AS VARCHAR) IS NOT NULL)
     AND (CAST(:TRANSFERENCIA AS VARCHAR) IS NULL OR CAST(:TRANSFERENCIA AS VARCHAR) IS NOT NULL)
     AND (CAST(:QUEBRA AS NUMERIC) IS NULL OR CAST(:QUEBRA AS NUMERIC) IS NOT NULL)
)
