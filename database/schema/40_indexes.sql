-- Indexes for the approval queue, the lookups, the checks and the stock routines.

-- Approval queue, single requisitions by their requester (not redirected).
CREATE INDEX ix_sc_fila_solicitante ON kolva_mat.solicitacao_compra (codigo_funcionario, aprovado, data)
  WHERE usuario_redirecionamento IS NULL AND origem IN ('P', 'C');
-- Approval queue, requisitions redirected to an approver (whatever the letter case of the
-- login). The statistics tell the planner how many rows, and in which state, each approver
-- has: one approver may hold most redirected requisitions.
CREATE INDEX ix_sc_fila_redirecionada ON kolva_mat.solicitacao_compra (upper(usuario_redirecionamento), aprovado, data)
  WHERE usuario_redirecionamento IS NOT NULL;
CREATE STATISTICS kolva_mat.st_sc_redirecionamento (mcv)
  ON upper(usuario_redirecionamento), aprovado FROM kolva_mat.solicitacao_compra;
-- Items of a batch (queue sample item, batch form, closing report). The number orders
-- them, so the queue reaches a batch's first item without reading the others.
CREATE INDEX ix_sc_lote ON kolva_mat.solicitacao_compra (id_solicitacao_lote, numero_solicitacao)
  WHERE id_solicitacao_lote IS NOT NULL;
-- Approval queue, batches with an item redirected to an approver.
CREATE INDEX ix_sc_lote_redirecionado ON kolva_mat.solicitacao_compra (usuario_redirecionamento, id_solicitacao_lote)
  WHERE usuario_redirecionamento IS NOT NULL AND id_solicitacao_lote IS NOT NULL;
-- Approval queue, closed batches by their requester.
CREATE INDEX ix_lote_fila_solicitante ON kolva_mat.solicitacao_lote (codigo_funcionario, data_solicitacao)
  WHERE data_fechamento IS NOT NULL AND usuario_fechamento IS NOT NULL;
-- Company and period filters.
CREATE INDEX ix_sc_empresa_data ON kolva_mat.solicitacao_compra (codigo_empresa, data);
-- Open requisitions of a material (pending quantity, pending list).
CREATE INDEX ix_sc_material ON kolva_mat.solicitacao_compra (codigo_material, codigo_empresa, codigo_almoxarifado)
  WHERE id_item_compra IS NULL AND aprovado IN ('S', 'P');
CREATE INDEX ix_sc_processo ON kolva_mat.solicitacao_compra (ano_processo, numero_processo)
  WHERE numero_processo IS NOT NULL;
CREATE INDEX ix_sc_item_compra ON kolva_mat.solicitacao_compra (id_item_compra)
  WHERE id_item_compra IS NOT NULL;

-- Employees by login name, compared with and without case folding.
CREATE INDEX ix_funcionario_username ON kolva_rh.funcionario (username);
CREATE INDEX ix_funcionario_username_upper ON kolva_rh.funcionario (upper(username));
CREATE INDEX ix_funcionario_subordinado_sub ON kolva_rh.funcionario_subordinado (codigo_subordinado);

CREATE INDEX ix_grupo_usuario_usuario ON kolva_mat.grupo_usuario (usuario, confirma_compra);
CREATE INDEX ix_material_grupo ON kolva_mat.material (codigo_familia, codigo_grupo);
CREATE INDEX ix_material_nome ON kolva_mat.material (nome);
CREATE INDEX ix_estoque_almoxarifado ON kolva_mat.estoque (codigo_almoxarifado, codigo_material);
CREATE INDEX ix_almoxarifado_empresa ON kolva_mat.almoxarifado (codigo_empresa);
CREATE INDEX ix_historico_bloqueio_material ON kolva_mat.historico_bloqueio_material (codigo_material, id_historico_bloqueio_material);
CREATE INDEX ix_historico_bloqueio_data ON kolva_mat.historico_bloqueio_material (codigo_material, data);

-- The stock routines read these alone (index-only scans): stock by stock room, issues and
-- average cost by company.
CREATE INDEX ix_movimento_material_almox ON kolva_mat.movimento_estoque (codigo_material, codigo_almoxarifado, data)
  INCLUDE (tipo, quantidade);
CREATE INDEX ix_movimento_material_empresa ON kolva_mat.movimento_estoque (codigo_material, codigo_empresa, tipo, data)
  INCLUDE (quantidade, custo_unitario);

CREATE INDEX ix_oc_item_material ON kolva_mat.ordem_compra_item (codigo_material);
CREATE INDEX ix_oc_item_ordem ON kolva_mat.ordem_compra_item (ano_ordem_compra, numero_ordem_compra);
CREATE INDEX ix_oc_empresa ON kolva_mat.ordem_compra (codigo_empresa, situacao, data);

CREATE INDEX ix_anexos_solicitacao ON kolva_mat.solicitacao_compra_anexos (ano_solicitacao, numero_solicitacao);

CREATE INDEX ix_conta_contabil_conta ON kolva_fis.conta_contabil (conta);
CREATE INDEX ix_conta_contabil_pai ON kolva_fis.conta_contabil (codigo_conta_contabil_pai);
CREATE INDEX ix_filial_filial ON kolva_fis.filial (codigo_empresa_filial);
CREATE INDEX ix_usuario_empresa_empresa ON kolva.usuario_empresa (codigo_empresa);
CREATE INDEX ix_ordem_servico_abertas ON kolva_man.ordem_servico (codigo_empresa, data_abertura)
  WHERE data_pre_encerramento IS NULL AND data_encerramento IS NULL;

CREATE INDEX ix_alcada_custo ON kolva_ger.alcada_wf_custo (id_alcada_wf, codigo_objeto_custo);
CREATE INDEX ix_alcada_grupo ON kolva_ger.alcada_wf_grupo (id_alcada_wf, codigo_familia, codigo_grupo);
CREATE INDEX ix_alcada_custo_valor ON kolva_ger.alcada_wf_custo_valor (id_alcada_wf_custo);
CREATE INDEX ix_alcada_grupo_valor ON kolva_ger.alcada_wf_grupo_valor (id_alcada_wf_grupo);

-- Session rows are always read by their session's key.
CREATE INDEX ix_kolva_session_data_key ON kolva.kolva_session_data (session_key, n_value);
CREATE INDEX ix_inconsistencia_dados_key ON kolva_fis.inconsistencia_contabilizacao_dados (session_key);
-- Approval queue, rows awaiting a level (few at any time).
CREATE INDEX ix_sc_nivel ON kolva_mat.solicitacao_compra (id_solicitacao_lote)
  WHERE nivel_aprovacao > 0 AND aprovado = 'P';
