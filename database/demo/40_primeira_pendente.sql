-- The first single requisition in APROVADOR1's pending queue (her company 1, lowest
-- number, of her people in a group she approves, in her own right), as the requisition form shows it: its stock panel has a figure in every
-- line (stock, consumption, open requisitions and orders, last price), and it
-- carries a text file on its attachment page.
CREATE TEMP TABLE primeira_pendente AS
SELECT s.ano_solicitacao, s.numero_solicitacao, s.data, s.codigo_material, s.codigo_almoxarifado, s.codigo_empresa
  FROM kolva_mat.fila_de('APROVADOR1') f
  JOIN kolva_mat.solicitacao_compra s
    ON s.ano_solicitacao = f.ano_solicitacao AND s.numero_solicitacao = f.numero_solicitacao
 WHERE f.tipo = 'S' AND f.regra = 'grupo' AND f.em_nome_de IS NULL
   AND s.codigo_empresa = 1 AND s.aprovado = 'P'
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
