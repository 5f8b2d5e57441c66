-- Approval by levels: which rule and levels a row gets for its value, the road of rows
-- through their levels (each by a holder, in order, nobody twice), what a reset or a
-- rejection does to it, the ways around it (each refused), and nothing of it with the
-- setting off. The demo switches levels on for company 1; its batches 13 to 16 are on
-- the roads 80_niveis.sql tells.
\set ON_ERROR_STOP 1

\ir comum/usuarios.sql

-- Rejections without a reason, as before the demo asked for one (test_motivo_decisao.sql).
UPDATE kolva.config_kolva SET motivo_reprovacao_obrigatorio = 0;

-- A row's decision and level ('P1': awaiting level 1; 'S0': approved); a batch by its items.
CREATE FUNCTION teste.estado(p_lote bigint) RETURNS text LANGUAGE sql STABLE AS $$
  SELECT string_agg(DISTINCT concat(s.aprovado, s.nivel_aprovacao), ',')
    FROM kolva_mat.solicitacao_compra s WHERE s.id_solicitacao_lote = p_lote
$$;
CREATE FUNCTION teste.decide_lote(p_lote bigint, p_aprovado text) RETURNS void LANGUAGE sql AS $$
  UPDATE kolva_mat.solicitacao_compra
     SET aprovado = p_aprovado, autorizante = CASE WHEN p_aprovado <> 'P' THEN session_user END,
         data_aprovacao = CASE WHEN p_aprovado <> 'P' THEN localtimestamp(0) END
   WHERE id_solicitacao_lote = p_lote AND kolva_mat.item_decidivel(solicitacao_compra)
$$;
CREATE FUNCTION teste.na_fila(p_lote bigint) RETURNS text LANGUAGE sql STABLE AS $$
  SELECT coalesce((SELECT concat(f.regra, '/', f.em_nome_de) FROM kolva_mat.fila_de(session_user) f
                    WHERE f.tipo = 'L' AND f.id_solicitacao_lote = p_lote), 'fora')
$$;
GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA teste TO PUBLIC;

-- Rules x values x levels. Cost object 30 gets ranges from 240 and from 600 (material 1007
-- costs 120.00 a unit; 1011 has no price); family 1/1 gains a rule with gaps in its levels.
INSERT INTO kolva_ger.alcada_wf_custo (id_alcada_wf_custo, id_alcada_wf, codigo_objeto_custo, alcada_valor, nivel_1)
VALUES (30, 1, 30, 1, NULL), (31, 1, 99, 0, '  ');
INSERT INTO kolva_ger.alcada_wf_custo_valor (id_alcada_wf_custo, alcada_valor, nivel_1, nivel_2)
VALUES (30, 240, 'APROVADOR2', NULL), (30, 600, 'APROVADOR2', 'DIRETORIA');
UPDATE kolva_ger.alcada_wf_grupo SET nivel_1 = ' ', nivel_2 = NULL, nivel_3 = 'DIRETORIA' WHERE id_alcada_wf_grupo = 2;
CREATE TABLE teste.caso_alcada (numero bigint, caso text, empresa integer, tipo integer, objeto integer,
                                material integer, qtde numeric, niveis text, faixa numeric);
INSERT INTO teste.caso_alcada VALUES
  (9001, 'below every range',            1, 2, 30, 1007, 1,   NULL,                     NULL),
  (9002, 'exactly on the first bound',   1, 2, 30, 1007, 2,   '{APROVADOR2}',           240),
  (9003, 'inside the first range',       1, 2, 30, 1007, 4,   '{APROVADOR2}',           240),
  (9004, 'exactly on the second bound',  1, 2, 30, 1007, 5,   '{APROVADOR2,DIRETORIA}', 600),
  (9005, 'no price: value 0',            1, 2, 30, 1011, 50,  NULL,                     NULL),
  (9006, 'fixed levels by cost object',  1, 2, 10, 1011, 1,   '{APROVADOR1,DIRETORIA}', NULL),
  (9007, 'fixed levels by family/group', 1, 1, 10, 1011, 1,   '{APROVADOR2,DIRETORIA}', NULL),
  (9008, 'levels with gaps, in order',   1, 1, 10, 1003, 1,   '{DIRETORIA}',            NULL),
  (9009, 'range by family/group',        1, 1, 20, 1006, 4000,'{APROVADOR2,DIRETORIA}', 10000),
  (9010, 'cost object without a rule',   1, 2, 40, 1007, 9,   NULL,                     NULL),
  (9011, 'company with levels off',      2, 2, 10, 1007, 9,   NULL,                     NULL),
  (9012, 'a rule whose levels are empty', 1, 2, 99, 1007, 9,   NULL,                     NULL);
