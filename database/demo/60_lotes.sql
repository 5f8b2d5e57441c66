-- Two more closed batches of APROVADOR1's people, whose items are in every state the batch
-- grid paints: waiting (purple), approved (green), rejected (red), in purchasing (blue),
-- bought (black) and written off (grey). Batch 11 waits for her (its first item is
-- pending); batch 12, of direct application, shows among her approved ones. The closing
-- report of batch 11 is stored by ./kolva demo (build/bin/kolva-relatorio-lote), which
-- renders it from these rows.
INSERT INTO kolva_mat.solicitacao_lote (id_solicitacao_lote, codigo_empresa, data_solicitacao, tipo, descricao, codigo_almoxarifado,
                                        codigo_funcionario, sequencial_ordem_servico, prioridade, uso_interno, data_fechamento, usuario_fechamento,
                                        codigo_usuario)
SELECT b.id, 1, localtimestamp(0) - make_interval(days => b.dias), b.tipo, b.descricao, b.almox, b.func, b.os, b.prioridade, b.uso,
       localtimestamp(0) - make_interval(days => b.dias) + interval '2 hours', 'SOLICITANTE1', 'SOLICITANTE1'
  FROM (VALUES
    (11, 4, 1, 'ESCRITÓRIO E INFORMÁTICA - TRIMESTRE', 1, 3, NULL::bigint, '1', 'Entregar no almoxarifado central, sala 3'),
    (12, 5, 2, 'PAINEL ELÉTRICO - APLICAÇÃO DIRETA',   2, 5, 2,            '0', 'Aplicar na OS 2')
  ) b(id, dias, tipo, descricao, almox, func, os, prioridade, uso);
SELECT setval('kolva_mat.sq_solicitacao_lote', 12);

-- Items in the order of their numbers: the first one of each batch stands for the batch
-- in the approval queue.
INSERT INTO kolva_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, codigo_empresa, data, origem, tipo, forma, codigo_material,
                                          quantidade, codigo_unidade_medida, marca, previsao_entrega, codigo_almoxarifado, codigo_funcionario,
                                          codigo_usuario, codigo_objeto_custo_orcamento, codigo_objeto_custo, codigo_empenho,
                                          sequencial_ordem_servico, prioridade, uso_interno, observacao, aprovado, autorizante, data_aprovacao,
                                          id_solicitacao_lote, ano_processo, numero_processo, data_baixa, id_item_compra)
SELECT extract(year FROM r.data)::integer, nextval('kolva_mat.sq_solicitacao_compra'), 1, r.data, 'L', l.tipo, 1, r.material,
       r.qtde, m.codigo_unidade_medida, r.marca, (r.data + make_interval(days => coalesce(m.lead_time, 0)))::date,
       l.codigo_almoxarifado, l.codigo_funcionario, 'SOLICITANTE1', a.codigo_objeto_custo, a.codigo_objeto_custo, g.conta_contabil,
       l.sequencial_ordem_servico, l.prioridade, l.uso_interno, r.obs, r.aprovado,
       CASE WHEN r.aprovado IN ('S', 'N') THEN 'APROVADOR1' END,
       CASE WHEN r.aprovado IN ('S', 'N') THEN r.data + interval '1 day' END,
       l.id_solicitacao_lote, CASE WHEN r.processo IS NOT NULL THEN extract(year FROM current_date)::integer END, r.processo,
       current_date - r.baixa, r.item
  FROM (SELECT v.*, date_trunc('day', localtimestamp(0)) - make_interval(days => v.dias) + interval '9 hours' AS data
          FROM (VALUES
  -- n (order of numbering), lote, material, qtde, aprovado, processo, item, baixa (days ago), marca, obs, dias
  (1, 11, 1001, 60,  'P', NULL::bigint, NULL::bigint, NULL::integer, 'CHAMEX', 'Reposição do trimestre: 20 resmas por mês', 4),
  (2, 11, 1003, 3,   'S', NULL, NULL, NULL, 'HP',   'Impressoras do financeiro', 4),
  (3, 11, 1002, 12,  'N', NULL, NULL, NULL, 'BIC',  'Há canetas no estoque do RH', 4),
  (4, 11, 1005, 4,   'S', 7011, NULL, NULL, NULL,   'Em cotação com dois fornecedores', 4),
  (5, 11, 1001, 20,  'S', 5001, 1,    NULL, NULL,   'Comprada na OC 5001', 4),
  (6, 11, 1004, 2,   'S', NULL, NULL, 1,    NULL,   'Baixada: modelo descontinuado', 4),
  (7, 12, 1007, 4,   'S', NULL, NULL, NULL, 'WEG',  'Disjuntores do painel 3', 5),
  (8, 12, 1013, 10,  'S', 7012, NULL, NULL, '3M',   NULL, 5),
  (9, 12, 1006, 120, 'N', NULL, NULL, NULL, NULL,   'Usar o cabo que sobrou da OS 1', 5)
          ) v(n, lote, material, qtde, aprovado, processo, item, baixa, marca, obs, dias)) r
  JOIN kolva_mat.solicitacao_lote l ON l.id_solicitacao_lote = r.lote
  JOIN kolva_mat.material m ON m.codigo_material = r.material
  JOIN kolva_mat.grupo g ON g.codigo_familia = m.codigo_familia AND g.codigo_grupo = m.codigo_grupo
  LEFT JOIN kolva_mat.almoxarifado a ON a.codigo_almoxarifado = l.codigo_almoxarifado
 ORDER BY r.n;
