-- The first single requisition in APROVADOR1's pending queue (her company 1, lowest
-- number, not redirected, requested by her or a direct subordinate, of a group she
-- approves), as the requisition form shows it: its stock panel has a figure in every
-- line (stock, consumption, open requisitions and orders, last price), and it
-- carries a text file on its attachment page.
CREATE TEMP TABLE primeira_pendente AS
SELECT s.ano_solicitacao, s.numero_solicitacao, s.data, s.codigo_material, s.codigo_almoxarifado, s.codigo_empresa
  FROM kolva_mat.solicitacao_compra s
  JOIN kolva_mat.material m ON m.codigo_material = s.codigo_material
  JOIN kolva_mat.identificacao i ON i.codigo_identificacao = m.codigo_identificacao
 WHERE s.codigo_empresa = 1
   AND s.aprovado = 'P'
   AND s.origem IN ('P', 'C')
   AND s.usuario_redirecionamento IS NULL
   AND i.compra = 1 AND i.confirma = 1
   AND s.codigo_funcionario IN (SELECT f.codigo_funcionario FROM kolva_rh.funcionario f WHERE f.username = 'APROVADOR1'
                                UNION ALL
                                SELECT fs.codigo_subordinado
                                  FROM kolva_rh.funcionario_subordinado fs
                                  JOIN kolva_rh.funcionario f ON f.codigo_funcionario = fs.codigo_funcionario
                                 WHERE f.username = 'APROVADOR1')
   AND EXISTS (SELECT 1 FROM kolva_mat.grupo_usuario gu
                WHERE gu.codigo_familia = m.codigo_familia AND gu.codigo_grupo = m.codigo_grupo
                  AND gu.usuario = 'APROVADOR1' AND gu.confirma_compra = 1)
 ORDER BY s.numero_solicitacao
 LIMIT 1;

-- The issues every six days leave the first days of a month without any; this one, an
-- hour ago but never before the month began, keeps "Mês atual" above zero.
INSERT INTO kolva_mat.movimento_estoque (codigo_material, codigo_almoxarifado, codigo_empresa, data, tipo, quantidade, custo_unitario, documento)
SELECT p.codigo_material, p.codigo_almoxarifado, a.codigo_empresa,
       greatest(date_trunc('month', localtimestamp(0)), localtimestamp(0) - interval '1 hour'), 'S', 2, 0, 'REQ MES'
  FROM primeira_pendente p
  JOIN kolva_mat.almoxarifado a ON a.codigo_almoxarifado = p.codigo_almoxarifado;

-- A second open order for it, a little cheaper, dated before the requisition.
INSERT INTO kolva_mat.ordem_compra (ano_ordem_compra, numero_ordem_compra, codigo_empresa, data, fornecedor, situacao)
SELECT extract(year FROM current_date)::integer, 5005, p.codigo_empresa, p.data - interval '1 day', 'PAPELARIA CENTRAL LTDA', 'A'
  FROM primeira_pendente p;
INSERT INTO kolva_mat.ordem_compra_item (ano_ordem_compra, numero_ordem_compra, codigo_material, quantidade, quantidade_recebida, valor_unitario)
SELECT extract(year FROM current_date)::integer, 5005, p.codigo_material, 20, 0, 25.90
  FROM primeira_pendente p;

INSERT INTO kolva_mat.solicitacao_compra_anexos (ano_solicitacao, numero_solicitacao, nome_arquivo, observacao, anexo,
                                                 enviar_fornecedor, usuario, data)
SELECT p.ano_solicitacao, p.numero_solicitacao, 'orcamento_papel.txt', 'Orçamento do fornecedor',
       convert_to(E'Orçamento 2291 - Papelaria Central Ltda\nPapel sulfite A4 75g, caixa com 10 resmas: R$ 249,00\n'
                  'Validade: 15 dias.\n', 'UTF8'),
       0, 'SOLICITANTE1', date_trunc('day', p.data)
  FROM primeira_pendente p;
