-- Demo data of the ERP stand-in: a meat and poultry producer with several
-- companies, a year of invoices ending today, their orders, loads, receivable
-- titles, returns and cost history.
--
-- psql -v scale=tiny|demo|bench -v seed=N [-v as_of=YYYY-MM-DD] -f generate.sql
--
-- Deterministic for a seed and a day (every value is a hash of a row number
-- and the seed; dates are relative to as_of, the day the data ends on: the
-- server's current date unless given). Generated set-wise on the
-- server: the bulk comes from generate_series, and a short list of named
-- cases guarantees at every scale the situations the statements must handle
-- (see cases.sql).
\set ON_ERROR_STOP on
SET client_min_messages = warning;
-- Just-in-time compilation costs seconds on these one-off statements.
SET jit = off;
SELECT set_config('demo.seed', :'seed', false) AS seed \gset
SELECT set_config('demo.scale', :'scale', false) AS scale \gset
\if :{?as_of}
\else
\set as_of ''
\endif
SELECT set_config('demo.as_of', coalesce(nullif(:'as_of', ''), current_date::text), false) AS as_of \gset

-- All or nothing: a failed load leaves the database as it was.
BEGIN;
\ir helpers.sql
\ir reference.sql
\ir plan.sql
\ir cases.sql
\ir movements.sql
COMMIT;
