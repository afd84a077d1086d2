-- Session functions: current company, national-language settings, company
-- permissions of the connected user, error messages for users, accounting
-- inconsistencies. Oracle package members PKG.MEMBER are functions named
-- pkg__member; procedures are functions returning void.

-- The user whose company permissions apply: the connected user, also after
-- it enabled the shared application role norva_user (SET ROLE), which only
-- carries rights and is nobody's identity.
CREATE FUNCTION norva.usuario_conectado() RETURNS name
LANGUAGE sql STABLE PARALLEL SAFE
AS $$
  SELECT CASE WHEN current_user = 'norva_user' THEN session_user ELSE current_user END
$$;

-- The companies the connected user may see.
CREATE VIEW norva.empresas_permitidas AS
  SELECT u.codigo_empresa
    FROM norva.usuario_empresa u
   WHERE u.usuario = norva.usuario_conectado();

-- 1 when the connected user may see the company, else 0.
CREATE FUNCTION norva.permissao_empresa(codigo_empresa numeric) RETURNS integer
LANGUAGE sql STABLE PARALLEL SAFE
AS $$
  SELECT CASE WHEN EXISTS (SELECT FROM norva.usuario_empresa u
                            WHERE u.usuario = norva.usuario_conectado()
                              AND u.codigo_empresa = permissao_empresa.codigo_empresa)
              THEN 1 ELSE 0 END
$$;

-- The current company of the session, kept in a session setting.
CREATE FUNCTION norva.pkg_norva__set_empresa(codigo_empresa numeric) RETURNS void
LANGUAGE sql VOLATILE
AS $$
  SELECT NULL::void FROM pg_catalog.set_config('norva.empresa', codigo_empresa::text, false)
$$;

-- Until set_empresa is called in the session: the lowest company code the
-- connected user may see (NULL when there is none).
CREATE FUNCTION norva.pkg_norva__get_empresa() RETURNS integer
LANGUAGE sql STABLE PARALLEL SAFE
AS $$
  SELECT coalesce(round(nullif(pg_catalog.current_setting('norva.empresa', true), '')::numeric)::integer,
                  (SELECT min(p.codigo_empresa) FROM norva.empresas_permitidas p))
$$;

-- The session's language settings: day-first dates (dd/mm/yyyy text reads as
-- a date), ISO output.
CREATE FUNCTION norva.set_nls_parameters() RETURNS void
LANGUAGE sql VOLATILE
AS $$
  SELECT NULL::void FROM pg_catalog.set_config('DateStyle', 'ISO, DMY', false)
$$;

-- Known technical error messages (Oracle and PostgreSQL texts) and what the
-- user reads for them. padrao is a case-insensitive regular expression; the
-- lowest prioridade that matches wins.
CREATE TABLE norva.mensagem_erro (
  prioridade integer PRIMARY KEY,
  padrao     text    NOT NULL,
  mensagem   text    NOT NULL
);

CREATE FUNCTION norva.pkg_erro__mensagem_erro(mensagem_tecnica text) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE
AS $$
  SELECT coalesce(
    (SELECT m.mensagem FROM norva.mensagem_erro m
      WHERE mensagem_tecnica ~* m.padrao
      ORDER BY m.prioridade LIMIT 1),
    CASE WHEN coalesce(btrim(mensagem_tecnica), '') = ''
         THEN 'Ocorreu um erro não identificado. Tente novamente; se o erro persistir, '
              || 'informe o suporte técnico.'
         ELSE 'Ocorreu um erro não previsto. Tente novamente; se o erro persistir, '
              || 'informe o suporte técnico com a mensagem abaixo.' || E'\n\n'
              || mensagem_tecnica
    END)
$$;

-- Registers an accounting inconsistency of the current session as pending
-- (what the accounting integration does when a posting fails).
CREATE FUNCTION norva_fis.pkg_inconsistencia_contabil__registra_inconsistencia(
    codigo_empresa numeric, data timestamp, chave numeric, especie text,
    documento text, descricao_erro text) RETURNS void
LANGUAGE sql VOLATILE
AS $$
  INSERT INTO norva_fis.inconsistencia_pendente
         (codigo_empresa, data, chave, especie, documento, descricao_erro)
  VALUES (codigo_empresa, data, chave, especie, documento, descricao_erro)
$$;

-- Records the session's pending inconsistencies in
-- norva_fis.inconsistencia_contabilizacao, each once.
CREATE FUNCTION norva_fis.pkg_inconsistencia_contabil__grava_inconsistencia() RETURNS void
LANGUAGE sql VOLATILE
AS $$
  INSERT INTO norva_fis.inconsistencia_contabilizacao
         (codigo_empresa, data, chave, especie, documento, descricao_erro)
  SELECT codigo_empresa, data, chave, especie, documento, descricao_erro
    FROM norva_fis.inconsistencia_pendente
   WHERE NOT gravada
   ORDER BY data, especie;
  UPDATE norva_fis.inconsistencia_pendente SET gravada = true WHERE NOT gravada;
$$;

-- Resets the session's pending state: nothing is pending afterwards.
CREATE FUNCTION norva_fis.pkg_inconsistencia_contabil__zera_inconsistencia() RETURNS void
LANGUAGE sql VOLATILE
AS $$
  DELETE FROM norva_fis.inconsistencia_pendente;
$$;
