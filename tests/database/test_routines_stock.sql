-- Stock, consumption, cost, purchase and pending-requisition routines on a small
-- fixture of one material in two companies. Reference moment: 15/06/2024 12:00.

INSERT INTO kolva_fis.empresa (codigo_empresa, razao_social) VALUES (901, 'TESTE UM'), (902, 'TESTE DOIS');
INSERT INTO kolva_mat.familia VALUES (90, 'FAMILIA TESTE');
INSERT INTO kolva_mat.grupo (codigo_familia, codigo_grupo, nome) VALUES (90, 1, 'GRUPO TESTE');
INSERT INTO kolva_mat.almoxarifado (codigo_almoxarifado, nome, codigo_empresa) VALUES
  (9101, 'A1', 901), (9102, 'A2', 901), (9201, 'B1', 902);
INSERT INTO kolva_mat.material (codigo_material, nome, codigo_familia, codigo_grupo, codigo_identificacao, codigo_unidade_medida, codigo_almoxarifado)
VALUES (9001, 'MATERIAL TESTE', 90, 1, 1, 'UN', 9101);

INSERT INTO kolva_mat.movimento_estoque (codigo_material, codigo_almoxarifado, codigo_empresa, data, tipo, quantidade, custo_unitario) VALUES
  (9001, 9101, 901, '2024-01-10 08:00', 'E', 100, 10),
  (9001, 9102, 901, '2024-01-10 08:00', 'E',  10, 12),
  (9001, 9101, 901, '2024-05-20 08:00', 'E',  50, 16),
  (9001, 9201, 902, '2024-02-01 08:00', 'E',  40, 30),
  (9001, 9101, 901, '2024-03-05 10:00', 'S',  10, 0),
  (9001, 9101, 901, '2024-04-10 10:00', 'S',  20, 0),
  (9001, 9102, 901, '2024-05-31 23:30', 'S',   5, 0),
  (9001, 9101, 901, '2024-06-02 10:00', 'S',   7, 0),
  (9001, 9201, 902, '2024-05-15 10:00', 'S',   4, 0),
  (9001, 9101, 901, '2024-06-20 10:00', 'S',   3, 0);

INSERT INTO kolva_mat.ordem_compra (ano_ordem_compra, numero_ordem_compra, codigo_empresa, data, situacao) VALUES
  (2024, 90001, 901, '2024-03-01 09:00', 'E'),
  (2024, 90002, 901, '2024-06-01 09:00', 'A'),
  (2024, 90003, 901, '2024-06-10 09:00', 'C'),
  (2024, 90004, 902, '2024-06-12 09:00', 'A'),
  (2024, 90005, 901, '2024-07-01 09:00', 'A');
INSERT INTO kolva_mat.ordem_compra_item (id_item_compra, ano_ordem_compra, numero_ordem_compra, codigo_material, quantidade, quantidade_recebida, valor_unitario) VALUES
  (90001, 2024, 90001, 9001, 100, 100, 11),
  (90002, 2024, 90002, 9001,  60,  25, 13.5),
  (90003, 2024, 90003, 9001,  10,   0, 99),
  (90004, 2024, 90004, 9001,   8,   0, 20),
  (90005, 2024, 90005, 9001,   5,   0, 15);

-- Quantities are powers of two, so every sum tells which requisitions it took.
INSERT INTO kolva_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, codigo_empresa, data, codigo_material, quantidade,
                                          codigo_almoxarifado, aprovado, id_item_compra, ano_processo, numero_processo, data_baixa) VALUES
  (2024, 99001, 901, '2024-06-01 09:00', 9001,   10, 9101, 'P', NULL,  NULL, NULL,  NULL),          -- open
  (2024, 99002, 901, '2024-06-10 09:00', 9001,   20, 9101, 'S', NULL,  NULL, NULL,  NULL),          -- open
  (2024, 99003, 901, '2024-06-01 09:00', 9001,   40, 9101, 'N', NULL,  NULL, NULL,  NULL),          -- rejected
  (2024, 99004, 901, '2024-06-01 09:00', 9001,   80, 9101, 'S', 90001, NULL, NULL,  NULL),          -- in a purchase item
  (2024, 99005, 901, '2024-06-01 09:00', 9001,  160, 9101, 'S', NULL,  2024, 90002, NULL),          -- its process is an order
  (2024, 99006, 901, '2024-05-20 09:00', 9001,  320, 9101, 'P', NULL,  NULL, NULL,  '2024-06-05'),  -- written off 05/06
  (2024, 99007, 901, '2024-06-20 09:00', 9001,  640, 9101, 'P', NULL,  NULL, NULL,  NULL),          -- after the date
  (2024, 99008, 901, '2024-06-01 09:00', 9001, 1280, 9102, 'P', NULL,  NULL, NULL,  NULL),          -- other stock room
  (2024, 99009, 902, '2024-06-01 09:00', 9001, 2560, 9201, 'P', NULL,  NULL, NULL,  NULL),          -- other company
  (2024, 99010, 901, '2024-05-01 09:00', 9001, 5120, 9101, 'S', NULL,  2024, 77777, NULL);          -- in purchasing, no order

DO $$
DECLARE
  c record;
  ref constant timestamp := '2024-06-15 12:00';
