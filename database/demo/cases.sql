-- Named cases: invoices added to the plan at every scale so that each
-- situation the statements must handle is present, also in the tiny data.
-- Codes 900001 on; each travels on a load of its own (same code), dated from
-- the data's last day back over the last three weeks of its month.
INSERT INTO gen_nota (id, romaneio, empresa, cliente, representante, categoria, data, situacao,
                      n_itens, n_titulos, caso, produtos)
SELECT 900000 + v.n, 900000 + v.n, v.empresa, v.cliente,
       CASE WHEN v.categoria <> 5 THEN 1 + v.n % (SELECT representantes FROM escala) END,
       v.categoria,
       greatest(periodo.fim - v.n + 1, date_trunc('month', periodo.fim)::date)::timestamp,
       v.situacao, cardinality(v.produtos), v.titulos, v.caso, v.produtos
  FROM (VALUES
    ( 1, 'tres_titulos',           1, 9910, 1, 'N', 3, ARRAY['1001', '2002', '5001']),
    ( 2, 'um_titulo',              1, 9911, 1, 'N', 1, ARRAY['2001', '3002']),
    ( 3, 'sem_titulo',             5, 9912, 2, 'N', 0, ARRAY['1002']),
    ( 4, 'transferencia',          1, 9004, 5, 'N', 0, ARRAY['1001', '2003', '5003']),
    ( 5, 'itens_identicos',        3, 9910, 1, 'N', 2, ARRAY['2005', '2005', '3001']),
    ( 6, 'quantidade_zero',        4, 9911, 1, 'N', 1, ARRAY['6001', '4002']),
    ( 7, 'valor_zero',             4, 9912, 1, 'N', 1, ARRAY['6004', '7001']),
    ( 8, 'exportacao',             1, 9903, 3, 'N', 1, ARRAY['7004', '2003']),
    ( 9, 'exportacao',             5, 9904, 3, 'N', 2, ARRAY['2001']),
    (10, 'fundersul',              2, 9910, 1, 'N', 2, ARRAY['4001', '4004', '3005']),
    (11, 'cancelada',              1, 9911, 1, 'C', 0, ARRAY['1001']),
    (12, 'recusada',               3, 9912, 1, 'R', 0, ARRAY['2002']),
    (13, 'sem_item_fiscal',        1, 9910, 1, 'N', 1, ARRAY['3003', '3004']),
    (14, 'sem_cfop',               1, 9911, 1, 'N', 1, ARRAY['3004', '1003']),
    (15, 'cliente_sem_uf',         4, 9901, 1, 'N', 1, ARRAY['5002']),
    (16, 'cliente_uf_inexistente', 4, 9902, 1, 'N', 1, ARRAY['5004']),
    (17, 'sem_custo',              4, 9912, 1, 'N', 1, ARRAY['6003', '88', '5005', '10']),
    (18, 'devolvida',              1, 9910, 1, 'N', 2, ARRAY['2004', '5003', '6005', '5001']),
    (19, 'bonificacao',            1, 9911, 6, 'N', 0, ARRAY['8001', '6002']),
    (20, 'bonificacao',            5, 9912, 7, 'N', 0, ARRAY['8003']))
  AS v(n, caso, empresa, cliente, categoria, situacao, titulos, produtos), periodo;
