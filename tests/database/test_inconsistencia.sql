-- Accounting inconsistencies: recorded for the session's company from the requisitions
-- that cannot be posted, private to the session, emptied by zera_inconsistencia.

INSERT INTO kolva_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, codigo_empresa, data, tipo, codigo_material, quantidade,
                                          codigo_almoxarifado, aprovado, codigo_empenho, codigo_objeto_custo_orcamento) VALUES
  (2099, 1, 1, '2024-06-01 09:00', 2, 1007, 1, 2, 'S', 3000, NULL),  -- synthetic account
  (2099, 2, 1, '2024-06-01 09:00', 2, 1007, 1, 2, 'S', 3999, NULL),  -- no account in the company
  (2099, 3, 1, '2024-06-01 09:00', 2, 1007, 1, 2, 'S', 3102, NULL),  -- account needs a cost object
  (2099, 4, 1, '2024-06-01 09:00', 2, 1007, 1, 2, 'S', 3102, 10),    -- fine
  (2099, 5, 3, '2024-06-01 09:00', 2, 1001, 1, 4, 'S', 3101, NULL),  -- branch uses the head company's account: fine
  (2099, 6, 1, '2024-06-01 09:00', 2, 1007, 1, 2, 'P', 3000, NULL),  -- not approved: not posted yet
  (2099, 7, 2, '2024-06-01 09:00', 2, 1001, 1, 3, 'S', 3201, NULL);  -- company 2 has no account 3201

DO $$
DECLARE
  v_docs text;
BEGIN
  UPDATE kolva.config_kolva SET plano_contas_unificado = 1;
  CALL pkg_kolva.set_empresa(1);
  CALL pkg_inconsistencia_contabil.grava_inconsistencia();
  SELECT string_agg(documento, ',' ORDER BY documento) INTO v_docs
    FROM kolva_fis.inconsistencia_contabilizacao WHERE documento LIKE '2099/%';
  ASSERT v_docs = '2099/1,2099/2,2099/3', format('company 1 inconsistencies: %s', v_docs);
  ASSERT (SELECT descricao_erro FROM kolva_fis.inconsistencia_contabilizacao WHERE documento = '2099/1') LIKE '%sintética%',
         'the description says why';
  ASSERT (SELECT bool_and(especie = 'SC' AND codigo_empresa = 1 AND chave IS NOT NULL AND data IS NOT NULL)
            FROM kolva_fis.inconsistencia_contabilizacao), 'every column the report prints is filled';

  -- Another session sees none of them.
  PERFORM set_config('kolva.session_key', 'outra-sessao', false);
  ASSERT NOT EXISTS (SELECT 1 FROM kolva_fis.inconsistencia_contabilizacao), 'inconsistencies are private to the session';
  PERFORM set_config('kolva.session_key', '', false);

  -- Company 0 means every company; recording again replaces the earlier list.
  CALL pkg_kolva.set_empresa(0);
  CALL pkg_inconsistencia_contabil.grava_inconsistencia();
  CALL pkg_inconsistencia_contabil.grava_inconsistencia();
  SELECT string_agg(documento, ',' ORDER BY documento) INTO v_docs
    FROM kolva_fis.inconsistencia_contabilizacao WHERE documento LIKE '2099/%';
  ASSERT v_docs = '2099/1,2099/2,2099/3,2099/7', format('all companies: %s', v_docs);

  CALL pkg_inconsistencia_contabil.zera_inconsistencia();
  ASSERT NOT EXISTS (SELECT 1 FROM kolva_fis.inconsistencia_contabilizacao), 'zera_inconsistencia empties the list';

  -- Without the unified chart of accounts commitments are not accounts: nothing to report.
  UPDATE kolva.config_kolva SET plano_contas_unificado = 0;
  CALL pkg_inconsistencia_contabil.grava_inconsistencia();
  ASSERT NOT EXISTS (SELECT 1 FROM kolva_fis.inconsistencia_contabilizacao), 'no checks without the unified chart';
END
$$;