BEGIN
  UPDATE kolva.config_kolva SET utiliza_baixa_solicit_compra = 1;
  FOR c IN
    SELECT * FROM (VALUES
      ('stock, room 1',                kolva_mat.estoque_atual_almoxarifado(9001, 9101, ref), 113::numeric),
      ('stock, room 1, later',         kolva_mat.estoque_atual_almoxarifado(9001, 9101, '2024-06-20 12:00'), 110),
      ('stock, room 2',                kolva_mat.estoque_atual_almoxarifado(9001, 9102, ref), 5),
      ('stock, unknown room',          kolva_mat.estoque_atual_almoxarifado(9001, 9999, ref), 0),
      ('issues May, last day as date', kolva_mat.saidas(9001, '2024-05-01', '2024-05-31'::date, 901), 5),
      ('issues May, to midnight',      kolva_mat.saidas(9001, '2024-05-01', '2024-05-31 12:00', 901), 0),
      ('issues May, company 2',        kolva_mat.saidas(9001, '2024-05-01', '2024-05-31'::date, 902), 4),
      ('issues May, all companies',    kolva_mat.saidas(9001, '2024-05-01', '2024-05-31'::date, 0), 9),
      ('issues March-April',           kolva_mat.saidas(9001, '2024-03-01', '2024-04-30'::date, 901), 30),
      ('issues, integer/date args',    kolva_mat.saidas(9001, date '2024-03-01', date '2024-06-15', 901), 42),
      ('quarter average',              round(pkg_solicitacao_compra.consumo_medio_trimestre(9001, ref, 901), 4), round(35 / 3.0, 4)),
      ('quarter average, company 2',   round(pkg_solicitacao_compra.consumo_medio_trimestre(9001, ref, 902), 4), round(4 / 3.0, 4)),
      ('average cost',                 kolva_mat.custo_medio(9001, ref, 901), 12),
      ('average cost, February',       kolva_mat.custo_medio(9001, '2024-02-01', 901), round(1120 / 110.0, 4)),
      ('average cost, company 2',      kolva_mat.custo_medio(9001, ref, 902), 30),
      ('average cost, no entries',     kolva_mat.custo_medio(9001, '2023-01-01', 901), 0),
      ('last price',                   pkg_solicitacao_compra.valor_ultima_compra(9001, ref, 901), 13.5),
      ('last price, April',            pkg_solicitacao_compra.valor_ultima_compra(9001, '2024-04-01', 901), 11),
      ('last price, company 2',        pkg_solicitacao_compra.valor_ultima_compra(9001, ref, 902), 20),
      ('ordered, not received',        pkg_ordem_compra.quantidade_pendente(9001, 901), 40),
      ('ordered, company 2',           pkg_ordem_compra.quantidade_pendente(9001, 902), 8),
      ('ordered, all companies',       pkg_ordem_compra.quantidade_pendente(9001, 0), 48),
      ('requested, room 1',            pkg_solicitacao_compra.quantidade_solicitacao(9001, 9101, 901, ref, NULL, NULL), 5150),
      ('requested, without own',       pkg_solicitacao_compra.quantidade_solicitacao(9001, 9101, 901, ref, 2024, 99001), 5140),
      ('requested, any room',          pkg_solicitacao_compra.quantidade_solicitacao(9001, 0, 901, ref, NULL, NULL), 6430),
      ('requested, any company',       pkg_solicitacao_compra.quantidade_solicitacao(9001, 0, 0, ref, NULL, NULL), 8990),
      ('requested before write-off',   pkg_solicitacao_compra.quantidade_solicitacao(9001, 9101, 901, '2024-06-04 12:00', NULL, NULL), 5450)
    ) v(caso, obtido, esperado)
  LOOP
    ASSERT c.obtido IS NOT DISTINCT FROM c.esperado, format('%s: got %s, expected %s', c.caso, c.obtido, c.esperado);
  END LOOP;

  ASSERT pkg_solicitacao_compra.valor_ultima_compra(9001, '2024-01-01', 901) IS NULL, 'no purchase before the first order';

  -- Without write-off in use a written-off requisition still counts.
  UPDATE kolva.config_kolva SET utiliza_baixa_solicit_compra = 0;
  ASSERT pkg_solicitacao_compra.quantidade_solicitacao(9001, 9101, 901, ref, NULL, NULL) = 5470,
         'write-off not in use: written-off requisitions count';
END
$$;

-- Account tree: only accounts with children have them.
INSERT INTO kolva_fis.conta_contabil (codigo_conta_contabil, codigo_empresa, conta, descricao, codigo_conta_contabil_pai) VALUES
  (9900, 901, 99000, 'RAIZ', NULL), (9901, 901, 99100, 'GRUPO', 9900), (9902, 901, 99110, 'FOLHA', 9901);

DO $$
DECLARE
  c record;
BEGIN
  FOR c IN SELECT * FROM (VALUES (9900, 1), (9901, 1), (9902, 0), (999999, 0)) v(conta, esperado) LOOP
    ASSERT pkg_conta_contabil.possui_filhos(c.conta) = c.esperado,
           format('possui_filhos(%s) should be %s', c.conta, c.esperado);
  END LOOP;
  DELETE FROM kolva_fis.conta_contabil WHERE codigo_conta_contabil = 9902;
  ASSERT pkg_conta_contabil.possui_filhos(9901) = 0, 'an account whose only child is gone is a leaf';
END
$$;
