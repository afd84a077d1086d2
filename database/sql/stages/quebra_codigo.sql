         /* An item's break code (I: the item, ES: its state numbered in UF
            order): customer, state, CFOP or agent. */
         CASE CAST(:QUEBRA AS NUMERIC)
           WHEN 0 THEN CAST(I.CODIGO_CLIENTE AS NUMERIC)
           WHEN 1 THEN CAST(ES.CODIGO_ESTADO AS NUMERIC)
           WHEN 2 THEN CAST(I.CFOP AS NUMERIC)
           ELSE CAST(I.CODIGO_REPRESENTANTE AS NUMERIC) END
