-- Approval by levels (company 1 switches it on in 10_cadastros.sql): four closed batches of
-- direct application that Carla asked for, each on the road its cost object's rule gives
-- (50_alcadas.sql). Ana approves the first step of all of them.
--   13  cost object 10, levels APROVADOR1, DIRETORIA: Ana holds level 1, so her approval
--       passes it at once and the batch awaits level 2, the board (DIRETOR1).
--   14  cost object 20 at R$ 6,094.50, the range from 5,000: APROVADOR2, then DIRETORIA.
--   15  cost object 70 at R$ 480.00, below its only range (from 1,000): Ana's approval is
--       the last one.
--   16  as 13, already approved by Ana: in DIRETOR1's queue, level 2 of 2.
INSERT INTO kolva_mat.solicitacao_lote (id_solicitacao_lote, codigo_empresa, data_solicitacao, tipo, descricao, codigo_almoxarifado,
                                        codigo_funcionario, prioridade, data_fechamento, usuario_fechamento, codigo_usuario)
SELECT b.id, 1, localtimestamp(0) - interval '2 days', 2, b.descricao, 1, 3, '0',
       localtimestamp(0) - interval '2 days' + interval '1 hour', 'SOLICITANTE1', 'SOLICITANTE1'
  FROM (VALUES
    (13, 'MOBILIÁRIO DA NOVA SALA DE REUNIÕES'),
    (14, 'QUADRO DE COMANDO DA PRENSA 4'),
    (15, 'REPAROS NA PORTARIA'),
    (16, 'NOTEBOOKS DA DIRETORIA')
  ) b(id, descricao);
SELECT setval('kolva_mat.sq_solicitacao_lote', 16);

INSERT INTO kolva_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, codigo_empresa, data, origem, tipo, forma, codigo_material,
                                          quantidade, codigo_unidade_medida, previsao_entrega, codigo_almoxarifado, codigo_funcionario,
                                          codigo_usuario, codigo_objeto_custo_orcamento, codigo_objeto_custo, prioridade, observacao,
                                          aprovado, id_solicitacao_lote)
SELECT extract(year FROM r.data)::integer, nextval('kolva_mat.sq_solicitacao_compra'), 1, r.data, 'L', 2, 1, r.material,
       r.qtde, m.codigo_unidade_medida, (r.data + interval '10 days')::date, 1, 3, 'SOLICITANTE1', r.objeto, r.objeto, '0',
       r.obs, 'P', r.lote
  FROM (SELECT v.*, date_trunc('day', localtimestamp(0)) - interval '2 days' + interval '9 hours' AS data
          FROM (VALUES
  -- n (order of numbering), lote, objeto de custo, material, qtde, obs
  (1, 13, 10, 1003, 2,  'Projetor da sala'),
  (2, 13, 10, 1005, 6,  'Cadeiras'),
  (3, 14, 20, 1007, 50, 'Disjuntores da prensa 4'),
  (4, 14, 20, 1006, 30, 'Cabo de comando'),
  (5, 15, 70, 1007, 4,  'Disjuntores da portaria'),
  (6, 16, 10, 1003, 3,  'Notebooks')
          ) v(n, lote, objeto, material, qtde, obs)) r
  JOIN kolva_mat.material m ON m.codigo_material = r.material
 ORDER BY r.n;

-- Ana approves batch 16 through the row rules, as the screen would: the server passes
-- level 1, which she holds, and keeps the batch waiting for the board.
SET SESSION AUTHORIZATION "APROVADOR1";
UPDATE kolva_mat.solicitacao_compra SET aprovado = 'S', autorizante = session_user, data_aprovacao = kolva.agora()
 WHERE id_solicitacao_lote = 16;
RESET SESSION AUTHORIZATION;
