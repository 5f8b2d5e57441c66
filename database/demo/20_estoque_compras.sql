-- Demo stock movements and purchase orders, dated relative to the day of loading.

-- Two entries per active stock record (about four months and six weeks ago, at
-- different prices, so the average cost is a real average) ...
INSERT INTO kolva_mat.movimento_estoque (codigo_material, codigo_almoxarifado, codigo_empresa, data, tipo, quantidade, custo_unitario, documento)
SELECT e.codigo_material, e.codigo_almoxarifado, a.codigo_empresa,
       localtimestamp(0) - interval '125 days', 'E', p.lote, p.preco, 'NF 1' || e.codigo_material
  FROM kolva_mat.estoque e
  JOIN kolva_mat.almoxarifado a ON a.codigo_almoxarifado = e.codigo_almoxarifado
  JOIN (VALUES (1001, 400, 23.50), (1002, 60, 18.00), (1003, 30, 375.00), (1004, 20, 35.00),
               (1005, 20, 89.90), (1006, 2000, 2.95), (1007, 10, 120.00), (1008, 80, 39.00),
               (1009, 30, 295.00), (1010, 30, 27.00), (1013, 100, 6.50), (1014, 50, 22.00),
               (1015, 8, 42.00)) p(material, lote, preco) ON p.material = e.codigo_material
 WHERE e.ativo = 1
UNION ALL
SELECT e.codigo_material, e.codigo_almoxarifado, a.codigo_empresa,
       localtimestamp(0) - interval '42 days', 'E', p.lote / 2, p.preco * 1.08, 'NF 2' || e.codigo_material
  FROM kolva_mat.estoque e
  JOIN kolva_mat.almoxarifado a ON a.codigo_almoxarifado = e.codigo_almoxarifado
  JOIN (VALUES (1001, 400, 23.50), (1003, 30, 375.00), (1006, 2000, 2.95), (1008, 80, 39.00),
               (1009, 30, 295.00)) p(material, lote, preco) ON p.material = e.codigo_material
 WHERE e.ativo = 1;

-- ... and an issue every six days since then, so this month, last month and the
-- quarter all show consumption.
INSERT INTO kolva_mat.movimento_estoque (codigo_material, codigo_almoxarifado, codigo_empresa, data, tipo, quantidade, custo_unitario, documento)
SELECT e.codigo_material, e.codigo_almoxarifado, a.codigo_empresa,
       date_trunc('day', localtimestamp(0)) - make_interval(days => d) + interval '10 hours', 'S',
       c.base + (e.codigo_material + d) % c.variacao, 0, 'REQ ' || d
  FROM kolva_mat.estoque e
  JOIN kolva_mat.almoxarifado a ON a.codigo_almoxarifado = e.codigo_almoxarifado
  JOIN (VALUES (1001, 6, 5), (1002, 1, 2), (1003, 1, 1), (1006, 40, 30), (1008, 2, 3),
               (1009, 1, 1), (1013, 2, 3), (1014, 1, 2)) c(material, base, variacao)
    ON c.material = e.codigo_material
 CROSS JOIN generate_series(0, 120, 6) d
 WHERE e.ativo = 1;

-- Purchase orders: one received, two open (one partly received), one cancelled.
INSERT INTO kolva_mat.ordem_compra (ano_ordem_compra, numero_ordem_compra, codigo_empresa, data, fornecedor, situacao)
SELECT extract(year FROM current_date)::integer, o.numero, o.empresa, localtimestamp(0) - make_interval(days => o.dias), o.fornecedor, o.situacao
  FROM (VALUES (5001, 1, 60, 'PAPELARIA CENTRAL LTDA', 'E'),
               (5002, 1, 12, 'DISTRIBUIDORA INDUSTRIAL SUL', 'A'),
               (5003, 2, 20, 'PAPELARIA CENTRAL LTDA', 'A'),
               (5004, 1, 90, 'FORNECEDOR CANCELADO ME', 'C')) o(numero, empresa, dias, fornecedor, situacao);

INSERT INTO kolva_mat.ordem_compra_item (id_item_compra, ano_ordem_compra, numero_ordem_compra, codigo_material, quantidade, quantidade_recebida, valor_unitario)
SELECT i.id, extract(year FROM current_date)::integer, i.ordem, i.material, i.qtde, i.recebida, i.preco
  FROM (VALUES (1, 5001, 1001, 100, 100, 24.90),
               (2, 5001, 1003,  10,  10, 389.00),
               (3, 5001, 1006, 500, 500, 3.15),
               (4, 5002, 1001,  50,  20, 26.50),
               (5, 5002, 1008,  20,   0, 42.00),
               (6, 5002, 1009,   4,   0, 310.00),
               (7, 5003, 1001,  30,   0, 25.80),
               (8, 5004, 1001,  80,   0, 99.00)) i(id, ordem, material, qtde, recebida, preco);
SELECT setval(pg_get_serial_sequence('kolva_mat.ordem_compra_item', 'id_item_compra'), 8);
