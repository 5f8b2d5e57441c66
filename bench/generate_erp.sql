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

\set ON_ERROR_STOP 1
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
INSERT INTO kolva_mat.material (codigo_material, nome, codigo_familia, codigo_grupo, codigo_identificacao, codigo_unidade_medida)
SELECT 100000 + g, 'MATERIAL GERADO ' || g || CASE WHEN g % 50 = 0 THEN ', ESPECIAL' ELSE '' END,
       101 + (g - 1) % 20, 1 + (g - 1) / 20 % 10,
       CASE WHEN g % 10 < 8 THEN 1 WHEN g % 10 = 8 THEN 4 ELSE 2 END, 'UN'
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

ANALYZE;

\echo 'Requisitions, batches and Ana''s share:'
SELECT (SELECT count(*) FROM kolva_mat.solicitacao_compra) AS requisicoes,
       (SELECT count(*) FROM kolva_mat.solicitacao_lote) AS lotes,
       (SELECT count(*) FROM kolva_rh.funcionario) AS funcionarios,
       (SELECT count(*) FROM kolva_mat.solicitacao_compra s
          JOIN kolva_rh.funcionario_subordinado fs ON fs.codigo_subordinado = s.codigo_funcionario AND fs.codigo_funcionario = 1
         WHERE s.aprovado = 'P') AS pendentes_das_pessoas_de_ana;