-- 9007 and 9008 take their family from the material: 1011 is 3/1, 1003 is 1/2.
INSERT INTO kolva_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, codigo_empresa, tipo, codigo_material, quantidade,
                                          codigo_almoxarifado, codigo_funcionario, codigo_usuario, codigo_objeto_custo_orcamento,
                                          aprovado, observacao)
SELECT 2098, c.numero, c.empresa, c.tipo, c.material, c.qtde, 1, 3, 'SOLICITANTE1', c.objeto, 'P', c.caso
  FROM teste.caso_alcada c;
DO $$
DECLARE
  c teste.caso_alcada;
  a record;
BEGIN
  FOR c IN SELECT * FROM teste.caso_alcada ORDER BY numero LOOP
    SELECT * INTO a FROM kolva_mat.alcada_de(2098, c.numero, NULL);
    IF CAST(a.niveis AS text) IS DISTINCT FROM c.niveis OR a.faixa IS DISTINCT FROM c.faixa THEN
      RAISE EXCEPTION '%: levels % from %, expected % from %', c.caso, a.niveis, a.faixa, c.niveis, c.faixa;
    END IF;
  END LOOP;
END
$$;
DELETE FROM kolva_mat.solicitacao_compra WHERE ano_solicitacao = 2098;

-- A single requisition of Carla's on cost object 10, recorded by DIRETOR1: with own
-- decisions forbidden nobody may approve its level 2, and Ana's reasons say so.
INSERT INTO kolva_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, codigo_empresa, tipo, codigo_material, quantidade,
                                          codigo_almoxarifado, codigo_funcionario, codigo_usuario, codigo_objeto_custo_orcamento,
                                          aprovado, observacao)
VALUES (2098, 9100, 1, 2, 1003, 1, 1, 3, 'DIRETOR1', 10, 'P', 'Gravada pelo diretor'),
-- And one she recorded herself, on the same road: Ana, then the board.
       (2098, 9101, 1, 2, 1003, 1, 1, 3, 'SOLICITANTE1', 10, 'P', 'Avulsa por níveis');
-- A window of last week's leaves the demo's one (Bruno away, Ana his substitute) alone.

