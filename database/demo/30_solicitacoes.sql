-- Demo requisitions and batches in every state, dated relative to the day of loading.
-- APROVADOR1 (Ana) approves for Carla and Eduardo in Escritório/Papelaria, Informática
-- and Manutenção/Elétrica; APROVADOR2 (Bruno) for Fernanda, Gustavo and Diego in
-- Papelaria, Elétrica, Mecânica and Serviços.

-- Batches. Dates are days before today; a closing user and date make a batch closed.
INSERT INTO kolva_mat.solicitacao_lote (id_solicitacao_lote, codigo_empresa, data_solicitacao, tipo, descricao, codigo_almoxarifado,
                                        codigo_funcionario, sequencial_ordem_servico, prioridade, uso_interno, data_fechamento, usuario_fechamento,
                                        codigo_usuario)
SELECT b.id, b.empresa, localtimestamp(0) - make_interval(days => b.dias), b.tipo, b.descricao, b.almox, b.func, b.os, b.prioridade, b.uso,
       CASE WHEN b.fechado THEN localtimestamp(0) - make_interval(days => b.dias) + interval '2 hours' END,
       CASE WHEN b.fechado THEN b.usuario_fechamento END, coalesce(b.usuario_fechamento, 'SOLICITANTE1')
  FROM (VALUES
    (1,  1, 2,  1, 'MATERIAL DE ESCRITÓRIO - FINANCEIRO',   1, 3, NULL::bigint, '0', 'Entregar na sala 12',   true,  'SOLICITANTE1'),
    (2,  1, 6,  1, 'REPOSIÇÃO INFORMÁTICA - RH',            1, 5, NULL,         '1', NULL,                    true,  'SOLICITANTE1'),
    (3,  1, 9,  1, 'ESTOQUE MECÂNICA - LINHA 2',            2, 6, NULL,         '0', NULL,                    true,  'COMPRADOR1'),
    (4,  1, 1,  1, 'MATERIAL ELÉTRICO E MECÂNICO',          2, 7, NULL,         '0', 'Urgente para parada',   true,  'COMPRADOR1'),
    (5,  1, 0,  1, 'PEDIDO EM MONTAGEM (ABERTO)',           1, 3, NULL,         '0', NULL,                    false, NULL),
    (6,  1, 3,  1, 'PAPELARIA - EVENTO ANUAL',              1, 3, NULL,         '0', NULL,                    true,  'SOLICITANTE1'),
    (7,  1, 11, 1, 'INFORMÁTICA - TREINAMENTO',             1, 3, NULL,         '0', NULL,                    true,  'SOLICITANTE1'),
    (8,  2, 7,  1, 'DEPÓSITO SÃO PAULO - REPOSIÇÃO',        3, 6, NULL,         '0', NULL,                    true,  'COMPRADOR1'),
    (9,  1, 13, 1, 'PAPELARIA - PEDIDO BAIXADO',            1, 5, NULL,         '0', NULL,                    true,  'SOLICITANTE1'),
    (10, 1, 2,  2, 'SUBESTAÇÃO - APLICAÇÃO DIRETA',         2, 7, 2,            '1', 'Aplicar na OS 2',       true,  'COMPRADOR1')
  ) b(id, empresa, dias, tipo, descricao, almox, func, os, prioridade, uso, fechado, usuario_fechamento);
SELECT setval('kolva_mat.sq_solicitacao_lote', 10);

-- Requisitions: single ones ('P' standard, 'C' console) and batch items ('L').
-- dias: requisition date; dias_aprov: approval or rejection; baixa: write-off, days ago.
INSERT INTO kolva_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, codigo_empresa, data, origem, tipo, forma, codigo_material,
                                          quantidade, codigo_unidade_medida, marca, previsao_entrega, codigo_almoxarifado, codigo_funcionario,
                                          codigo_usuario, codigo_objeto_custo_orcamento, codigo_objeto_custo, codigo_empenho,
                                          sequencial_ordem_servico, prioridade, uso_interno, observacao, aprovado, autorizante, data_aprovacao,
                                          usuario_redirecionamento, data_redirecionamento, id_solicitacao_lote, ano_processo, numero_processo,
                                          data_baixa, id_item_compra)
