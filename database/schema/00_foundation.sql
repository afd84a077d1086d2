SET client_min_messages = warning;

-- Foundation of the ERP stand-in: schemas, the application role, DUAL, the
-- implicit text conversions the ERP's statements rely on, and the key that
-- identifies the current database session.
--
-- Loading the schema again replaces the stand-in's own schemas completely.

DROP SCHEMA IF EXISTS norva_fis, norva_fin, norva_mat, norva_nfe, norva_ven, norva CASCADE;
DROP TABLE IF EXISTS public.dual;

CREATE SCHEMA norva;      -- session, permissions, messages, work tables
CREATE SCHEMA norva_ven;  -- sales: orders, loads, invoices, products
CREATE SCHEMA norva_nfe;  -- electronic fiscal documents
CREATE SCHEMA norva_mat;  -- materials: states, warehouses, CFOPs, costs, returns
CREATE SCHEMA norva_fin;  -- finance: customers, agents, receivable titles
CREATE SCHEMA norva_fis;  -- fiscal and accounting: companies, inconsistencies

-- The role whose rights a connection of the application enables. Roles are
-- cluster-wide, so it may already exist from another database.
DO $$
BEGIN
  IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'norva_user') THEN
    CREATE ROLE norva_user NOLOGIN;
  END IF;
END
$$;

-- Oracle's one-row table, reachable unqualified through the default search path.
CREATE TABLE public.dual (
  dummy varchar(1) PRIMARY KEY DEFAULT 'X' CHECK (dummy = 'X')
);
INSERT INTO public.dual VALUES ('X');
REVOKE ALL ON public.dual FROM PUBLIC;
GRANT SELECT ON public.dual TO PUBLIC;

-- The ERP's statements insert text into numeric and date columns and let the
-- database convert it (as Oracle does). PostgreSQL only converts text in an
-- assignment when an assignment cast exists; these add exactly that, for
-- INSERT and UPDATE targets only (they never take part in operator or
-- function resolution). Dates are read in the session's DateStyle, which
-- norva.set_nls_parameters() sets to day-first. Creating casts between
-- built-in types needs a superuser; without one the load continues and
-- callers must send typed values.
DO $$
DECLARE
  target regtype;
BEGIN
  IF NOT (SELECT rolsuper FROM pg_roles WHERE rolname = current_user) THEN
    RAISE WARNING 'not a superuser: text-to-number/date assignment casts not created';
    RETURN;
  END IF;
  FOREACH target IN ARRAY ARRAY['numeric', 'integer', 'bigint',
                                'timestamp without time zone', 'date']::regtype[] LOOP
    IF NOT EXISTS (SELECT FROM pg_cast
                    WHERE castsource = 'text'::regtype AND casttarget = target) THEN
      EXECUTE format('CREATE CAST (text AS %s) WITH INOUT AS ASSIGNMENT', target);
    END IF;
  END LOOP;
END
$$;

-- The key of the current database session: backend pid and backend start
-- time, so that a pid reused by a later session is a different key. It
-- keeps the rows of the session-private work tables apart. A parallel worker
-- answers with the key of the session it works for, so queries that read the
-- work tables may run in parallel. SECURITY DEFINER because
-- pg_stat_get_activity hides the start time from a role other than the
-- session's own login role (after SET ROLE).
CREATE FUNCTION norva.sessao_atual() RETURNS text
LANGUAGE sql STABLE SECURITY DEFINER PARALLEL SAFE
SET search_path = pg_catalog
AS $$
  SELECT s.pid::text || '@' || extract(epoch FROM s.backend_start)::text
    FROM pg_stat_get_activity((SELECT coalesce(a.leader_pid, a.pid)
                                 FROM pg_stat_get_activity(pg_backend_pid()) a)) s
$$;

-- The keys of every session still connected to this cluster.
CREATE FUNCTION norva.sessoes_ativas() RETURNS SETOF text
LANGUAGE sql STABLE SECURITY DEFINER PARALLEL RESTRICTED
SET search_path = pg_catalog
AS $$
  SELECT a.pid::text || '@' || extract(epoch FROM a.backend_start)::text
    FROM pg_stat_get_activity(NULL) a
   WHERE a.backend_start IS NOT NULL
$$;
