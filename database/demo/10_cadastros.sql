-- Demo master data: companies, people, permissions, materials, stock rooms, accounts.

UPDATE kolva.config_kolva
   SET utiliza_baixa_solicit_compra = 1,
       plano_contas_unificado = 1,
       utiliza_replicacao_dados = 0,
       data_solicitacao_compra = 1,
       utiliza_lead_time = 1,
       utiliza_grupo_contas = 0,
       proibe_decisao_propria = 1,
       motivo_reprovacao_obrigatorio = 1;

INSERT INTO kolva_fis.empresa (codigo_empresa, razao_social, nome_fantasia, cnpj, logotipo) VALUES
(1, 'Kolva Indústria Metalúrgica Ltda', 'Kolva Metal', '12.345.678/0001-90', '\x89504e470d0a1a0a0000000d4948445200000030000000100802000000dfcc6be6000000374944415478da63f83fc800c3a07610974a161ac22f4b2d34bc1c44dd081abe0e3a212747211a75d04877d0682e1b2da98748e53a180000e72c31639aad5a220000000049454e44ae426082'),
(2, 'Kolva Comércio e Distribuição S.A.', 'Kolva Distribuição', '23.456.789/0001-01', NULL),
(3, 'Kolva Metalúrgica Filial Nordeste', 'Kolva Recife', '12.345.678/0002-71', NULL),
(4, 'Kolva Serviços Agrícolas Ltda', 'Kolva Agro', '34.567.890/0001-12', NULL);

-- Company 3 is a branch of company 1: it uses company 1's accounts.
INSERT INTO kolva_fis.filial (codigo_empresa, codigo_empresa_filial) VALUES (1, 3);

INSERT INTO kolva.usuario_empresa (usuario, codigo_empresa, empresa_padrao) VALUES
('APROVADOR1', 1, 'S'), ('APROVADOR1', 2, 'N'), ('APROVADOR1', 3, 'N'),
('APROVADOR2', 1, 'S'), ('APROVADOR2', 2, 'N'),
('SOLICITANTE1', 1, 'S'),
('COMPRADOR1', 1, 'N'), ('COMPRADOR1', 2, 'S'), ('COMPRADOR1', 4, 'N'),
('DIRETOR1', 1, 'S');

INSERT INTO kolva_ger.objeto_custo (codigo_objeto_custo, descricao, ativo) VALUES
(10, 'ADMINISTRAÇÃO', 1),
(20, 'MANUTENÇÃO INDUSTRIAL', 1),
(30, 'COMERCIAL SÃO PAULO', 1),
(40, 'OPERAÇÕES RECIFE', 1),
(50, 'PROJETOS DE MELHORIA', 1),
(60, 'PRODUÇÃO - PRENSAS', 1),
(70, 'INFRAESTRUTURA PREDIAL', 1),
(99, 'CENTRO DESATIVADO', 0);

INSERT INTO kolva_ger.empenho (codigo_empenho, descricao, ativo, tipo_empenho_financeiro) VALUES
(1101, 'ESTOQUE DE MATERIAIS', 1, 1),
(3000, 'DESPESAS OPERACIONAIS', 1, 1),
(3101, 'MATERIAL DE EXPEDIENTE', 1, 1),
(3102, 'MATERIAL DE INFORMÁTICA', 1, 1),
(3201, 'MANUTENÇÃO ELÉTRICA', 1, 1),
(3202, 'MANUTENÇÃO MECÂNICA', 1, 1),
(3301, 'SERVIÇOS DE TERCEIROS', 1, 1),
(3401, 'PROVISÃO ORÇAMENTÁRIA', 1, 0),
(3999, 'DESPESAS DIVERSAS (DESATIVADA)', 0, 1);

-- Account tree of company 1 (3000 is synthetic) and the leaf accounts of company 2.
INSERT INTO kolva_fis.conta_contabil (codigo_conta_contabil, codigo_empresa, conta, descricao, codigo_conta_contabil_pai, possui_centro_custo) VALUES
(100, 1, 3000, 'DESPESAS OPERACIONAIS', NULL, 0),
(101, 1, 3101, 'MATERIAL DE EXPEDIENTE', 100, 0),
(102, 1, 3102, 'MATERIAL DE INFORMÁTICA', 100, 1),
(103, 1, 3201, 'MANUTENÇÃO ELÉTRICA', 100, 1),
(104, 1, 3202, 'MANUTENÇÃO MECÂNICA', 100, 0),
(105, 1, 3301, 'SERVIÇOS DE TERCEIROS', 100, 1),
(110, 1, 1101, 'ESTOQUE DE MATERIAIS', NULL, 0),
(201, 2, 3101, 'MATERIAL DE EXPEDIENTE', NULL, 0),
(202, 2, 3202, 'MANUTENÇÃO MECÂNICA', NULL, 0),
(210, 2, 1101, 'ESTOQUE DE MATERIAIS', NULL, 0);

