-- The plan of the output invoices: one row per invoice with its load,
-- company, customer, agent, category, date, state and how many items and
-- receivable titles it gets. movements.sql turns the plan into rows.
--
-- Invoices travel eight to a load (romaneio); about 6 % travel without one.
-- About 4 % are transfers between the companies, 4 % bonus shipments, the
-- rest sales (exports when the customer is abroad); 1 % are cancelled and
-- 0.6 % refused. Invoice codes grow with the billing date, as the ERP's
-- numbering does, so a period's invoices and items lie together on disk.
CREATE TEMP TABLE gen_nota (
  id           integer PRIMARY KEY,
  romaneio     integer,
  empresa      integer NOT NULL,
  cliente      integer NOT NULL,
  representante integer,
  categoria    integer NOT NULL,
  data         timestamp NOT NULL,
  situacao     text    NOT NULL,
  n_itens      integer NOT NULL,
  n_titulos    integer NOT NULL,
  caso         text    NOT NULL DEFAULT '',  -- the named case the invoice shows, if any
  produtos     text[]              -- the product codes of its items, when fixed
);

WITH carga AS (
  SELECT i,
         (i - 1) / 8 + 1 AS romaneio,
         pg_temp.u((i - 1) / 8 + 1, 50) AS u_empresa,
         -- loads spread evenly over the days, each on a day of its share
         floor(((i - 1) / 8 + pg_temp.u((i - 1) / 8 + 1, 51)) * periodo.dias
               / ceil(escala.notas / 8.0))::integer AS dia
    FROM escala, periodo, generate_series(1, escala.notas) i
), nota AS (
  SELECT c.i, c.romaneio, c.dia,
         CASE WHEN c.u_empresa < 0.35 THEN 1 WHEN c.u_empresa < 0.55 THEN 2
              WHEN c.u_empresa < 0.70 THEN 3 WHEN c.u_empresa < 0.90 THEN 4 ELSE 5 END AS empresa,
         pg_temp.u(c.i, 53) AS u_tipo,
         g.codigo AS cliente, g.exterior, g.representante
    FROM carga c
    JOIN gen_cliente g ON g.codigo = 1 + floor(pg_temp.u(c.i, 55) * (SELECT clientes FROM escala))::integer
), classificada AS (
  SELECT n.*,
         CASE WHEN n.u_tipo < 0.04 THEN 5
              WHEN n.u_tipo < 0.065 THEN 6
              WHEN n.u_tipo < 0.08 THEN 7
              WHEN n.exterior THEN 3
              WHEN pg_temp.u(n.i, 54) < 0.10 THEN 2
              WHEN pg_temp.u(n.i, 54) < 0.18 THEN 4
              ELSE 1 END AS categoria,
         CASE WHEN pg_temp.u(n.i, 57) < 0.010 THEN 'C'
              WHEN pg_temp.u(n.i, 57) < 0.016 THEN 'R' ELSE 'N' END AS situacao
    FROM nota n
)
INSERT INTO gen_nota (id, romaneio, empresa, cliente, representante, categoria, data, situacao, n_itens, n_titulos)
SELECT row_number() OVER (ORDER BY x.data, x.i), x.romaneio, x.empresa, x.cliente, x.representante, x.categoria,
       x.data, x.situacao, x.n_itens, x.n_titulos
  FROM (
        SELECT c.i,
               CASE WHEN pg_temp.u(c.i, 52) >= 0.06 THEN c.romaneio END,
               c.empresa,
               CASE WHEN c.categoria = 5 THEN 9000 + (c.empresa + pg_temp.ri(c.i, 56, 0, 3)) % 5 + 1 ELSE c.cliente END,
               CASE WHEN c.categoria <> 5 THEN c.representante END,
               c.categoria,
               (periodo.inicio + c.dia)::timestamp,
               c.situacao,
               1 + floor(pg_temp.u(c.i, 59) * (2 * escala.itens_medio - 1))::integer,
               CASE WHEN c.situacao <> 'N' THEN 0
                    WHEN c.categoria = 1 THEN pg_temp.ri(c.i, 60, 1, 4)
                    WHEN c.categoria IN (3, 4) THEN 1
                    ELSE 0 END
          FROM classificada c, escala, periodo
  ) x(i, romaneio, empresa, cliente, representante, categoria, data, situacao, n_itens, n_titulos);
