CABECALHO AS (
  /* The synthetic forms' header echo: the agent by its code, the customer
     by its code and trade name. */
  SELECT
-- stage: cabecalho_filtros
         CASE WHEN CAST(:P_CODIGO_REPRESENTANTE AS NUMERIC) = 0 THEN '<Todos>'
              ELSE CAST(trim_scale(CAST(:P_CODIGO_REPRESENTANTE AS NUMERIC)) AS VARCHAR) END
           AS P_CODIGO_REPRESENTANTE,
         CASE WHEN CAST(:CODIGO_CLIENTE AS NUMERIC) = 0 THEN '<Todos>'
              ELSE CAST(trim_scale(CAST(:CODIGO_CLIENTE AS NUMERIC)) AS VARCHAR) || ' - '
                   || COALESCE((SELECT C.NOME_FANTAZIA FROM NORVA_FIN.CLIENTE C
                                 WHERE C.CODIGO_CLIENTE = CAST(:CODIGO_CLIENTE AS NUMERIC)), '') END
           AS P_CODIGO_CLIENTE
)
