REDE_CLIENTE AS (
  /* The customers of the chosen customer's network ("Listar Clientes da
     Rede"): those whose head-office tax id (their own when they have no head
     office) is the chosen customer's. A customer without any tax id is a
     network of its own. */
  SELECT C.CODIGO_CLIENTE
    FROM NORVA_FIN.CLIENTE C, NORVA_FIN.CLIENTE M
   WHERE M.CODIGO_CLIENTE = CAST(:CODIGO_CLIENTE AS NUMERIC)
     AND (COALESCE(C.CGC_MATRIZ, C.CGC) = COALESCE(M.CGC_MATRIZ, M.CGC)
          OR C.CODIGO_CLIENTE = M.CODIGO_CLIENTE)
),
