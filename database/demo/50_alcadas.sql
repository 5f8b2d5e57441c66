-- Demo approval-limit rules. Company 1 has them switched on (parametro_materiais in
-- 10_cadastros.sql), so every item added to one of its batches must fit these rules:
-- per cost object for direct-application items and per family and group for stock items,
-- each either with its own levels (alcada_valor 0) or with levels per value range (1).
--   Cost objects: 10 and 50 direct levels, 20 and 60 value ranges (60 one range more), 70
--   ranges from 1,000 only.
--   Families/groups: 1/1, 1/2 (same levels), 2/2 and 3/1 direct levels, 2/1 value ranges.
--   No rule: cost objects 30, 40 and family/group 4/1, so such items are refused.

INSERT INTO kolva_ger.alcada_wf (id_alcada_wf, codigo_empresa, descricao) VALUES
(1, 1, 'ALÇADAS DE COMPRAS - KOLVA METAL');

INSERT INTO kolva_ger.alcada_wf_custo (id_alcada_wf_custo, id_alcada_wf, codigo_objeto_custo, alcada_valor, nivel_1, nivel_2, nivel_3, nivel_4) VALUES
(1, 1, 10, 0, 'APROVADOR1', 'DIRETORIA', NULL, NULL),
(2, 1, 20, 1, NULL, NULL, NULL, NULL),
(3, 1, 50, 0, 'APROVADOR1', 'APROVADOR2', 'DIRETORIA', NULL),
(4, 1, 60, 1, NULL, NULL, NULL, NULL),
(5, 1, 70, 1, NULL, NULL, NULL, NULL);

INSERT INTO kolva_ger.alcada_wf_custo_valor (id_alcada_wf_custo, alcada_valor, nivel_1, nivel_2, nivel_3, nivel_4) VALUES
(2, 0, 'APROVADOR2', NULL, NULL, NULL),
(2, 5000, 'APROVADOR2', 'DIRETORIA', NULL, NULL),
(4, 0, 'APROVADOR2', NULL, NULL, NULL),
(4, 5000, 'APROVADOR2', 'DIRETORIA', NULL, NULL),
(4, 50000, 'APROVADOR2', 'DIRETORIA', 'CONSELHO', NULL),
(5, 1000, 'APROVADOR2', 'DIRETORIA', NULL, NULL);

INSERT INTO kolva_ger.alcada_wf_grupo (id_alcada_wf_grupo, id_alcada_wf, codigo_familia, codigo_grupo, alcada_valor, nivel_1, nivel_2, nivel_3, nivel_4) VALUES
(1, 1, 1, 1, 0, 'APROVADOR1', NULL, NULL, NULL),
(2, 1, 1, 2, 0, 'APROVADOR1', NULL, NULL, NULL),
(3, 1, 2, 1, 1, NULL, NULL, NULL, NULL),
(4, 1, 2, 2, 0, 'APROVADOR2', NULL, NULL, NULL),
(5, 1, 3, 1, 0, 'APROVADOR2', 'DIRETORIA', NULL, NULL);

INSERT INTO kolva_ger.alcada_wf_grupo_valor (id_alcada_wf_grupo, alcada_valor, nivel_1, nivel_2, nivel_3, nivel_4) VALUES
(3, 0, 'APROVADOR2', NULL, NULL, NULL),
(3, 10000, 'APROVADOR2', 'DIRETORIA', NULL, NULL);

SELECT setval(pg_get_serial_sequence('kolva_ger.alcada_wf', 'id_alcada_wf'), 1);
SELECT setval(pg_get_serial_sequence('kolva_ger.alcada_wf_custo', 'id_alcada_wf_custo'), 5);
SELECT setval(pg_get_serial_sequence('kolva_ger.alcada_wf_grupo', 'id_alcada_wf_grupo'), 5);
