-- Session-private work tables.
--
-- Each table below is stored in a base table "<name>_dados" with a hidden
-- column "sessao" that defaults to the current session's key, and is used
-- through an auto-updatable view under the plain name that shows, updates
-- and deletes only the current session's rows (see norva.sessao_atual). The
-- filter lives in the view, not in row-level security, so superusers are kept
-- apart too. Rows of sessions that have ended are purged whenever a session
-- inserts.

-- Runs before each INSERT statement on a base table: makes sure the session
-- has its key (the column default reads it), then deletes the rows of
-- sessions that are no longer connected. One session purges a table at a
-- time, the others skip (the next insert purges again).
CREATE FUNCTION norva.purga_sessoes_encerradas() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog
AS $$
BEGIN
  PERFORM norva.sessao_garantida();
  IF pg_try_advisory_xact_lock(TG_RELID::bigint) THEN
    -- The sessions alive are read after the DELETE's snapshot is taken:
    -- a session whose rows it can see held its lock before that, and still
    -- holds it while it lives.
    EXECUTE format('DELETE FROM %I.%I t WHERE t.sessao <> norva.sessao_atual()'
                   ' AND split_part(t.sessao, '':'', 1) NOT IN (SELECT norva.sessoes_ativas())',
                   TG_TABLE_SCHEMA, TG_TABLE_NAME);
  END IF;
  RETURN NULL;
END
$$;

-- IN-lists of the statement filters: the members of list CHAVE, one per row,
-- in the column of their type.
CREATE TABLE norva.clausula_in_dados (
  sessao   text      NOT NULL DEFAULT norva.sessao_atual(),
  chave    integer   NOT NULL,
  numero   numeric,
  data     timestamp,
  caracter text
);
CREATE INDEX clausula_in_dados_idx ON norva.clausula_in_dados (sessao, chave);
CREATE TRIGGER purga_sessoes_encerradas BEFORE INSERT ON norva.clausula_in_dados
  FOR EACH STATEMENT EXECUTE FUNCTION norva.purga_sessoes_encerradas();
CREATE VIEW norva.clausula_in AS
  SELECT chave, numero, data, caracter
    FROM norva.clausula_in_dados
   WHERE sessao = norva.sessao_atual();

-- Parameters a host application leaves for the modules it calls.
CREATE TABLE norva.norva_session_dados (
  sessao  text    NOT NULL DEFAULT norva.sessao_atual(),
  name    text    NOT NULL,
  c_value text,
  n_value numeric
);
CREATE INDEX norva_session_dados_idx ON norva.norva_session_dados (sessao, name);
CREATE TRIGGER purga_sessoes_encerradas BEFORE INSERT ON norva.norva_session_dados
  FOR EACH STATEMENT EXECUTE FUNCTION norva.purga_sessoes_encerradas();
CREATE VIEW norva.norva_session AS
  SELECT name, c_value, n_value
    FROM norva.norva_session_dados
   WHERE sessao = norva.sessao_atual();

-- Accounting inconsistencies found by the accounting integration and not yet
-- recorded (see norva_fis.pkg_inconsistencia_contabil__grava_inconsistencia).
CREATE TABLE norva_fis.inconsistencia_pendente_dados (
  sessao         text      NOT NULL DEFAULT norva.sessao_atual(),
  codigo_empresa integer   NOT NULL,
  data           timestamp NOT NULL,
  chave          numeric,
  especie        varchar(20),
  documento      varchar(40),
  descricao_erro text      NOT NULL,
  gravada        boolean   NOT NULL DEFAULT false
);
CREATE INDEX inconsistencia_pendente_dados_idx ON norva_fis.inconsistencia_pendente_dados (sessao);
CREATE TRIGGER purga_sessoes_encerradas BEFORE INSERT ON norva_fis.inconsistencia_pendente_dados
  FOR EACH STATEMENT EXECUTE FUNCTION norva.purga_sessoes_encerradas();
CREATE VIEW norva_fis.inconsistencia_pendente AS
  SELECT codigo_empresa, data, chave, especie, documento, descricao_erro, gravada
    FROM norva_fis.inconsistencia_pendente_dados
   WHERE sessao = norva.sessao_atual();

-- The recorded inconsistencies that the session lists to its user.
CREATE TABLE norva_fis.inconsistencia_contabilizacao_dados (
  sessao         text      NOT NULL DEFAULT norva.sessao_atual(),
  codigo_empresa integer   NOT NULL,
  data           timestamp NOT NULL,
  chave          numeric,
  especie        varchar(20),
  documento      varchar(40),
  descricao_erro text      NOT NULL
);
CREATE INDEX inconsistencia_contabilizacao_dados_idx
  ON norva_fis.inconsistencia_contabilizacao_dados (sessao);
CREATE TRIGGER purga_sessoes_encerradas BEFORE INSERT ON norva_fis.inconsistencia_contabilizacao_dados
  FOR EACH STATEMENT EXECUTE FUNCTION norva.purga_sessoes_encerradas();
CREATE VIEW norva_fis.inconsistencia_contabilizacao AS
  SELECT codigo_empresa, data, chave, especie, documento, descricao_erro
    FROM norva_fis.inconsistencia_contabilizacao_dados
   WHERE sessao = norva.sessao_atual();
