-- Least privilege. Members of kolva_user read the ERP and write only what the module and
-- the requesters' screens write: requisitions and batches (under their row rules),
-- attachments, the session's own rows. The data rights and queues come from (employees and
-- their logins, subordinates, group rights, materials and their classes, companies per
-- user, configuration, error texts, approval-limit rules) and every other table are written
-- by kolva_admin, and each change to the rights data is audited. Writes are granted by
-- name: nothing created later becomes writable by itself.

DO $$
DECLARE
  s text;
BEGIN
  FOREACH s IN ARRAY ARRAY['kolva', 'kolva_mat', 'kolva_fis', 'kolva_rh', 'kolva_ger', 'kolva_man',
                           'pkg_kolva', 'pkg_erro', 'pkg_inconsistencia_contabil',
                           'pkg_conta_contabil', 'pkg_solicitacao_compra', 'pkg_ordem_compra']
  LOOP
    EXECUTE format('GRANT USAGE ON SCHEMA %I TO kolva_user, kolva_admin', s);
    EXECUTE format('GRANT SELECT ON ALL TABLES IN SCHEMA %I TO kolva_user', s);
    EXECUTE format('GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA %I TO kolva_admin', s);
    EXECUTE format('GRANT EXECUTE ON ALL ROUTINES IN SCHEMA %I TO kolva_user', s);
    EXECUTE format('ALTER DEFAULT PRIVILEGES IN SCHEMA %I GRANT SELECT ON TABLES TO kolva_user', s);
    EXECUTE format('ALTER DEFAULT PRIVILEGES IN SCHEMA %I GRANT EXECUTE ON ROUTINES TO kolva_user', s);
  END LOOP;
END
$$;

GRANT SELECT ON public.dual, public.all_users TO kolva_user;

-- What the module and the requesters' screens write (approvers: their substitutes).
GRANT INSERT, UPDATE, DELETE ON kolva_mat.solicitacao_compra, kolva_mat.solicitacao_lote,
      kolva_mat.solicitacao_compra_anexos, kolva_mat.substituicao_aprovador TO kolva_user;
GRANT USAGE, SELECT ON SEQUENCE kolva_mat.sq_solicitacao_compra, kolva_mat.sq_solicitacao_lote,
      kolva_mat.sq_solicitacao_compra_anexos TO kolva_user;
-- The session's own rows, through their views.
GRANT INSERT, UPDATE, DELETE ON kolva.kolva_session TO kolva_user;
GRANT INSERT, DELETE ON kolva_fis.inconsistencia_contabilizacao TO kolva_user;

-- Session-private rows are reached only through their views; direct access would show
-- and delete other sessions' rows.
REVOKE ALL ON kolva.kolva_session_data, kolva_fis.inconsistencia_contabilizacao_dados
  FROM kolva_user, kolva_admin;

-- Written by their triggers only; the decision history's sequence is its trigger's owner's.
REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON kolva_mat.historico_decisao_solicitacao,
       kolva.auditoria_direitos, kolva_mat.alcada_solicitacao FROM kolva_user, kolva_admin;
REVOKE ALL ON kolva.auditoria_direitos FROM kolva_user;
REVOKE ALL ON ALL SEQUENCES IN SCHEMA kolva, kolva_mat FROM PUBLIC;
REVOKE ALL ON SEQUENCE kolva_mat.historico_decisao_solicitacao_id_historico_decisao_seq,
       kolva.auditoria_direitos_id_auditoria_seq FROM kolva_user, kolva_admin;
GRANT USAGE, SELECT ON ALL SEQUENCES IN SCHEMA kolva_mat, kolva_ger, kolva_fis, kolva_rh, kolva_man
  TO kolva_admin;
REVOKE ALL ON SEQUENCE kolva_mat.historico_decisao_solicitacao_id_historico_decisao_seq FROM kolva_admin;

-- Trigger functions are not called by hand.
REVOKE ALL ON FUNCTION kolva_mat.registra_decisao_solicitacao(), kolva_mat.registra_exclusao_solicitacao(),
       kolva_mat.regras_solicitacao(), kolva_mat.regras_lote(), kolva_mat.regras_substituicao(),
       kolva_mat.confere_decisoes_do_comando(), kolva_mat.itens_seguem_lote(), kolva_mat.regras_anexo(),
       kolva.registra_auditoria_direitos()
  FROM PUBLIC, kolva_user;

-- Helpers of the row rules, run inside their triggers with the triggers' rights and search path.
REVOKE ALL ON FUNCTION kolva_mat.sessao_de_manutencao(oid), kolva_mat.hora_confere(timestamp),
       kolva_mat.recusa_hora(timestamp), kolva_mat.recusa_fora_da_fila(integer, bigint),
       kolva_mat.confere_decisao(kolva_mat.solicitacao_compra, kolva_mat.solicitacao_compra),
       kolva_mat.confere_decisao_propria(kolva_mat.solicitacao_compra),
       kolva_mat.confere_item_do_lote(kolva_mat.solicitacao_compra),
       kolva_mat.confere_compras(kolva_mat.solicitacao_compra, kolva_mat.solicitacao_compra),
       kolva_mat.so_decisao(kolva_mat.solicitacao_compra, kolva_mat.solicitacao_compra),
       kolva_mat.aprova_nivel(kolva_mat.solicitacao_compra, kolva_mat.solicitacao_compra),
       kolva_mat.passo_de_nivel(kolva_mat.solicitacao_compra, kolva_mat.solicitacao_compra)
  FROM PUBLIC, kolva_user;
