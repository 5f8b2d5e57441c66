-- A large ERP on top of the demo data, for the approval-queue benchmark (bench_queue.cpp).
-- Load the schema and the demo first (see bench_queue.cpp for the whole recipe), then:
--   KOLVADB_PORT=5441 database/kolvadb DIR psql -f bench/generate_erp.sql
--
-- What it adds (all set-based, deterministic through setseed):
--   20 companies (APROVADOR1 may see 16 of them), 60 stock rooms, 20 families with 10
--   groups each, 5,000 materials, 5,000 employees led by 250 managers, 400 of them
--   direct subordinates of APROVADOR1 (Ana), 10,000 batches of 20 items and 800,000
--   single requisitions over three years: recent ones mostly pending, older ones mostly
--   decided and often in purchasing, a backlog of old pending ones, some written off and
--   some redirected. Ana ends up with about 5,000 pending rows in her queue.
--   For the requisition form's stock panel and pending list: 60,000 stock records (each
--   material in twelve stock rooms), 3,000,000 stock movements over three years, and
--   about 280,000 purchase orders with 700,000 items made from the requisitions'
--   purchasing processes (some 4,000 of them still open).
--
-- It takes about three and a half minutes on two busy cores (the stock and the orders
-- about one of them).

\set ON_ERROR_STOP 1

-- The queues as they are listed by default, own requisitions included (the demo forbids
-- own decisions), and in their own right (the demo's APROVADOR1 stands in for APROVADOR2
-- this week): the figures stay comparable from run to run. bench_queue measures a window
-- of its own.
UPDATE kolva.config_kolva SET proibe_decisao_propria = 0;
-- The attachment benchmark stores 50 MB.
UPDATE kolva.config_kolva SET tamanho_maximo_anexo = 64 * 1048576;
DELETE FROM kolva_mat.substituicao_aprovador;
\timing on

SELECT setseed(0.1475);

BEGIN;

INSERT INTO kolva_fis.empresa (codigo_empresa, razao_social)
SELECT 100 + g, 'EMPRESA DO GRUPO ' || g FROM generate_series(1, 20) g;
INSERT INTO kolva.usuario_empresa (usuario, codigo_empresa)
SELECT 'APROVADOR1', 100 + g FROM generate_series(1, 16) g;

INSERT INTO kolva_mat.almoxarifado (codigo_almoxarifado, nome, codigo_empresa)
SELECT 100 + g, 'ALMOXARIFADO ' || g, 101 + (g - 1) % 20 FROM generate_series(1, 60) g;

INSERT INTO kolva_mat.familia (codigo_familia, nome)
SELECT 100 + g, 'FAMÍLIA ' || g FROM generate_series(1, 20) g;
INSERT INTO kolva_mat.grupo (codigo_familia, codigo_grupo, nome)
SELECT 100 + f, g, 'GRUPO ' || f || '/' || g FROM generate_series(1, 20) f, generate_series(1, 10) g;
-- Ana approves seven groups in ten.
INSERT INTO kolva_mat.grupo_usuario (codigo_familia, codigo_grupo, usuario, confirma_compra, solicita_compra)
SELECT 100 + f, g, 'APROVADOR1', 1, 1 FROM generate_series(1, 20) f, generate_series(1, 10) g WHERE g <= 7;

-- Identification 1 and 4 need approval, 2 does not.
-- Each material's default stock room is the first of its twelve stock records (below).
INSERT INTO kolva_mat.material (codigo_material, nome, codigo_familia, codigo_grupo, codigo_identificacao, codigo_unidade_medida,
                                codigo_almoxarifado, estoque_minimo, estoque_maximo)
SELECT 100000 + g, 'MATERIAL GERADO ' || g || CASE WHEN g % 50 = 0 THEN ', ESPECIAL' ELSE '' END,
       101 + (g - 1) % 20, 1 + (g - 1) / 20 % 10,
       CASE WHEN g % 10 < 8 THEN 1 WHEN g % 10 = 8 THEN 4 ELSE 2 END, 'UN',
       101 + (g - 1) % 60, 10 + g % 40, 200 + g % 400
  FROM generate_series(1, 5000) g;

-- Employees 10001..15000: 250 managers, Ana's 400 direct subordinates, the rest under
-- the managers.
INSERT INTO kolva_rh.funcionario (codigo_funcionario, nome, username, codigo_empresa)
SELECT 10000 + g, 'FUNCIONÁRIO ' || g, CASE WHEN g <= 250 THEN 'GESTOR' || g END, 101 + g % 20
  FROM generate_series(1, 5000) g;
