-- Turns the invoice plan into loads, orders, invoices with their items and
-- fiscal items, receivable titles and returns, then builds the indexes and
-- refreshes the planner statistics.

-- Bulk load: secondary indexes are built after the rows are in; at the demo
-- and bench scales foreign keys are not checked row by row (the generator
-- produces consistent keys, and the tiny load, which checks them, proves it).
ANALYZE gen_nota, gen_produto, gen_cliente;
CREATE TEMP TABLE indice_adiado AS
SELECT i.schemaname, i.indexname, i.indexdef
  FROM pg_indexes i
 WHERE i.schemaname IN ('norva_ven', 'norva_nfe', 'norva_mat', 'norva_fin')
   AND NOT EXISTS (SELECT FROM pg_constraint c
                    WHERE c.conindid = format('%I.%I', i.schemaname, i.indexname)::regclass);
SELECT format('DROP INDEX %I.%I', schemaname, indexname) FROM indice_adiado \gexec
SELECT set_config('session_replication_role', 'replica', false)
 WHERE current_setting('demo.scale') IN ('demo', 'bench')
   AND (SELECT rolsuper FROM pg_roles WHERE rolname = current_user);
-- The kept freight shares are rebuilt once at the end instead of row by row.
ALTER TABLE norva_ven.romaneio DISABLE TRIGGER rateio_frete_romaneio;
ALTER TABLE norva_ven.nota_saida DISABLE TRIGGER rateio_frete_nota;
ALTER TABLE norva_ven.item_nota_saida DISABLE TRIGGER rateio_frete_item;

INSERT INTO norva_ven.romaneio (sequencial_romaneio, codigo_empresa, data_saida, placa_veiculo)
SELECT n.romaneio, min(n.empresa), min(n.data) - interval '2 hours',
       pg_temp.pick(n.romaneio, 90, ARRAY['MKP', 'QHT', 'ATX', 'RLB', 'BEE', 'FGJ'])
         || pg_temp.ri(n.romaneio, 91, 1, 9) || chr(65 + pg_temp.ri(n.romaneio, 92, 0, 25))
         || lpad(pg_temp.ri(n.romaneio, 93, 0, 99)::text, 2, '0')
  FROM gen_nota n
 WHERE n.romaneio IS NOT NULL
 GROUP BY n.romaneio;

-- Every invoice except transfers comes from an order of the same customer.
INSERT INTO norva_ven.pedido (sequencial_pedido, codigo_empresa, codigo_cliente, codigo_representante,
                              sequencial_categoria_pedido, data_pedido, data_faturamento, sequencial_romaneio)
SELECT 100000 + n.id, n.empresa, n.cliente, n.representante, n.categoria,
       n.data - pg_temp.ri(n.id, 94, 1, 4) * interval '1 day', n.data, n.romaneio
  FROM gen_nota n
 WHERE n.categoria <> 5;

INSERT INTO norva_ven.nota_saida (sequencial_nota_saida, codigo_empresa, numero_nota_fiscal, serie_nota_fiscal,
                                  data_faturamento, codigo_cliente, codigo_representante, sequencial_pedido,
                                  sequencial_categoria_pedido, sequencial_romaneio, situacao)
SELECT n.id, n.empresa, 100000 + n.id, '1', n.data, n.cliente, n.representante,
       CASE WHEN n.categoria <> 5 THEN 100000 + n.id END,
       n.categoria, n.romaneio, n.situacao
  FROM gen_nota n
 ORDER BY n.id;