\c -reuse-previous=on 'user=APROVADOR1 password=Aprovador1'
DO $$
BEGIN
  ASSERT (SELECT string_agg(concat(m.tipo, ':', m.valor1, ':', m.valor2), ',')
            FROM kolva_mat.motivos_fila(2098, 9100, NULL) m WHERE m.tipo = 'nivel_sem_titular') = 'nivel_sem_titular:2:DIRETORIA',
    'a level only the recorder holds is told';
  -- Road with one level passed at once: Ana holds level 1 of batch 13.
  ASSERT teste.na_fila(13) = 'lote/', 'batch 13 waits for the first step';
  PERFORM teste.decide_lote(13, 'S');
  ASSERT teste.estado(13) = 'P2', 'batch 13 awaits level 2 after Ana: ' || teste.estado(13);
  ASSERT teste.na_fila(13) = 'fora', 'batch 13 left Ana''s queue';
  ASSERT (SELECT string_agg(concat(h.coluna, ':', h.nivel, ':', h.valor_novo), ',' ORDER BY h.coluna)
            FROM kolva_mat.historico_decisao_solicitacao h
           WHERE h.id_solicitacao_lote = 13 AND h.coluna IN ('NIVEL_DISPENSADO', 'NIVEL_APROVACAO')
             AND h.numero_solicitacao = (SELECT min(numero_solicitacao) FROM kolva_mat.solicitacao_compra WHERE id_solicitacao_lote = 13))
         = 'NIVEL_APROVACAO:0:2,NIVEL_DISPENSADO:1:APROVADOR1', 'the passed level is recorded';
  -- Road through two levels: batch 14, over 5,000 on cost object 20.
  PERFORM teste.decide_lote(14, 'S');
  ASSERT teste.estado(14) = 'P1', 'batch 14 awaits level 1: ' || teste.estado(14);
  -- As Bruno's substitute she holds his level 1, but she approved the first step.
  ASSERT teste.na_fila(14) = 'fora', 'nobody approves twice, not as a substitute';
  PERFORM teste.recusa('SELECT teste.decide_lote(14, ''S'')', 'ninguém aprova duas vezes');
  -- Below every range: her approval is the last.
  PERFORM teste.decide_lote(15, 'S');
  ASSERT teste.estado(15) = 'S0', 'batch 15 approved at once';
  ASSERT NOT EXISTS (SELECT 1 FROM kolva_mat.alcada_solicitacao a WHERE a.id_solicitacao_lote = 15), 'no road for batch 15';
  PERFORM teste.decide('Gravada pelo diretor', 'S');
  PERFORM teste.decide('Avulsa por níveis', 'S');
  ASSERT (SELECT concat(aprovado, nivel_aprovacao, '/', autorizante) FROM kolva_mat.solicitacao_compra
           WHERE numero_solicitacao = 9101) = 'P2/APROVADOR1', 'a single requisition awaits level 2';
END
$$;

-- Ways around the levels, each refused with nothing written.
SELECT teste.recusa(c, t) FROM (VALUES
  ($$UPDATE kolva_mat.solicitacao_compra SET nivel_aprovacao = 0 WHERE id_solicitacao_lote = 16$$, 'gravado somente pelo servidor'),
  ($$UPDATE kolva_mat.solicitacao_compra SET aprovado = 'S', autorizante = session_user, data_aprovacao = localtimestamp(0), nivel_aprovacao = 0 WHERE id_solicitacao_lote = 16$$, 'gravado somente pelo servidor'),
  ($$UPDATE kolva_mat.alcada_solicitacao SET niveis = '{APROVADOR1}'$$, 'permission denied'),
  ($$INSERT INTO kolva_mat.alcada_solicitacao (id_solicitacao_lote, regra, codigo, valor, niveis, aprovadores, transacao) VALUES (14, 'custo', '20', 0, '{APROVADOR1}', '{}', pg_current_xact_id())$$, 'permission denied'),
  ($$UPDATE kolva_mat.parametro_materiais SET aprovacao_por_niveis = 0$$, 'permission denied'),
  ($$SELECT kolva_mat.aprova_nivel(s, s) FROM kolva_mat.solicitacao_compra s WHERE id_solicitacao_lote = 16$$, 'permission denied')
) v(c, t);

-- Bruno does not hold level 2; he holds level 1 of batch 14 and approves it.
\c -reuse-previous=on 'user=APROVADOR2 password=\'Segundo Aprovador2\''
DO $$
BEGIN
  PERFORM teste.recusa('SELECT teste.decide_lote(16, ''S'')', 'não está na sua fila');
  PERFORM teste.recusa('UPDATE kolva_mat.solicitacao_compra SET nivel_aprovacao = 2 WHERE id_solicitacao_lote = 14', 'gravado somente pelo servidor');
  ASSERT teste.na_fila(14) = 'nivel_lote/', 'batch 14 in Bruno''s queue at level 1';
  PERFORM teste.decide_lote(14, 'S');
  ASSERT teste.estado(14) = 'P2', 'batch 14 awaits level 2 after Bruno: ' || teste.estado(14);
END
$$;