SELECT extract(year FROM r.data)::integer, nextval('kolva_mat.sq_solicitacao_compra'), r.empresa, r.data, r.origem, r.tipo,
       CASE WHEN r.origem = 'L' THEN 1 ELSE 0 END, r.material, r.qtde, m.codigo_unidade_medida, r.marca,
       (r.data + make_interval(days => coalesce(m.lead_time, 0)))::date, r.almox, r.func, r.usuario,
       coalesce(r.objcusto, a.codigo_objeto_custo), coalesce(r.objcusto, a.codigo_objeto_custo),
       coalesce(r.empenho, g.conta_contabil), r.os, r.prioridade, NULL, r.obs, r.aprovado,
       CASE WHEN r.aprovado IN ('S', 'N') THEN r.autorizante END,
       CASE WHEN r.aprovado IN ('S', 'N') THEN r.data + make_interval(days => r.dias - r.dias_aprov) END,
       r.redir, CASE WHEN r.redir IS NOT NULL THEN r.data + interval '3 hours' END,
       r.lote, CASE WHEN r.processo IS NOT NULL THEN extract(year FROM current_date)::integer END, r.processo,
       current_date - r.baixa, r.item
  FROM (SELECT v.*, date_trunc('day', localtimestamp(0)) - make_interval(days => v.dias) + interval '9 hours' AS data
          FROM (VALUES
  -- empresa, origem, tipo, material, qtde, almox, func, usuario, objcusto, empenho, os, prioridade, aprovado, autorizante, dias, dias_aprov, redir, lote, processo, item, baixa, marca, obs
  -- APROVADOR1: pending
  (1, 'P', 1, 1001, 20,  1, 3, 'SOLICITANTE1', NULL::integer, NULL::bigint, NULL::bigint, '0', 'P', NULL, 1,  0, NULL, NULL::bigint, NULL::bigint, NULL::bigint, NULL::integer, 'CHAMEX', 'Reposição mensal do financeiro'),
  (1, 'P', 1, 1003, 3,   1, 5, 'SOLICITANTE1', NULL, NULL, NULL, '1', 'P', NULL, 4,  0, NULL, NULL, NULL, NULL, NULL, 'HP', 'Impressoras do RH'),
  (1, 'P', 1, 1006, 100, 2, 1, 'APROVADOR1',   NULL, NULL, NULL, '0', 'P', NULL, 2,  0, NULL, NULL, NULL, NULL, NULL, NULL, 'Cabo para o novo painel'),
  (2, 'C', 1, 1001, 15,  3, 3, 'SOLICITANTE1', NULL, NULL, NULL, '0', 'P', NULL, 3,  0, NULL, NULL, NULL, NULL, NULL, NULL, 'Gerada pelo console de compras'),
  (1, 'P', 1, 1015, 2,   1, 3, 'SOLICITANTE1', NULL, NULL, NULL, '0', 'P', NULL, 6,  0, NULL, NULL, NULL, NULL, NULL, NULL, 'Material bloqueado depois do pedido'),
  (1, 'P', 1, 1001, 5,   1, 3, 'SOLICITANTE1', NULL, NULL, NULL, '0', 'P', NULL, 8,  0, NULL, NULL, NULL, NULL, NULL, NULL, 'Reposição do almoxarifado central'),
  (1, 'P', 1, 1008, 6,   2, 6, 'COMPRADOR1',   NULL, NULL, NULL, '0', 'P', NULL, 3,  0, 'APROVADOR1', NULL, NULL, NULL, NULL, 'SKF', 'Redirecionada por Bruno para Ana'),
  (4, 'P', 1, 1001, 10,  6, 3, 'SOLICITANTE1', NULL, NULL, NULL, '0', 'P', NULL, 2,  0, NULL, NULL, NULL, NULL, NULL, NULL, 'Empresa sem permissão para Ana'),
  -- APROVADOR1: approved, in purchasing, purchased, rejected
  (1, 'P', 1, 1001, 8,   1, 3, 'SOLICITANTE1', NULL, NULL, NULL, '0', 'S', 'APROVADOR1', 5, 3, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  (1, 'P', 1, 1003, 1,   1, 5, 'SOLICITANTE1', NULL, NULL, NULL, '0', 'S', 'APROVADOR1', 12, 10, NULL, NULL, 7001, NULL, NULL, NULL, 'Em cotação'),
  (1, 'P', 1, 1001, 50,  1, 3, 'SOLICITANTE1', NULL, NULL, NULL, '0', 'S', 'APROVADOR1', 15, 14, NULL, NULL, 5002, 4, NULL, NULL, 'Comprada na OC 5002'),
  (1, 'P', 1, 1009, 2,   2, 7, 'COMPRADOR1',   NULL, NULL, NULL, '0', 'S', 'APROVADOR1', 10, 8, 'APROVADOR1', NULL, NULL, NULL, NULL, NULL, 'Redirecionada e aprovada por Ana'),
  (1, 'P', 1, 1003, 4,   1, 5, 'SOLICITANTE1', NULL, NULL, NULL, '0', 'N', 'APROVADOR1', 9, 7, NULL, NULL, NULL, NULL, NULL, NULL, 'Quantidade acima do consumo'),
  (1, 'P', 1, 1006, 30,  2, 3, 'SOLICITANTE1', NULL, NULL, NULL, '0', 'N', 'APROVADOR1', 20, 18, NULL, NULL, 7002, NULL, NULL, NULL, 'Reprovada com processo aberto'),
  -- Material without approval: approved on entry, never in the queue
  (1, 'P', 1, 1002, 10,  1, 3, 'SOLICITANTE1', NULL, NULL, NULL, '0', 'S', 'SOLICITANTE1', 3, 3, NULL, NULL, NULL, NULL, NULL, 'BIC', NULL),
  -- APROVADOR2: pending
  (1, 'P', 1, 1008, 10,  2, 6, 'COMPRADOR1',   NULL, NULL, NULL, '1', 'P', NULL, 1,  0, NULL, NULL, NULL, NULL, NULL, 'SKF', 'Troca preventiva'),
  (1, 'P', 1, 1009, 1,   2, 7, 'COMPRADOR1',   NULL, NULL, NULL, '0', 'P', NULL, 2,  0, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  (1, 'P', 2, 1011, 1,   2, 4, 'COMPRADOR1',   50,   3301, 1,    '0', 'P', NULL, 3,  0, NULL, NULL, NULL, NULL, NULL, NULL, 'Serviço na OS 1'),
  (2, 'P', 1, 1001, 12,  3, 6, 'COMPRADOR1',   NULL, NULL, NULL, '0', 'P', NULL, 5,  0, NULL, NULL, NULL, NULL, NULL, NULL, 'Depósito de São Paulo'),
  (1, 'P', 1, 1003, 2,   1, 3, 'SOLICITANTE1', NULL, NULL, NULL, '0', 'P', NULL, 4,  0, 'APROVADOR2', NULL, NULL, NULL, NULL, NULL, 'Redirecionada por Ana para Bruno'),
  (1, 'P', 2, 1007, 6,   2, 4, 'COMPRADOR1',   20,   3201, 2,    '1', 'P', NULL, 2,  0, NULL, NULL, NULL, NULL, NULL, 'WEG', 'Aplicação direta na subestação'),
  -- APROVADOR2: approved, purchased, rejected, written off
  (1, 'P', 1, 1006, 40,  2, 6, 'COMPRADOR1',   NULL, NULL, NULL, '0', 'S', 'APROVADOR2', 6, 5, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  (1, 'P', 1, 1008, 3,   2, 6, 'COMPRADOR1',   NULL, NULL, NULL, '0', 'S', 'APROVADOR2', 18, 17, NULL, NULL, 5002, 5, NULL, NULL, 'Comprada na OC 5002'),
  (1, 'P', 1, 1009, 2,   2, 7, 'COMPRADOR1',   NULL, NULL, NULL, '0', 'N', 'APROVADOR2', 25, 24, NULL, NULL, NULL, NULL, NULL, NULL, 'Usar estoque da filial'),
  (1, 'P', 1, 1006, 25,  2, 6, 'COMPRADOR1',   NULL, NULL, NULL, '0', 'S', 'APROVADOR2', 14, 13, NULL, NULL, NULL, NULL, 2, NULL, 'Baixada sem compra'),
  (1, 'P', 1, 1008, 4,   2, 7, 'COMPRADOR1',   NULL, NULL, NULL, '0', 'N', 'APROVADOR2', 7, 6, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  -- COMPRADOR1 approves services
  (1, 'P', 2, 1011, 2,   2, 4, 'COMPRADOR1',   50,   3301, 1,    '0', 'S', 'COMPRADOR1', 8, 7, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  -- Batch items
  (1, 'L', 1, 1001, 10,  1, 3, 'SOLICITANTE1', NULL, NULL, NULL, '0', 'P', NULL, 2, 0, NULL, 1, NULL, NULL, NULL, NULL, NULL),
  (1, 'L', 1, 1003, 2,   1, 3, 'SOLICITANTE1', NULL, NULL, NULL, '0', 'P', NULL, 2, 0, NULL, 1, NULL, NULL, NULL, NULL, NULL),
  (1, 'L', 1, 1002, 4,   1, 3, 'SOLICITANTE1', NULL, NULL, NULL, '0', 'P', NULL, 2, 0, NULL, 1, NULL, NULL, NULL, NULL, NULL),
  (1, 'L', 1, 1003, 1,   1, 5, 'SOLICITANTE1', NULL, NULL, NULL, '1', 'S', 'APROVADOR1', 6, 4, NULL, 2, NULL, NULL, NULL, NULL, NULL),
  (1, 'L', 1, 1005, 2,   1, 5, 'SOLICITANTE1', NULL, NULL, NULL, '1', 'S', 'APROVADOR1', 6, 4, NULL, 2, NULL, NULL, NULL, NULL, NULL),
  (1, 'L', 1, 1008, 8,   2, 6, 'COMPRADOR1',   NULL, NULL, NULL, '0', 'N', 'APROVADOR2', 9, 8, NULL, 3, NULL, NULL, NULL, NULL, NULL),
  (1, 'L', 1, 1009, 1,   2, 6, 'COMPRADOR1',   NULL, NULL, NULL, '0', 'N', 'APROVADOR2', 9, 8, NULL, 3, NULL, NULL, NULL, NULL, NULL),
  (1, 'L', 1, 1006, 200, 2, 7, 'COMPRADOR1',   NULL, NULL, NULL, '0', 'P', NULL, 1, 0, NULL, 4, NULL, NULL, NULL, NULL, NULL),
  (1, 'L', 1, 1008, 12,  2, 7, 'COMPRADOR1',   NULL, NULL, NULL, '0', 'P', NULL, 1, 0, NULL, 4, NULL, NULL, NULL, NULL, NULL),
  (1, 'L', 1, 1001, 3,   1, 3, 'SOLICITANTE1', NULL, NULL, NULL, '0', 'P', NULL, 0, 0, NULL, 5, NULL, NULL, NULL, NULL, NULL),
  (1, 'L', 1, 1001, 30,  1, 3, 'SOLICITANTE1', NULL, NULL, NULL, '0', 'P', NULL, 3, 0, 'APROVADOR2', 6, NULL, NULL, NULL, NULL, NULL),
  (1, 'L', 1, 1002, 6,   1, 3, 'SOLICITANTE1', NULL, NULL, NULL, '0', 'P', NULL, 3, 0, 'APROVADOR2', 6, NULL, NULL, NULL, NULL, NULL),
  (1, 'L', 1, 1003, 2,   1, 3, 'SOLICITANTE1', NULL, NULL, NULL, '0', 'N', 'APROVADOR1', 11, 10, NULL, 7, NULL, NULL, NULL, NULL, NULL),
  (2, 'L', 1, 1001, 20,  3, 6, 'COMPRADOR1',   NULL, NULL, NULL, '0', 'S', 'APROVADOR2', 7, 6, NULL, 8, NULL, NULL, NULL, NULL, NULL),
  (2, 'L', 1, 1008, 5,   3, 6, 'COMPRADOR1',   NULL, NULL, NULL, '0', 'S', 'APROVADOR2', 7, 6, NULL, 8, NULL, NULL, NULL, NULL, NULL),
  (1, 'L', 1, 1001, 7,   1, 5, 'SOLICITANTE1', NULL, NULL, NULL, '0', 'P', NULL, 13, 0, NULL, 9, NULL, NULL, 4, NULL, NULL),
  (1, 'L', 2, 1007, 3,   2, 7, 'COMPRADOR1',   20,   3201, 2,    '1', 'P', NULL, 2, 0, NULL, 10, NULL, NULL, NULL, 'WEG', NULL),
  (1, 'L', 2, 1006, 150, 2, 7, 'COMPRADOR1',   20,   3201, 2,    '1', 'P', NULL, 2, 0, NULL, 10, NULL, NULL, NULL, NULL, NULL)
          ) v(empresa, origem, tipo, material, qtde, almox, func, usuario, objcusto, empenho, os, prioridade, aprovado, autorizante,
              dias, dias_aprov, redir, lote, processo, item, baixa, marca, obs)) r
  JOIN kolva_mat.material m ON m.codigo_material = r.material
  JOIN kolva_mat.grupo g ON g.codigo_familia = m.codigo_familia AND g.codigo_grupo = m.codigo_grupo
  LEFT JOIN kolva_mat.almoxarifado a ON a.codigo_almoxarifado = r.almox
 ORDER BY r.data, r.material;

-- One attachment, so the attachment page has something to open.
INSERT INTO kolva_mat.solicitacao_compra_anexos (ano_solicitacao, numero_solicitacao, nome_arquivo, observacao, anexo, enviar_fornecedor, usuario, data)
SELECT s.ano_solicitacao, s.numero_solicitacao, 'especificacao.txt', 'Especificação do toner',
       convert_to('Toner original HP 85A, rendimento 1600 páginas.', 'UTF8'), 1, 'SOLICITANTE1', date_trunc('day', s.data)
  FROM kolva_mat.solicitacao_compra s
 WHERE s.codigo_material = 1003 AND s.aprovado = 'P' AND s.origem = 'P' AND s.usuario_redirecionamento IS NULL
 ORDER BY s.numero_solicitacao
 LIMIT 1;