-- The items with every value they carry. Two items of one invoice are
-- identical when they share the hash key k (the "itens_identicos" case).
CREATE TEMP TABLE gen_item AS
SELECT n.id * 20 + j AS id, n.id AS nota, j, k, n.caso, n.categoria, n.empresa, n.data,
       n.representante, p.idx AS produto_idx, 101 + p.idx AS sequencial_produto, p.linha,
       p.unidade, e.uf AS uf_empresa, c.uf AS uf_cliente,
       coalesce(c.uf = e.uf, false) AS interna,
       q.quantidade, q.peso, pr.preco,
       CASE WHEN n.caso = 'valor_zero' AND j = 1 THEN 0
            WHEN n.caso = 'quantidade_zero' AND j = 1 THEN round(pr.preco * 10, 2)
            ELSE round(pr.preco * CASE WHEN p.unidade = 'KG' THEN q.peso ELSE q.quantidade END, 2)
       END AS valor,
       CASE WHEN n.caso = 'valor_zero' AND j = 1 THEN 0
            ELSE round(pr.preco * (0.97 + 0.06 * pg_temp.u(k, 75))::numeric, 4) END AS preco_pedido,
       n.caso = '' AND pg_temp.u(k, 76) < 0.01 AS sem_item_pedido,
       NOT ((n.caso = 'sem_item_fiscal' AND j = 1) OR (n.caso = '' AND pg_temp.u(k, 66) < 0.003))
         AS tem_item_fiscal,
       (n.caso = 'sem_cfop' AND j = 1) OR (n.caso = '' AND pg_temp.u(k, 66) BETWEEN 0.003 AND 0.006)
         AS sem_cfop,
       p.linha IN (5, 6) AND c.uf IN ('SP', 'RJ', 'MG', 'RS') AND n.categoria IN (1, 2, 4)
         AND pg_temp.u(k, 65) < 0.5 AS substituicao,
       c.razao_social LIKE 'REDE %' AS em_rede,
       pg_temp.u(n.id, 67) < 0.25 AS frete_na_nota
  FROM gen_nota n
 CROSS JOIN LATERAL generate_series(1, n.n_itens) j
 CROSS JOIN LATERAL (SELECT n.id::bigint * 20
                            + CASE WHEN n.caso = 'itens_identicos' AND j = 2 THEN 1 ELSE j END AS k) kk
  JOIN gen_produto p
    ON p.idx = CASE WHEN n.produtos IS NULL
                    THEN (floor(pg_temp.u(n.id, 61) * 38)::integer + j * 7) % 38
                    ELSE (SELECT g.idx FROM gen_produto g WHERE g.codigo = n.produtos[j]) END
  JOIN norva_fis.empresa e ON e.codigo_empresa = n.empresa
  JOIN norva_fin.cliente c ON c.codigo_cliente = n.cliente
 CROSS JOIN LATERAL (
   SELECT CASE WHEN n.caso = 'quantidade_zero' AND j = 1 THEN 0
               WHEN p.unidade = 'KG' THEN ceil(w.peso / p.peso_medio)
               ELSE w.unidades END AS quantidade,
          CASE WHEN n.caso = 'quantidade_zero' AND j = 1 THEN 0
               WHEN p.unidade = 'KG' THEN w.peso
               ELSE round(w.unidades * p.peso_medio * (0.98 + 0.04 * pg_temp.u(k, 63))::numeric, 3) END AS peso
     FROM (SELECT pg_temp.rn(k, 62, 20, 1500, 3) AS peso, pg_temp.ri(k, 62, 2, 160) AS unidades) w
 ) q
 CROSS JOIN LATERAL (
   SELECT round(p.preco * (1 + 0.01 * ((n.data::date - (SELECT inicio FROM periodo)) / 30))
                * (0.92 + 0.16 * pg_temp.u(k, 64))::numeric, 4) AS preco
 ) pr;
ANALYZE gen_item;

-- Fiscal items of the invoice items, with CFOP by operation and destination.
INSERT INTO norva_nfe.item_nota (id_item_nota, cfop, ncm, cst_icms)
SELECT i.id,
       CASE WHEN i.sem_cfop THEN NULL
            WHEN i.categoria = 5 THEN CASE WHEN i.interna THEN 5151 ELSE 6151 END + CASE WHEN i.empresa = 4 THEN 1 ELSE 0 END
            WHEN i.categoria IN (6, 7) THEN CASE WHEN i.interna THEN 5910 ELSE 6910 END
            WHEN i.categoria = 3 OR i.uf_cliente = 'EX' THEN CASE WHEN i.empresa = 4 THEN 7102 ELSE 7101 END
            WHEN i.substituicao THEN CASE WHEN NOT i.interna THEN 6401 WHEN i.empresa = 4 THEN 5405 ELSE 5401 END
            ELSE CASE WHEN i.interna THEN 5101 ELSE 6101 END + CASE WHEN i.empresa = 4 THEN 1 ELSE 0 END
       END,
       (ARRAY['02071200', '02071400', '02031900', '02013000', '16010000', '16023220', '02074100', '02072500'])[i.linha],
       CASE WHEN i.categoria = 3 THEN '041' WHEN i.substituicao THEN '010' ELSE '000' END
  FROM gen_item i
 WHERE i.tem_item_fiscal;

