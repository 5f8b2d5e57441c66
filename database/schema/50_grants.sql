-- Members of kolva_user use every schema and read and write every table, view and
-- sequence of the ERP, and run every routine.

DO $$
DECLARE
  s text;
BEGIN
  FOREACH s IN ARRAY ARRAY['kolva', 'kolva_mat', 'kolva_fis', 'kolva_rh', 'kolva_ger', 'kolva_man',
                           'pkg_kolva', 'pkg_erro', 'pkg_inconsistencia_contabil',
                           'pkg_conta_contabil', 'pkg_solicitacao_compra', 'pkg_ordem_compra']
  LOOP
    EXECUTE format('GRANT USAGE ON SCHEMA %I TO kolva_user', s);
    EXECUTE format('GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA %I TO kolva_user', s);
    EXECUTE format('GRANT USAGE, SELECT, UPDATE ON ALL SEQUENCES IN SCHEMA %I TO kolva_user', s);
    EXECUTE format('GRANT EXECUTE ON ALL ROUTINES IN SCHEMA %I TO kolva_user', s);
    EXECUTE format('ALTER DEFAULT PRIVILEGES IN SCHEMA %I GRANT SELECT, INSERT, UPDATE, DELETE ON TABLES TO kolva_user', s);
    EXECUTE format('ALTER DEFAULT PRIVILEGES IN SCHEMA %I GRANT USAGE, SELECT, UPDATE ON SEQUENCES TO kolva_user', s);
    EXECUTE format('ALTER DEFAULT PRIVILEGES IN SCHEMA %I GRANT EXECUTE ON ROUTINES TO kolva_user', s);
  END LOOP;
END
$$;

GRANT SELECT ON public.dual, public.all_users TO kolva_user;

-- Session-private rows are reached only through their views; direct access would show
-- and delete other sessions' rows.
REVOKE ALL ON kolva.kolva_session_data FROM kolva_user;
REVOKE ALL ON kolva_fis.inconsistencia_contabilizacao_dados FROM kolva_user;

-- Users must not grant themselves companies.
REVOKE INSERT, UPDATE, DELETE ON kolva.usuario_empresa FROM kolva_user;

-- The decision history is written by its triggers only.
REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON kolva_mat.historico_decisao_solicitacao FROM kolva_user;
REVOKE ALL ON FUNCTION kolva_mat.registra_decisao_solicitacao() FROM PUBLIC, kolva_user;
REVOKE ALL ON FUNCTION kolva_mat.confere_direito_decisao() FROM PUBLIC, kolva_user;