-- 102 takes exactly one cost object (filled in and locked), 103 two (the user picks),
-- 105 any cost object the user may use.
INSERT INTO kolva_fis.conta_contabil_objeto_custo (codigo_conta_contabil, codigo_objeto_custo) VALUES
(102, 10),
(103, 20), (103, 60);

INSERT INTO kolva_rh.funcionario (codigo_funcionario, nome, username, codigo_empresa, codigo_objeto_custo, alterar_empenho_solicit_compra) VALUES
(1, 'ANA PAULA MOREIRA', 'APROVADOR1', 1, 10, 1),
(2, 'BRUNO CARVALHO LIMA', 'APROVADOR2', 1, 20, 1),
(3, 'CARLA DIAS SOUZA', 'SOLICITANTE1', 1, 10, 0),
(4, 'DIEGO FERREIRA ROCHA', 'COMPRADOR1', 2, 30, 1),
(5, 'EDUARDO NUNES PINTO', NULL, 1, 10, 0),
(6, 'FERNANDA GOMES REIS', NULL, 1, 20, 0),
(7, 'GUSTAVO MARTINS LOPES', NULL, 1, 20, 0),
(8, 'HELENA BARBOSA CRUZ', NULL, 1, 10, 1),
(9, 'ÍRIS ALMEIDA PRADO', 'DIRETOR1', 1, 10, 0);

-- Helena leads both approvers; Ana leads Carla and Eduardo; Bruno leads Fernanda, Gustavo and Diego.
INSERT INTO kolva_rh.funcionario_subordinado (codigo_funcionario, codigo_subordinado) VALUES
(8, 1), (8, 2),
(1, 3), (1, 5),
(2, 6), (2, 7), (2, 4);

INSERT INTO kolva_ger.objeto_custo_funcionario (codigo_objeto_custo, codigo_funcionario) VALUES
(10, 1), (50, 1), (10, 3), (50, 3), (10, 5),
(20, 2), (60, 2), (20, 6), (60, 6), (20, 7),
(30, 4), (50, 4);

INSERT INTO kolva_man.ordem_servico (sequencial_ordem_servico, codigo_empresa, descricao_ordem_servico, data_abertura, data_pre_encerramento, data_encerramento) VALUES
(1, 1, 'MANUTENÇÃO PREVENTIVA PRENSA HIDRÁULICA 02', localtimestamp(0) - interval '20 days', NULL, NULL),
(2, 1, 'REFORMA DA SUBESTAÇÃO ELÉTRICA', localtimestamp(0) - interval '8 days', NULL, NULL),
(3, 1, 'TROCA DE ROLAMENTOS DA ESTEIRA 1', localtimestamp(0) - interval '90 days', NULL, localtimestamp(0) - interval '60 days'),
(4, 1, 'PINTURA DO GALPÃO B', localtimestamp(0) - interval '45 days', localtimestamp(0) - interval '5 days', NULL),
(5, 2, 'ADEQUAÇÃO DO DEPÓSITO SÃO PAULO', localtimestamp(0) - interval '15 days', NULL, NULL);

INSERT INTO kolva_mat.unidade_medida (codigo_unidade_medida, descricao) VALUES
('UN', 'UNIDADE'), ('CX', 'CAIXA'), ('KG', 'QUILOGRAMA'), ('M', 'METRO'), ('L', 'LITRO'),
('PCT', 'PACOTE'), ('RESMA', 'RESMA (500 FOLHAS)'), ('SV', 'SERVIÇO'), ('GL', 'GALÃO');

INSERT INTO kolva_mat.familia (codigo_familia, nome) VALUES
(1, 'ESCRITÓRIO'), (2, 'MANUTENÇÃO'), (3, 'SERVIÇOS'), (4, 'PRODUÇÃO');

INSERT INTO kolva_mat.grupo (codigo_familia, codigo_grupo, nome, ativo, codigo_empenho, conta_contabil) VALUES
(1, 1, 'PAPELARIA', 1, 3101, 1101),
(1, 2, 'INFORMÁTICA', 1, 3102, 1101),
(2, 1, 'ELÉTRICA', 1, 3201, 1101),
(2, 2, 'MECÂNICA', 1, 3202, 1101),
(2, 3, 'HIDRÁULICA', 0, 3202, 1101),
(3, 1, 'SERVIÇOS TERCEIRIZADOS', 1, 3301, NULL),
(4, 1, 'PRODUTOS ACABADOS', 1, NULL, 1101);