INSERT INTO norva_ven.item_nota_saida (
  sequencial_item_nota, sequencial_nota_saida, sequencial_produto, id_item_nota,
  quantidade_unitaria, quantidade_peso, valor_unitario, valor_produto_item, valor_frete_nota, valor_frete,
  comissao, valor_custo_icms, valor_icms, icms_st, valor_ipi, valor_pis, valor_cofins,
  valor_retencao, valor_fundersul, desconto_item, desconto_contratual, despesas_acessorias)
SELECT i.id, i.nota, i.sequencial_produto, CASE WHEN i.tem_item_fiscal THEN i.id END,
       i.quantidade, i.peso,
       CASE WHEN i.caso = 'valor_zero' AND i.j = 1 THEN 0 ELSE i.preco END,
       i.valor,
       CASE WHEN i.frete_na_nota THEN round(i.valor * 0.015, 2) ELSE 0 END,
       CASE WHEN pg_temp.u(i.k, 68) < 0.45 THEN round(i.valor * pg_temp.rn(i.k, 77, 0.02, 0.05, 4), 2)
            WHEN pg_temp.u(i.k, 68) < 0.50 THEN NULL ELSE 0 END,
       CASE WHEN i.categoria IN (1, 2, 4) THEN round(i.valor * (1.0 + (i.representante % 5) * 0.5) / 100, 2)
            ELSE 0 END,
       CASE WHEN i.uf_empresa = 'MS' OR pg_temp.u(i.k, 70) < 0.15 THEN 0 ELSE t.icms END,
       t.icms,
       CASE WHEN i.substituicao THEN round(i.valor * 0.08, 2) ELSE 0 END,
       CASE WHEN i.linha IN (5, 6) AND i.categoria IN (1, 2, 4) AND pg_temp.u(i.k, 71) < 0.3
            THEN round(i.valor * 0.05, 2) ELSE 0 END,
       CASE WHEN i.linha IN (5, 6, 8) AND i.categoria IN (1, 2, 4, 6, 7) THEN round(i.valor * 0.0165, 2) ELSE 0 END,
       CASE WHEN i.linha IN (5, 6, 8) AND i.categoria IN (1, 2, 4, 6, 7) THEN round(i.valor * 0.076, 2) ELSE 0 END,
       CASE WHEN i.uf_empresa <> 'MS' THEN 0
            WHEN pg_temp.u(i.k, 69) < 0.1 THEN NULL
            ELSE round(i.valor * 0.02, 2) END,
       CASE WHEN i.uf_empresa = 'MS' THEN round(i.valor * 0.005, 2) ELSE 0 END,
       CASE WHEN pg_temp.u(i.k, 72) < 0.12 THEN round(i.valor * pg_temp.rn(i.k, 78, 0.01, 0.05, 4), 2) ELSE 0 END,
       CASE WHEN i.em_rede AND i.categoria IN (1, 2, 4) THEN round(i.valor * 0.015, 2) ELSE 0 END,
       CASE WHEN pg_temp.u(i.k, 73) < 0.05 THEN pg_temp.rn(i.k, 74, 15, 120, 2)
            WHEN pg_temp.u(i.k, 73) < 0.07 THEN NULL ELSE 0 END
  FROM gen_item i
 CROSS JOIN LATERAL (
   SELECT round(i.valor * CASE WHEN i.categoria = 3 OR i.uf_cliente = 'EX' THEN 0
                               WHEN i.interna AND i.categoria = 5 THEN 0
                               WHEN i.interna THEN 0.12
                               WHEN i.uf_cliente IN ('SC', 'PR', 'RS', 'SP', 'RJ', 'MG') THEN 0.12
                               ELSE 0.07 END, 2) AS icms
 ) t
 ORDER BY i.id;