INSERT INTO kolva_rh.funcionario_subordinado (codigo_funcionario, codigo_subordinado)
SELECT CASE WHEN g <= 650 THEN 1 ELSE 10001 + g % 250 END, 10000 + g
  FROM generate_series(251, 5000) g;

CREATE TEMP TABLE gerada ON COMMIT DROP AS
SELECT g,
       localtimestamp(0) - (random() * 1095) * interval '1 day' AS data,
       random() AS estado,
       random() AS extra,
       101 + floor(random() * 20)::integer AS empresa,
       10001 + floor(random() * 5000)::integer AS funcionario,
       100001 + floor(random() * 5000)::integer AS material
  FROM generate_series(1, 800000) g;

-- Recent requisitions (120 days) are mostly pending; older ones mostly decided, with a
-- backlog of 8 % still pending.
INSERT INTO kolva_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, codigo_empresa, data, origem, tipo, forma,
                                          codigo_material, quantidade, codigo_unidade_medida, codigo_almoxarifado,
                                          codigo_funcionario, codigo_usuario, prioridade, aprovado, autorizante, data_aprovacao,
                                          usuario_redirecionamento, data_redirecionamento, ano_processo, numero_processo, data_baixa)
SELECT extract(year FROM x.data)::integer, 1000000 + x.g, x.empresa, x.data, CASE WHEN x.g % 7 = 0 THEN 'C' ELSE 'P' END, 1, 0,
       x.material, 1 + x.g % 40, 'UN', 101 + (x.empresa - 101) + 20 * (x.g % 3), x.funcionario, 'SOLICITANTE1', '0',
       x.aprovado,
       CASE WHEN x.aprovado <> 'P' THEN 'GESTOR' || (1 + x.g % 250) END,
       CASE WHEN x.aprovado <> 'P' THEN x.data + interval '2 days' END,
       CASE WHEN x.extra < 0.01 THEN 'GESTOR' || (1 + x.g % 250) END,
       CASE WHEN x.extra < 0.01 THEN x.data + interval '1 day' END,
       CASE WHEN x.aprovado = 'S' AND x.extra > 0.3 THEN extract(year FROM x.data)::integer END,
       CASE WHEN x.aprovado = 'S' AND x.extra > 0.3 THEN x.g END,
       CASE WHEN x.extra BETWEEN 0.01 AND 0.03 THEN (x.data + interval '30 days')::date END
  FROM (SELECT gerada.*,
               CASE WHEN gerada.data > localtimestamp(0) - interval '120 days'
                    THEN CASE WHEN estado < 0.75 THEN 'P' WHEN estado < 0.95 THEN 'S' ELSE 'N' END
                    ELSE CASE WHEN estado < 0.08 THEN 'P' WHEN estado < 0.93 THEN 'S' ELSE 'N' END
               END AS aprovado
          FROM gerada) x;

-- 10,000 batches, one in twenty still open; 20 items each, all in the batch's state.
INSERT INTO kolva_mat.solicitacao_lote (id_solicitacao_lote, codigo_empresa, data_solicitacao, tipo, descricao, codigo_almoxarifado,
                                        codigo_funcionario, data_fechamento, usuario_fechamento)
SELECT 1000 + g, 101 + g % 20, d, 1, 'LOTE GERADO ' || g, 101 + g % 20, 10001 + (g * 7919) % 5000,
       CASE WHEN g % 20 <> 0 THEN d + interval '1 hour' END, CASE WHEN g % 20 <> 0 THEN 'SOLICITANTE1' END
  FROM (SELECT g, localtimestamp(0) - (random() * 1095) * interval '1 day' AS d FROM generate_series(1, 10000) g) b;
SELECT setval('kolva_mat.sq_solicitacao_lote', 20000);

INSERT INTO kolva_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, codigo_empresa, data, origem, tipo, forma,
                                          codigo_material, quantidade, codigo_unidade_medida, codigo_almoxarifado,
                                          codigo_funcionario, codigo_usuario, aprovado, autorizante, data_aprovacao,
                                          id_solicitacao_lote, ano_processo, numero_processo)