INSERT INTO kolva_mat.grupo_objeto_empenho (codigo_familia, codigo_grupo, codigo_empenho, codigo_objeto_custo) VALUES
(1, 2, 3102, 10),
(2, 1, 3201, 20),
(3, 1, 3301, 50);

INSERT INTO kolva_mat.grupo_conta_contabil (codigo_familia, codigo_grupo, codigo_empresa, conta_estoque) VALUES
(1, 1, 1, 110), (1, 2, 1, 110), (2, 1, 1, 110), (2, 2, 1, 110),
(1, 1, 2, 210), (2, 2, 2, 210);

INSERT INTO kolva_mat.grupo_usuario (codigo_familia, codigo_grupo, usuario, confirma_compra, solicita_compra) VALUES
(1, 1, 'APROVADOR1', 1, 1), (1, 2, 'APROVADOR1', 1, 1), (2, 1, 'APROVADOR1', 1, 1),
(1, 1, 'APROVADOR2', 1, 1), (2, 1, 'APROVADOR2', 1, 1), (2, 2, 'APROVADOR2', 1, 1), (3, 1, 'APROVADOR2', 1, 1),
(1, 1, 'SOLICITANTE1', 0, 1), (1, 2, 'SOLICITANTE1', 0, 1), (2, 1, 'SOLICITANTE1', 0, 1),
(2, 2, 'SOLICITANTE1', 0, 1), (2, 3, 'SOLICITANTE1', 0, 1), (3, 1, 'SOLICITANTE1', 0, 1),
(3, 1, 'COMPRADOR1', 1, 1), (2, 2, 'COMPRADOR1', 0, 1), (1, 1, 'COMPRADOR1', 0, 1);

INSERT INTO kolva_mat.identificacao (codigo_identificacao, descricao, compra, confirma) VALUES
(1, 'MATERIAL DE CONSUMO (COM APROVAÇÃO)', 1, 1),
(2, 'MATERIAL DE REPOSIÇÃO AUTOMÁTICA (SEM APROVAÇÃO)', 1, 0),
(3, 'PRODUTO FABRICADO (NÃO COMPRADO)', 0, 0),
(4, 'SERVIÇO CONTRATADO (COM APROVAÇÃO)', 1, 1);

INSERT INTO kolva_mat.almoxarifado (codigo_almoxarifado, nome, codigo_empresa, codigo_objeto_custo, ativo) VALUES
(1, 'ALMOXARIFADO CENTRAL', 1, 10, 1),
(2, 'ALMOXARIFADO DA MANUTENÇÃO', 1, 20, 1),
(3, 'DEPÓSITO SÃO PAULO', 2, 30, 1),
(4, 'ALMOXARIFADO RECIFE', 3, 40, 1),
(5, 'ALMOXARIFADO ANTIGO (DESATIVADO)', 1, 10, 0),
(6, 'ALMOXARIFADO FAZENDA', 4, NULL, 1);

INSERT INTO kolva_mat.endereco_almoxarifado (id_endereco_almoxarifado, codigo_almoxarifado, descricao) VALUES
(1, 1, 'RUA A - PRATELEIRA 01'), (2, 1, 'RUA A - PRATELEIRA 02'), (3, 2, 'BOX 10'), (4, 3, 'CORREDOR 3');

INSERT INTO kolva_mat.material (codigo_material, nome, codigo_familia, codigo_grupo, codigo_identificacao, codigo_unidade_medida,
                                aplicacao_direta, tipo_material, codigo_almoxarifado, lead_time, estoque_minimo, estoque_maximo,
                                situacao, data_visto, xyz) VALUES