-- One order item per product of the order (the two identical invoice items
-- share one); a few invoice items have none. The commission percentage is
-- the agent's, for exports a contract rate.
INSERT INTO norva_ven.item_pedido (sequencial_pedido, sequencial_produto, quantidade, peso, valor_unitario, comissao)
SELECT DISTINCT ON (i.nota, i.sequencial_produto)
       100000 + i.nota, i.sequencial_produto, i.quantidade, i.peso, i.preco_pedido,
       CASE WHEN i.categoria = 3 THEN 2.5 + (i.nota % 3) * 0.5
            WHEN i.categoria IN (1, 2, 4) THEN 1.0 + (i.representante % 5) * 0.5 END
  FROM gen_item i
 WHERE i.categoria <> 5 AND NOT i.sem_item_pedido
 ORDER BY i.nota, i.sequencial_produto, i.j;

-- The weight each load carries and its freight (R$ 0.10 to 0.18 per kg plus
-- a fixed part).
UPDATE norva_ven.romaneio r
   SET peso_total = s.peso,
       valor_frete = round(350 + s.peso * pg_temp.rn(r.sequencial_romaneio, 95, 0.10, 0.18, 4), 2)
  FROM (SELECT n.sequencial_romaneio, sum(coalesce(i.quantidade_peso, 0)) AS peso
          FROM norva_ven.item_nota_saida i
          JOIN norva_ven.nota_saida n ON n.sequencial_nota_saida = i.sequencial_nota_saida
         WHERE n.sequencial_romaneio IS NOT NULL
         GROUP BY n.sequencial_romaneio) s
 WHERE r.sequencial_romaneio = s.sequencial_romaneio;

-- Receivable titles: the invoice total in equal instalments, first due 7 to
-- 30 days after issue, then every 7, 14 or 28 days; 10 % were extended.
WITH total AS (
  SELECT i.sequencial_nota_saida AS nota,
         sum(coalesce(i.valor_produto_item, 0) + coalesce(i.valor_frete_nota, 0) + coalesce(i.icms_st, 0)
             + coalesce(i.valor_ipi, 0) + coalesce(i.despesas_acessorias, 0)
             - coalesce(i.desconto_item, 0) - coalesce(i.desconto_contratual, 0)) AS valor
    FROM norva_ven.item_nota_saida i
   GROUP BY i.sequencial_nota_saida
), titulo AS (
  SELECT n.id * 10 + t AS id, n.id AS nota, t, n.empresa, n.cliente, n.data, n.n_titulos, tot.valor,
         n.data::date + (ARRAY[7, 14, 21, 28, 30])[pg_temp.ri(n.id, 96, 1, 5)]
           + (t - 1) * (ARRAY[7, 14, 28])[pg_temp.ri(n.id, 97, 1, 3)] AS vencimento
    FROM gen_nota n
    JOIN total tot ON tot.nota = n.id
   CROSS JOIN LATERAL generate_series(1, n.n_titulos) t
), inseridos AS (
  INSERT INTO norva_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_cliente, numero_titulo,
                                        parcela, data_emissao, data_vencimento_original, data_vencimento, valor)
  SELECT id, empresa, cliente, (100000 + nota) || '/' || t, t, data, vencimento,
         vencimento + CASE WHEN pg_temp.u(id, 98) < 0.1 THEN 15 ELSE 0 END,
         round(valor / n_titulos, 2)
    FROM titulo
  RETURNING sequencial_titulo_receber
)
INSERT INTO norva_fin.relacionamento_titulo_receber (sequencial_nota_saida, sequencial_titulo_receber)
SELECT sequencial_titulo_receber / 10, sequencial_titulo_receber FROM inseridos;

-- Returns: a share of the sold items (all items of the "devolvida" case).
-- Most return part of the item, some all of it; a few return value only
-- (returned quantity and weight 0). The values are those of the returned part.
CREATE TEMP TABLE gen_devolucao AS
SELECT i.id, i.empresa, i.interna, i.quantidade, i.peso, i.data,
       CASE WHEN i.caso = 'devolvida' THEN i.j = 4 ELSE pg_temp.u(i.id, 81) < 0.04 END AS sem_quantidade,
       CASE WHEN i.caso = 'devolvida' AND i.j = 1 THEN 1.0
            WHEN i.caso = 'devolvida' THEN 0.5
            WHEN pg_temp.u(i.id, 82) < 0.4 THEN 1.0
            ELSE pg_temp.rn(i.id, 83, 0.10, 0.60, 2) END AS fracao
  FROM gen_item i
  JOIN gen_nota n ON n.id = i.nota
 WHERE i.categoria IN (1, 2, 3, 4) AND n.situacao = 'N'
   AND (i.caso = 'devolvida'
        OR (i.caso = '' AND pg_temp.u(i.id, 80) < (SELECT taxa_devolucao FROM escala)));