SELECT extract(year FROM l.data_solicitacao)::integer, 2000000 + (l.id_solicitacao_lote - 1001) * 20 + i, l.codigo_empresa,
       l.data_solicitacao, 'L', 1, 1, 100001 + (l.id_solicitacao_lote * 31 + i * 17) % 5000, i, 'UN', l.codigo_almoxarifado,
       l.codigo_funcionario, 'SOLICITANTE1', e.aprovado,
       CASE WHEN e.aprovado <> 'P' THEN 'GESTOR1' END,
       CASE WHEN e.aprovado <> 'P' THEN l.data_solicitacao + interval '2 days' END,
       l.id_solicitacao_lote,
       CASE WHEN e.aprovado = 'S' AND l.id_solicitacao_lote % 3 = 0 THEN 2024 END,
       CASE WHEN e.aprovado = 'S' AND l.id_solicitacao_lote % 3 = 0 THEN l.id_solicitacao_lote END
  FROM kolva_mat.solicitacao_lote l
  CROSS JOIN LATERAL (SELECT CASE WHEN l.data_solicitacao > localtimestamp(0) - interval '120 days'
                                  THEN CASE WHEN l.id_solicitacao_lote % 4 = 0 THEN 'S' ELSE 'P' END
                                  ELSE CASE WHEN l.id_solicitacao_lote % 10 = 0 THEN 'P'
                                            WHEN l.id_solicitacao_lote % 10 = 1 THEN 'N' ELSE 'S' END
                             END AS aprovado) e
  CROSS JOIN generate_series(1, 20) i
 WHERE l.id_solicitacao_lote > 1000;
SELECT setval('kolva_mat.sq_solicitacao_compra', 3000000);

COMMIT;

BEGIN;

-- Stock movements and purchase orders load several times faster without a foreign-key check
-- and an index update per row: those constraints and indexes come off here and go back on
-- (and are checked) once the rows are in.
CREATE TEMP TABLE recriar ON COMMIT DROP AS
SELECT 1 AS ordem, i.indexdef AS ddl, format('DROP INDEX %I.%I', i.schemaname, i.indexname) AS remove
  FROM pg_indexes i
 WHERE i.schemaname = 'kolva_mat' AND i.tablename IN ('movimento_estoque', 'ordem_compra', 'ordem_compra_item')
   AND NOT EXISTS (SELECT 1 FROM pg_constraint c WHERE c.conname = i.indexname AND c.connamespace = 'kolva_mat'::regnamespace)
UNION ALL
SELECT 2, format('ALTER TABLE %s ADD CONSTRAINT %I %s', c.conrelid::regclass, c.conname, pg_get_constraintdef(c.oid)),
       format('ALTER TABLE %s DROP CONSTRAINT %I', c.conrelid::regclass, c.conname)
  FROM pg_constraint c
 WHERE c.contype = 'f' AND c.conrelid IN ('kolva_mat.movimento_estoque'::regclass, 'kolva_mat.ordem_compra'::regclass,
                                        'kolva_mat.ordem_compra_item'::regclass);
DO $$
DECLARE
  r record;
BEGIN
  FOR r IN SELECT remove FROM recriar ORDER BY ordem DESC LOOP
    EXECUTE r.remove;
  END LOOP;
END
$$;

-- Stock: every material is kept in twelve stock rooms five apart, its default room first
-- (60,000 stock records); one record in 25 outside the default room is inactive, and a
-- third carry their own minimum and maximum.
INSERT INTO kolva_mat.estoque (codigo_material, codigo_almoxarifado, ativo, estoque_minimo, estoque_maximo)
SELECT m.codigo_material, 101 + (m.codigo_almoxarifado - 101 + 5 * k) % 60,
       CASE WHEN k > 0 AND (m.codigo_material + k) % 25 = 0 THEN 0 ELSE 1 END,
       CASE WHEN k % 3 = 0 THEN 5 + k END, CASE WHEN k % 3 = 0 THEN 100 + 10 * k END
  FROM kolva_mat.material m
 CROSS JOIN generate_series(0, 11) k
 WHERE m.codigo_material > 100000;

-- Fifty movements per stock record over three years (3,000,000): ten entries of 20 to 40
-- at a price near the material's own, forty issues of 1 to 10.
INSERT INTO kolva_mat.movimento_estoque (codigo_material, codigo_almoxarifado, codigo_empresa, data, tipo, quantidade,
                                         custo_unitario, documento)
