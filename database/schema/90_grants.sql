-- Rights of the application role: read everything, write the session work
-- tables (through their views; the base tables stay private to the owner).
GRANT USAGE ON SCHEMA norva, norva_ven, norva_nfe, norva_mat, norva_fin, norva_fis TO norva_user;
GRANT SELECT ON ALL TABLES IN SCHEMA norva, norva_ven, norva_nfe, norva_mat, norva_fin, norva_fis
  TO norva_user;
REVOKE ALL ON norva.clausula_in_dados, norva.norva_session_dados,
              norva_fis.inconsistencia_pendente_dados,
              norva_fis.inconsistencia_contabilizacao_dados FROM norva_user;
GRANT INSERT, UPDATE, DELETE ON norva.clausula_in, norva.norva_session,
                                norva_fis.inconsistencia_pendente,
                                norva_fis.inconsistencia_contabilizacao TO norva_user;
GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA norva, norva_ven, norva_nfe, norva_mat, norva_fin, norva_fis
  TO norva_user;