INSERT INTO norva_nfe.item_nota (id_item_nota, cfop, ncm, cst_icms)
SELECT 800000000 + d.id,
       CASE WHEN d.interna THEN 1201 ELSE 2201 END + CASE WHEN d.empresa = 4 THEN 1 ELSE 0 END,
       NULL, '000'
  FROM gen_devolucao d;

INSERT INTO norva_mat.devolucao (
  sequencial_devolucao, sequencial_item_nota, id_item_nota, numero_nota_entrada, data_movimento,
  sequencial_categoria_entrada, situacao, quantidade_devolvida, peso_devolvido,
  valor_produto_item, valor_frete_nota, valor_frete, comissao, valor_custo_icms, valor_icms, icms_st,
  valor_ipi, valor_pis, valor_cofins, valor_retencao, valor_fundersul, desconto_item,
  desconto_contratual, despesas_acessorias)
SELECT d.id, d.id, 800000000 + d.id, 20000 + d.id / 20,
       least(d.data + pg_temp.ri(d.id, 85, 1, 15) * interval '1 day',
             greatest(d.data, (SELECT fim FROM periodo)::timestamp)),
       CASE WHEN pg_temp.u(d.id, 86) < 0.7 THEN 1 WHEN pg_temp.u(d.id, 86) < 0.9 THEN 2 ELSE 3 END,
       CASE WHEN pg_temp.u(d.id, 87) < 0.01 THEN 'C' ELSE 'N' END,
       CASE WHEN d.sem_quantidade THEN 0 ELSE round(d.quantidade * d.fracao) END,
       CASE WHEN d.sem_quantidade THEN 0 ELSE round(d.peso * d.fracao, 3) END,
       round(i.valor_produto_item * v.fator, 2), round(i.valor_frete_nota * v.fator, 2),
       round(i.valor_frete * v.fator, 2), round(i.comissao * v.fator, 2),
       round(i.valor_custo_icms * v.fator, 2), round(i.valor_icms * v.fator, 2),
       round(i.icms_st * v.fator, 2), round(i.valor_ipi * v.fator, 2),
       round(i.valor_pis * v.fator, 2), round(i.valor_cofins * v.fator, 2),
       round(i.valor_retencao * v.fator, 2), round(i.valor_fundersul * v.fator, 2),
       round(i.desconto_item * v.fator, 2), round(i.desconto_contratual * v.fator, 2),
       round(i.despesas_acessorias * v.fator, 2)
  FROM gen_devolucao d
  JOIN norva_ven.item_nota_saida i ON i.sequencial_item_nota = d.id
 CROSS JOIN LATERAL (SELECT CASE WHEN d.sem_quantidade THEN 0.05 ELSE d.fracao END AS fator) v;

SELECT set_config('session_replication_role', 'origin', false)
 WHERE current_setting('session_replication_role') <> 'origin';
ALTER TABLE norva_ven.romaneio ENABLE TRIGGER rateio_frete_romaneio;
ALTER TABLE norva_ven.nota_saida ENABLE TRIGGER rateio_frete_nota;
ALTER TABLE norva_ven.item_nota_saida ENABLE TRIGGER rateio_frete_item;
SELECT norva_ven.rateio_frete_reconstroi();
SELECT indexdef FROM indice_adiado \gexec
-- The stand-in's own tables only: the system catalogs are the superuser's.
SELECT format('ANALYZE %I.%I', t.schemaname, t.tablename)
  FROM pg_tables t
 WHERE t.schemaname IN ('norva', 'norva_ven', 'norva_nfe', 'norva_mat', 'norva_fin', 'norva_fis') \gexec
