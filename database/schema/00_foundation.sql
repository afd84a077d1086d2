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

-- The key of the current database session, which keeps the rows of the
-- session-private work tables apart: "pid.lock:token", made once per session
-- (norva.sessao_garantida) and kept in the session setting norva.sessao.
-- The token is random (122 bits), so no other session, also not a later one
-- with the same backend pid, can match or guess it. The session holds the
-- session-level advisory lock (1313821270, lock) for as long as it lives;
-- pg_locks shows it to every role, so any session can tell which keys
-- belong to sessions still alive. Parallel workers receive the leader's
-- settings, so queries that read the work tables may run in parallel.

-- The current session's key; NULL until the session made it (it has no rows
-- then).
CREATE FUNCTION norva.sessao_atual() RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE
AS $$
  SELECT nullif(pg_catalog.current_setting('norva.sessao', true), '')
$$;

-- The "pid.lock" part of the keys of the sessions connected to this database.
CREATE FUNCTION norva.sessoes_ativas() RETURNS SETOF text
LANGUAGE sql STABLE PARALLEL RESTRICTED
AS $$
  SELECT l.pid::text || '.' || l.objid::text
    FROM pg_catalog.pg_locks l
   WHERE l.locktype = 'advisory' AND l.classid = 1313821270 AND l.objsubid = 2 AND l.granted
     AND l.database = (SELECT d.oid FROM pg_catalog.pg_database d
                        WHERE d.datname = pg_catalog.current_database())
$$;

-- The lock number of this namespace that this session holds, or NULL.
CREATE FUNCTION norva.trava_da_sessao() RETURNS bigint
LANGUAGE sql VOLATILE PARALLEL RESTRICTED
AS $$
  SELECT min(pg_catalog.split_part(a.chave, '.', 2)::bigint)
    FROM norva.sessoes_ativas() a(chave)
   WHERE pg_catalog.split_part(a.chave, '.', 1) = pg_catalog.pg_backend_pid()::text
$$;

-- Makes sure the session has its key and holds the key's lock, and returns
-- the key. A setting made in a transaction is undone when the transaction
-- rolls back, while a session-level lock stays: a new key then reuses the
-- lock the session holds. A lock released by pg_advisory_unlock_all is taken
-- again. A setting that is no key of this session (set by hand) is replaced.
CREATE FUNCTION norva.sessao_garantida() RETURNS text
LANGUAGE plpgsql VOLATILE PARALLEL UNSAFE
AS $$
DECLARE
  chave text := norva.sessao_atual();
  trava bigint := norva.trava_da_sessao();
  trava_da_chave bigint;
BEGIN
  IF chave ~ ('^' || pg_catalog.pg_backend_pid()::text || '\.[1-9][0-9]{0,9}:[0-9a-f]{32}$') THEN
    trava_da_chave := pg_catalog.split_part(pg_catalog.split_part(chave, ':', 1), '.', 2)::bigint;
    IF trava_da_chave = trava THEN
      RETURN chave;
    END IF;
    IF trava IS NULL AND trava_da_chave <= 2147483647 THEN
      IF pg_catalog.pg_try_advisory_lock(1313821270, trava_da_chave::integer) THEN
        RETURN chave;
      END IF;
    END IF;
  END IF;
  WHILE trava IS NULL LOOP
    trava := 1 + pg_catalog.floor(pg_catalog.random() * 2147483646)::bigint;
    IF NOT pg_catalog.pg_try_advisory_lock(1313821270, trava::integer) THEN
      trava := NULL; -- another session's
    END IF;
  END LOOP;
  chave := pg_catalog.pg_backend_pid()::text || '.' || trava::text || ':'
           || pg_catalog.replace(pg_catalog.gen_random_uuid()::text, '-', '');
  PERFORM pg_catalog.set_config('norva.sessao', chave, false);
  RETURN chave;
END
$$;