-- The board: Íris holds level 2 through DIRETORIA.
\c -reuse-previous=on 'user=DIRETOR1 password=Diretor1'
DO $$
BEGIN
  ASSERT teste.na_fila(14) = 'nivel_lote/' AND teste.na_fila(13) = 'nivel_lote/' AND teste.na_fila(16) = 'nivel_lote/',
    'the board''s queue';
  ASSERT (SELECT string_agg(concat(m.tipo, ':', m.valor1, ':', m.valor2), ',') FROM kolva_mat.motivos_fila(NULL, NULL, 14) m
           WHERE m.tipo IN ('nivel', 'regra_custo', 'valor', 'membro'))
         = 'nivel:2:2,regra_custo:20:5000.00,valor:6094.50:,membro:DIRETORIA:', 'the reasons name rule, range, level and role';
  ASSERT NOT EXISTS (SELECT 1 FROM kolva_mat.fila_de(session_user) f WHERE f.numero_solicitacao = 9100),
    'the row he recorded is not his to approve';
  PERFORM teste.decide_lote(14, 'S');
  ASSERT teste.estado(14) = 'S0', 'batch 14 approved by the last level';
  PERFORM teste.decide('Avulsa por níveis', 'S');
  ASSERT (SELECT concat(aprovado, nivel_aprovacao, '/', autorizante) FROM kolva_mat.solicitacao_compra
           WHERE numero_solicitacao = 9101) = 'S0/DIRETOR1', 'the single requisition approved by the board';
  ASSERT (SELECT string_agg(DISTINCT s.autorizante, ',') FROM kolva_mat.solicitacao_compra s WHERE s.id_solicitacao_lote = 14) = 'DIRETOR1';
  -- A rejection at level 2 rejects; Ana's approval starts the road again; a reset by the
  -- board sends it back to her first step.
  PERFORM teste.decide_lote(13, 'N');
  ASSERT teste.estado(13) = 'N0', 'rejected at level 2';
END
$$;
\c -reuse-previous=on 'user=APROVADOR1 password=Aprovador1'
DO $$
BEGIN
  PERFORM teste.decide_lote(13, 'S');
  ASSERT teste.estado(13) = 'P2', 'Ana''s approval starts the road again: ' || teste.estado(13);
END
$$;
\c -reuse-previous=on 'user=DIRETOR1 password=Diretor1'
SELECT teste.decide_lote(13, 'P');
\c -reuse-previous=on 'user=APROVADOR1 password=Aprovador1'
DO $$
BEGIN
  ASSERT teste.estado(13) = 'P0' AND teste.na_fila(13) = 'lote/', 'reset by the board: back at Ana''s first step';
  ASSERT (SELECT count(DISTINCT h.nivel) FROM kolva_mat.historico_decisao_solicitacao h
           WHERE h.id_solicitacao_lote = 14 AND h.coluna = 'AUTORIZANTE') = 3, 'each level a history row';
END
$$;

-- A substitute holds the absent approver's level: with Íris away and Diego her substitute,
-- Diego approves batch 16's level 2 in her name.
\c -reuse-previous=on 'user=DIRETOR1 password=Diretor1'
INSERT INTO kolva_mat.substituicao_aprovador (usuario_ausente, usuario_substituto, data_inicio, data_fim)
VALUES ('DIRETOR1', 'COMPRADOR1', current_date, current_date + 3);
\c -reuse-previous=on 'user=COMPRADOR1 password=Comprador1'
DO $$
BEGIN
  ASSERT teste.na_fila(16) = 'nivel_lote/DIRETOR1', 'batch 16 in Diego''s queue in Íris''s name';
  PERFORM teste.decide_lote(16, 'S');
  ASSERT teste.estado(16) = 'S0', 'approved by the substitute';
  ASSERT (SELECT string_agg(DISTINCT h.em_nome_de, ',') FROM kolva_mat.historico_decisao_solicitacao h
           WHERE h.id_solicitacao_lote = 16 AND h.coluna = 'APROVADO' AND h.nivel = 2) = 'DIRETOR1';
END
$$;

-- With the setting off nothing of this happens: Ana's approval of batch 13 is the last.
\c -reuse-previous=on :dono
UPDATE kolva_mat.parametro_materiais SET aprovacao_por_niveis = 0 WHERE codigo_empresa = 1;
\c -reuse-previous=on 'user=APROVADOR1 password=Aprovador1'
SELECT teste.decide_lote(13, 'S');
DO $$
BEGIN
  ASSERT teste.estado(13) = 'S0', 'one step with the setting off: ' || teste.estado(13);
END
$$;