(1001, 'PAPEL SULFITE A4 75G', 1, 1, 1, 'RESMA', 0, 'M', 1, 5, 20, 200, 'A', current_date - 400, 'X'),
(1002, 'CANETA ESFEROGRÁFICA AZUL', 1, 1, 2, 'CX', 0, 'M', 1, 3, 5, 50, 'A', current_date - 400, 'Z'),
(1003, 'TONER IMPRESSORA LASER HP 85A', 1, 2, 1, 'UN', 0, 'M', 1, 10, 2, 12, 'A', current_date - 300, 'X'),
(1004, 'MOUSE ÓPTICO USB', 1, 2, 1, 'UN', 0, 'M', 1, 7, 3, 20, 'A', current_date - 300, 'Y'),
(1005, 'TECLADO ABNT2 USB', 1, 2, 1, 'UN', 0, 'M', 1, 7, 3, 20, 'B', current_date - 300, 'Y'),
(1006, 'CABO FLEXÍVEL 2,5MM, AZUL', 2, 1, 1, 'M', 0, 'M', 2, 4, 100, 1000, 'A', current_date - 200, 'X'),
(1007, 'DISJUNTOR TRIPOLAR 32A', 2, 1, 1, 'UN', 1, 'M', 2, 15, NULL, NULL, 'A', current_date - 200, 'Z'),
(1008, 'ROLAMENTO 6205 ZZ', 2, 2, 1, 'UN', 0, 'M', 2, 10, 10, 60, 'A', current_date - 200, 'Y'),
(1009, 'ÓLEO LUBRIFICANTE ISO 68', 2, 2, 1, 'GL', 0, 'M', 2, 12, 2, 10, 'A', current_date - 200, 'Y'),
(1010, 'VÁLVULA ESFERA 1/2 POL', 2, 3, 1, 'UN', 0, 'M', 2, 8, 5, 30, 'A', current_date - 200, 'Z'),
(1011, 'MANUTENÇÃO DE AR CONDICIONADO', 3, 1, 4, 'SV', 1, 'S', 2, 0, NULL, NULL, 'A', current_date - 100, NULL),
(1012, 'ENGRENAGEM USINADA Z40', 4, 1, 3, 'UN', 0, 'P', 1, 0, NULL, NULL, 'A', current_date - 100, NULL),
(1013, 'FITA ISOLANTE 20M', 2, 1, 1, 'UN', 0, 'M', 2, 2, 10, 100, 'A', current_date - 100, 'Z'),
(1014, 'LUVA DE PROTEÇÃO NITRÍLICA', 2, 2, 1, 'PCT', 0, 'M', 2, 5, 10, 80, 'A', NULL, 'Z'),
(1015, 'GRAMPEADOR DE MESA', 1, 1, 1, 'UN', 0, 'M', 1, 5, 2, 10, 'B', current_date - 300, 'Z');

-- Every material but 1013 (no default unit) has its default purchase unit.
INSERT INTO kolva_mat.conversao_unidade (codigo_material, unidade_medida_conversao, fator_conversao, unidade_default)
SELECT m.codigo_material, m.codigo_unidade_medida, 1, 1
  FROM kolva_mat.material m
 WHERE m.codigo_material <> 1013;
INSERT INTO kolva_mat.conversao_unidade (codigo_material, unidade_medida_conversao, fator_conversao, unidade_default) VALUES
(1002, 'UN', 0.02, 0), (1006, 'KG', 12.5, 0), (1013, 'UN', 1, 0), (1013, 'CX', 0.1, 0);

-- 1004 is blocked by its latest history entry; 1005 was unblocked again although its own
-- situation still says 'B'; 1015 has no history and is blocked by its situation.
INSERT INTO kolva_mat.historico_bloqueio_material (codigo_material, tipo, data, motivo, usuario) VALUES
(1004, 'D', localtimestamp(0) - interval '200 days', 'Cadastro liberado', 'COMPRADOR1'),
(1004, 'B', localtimestamp(0) - interval '10 days', 'Fornecedor descontinuou o modelo', 'COMPRADOR1'),
(1005, 'B', localtimestamp(0) - interval '60 days', 'Revisão de especificação', 'COMPRADOR1'),
(1005, 'D', localtimestamp(0) - interval '30 days', 'Especificação aprovada', 'COMPRADOR1');

INSERT INTO kolva_mat.estoque (codigo_material, codigo_almoxarifado, id_endereco_almoxarifado, ativo, estoque_minimo, estoque_maximo) VALUES
(1001, 1, 1, 1, 30, 250), (1002, 1, 1, 1, NULL, NULL), (1003, 1, 2, 1, NULL, NULL), (1004, 1, 2, 1, NULL, NULL),
(1005, 1, 2, 1, NULL, NULL), (1015, 1, 1, 1, NULL, NULL), (1012, 1, NULL, 1, NULL, NULL),
(1006, 2, 3, 1, NULL, NULL), (1007, 2, 3, 1, NULL, NULL), (1008, 2, 3, 1, 15, 80), (1009, 2, 3, 1, NULL, NULL),
(1010, 2, 3, 1, NULL, NULL), (1011, 2, NULL, 1, NULL, NULL), (1013, 2, 3, 1, NULL, NULL), (1014, 2, 3, 1, NULL, NULL),
(1001, 3, 4, 1, NULL, NULL), (1008, 3, 4, 1, NULL, NULL),
(1001, 4, NULL, 1, NULL, NULL), (1006, 4, NULL, 0, NULL, NULL),
(1001, 5, NULL, 0, NULL, NULL),
(1001, 6, NULL, 1, NULL, NULL);

-- Company 1 approves by levels too (43_alcada_niveis.sql; the roads in 80_niveis.sql).
INSERT INTO kolva_mat.parametro_materiais (codigo_empresa, ativar_alcadas_compras, aprovacao_por_niveis) VALUES
(1, 1, 1), (2, 0, 0);