SELECT e.codigo_material, e.codigo_almoxarifado, a.codigo_empresa,
       localtimestamp(0) - (random() * 1095) * interval '1 day',
       CASE WHEN i <= 10 THEN 'E' ELSE 'S' END,
       CASE WHEN i <= 10 THEN 20 + floor(random() * 21) ELSE 1 + floor(random() * 10) END,
       CASE WHEN i <= 10 THEN round(((5 + e.codigo_material % 97 * 1.5) * (0.9 + random() * 0.2))::numeric, 2) ELSE 0 END,
       CASE WHEN i <= 10 THEN 'NF ' ELSE 'REQ ' END || i
  FROM kolva_mat.estoque e
  JOIN kolva_mat.almoxarifado a ON a.codigo_almoxarifado = e.codigo_almoxarifado
 CROSS JOIN generate_series(1, 50) i
 WHERE e.codigo_material > 100000;

-- Purchase orders: two purchasing processes in three of the generated single requisitions
-- became an order of the same year and number, so those requisitions count as purchased
-- (numbers above 20,000 stay clear of the demo's orders and of the batches' processes).
-- Orders of requisitions older than seventy days are received, one in forty is
-- cancelled, the others are open.
INSERT INTO kolva_mat.ordem_compra (ano_ordem_compra, numero_ordem_compra, codigo_empresa, data, fornecedor, situacao)
SELECT s.ano_processo, s.numero_processo, s.codigo_empresa, least(s.data + interval '10 days', localtimestamp(0)),
       'FORNECEDOR ' || (1 + s.numero_processo % 300),
       CASE WHEN s.numero_processo % 40 = 0 THEN 'C'
            WHEN s.data < localtimestamp(0) - interval '70 days' THEN 'E'
            ELSE 'A' END
  FROM kolva_mat.solicitacao_compra s
 WHERE s.origem <> 'L'
   AND s.numero_processo > 20000
   AND s.numero_processo % 3 <> 0;

-- One to three items per order: the requisition's material first; an open order is
-- received in thirds.
INSERT INTO kolva_mat.ordem_compra_item (ano_ordem_compra, numero_ordem_compra, codigo_material, quantidade,
                                         quantidade_recebida, valor_unitario)
SELECT o.ano_ordem_compra, o.numero_ordem_compra, x.material, x.qtde,
       CASE o.situacao WHEN 'E' THEN x.qtde WHEN 'A' THEN floor(x.qtde * (o.numero_ordem_compra % 3) / 3) ELSE 0 END,
       round((5 + x.material % 97 * 1.5) * (1 + o.numero_ordem_compra % 11 / 50.0), 2)
  FROM kolva_mat.ordem_compra o
  JOIN kolva_mat.solicitacao_compra s
    ON s.ano_processo = o.ano_ordem_compra AND s.numero_processo = o.numero_ordem_compra AND s.origem <> 'L'
 CROSS JOIN generate_series(0, 2) i
 CROSS JOIN LATERAL (SELECT CASE WHEN i = 0 THEN s.codigo_material
                                 ELSE 100001 + (s.codigo_material - 100001 + 977 * i) % 5000 END AS material,
                            CASE WHEN i = 0 THEN s.quantidade ELSE 5 + 10 * i END AS qtde) x
 WHERE o.numero_ordem_compra > 20000
   AND i <= o.numero_ordem_compra % 3;

DO $$
DECLARE
  r record;
BEGIN
  FOR r IN SELECT ddl FROM recriar ORDER BY ordem LOOP
    EXECUTE r.ddl;
  END LOOP;
END
$$;

COMMIT;

-- VACUUM sets the visibility map, so the stock routines read their covering indexes only.
VACUUM (ANALYZE);

\echo 'Requisitions, batches, stock, orders and Ana''s share:'
SELECT (SELECT count(*) FROM kolva_mat.solicitacao_compra) AS requisicoes,
       (SELECT count(*) FROM kolva_mat.solicitacao_lote) AS lotes,
       (SELECT count(*) FROM kolva_rh.funcionario) AS funcionarios,
       (SELECT count(*) FROM kolva_mat.estoque) AS estoques,
       (SELECT count(*) FROM kolva_mat.movimento_estoque) AS movimentos,
       (SELECT count(*) FROM kolva_mat.ordem_compra) AS ordens,
       (SELECT count(*) FROM kolva_mat.ordem_compra_item) AS itens_ordem,
       (SELECT count(*) FROM kolva_mat.solicitacao_compra s
          JOIN kolva_rh.funcionario_subordinado fs ON fs.codigo_subordinado = s.codigo_funcionario AND fs.codigo_funcionario = 1
         WHERE s.aprovado = 'P') AS pendentes_das_pessoas_de_ana;
