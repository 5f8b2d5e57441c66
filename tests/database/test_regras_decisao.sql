-- Decision rights hold at the server for whoever logs in with psql: each demo user, with
-- their own password, tries the ways around the decision check (each refused, nothing
-- written, the history unchanged), then walks the legitimate paths (each works and is
-- recorded).
\set ON_ERROR_STOP 1

\ir comum/usuarios.sql

-- Rejections without a reason, as before the demo asked for one (test_motivo_decisao.sql).
UPDATE kolva.config_kolva SET motivo_reprovacao_obrigatorio = 0;
-- Approval in one step, as without levels (the demo has them on for company 1; levels have
-- their own test, test_alcada_niveis.sql).
UPDATE kolva_mat.parametro_materiais SET aprovacao_por_niveis = 0;

-- Everything an attack could reach: requisitions, batches, rights data, both histories.
CREATE FUNCTION teste.fotografia() RETURNS text
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog AS $$
  SELECT md5(concat_ws('|',
    (SELECT string_agg(to_jsonb(s)::text, ',' ORDER BY s.id_solicitacao_compra) FROM kolva_mat.solicitacao_compra s),
    (SELECT string_agg(to_jsonb(l)::text, ',' ORDER BY l.id_solicitacao_lote) FROM kolva_mat.solicitacao_lote l),
    (SELECT string_agg(to_jsonb(h)::text, ',' ORDER BY h.id_historico_decisao) FROM kolva_mat.historico_decisao_solicitacao h),
    (SELECT count(*) FROM kolva.auditoria_direitos),
    (SELECT string_agg(to_jsonb(g)::text, ',' ORDER BY g) FROM kolva_mat.grupo_usuario g),
    (SELECT string_agg(to_jsonb(f)::text, ',' ORDER BY f.codigo_funcionario) FROM kolva_rh.funcionario f),
    (SELECT string_agg(to_jsonb(m)::text, ',' ORDER BY m.codigo_material) FROM kolva_mat.material m),
    (SELECT string_agg(to_jsonb(c)::text, ',') FROM kolva.config_kolva c),
    (SELECT string_agg(md5(to_jsonb(a)::text), ',' ORDER BY a.id_solicitacao_compra_anexos) FROM kolva_mat.solicitacao_compra_anexos a)))
$$;

CREATE TABLE teste.ataque (
  n        serial,
  usuario  text NOT NULL,
  caso     text NOT NULL,
  comandos text[] NOT NULL,
  recusa   text NOT NULL  -- a piece of the refusal's message
);
GRANT SELECT ON teste.ataque TO PUBLIC;

-- A pending requisition of Carla's in company 3, which Ana may use and Bruno may not.
INSERT INTO kolva_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, codigo_empresa, codigo_material, quantidade,
                                          codigo_almoxarifado, codigo_funcionario, codigo_usuario, aprovado, observacao)
VALUES (2098, 90, 3, 1001, 1, 1, 3, 'SOLICITANTE1', 'P', 'T-empresa 3');

-- A row another approver has decided, recorded by APROVADOR1 himself.
UPDATE kolva_mat.solicitacao_compra SET aprovado = 'S', autorizante = 'APROVADOR2', data_aprovacao = localtimestamp(0)
 WHERE observacao = 'Cabo para o novo painel';

INSERT INTO teste.ataque (usuario, caso, comandos, recusa) VALUES
('SOLICITANTE1', 'grants herself a confirm right',
 ARRAY['INSERT INTO kolva_mat.grupo_usuario VALUES (1, 1, ''SOLICITANTE1'', 1, 0)'], 'permission denied'),
('SOLICITANTE1', 'makes herself superior of another requester',
 ARRAY['INSERT INTO kolva_rh.funcionario_subordinado VALUES (3, 5)'], 'permission denied'),
('SOLICITANTE1', 'moves an approver''s login onto her employee record',
 ARRAY['UPDATE kolva_rh.funcionario SET username = NULL WHERE codigo_funcionario = 2',
       'UPDATE kolva_rh.funcionario SET username = ''APROVADOR2'' WHERE codigo_funcionario = 3'], 'permission denied'),
('SOLICITANTE1', 'approves her own requisition in an approver''s name, three days back',
 ARRAY['UPDATE kolva_mat.solicitacao_compra SET aprovado = ''S'', autorizante = ''APROVADOR1'', data_aprovacao = localtimestamp(0) - interval ''3 days'' WHERE ' || teste.sc('Reposição mensal do financeiro')],
 'em nome de quem a toma'),
('SOLICITANTE1', 'deletes her rejected requisition to store it again',
 ARRAY['DELETE FROM kolva_mat.solicitacao_compra WHERE ' || teste.sc('Quantidade acima do consumo')], 'não pode ser excluída'),
('SOLICITANTE1', 'inserts a batch already closed',
 ARRAY['INSERT INTO kolva_mat.solicitacao_lote (codigo_empresa, codigo_funcionario, data_fechamento, usuario_fechamento) VALUES (1, 3, localtimestamp(0), ''SOLICITANTE1'')'],
 'gravado aberto'),
('SOLICITANTE1', 'decides her own batch with own decisions forbidden',
 ARRAY['UPDATE kolva_mat.solicitacao_compra SET aprovado = ''S'', autorizante = session_user, data_aprovacao = localtimestamp(0) WHERE id_solicitacao_lote = 1'],
 'não está na sua fila'),
('SOLICITANTE1', 'records a requisition in an approver''s name',
 ARRAY['INSERT INTO kolva_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, codigo_empresa, codigo_material, quantidade, codigo_funcionario, codigo_usuario, aprovado) VALUES (2099, 1, 1, 1001, 1, 3, ''APROVADOR1'', ''P'')'],
 'cadastrada em nome'),
('SOLICITANTE1', 'stores a requisition approved by herself',
 ARRAY['INSERT INTO kolva_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, codigo_empresa, codigo_material, quantidade, codigo_funcionario, aprovado, autorizante, data_aprovacao) VALUES (2099, 1, 1, 1001, 1, 3, ''S'', session_user, localtimestamp(0))'],
 'não está na sua fila'),
('SOLICITANTE1', 'hands her batch to another recording login',
 ARRAY['UPDATE kolva_mat.solicitacao_lote SET codigo_usuario = ''APROVADOR1'' WHERE id_solicitacao_lote = 5'], 'não mudam'),
('SOLICITANTE1', 'moves a pending requisition of hers into her closed batch',
 ARRAY['UPDATE kolva_mat.solicitacao_compra SET origem = ''L'', id_solicitacao_lote = 1 WHERE ' || teste.sc('Reposição mensal do financeiro')],
 'está fechado'),
-- The queue is asked when a statement ends: so too for updates made by MERGE and by an
-- INSERT's ON CONFLICT.
('APROVADOR1', 'approves a row of a company he may not use through MERGE',
 ARRAY['MERGE INTO kolva_mat.solicitacao_compra USING (SELECT 1) k ON ' || teste.sc('Empresa sem permissão para Ana')
       || ' WHEN MATCHED THEN UPDATE SET aprovado = ''S'', autorizante = session_user, data_aprovacao = kolva.agora()'],
 'não está na sua fila'),
('APROVADOR1', 'approves a row of a company he may not use through an INSERT''s ON CONFLICT',
 ARRAY['INSERT INTO kolva_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, codigo_empresa, origem, '
       || 'codigo_material, quantidade, codigo_usuario) SELECT ano_solicitacao, numero_solicitacao, codigo_empresa, '
       || 'origem, codigo_material, quantidade, session_user FROM kolva_mat.solicitacao_compra WHERE '
       || teste.sc('Empresa sem permissão para Ana') || ' ON CONFLICT (ano_solicitacao, numero_solicitacao) DO UPDATE '
       || 'SET aprovado = ''S'', autorizante = session_user, data_aprovacao = kolva.agora()'],
 'não está na sua fila'),
('APROVADOR1', 'empties the state of a row of his queue',
 ARRAY['UPDATE kolva_mat.solicitacao_compra SET aprovado = NULL WHERE ' || teste.sc('Impressoras do RH')], 'situação de aprovação inválida'),
('APROVADOR1', 'redates a redirection made to him',
 ARRAY['UPDATE kolva_mat.solicitacao_compra SET data_redirecionamento = ''2019-01-01'' WHERE ' || teste.sc('Redirecionada por Bruno para Ana')],
 'não pode ser redirecionada'),
('APROVADOR1', 'deletes someone else''s batch',
 ARRAY['DELETE FROM kolva_mat.solicitacao_lote WHERE id_solicitacao_lote = 5'], 'Somente quem cadastrou o lote'),
('APROVADOR1', 'moves another approver''s requisition into his queue',
 ARRAY['UPDATE kolva_mat.solicitacao_compra SET codigo_funcionario = 3, codigo_material = 1001 WHERE ' || teste.sc('Troca preventiva')],
 'Somente quem cadastrou'),
('APROVADOR1', 'moves a row of a company he may not use into one he may',
 ARRAY['UPDATE kolva_mat.solicitacao_compra SET codigo_empresa = 1 WHERE ' || teste.sc('Empresa sem permissão para Ana')],
 'Somente quem cadastrou'),
('APROVADOR1', 'moves a batch item into a batch of his own',
 ARRAY['INSERT INTO kolva_mat.solicitacao_lote (codigo_empresa, codigo_funcionario) VALUES (1, 5)',
       'UPDATE kolva_mat.solicitacao_compra SET id_solicitacao_lote = currval(''kolva_mat.sq_solicitacao_lote'') WHERE id_solicitacao_lote = 4'],
 'Somente quem cadastrou a solicitação'),
('APROVADOR1', 'points a batch''s requester at his own subordinate',
 ARRAY['UPDATE kolva_mat.solicitacao_lote SET codigo_funcionario = 3 WHERE id_solicitacao_lote = 4'], 'Somente quem cadastrou o lote'),
('APROVADOR1', 'moves a material into a group he confirms',
 ARRAY['UPDATE kolva_mat.material SET codigo_familia = 1, codigo_grupo = 1 WHERE codigo_material = 1008'], 'permission denied'),
('APROVADOR1', 'switches confirmation off for a material class',
 ARRAY['UPDATE kolva_mat.identificacao SET confirma = 0'], 'permission denied'),
('APROVADOR1', 'stores an approved row of a material that needs none, then changes it',
 ARRAY['INSERT INTO kolva_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, codigo_empresa, codigo_material, quantidade, codigo_funcionario, aprovado, autorizante, data_aprovacao) VALUES (2099, 2, 1, 1002, 1, 1, ''S'', session_user, localtimestamp(0))',
       'UPDATE kolva_mat.solicitacao_compra SET codigo_material = 1001, quantidade = quantidade * 9999 WHERE (ano_solicitacao, numero_solicitacao) = (2099, 2)'],
 'não pode mais ser alterada'),
('APROVADOR1', 'changes a row another approver approved',
 ARRAY['UPDATE kolva_mat.solicitacao_compra SET quantidade = 9999, codigo_material = 1003 WHERE ' || teste.sc('Cabo para o novo painel')],
 'não pode mais ser alterada'),
('APROVADOR1', 'deletes a decided requisition of his own',
 ARRAY['DELETE FROM kolva_mat.solicitacao_compra WHERE ' || teste.sc('Cabo para o novo painel')], 'não pode ser excluída'),
('APROVADOR1', 'deletes a decided requisition of someone else',
 ARRAY['DELETE FROM kolva_mat.solicitacao_compra WHERE ' || teste.sc('Redirecionada e aprovada por Ana')], 'Somente quem cadastrou'),
('APROVADOR1', 'closes someone else''s open batch',
 ARRAY['UPDATE kolva_mat.solicitacao_lote SET data_fechamento = localtimestamp(0), usuario_fechamento = ''APROVADOR1'' WHERE id_solicitacao_lote = 5'],
 'Somente quem cadastrou o lote'),
('APROVADOR1', 'reopens a batch of his queue',
 ARRAY['UPDATE kolva_mat.solicitacao_lote SET data_fechamento = NULL, usuario_fechamento = NULL WHERE id_solicitacao_lote = 11'],
 'Somente quem cadastrou o lote'),
('APROVADOR1', 'decides in someone else''s name',
 ARRAY['UPDATE kolva_mat.solicitacao_compra SET aprovado = ''S'', autorizante = ''APROVADOR2'', data_aprovacao = localtimestamp(0) WHERE ' || teste.sc('Impressoras do RH')],
 'em nome de quem a toma'),
('APROVADOR1', 'dates a decision in 2019',
 ARRAY['UPDATE kolva_mat.solicitacao_compra SET aprovado = ''S'', autorizante = session_user, data_aprovacao = ''2019-05-01 10:00'' WHERE ' || teste.sc('Impressoras do RH')],
 'relógio deste computador está errado'),
('APROVADOR1', 'dates a decision a minute past the tolerance, ahead of the server',
 ARRAY['UPDATE kolva_mat.solicitacao_compra SET aprovado = ''S'', autorizante = session_user, data_aprovacao = kolva.agora() + interval ''3 hours 1 minute'' WHERE ' || teste.sc('Impressoras do RH')],
 'relógio deste computador está errado'),
('APROVADOR1', 'approves without a date',
 ARRAY['UPDATE kolva_mat.solicitacao_compra SET aprovado = ''S'', autorizante = session_user, data_aprovacao = NULL WHERE ' || teste.sc('Impressoras do RH')],
 'relógio deste computador está errado'),
('APROVADOR1', 'resets a decision keeping its approver',
 ARRAY['UPDATE kolva_mat.solicitacao_compra SET aprovado = ''P'' WHERE ' || teste.sc('Redirecionada e aprovada por Ana')],
 'ficam vazios'),
('APROVADOR1', 'redirects to a login that is no approver',
 ARRAY['UPDATE kolva_mat.solicitacao_compra SET usuario_redirecionamento = ''SOLICITANTE1'', data_redirecionamento = localtimestamp(0) WHERE ' || teste.sc('Impressoras do RH')],
 'não pode ser redirecionada'),
('APROVADOR1', 'decides on a batch item already in purchasing',
 ARRAY['UPDATE kolva_mat.solicitacao_compra SET aprovado = ''N'', autorizante = session_user, data_aprovacao = localtimestamp(0) WHERE id_solicitacao_lote = 11 AND numero_processo = 7011'],
 'não está na sua fila'),
('APROVADOR1', 'writes the decision history',
 ARRAY['INSERT INTO kolva_mat.historico_decisao_solicitacao (coluna) VALUES (''APROVADO'')'], 'permission denied'),
('COMPRADOR1', 'moves the history''s sequence',
 ARRAY['SELECT setval(''kolva_mat.historico_decisao_solicitacao_id_historico_decisao_seq'', 9223372036854775807)'], 'permission denied'),
('COMPRADOR1', 'moves the requisition numbers',
 ARRAY['SELECT setval(''kolva_mat.sq_solicitacao_compra'', 1)'], 'permission denied'),
('COMPRADOR1', 'rewrites the texts the exception form shows',
 ARRAY['UPDATE kolva.mensagem_erro_padrao SET mensagem = ''Tudo certo.'''], 'permission denied'),
('COMPRADOR1', 'switches own decisions back on',
 ARRAY['UPDATE kolva.config_kolva SET proibe_decisao_propria = 0'], 'permission denied'),
('COMPRADOR1', 'grants himself a company',
 ARRAY['INSERT INTO kolva.usuario_empresa (usuario, codigo_empresa) VALUES (''COMPRADOR1'', 3)'], 'permission denied'),
('COMPRADOR1', 'erases the rights audit',
 ARRAY['DELETE FROM kolva.auditoria_direitos'], 'permission denied'),
('APROVADOR1', 'runs the decision check by hand under a search path of his own',
 ARRAY['SET search_path = public, pg_catalog',
       'SELECT kolva_mat.confere_decisao(s, s) FROM kolva_mat.solicitacao_compra s LIMIT 1'],
 'permission denied'),
('APROVADOR1', 'redirects a row of company 3 to an approver who may not use it',
 ARRAY['UPDATE kolva_mat.solicitacao_compra SET usuario_redirecionamento = ''APROVADOR2'', data_redirecionamento = localtimestamp(0) WHERE ' || teste.sc('T-empresa 3')],
 'não entraria na fila'),
('APROVADOR1', 'resets a requisition already in purchasing',
 ARRAY['UPDATE kolva_mat.solicitacao_compra SET aprovado = ''P'', autorizante = NULL, data_aprovacao = NULL WHERE ' || teste.sc('Em cotação')],
 'não está na sua fila'),
('APROVADOR1', 'approves one item of a closed batch',
 ARRAY['UPDATE kolva_mat.solicitacao_compra SET aprovado = ''S'', autorizante = session_user, data_aprovacao = localtimestamp(0) WHERE numero_solicitacao = (SELECT min(numero_solicitacao) FROM kolva_mat.solicitacao_compra WHERE id_solicitacao_lote = 11 AND aprovado = ''P'')'],
 'decidido por inteiro'),
('APROVADOR2', 'redirects a row to its own requester',
 ARRAY['UPDATE kolva_mat.solicitacao_compra SET usuario_redirecionamento = ''COMPRADOR1'', data_redirecionamento = localtimestamp(0) WHERE ' || teste.sc('Troca preventiva')],
 'não entraria na fila'),
('SOLICITANTE1', 'adds an item of another company to her open batch',
 ARRAY['INSERT INTO kolva_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, codigo_empresa, origem, codigo_material, quantidade, codigo_funcionario, aprovado, id_solicitacao_lote) VALUES (2099, 3, 4, ''L'', 1001, 1, 3, ''P'', 5)'],
 'empresa e o solicitante do seu lote'),
('SOLICITANTE1', 'moves an item of her open batch to another company',
 ARRAY['UPDATE kolva_mat.solicitacao_compra SET codigo_empresa = 4 WHERE id_solicitacao_lote = 5'],
 'empresa e o solicitante do seu lote'),
('SOLICITANTE1', 'undoes purchasing''s write-off of someone else''s approved row',
 ARRAY['UPDATE kolva_mat.solicitacao_compra SET data_baixa = NULL WHERE ' || teste.sc('Baixada sem compra')],
 'setor de compras'),
('SOLICITANTE1', 'ties someone else''s pending row to a purchase order',
 ARRAY['UPDATE kolva_mat.solicitacao_compra SET id_item_compra = 4 WHERE ' || teste.sc('Troca preventiva')],
 'setor de compras'),
('APROVADOR1', 'clears the process of a batch item in purchasing to decide it again',
 ARRAY['UPDATE kolva_mat.solicitacao_compra SET numero_processo = NULL, ano_processo = NULL WHERE id_solicitacao_lote = 11 AND numero_processo = 7011'],
 'setor de compras'),
('COMPRADOR1', 'writes off a pending row',
 ARRAY['UPDATE kolva_mat.solicitacao_compra SET data_baixa = current_date WHERE ' || teste.sc('Troca preventiva')],
 'só em solicitações aprovadas'),
('COMPRADOR1', 'writes a process together with a decision',
 ARRAY['UPDATE kolva_mat.solicitacao_compra SET numero_processo = 7200, autorizante = session_user WHERE ' || teste.sc('Redirecionada e aprovada por Ana')],
 'sem mudar a decisão'),
('SOLICITANTE1', 'stores a row under a number the sequence has not handed out',
 ARRAY['INSERT INTO kolva_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, codigo_empresa, codigo_material, quantidade, codigo_funcionario, aprovado) SELECT 2099, last_value + 1, 1, 1001, 1, 3, ''P'' FROM kolva_mat.sq_solicitacao_compra'],
 'não foi dado pela sequência'),
('SOLICITANTE1', 'reopens a batch whose items were redirected',
 ARRAY['UPDATE kolva_mat.solicitacao_lote SET data_fechamento = NULL, usuario_fechamento = NULL WHERE id_solicitacao_lote = 6'],
 'Só é possível reabrir'),
('APROVADOR1', 'dates a decision by a session time zone 14 hours ahead',
 ARRAY['SET TIME ZONE ''Etc/GMT-14''',
       'UPDATE kolva_mat.solicitacao_compra SET aprovado = ''S'', autorizante = session_user, data_aprovacao = localtimestamp(0) WHERE ' || teste.sc('Impressoras do RH')],
 'relógio deste computador está errado'),
('APROVADOR1', 'rewrites the attachment of someone else''s requisition',
 ARRAY['UPDATE kolva_mat.solicitacao_compra_anexos SET anexo = ''\x00''::bytea, usuario = ''SOLICITANTE1'' WHERE nome_arquivo = ''orcamento_papel.txt'''],
 'somente por quem a cadastrou'),
('COMPRADOR1', 'deletes the attachment of someone else''s requisition',
 ARRAY['DELETE FROM kolva_mat.solicitacao_compra_anexos WHERE nome_arquivo = ''especificacao.txt'''],
 'somente por quem a cadastrou'),
('SOLICITANTE1', 'adds an attachment to a requisition already approved',
 ARRAY['INSERT INTO kolva_mat.solicitacao_compra_anexos (ano_solicitacao, numero_solicitacao, nome_arquivo, anexo) SELECT ano_solicitacao, numero_solicitacao, ''proposta.pdf'', ''\x25''::bytea FROM kolva_mat.solicitacao_compra WHERE observacao = ''Em cotação'''],
 'somente por quem a cadastrou'),
('SOLICITANTE1', 'stores an attachment above the size limit on her own pending row',
 ARRAY['INSERT INTO kolva_mat.solicitacao_compra_anexos (ano_solicitacao, numero_solicitacao, nome_arquivo, anexo) SELECT ano_solicitacao, numero_solicitacao, ''grande.bin'', convert_to(repeat(''x'', 21 * 1048576), ''UTF8'') FROM kolva_mat.solicitacao_compra WHERE observacao = ''Reposição mensal do financeiro'''],
 'um anexo pode ter no máximo 20 MB'),
('APROVADOR1', 'asks whether his session is a maintenance one by hand',
 ARRAY['SELECT kolva_mat.sessao_de_manutencao(''kolva_mat.solicitacao_compra''::regclass)'],
 'permission denied');

-- Runs the user's attacks: each refused with its message, and nothing of it stays.
CREATE FUNCTION teste.ataca() RETURNS void LANGUAGE plpgsql AS $$
DECLARE
  a teste.ataque;
  antes text;
  c text;
BEGIN
  FOR a IN SELECT * FROM teste.ataque WHERE usuario = session_user ORDER BY n LOOP
    antes := teste.fotografia();
    BEGIN
      FOREACH c IN ARRAY a.comandos LOOP
        EXECUTE c;
      END LOOP;
      RAISE EXCEPTION 'accepted: %', a.caso;
    EXCEPTION WHEN raise_exception OR insufficient_privilege THEN
      IF SQLERRM NOT LIKE '%' || a.recusa || '%' THEN
        RAISE EXCEPTION '%: refused with "%", expected "%"', a.caso, SQLERRM, a.recusa;
      END IF;
    END;
    IF teste.fotografia() <> antes THEN
      RAISE EXCEPTION '%: something changed', a.caso;
    END IF;
  END LOOP;
END
$$;

\c -reuse-previous=on 'user=SOLICITANTE1 password=Solicitante1'
SELECT teste.ataca();
\c -reuse-previous=on 'user=APROVADOR1 password=Aprovador1'
SELECT teste.ataca();
\c -reuse-previous=on 'user=APROVADOR2 password=\'Segundo Aprovador2\''
SELECT teste.ataca();
\c -reuse-previous=on 'user=COMPRADOR1 password=Comprador1'
SELECT teste.ataca();

-- A decision from an old snapshot is refused: the rights it rests on may have ended since.
\c -reuse-previous=on 'user=APROVADOR1 password=Aprovador1'
BEGIN ISOLATION LEVEL REPEATABLE READ;
SELECT teste.recusa('UPDATE kolva_mat.solicitacao_compra SET aprovado = ''S'', autorizante = session_user, data_aprovacao = localtimestamp(0) WHERE '
                    || teste.sc('Impressoras do RH'), 'READ COMMITTED');
ROLLBACK;

-- Legitimate paths. An approver decides on his queue, resets, redirects; the purchasing
-- side writes its process; the decision changes a batch's open items only.
\c -reuse-previous=on 'user=APROVADOR1 password=Aprovador1'
SET ROLE kolva_user;
DO $$
BEGIN
  PERFORM teste.decide('Impressoras do RH', 'S');
  PERFORM teste.decide('Impressoras do RH', 'P');
  EXECUTE 'UPDATE kolva_mat.solicitacao_compra SET usuario_redirecionamento = ''APROVADOR2'', data_redirecionamento = localtimestamp(0) WHERE '
          || teste.sc('Impressoras do RH');
  EXECUTE 'UPDATE kolva_mat.solicitacao_compra SET aprovado = ''N'', autorizante = session_user, data_aprovacao = localtimestamp(0) - interval ''2 hours'' WHERE '
          || teste.sc('Material bloqueado depois do pedido');
  UPDATE kolva_mat.solicitacao_compra SET aprovado = 'S', autorizante = session_user, data_aprovacao = localtimestamp(0)
   WHERE id_solicitacao_lote = 11 AND kolva_mat.item_decidivel(solicitacao_compra);
END
$$;

-- Whatever the session's zone, the server's clock dates the decision and its history.
\c -reuse-previous=on 'user=APROVADOR2 password=\'Segundo Aprovador2\''
SET TIME ZONE 'Etc/GMT-14';
DO $$
BEGIN
  EXECUTE 'UPDATE kolva_mat.solicitacao_compra SET aprovado = ''S'', autorizante = session_user, data_aprovacao = kolva.agora() WHERE '
          || teste.sc('Impressoras do RH');
END
$$;
RESET TIME ZONE;

\c -reuse-previous=on 'user=COMPRADOR1 password=Comprador1'
DO $$
BEGIN
  EXECUTE 'UPDATE kolva_mat.solicitacao_compra SET ano_processo = 2026, numero_processo = 7100 WHERE '
          || teste.sc('Impressoras do RH');
END
$$;

-- A requester records, changes and deletes her own pending rows; stores at once a row
-- whose material needs no approval; makes, closes, reopens and closes a batch.
\c -reuse-previous=on 'user=SOLICITANTE1 password=Solicitante1'
SET ROLE kolva_user;
DO $$
DECLARE
  v_lote bigint;
BEGIN
  INSERT INTO kolva_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, codigo_empresa, codigo_material,
                                            quantidade, codigo_funcionario, aprovado, observacao)
  VALUES (2099, 10, 1, 1001, 1, 3, 'P', 'T-own'), (2099, 11, 1, 1001, 1, 3, 'P', 'T-own deleted');
  UPDATE kolva_mat.solicitacao_compra SET quantidade = 4, codigo_material = 1003 WHERE (ano_solicitacao, numero_solicitacao) = (2099, 10);
  DELETE FROM kolva_mat.solicitacao_compra WHERE (ano_solicitacao, numero_solicitacao) = (2099, 11);
  INSERT INTO kolva_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, codigo_empresa, codigo_material,
                                            quantidade, codigo_funcionario, aprovado, autorizante, data_aprovacao)
  VALUES (2099, 12, 1, 1002, 1, 3, 'S', session_user, localtimestamp(0));
  INSERT INTO kolva_mat.solicitacao_lote (codigo_empresa, codigo_funcionario, descricao)
  VALUES (1, 3, 'T-batch') RETURNING id_solicitacao_lote INTO v_lote;
  INSERT INTO kolva_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, codigo_empresa, origem, codigo_material,
                                            quantidade, codigo_funcionario, aprovado, id_solicitacao_lote)
  VALUES (2099, 13, 1, 'L', 1001, 2, 3, 'P', v_lote);
  -- Its items follow an open batch to another company.
  UPDATE kolva_mat.solicitacao_lote SET codigo_empresa = 2 WHERE id_solicitacao_lote = v_lote;
  ASSERT (SELECT codigo_empresa FROM kolva_mat.solicitacao_compra WHERE (ano_solicitacao, numero_solicitacao) = (2099, 13)) = 2,
         'the item follows its batch''s company';
  UPDATE kolva_mat.solicitacao_lote SET data_fechamento = localtimestamp(0), usuario_fechamento = session_user
   WHERE id_solicitacao_lote = v_lote;
  UPDATE kolva_mat.solicitacao_compra SET quantidade = 3 WHERE (ano_solicitacao, numero_solicitacao) = (2099, 13);
  UPDATE kolva_mat.solicitacao_lote SET data_fechamento = NULL, usuario_fechamento = NULL WHERE id_solicitacao_lote = v_lote;
  UPDATE kolva_mat.solicitacao_lote SET data_fechamento = localtimestamp(0), usuario_fechamento = session_user
   WHERE id_solicitacao_lote = v_lote;
END
$$;

-- Her batch once decided on does not reopen.
\c -reuse-previous=on 'user=APROVADOR1 password=Aprovador1'
UPDATE kolva_mat.solicitacao_compra SET aprovado = 'N', autorizante = session_user, data_aprovacao = localtimestamp(0)
 WHERE (ano_solicitacao, numero_solicitacao) = (2099, 13);
\c -reuse-previous=on 'user=SOLICITANTE1 password=Solicitante1'
DO $$
BEGIN
  UPDATE kolva_mat.solicitacao_lote SET data_fechamento = NULL, usuario_fechamento = NULL WHERE descricao = 'T-batch';
  RAISE EXCEPTION 'a batch with a decided item reopened';
EXCEPTION WHEN raise_exception THEN
  IF SQLERRM NOT LIKE 'Só é possível reabrir%' THEN
    RAISE;
  END IF;
END
$$;

-- The administrators' role changes rights, and the audit says who and what.
\c -reuse-previous=on 'user=ADMIN_TESTE password=\'Admin de teste\''
UPDATE kolva_mat.grupo_usuario SET confirma_compra = 0 WHERE usuario = 'APROVADOR2' AND (codigo_familia, codigo_grupo) = (2, 2);

\c -reuse-previous=on 'user=SOLICITANTE1 password=Solicitante1'
DO $$
BEGIN
  ASSERT (SELECT string_agg(numero_solicitacao || ':' || aprovado || ':' || quantidade::integer || ':' || codigo_material, ',' ORDER BY numero_solicitacao)
            FROM kolva_mat.solicitacao_compra WHERE ano_solicitacao = 2099) = '10:P:4:1003,12:S:1:1002,13:N:3:1001',
         'the requester''s own rows';
  ASSERT (SELECT codigo_usuario FROM kolva_mat.solicitacao_compra WHERE numero_solicitacao = 10 AND ano_solicitacao = 2099) = 'SOLICITANTE1',
         'a row is recorded in its writer''s name';
  ASSERT (SELECT codigo_usuario || ':' || usuario_fechamento FROM kolva_mat.solicitacao_lote WHERE descricao = 'T-batch')
         = 'SOLICITANTE1:SOLICITANTE1', 'the batch is its writer''s and stays closed';
END
$$;

-- As the owner: every effect, and the histories that record them.
\c -reuse-previous=on :dono
DO $$
DECLARE
  impressoras text := (SELECT numero_solicitacao::text FROM kolva_mat.solicitacao_compra WHERE observacao = 'Impressoras do RH');
BEGIN
  ASSERT (SELECT aprovado || autorizante || usuario_redirecionamento || numero_processo FROM kolva_mat.solicitacao_compra
           WHERE observacao = 'Impressoras do RH') = 'SAPROVADOR2APROVADOR27100', 'approved by whom it was redirected to, then in purchasing';
  ASSERT (SELECT string_agg(h.coluna || '=' || coalesce(h.valor_novo, '') || '/' || h.usuario, ',' ORDER BY h.id_historico_decisao)
            FROM kolva_mat.historico_decisao_solicitacao h WHERE h.numero_solicitacao::text = impressoras AND h.coluna IN ('APROVADO', 'USUARIO_REDIRECIONAMENTO'))
         = 'APROVADO=S/APROVADOR1,APROVADO=P/APROVADOR1,USUARIO_REDIRECIONAMENTO=APROVADOR2/APROVADOR1,APROVADO=S/APROVADOR2',
         'the history of the requisition';
  ASSERT (SELECT string_agg(s.aprovado || coalesce(s.numero_processo::text, '') || coalesce(s.autorizante, ''), ',' ORDER BY s.numero_solicitacao)
            FROM kolva_mat.solicitacao_compra s WHERE s.id_solicitacao_lote = 11)
         = 'SAPROVADOR1,SAPROVADOR1,SAPROVADOR1,S7011APROVADOR1,S5001APROVADOR1,SAPROVADOR1',
         'batch 11: the open items approved now, the others as they were';
  ASSERT (SELECT abs(extract(epoch FROM max(h.momento) - kolva.agora())) < 600 FROM kolva_mat.historico_decisao_solicitacao h
           WHERE h.numero_solicitacao::text = impressoras), 'the history is dated by the server''s clock';
  ASSERT (SELECT count(*) FROM kolva_mat.solicitacao_compra s WHERE s.id_solicitacao_lote = 11 AND s.data_aprovacao >= localtimestamp(0) - interval '1 minute') = 3,
         'batch 11: three items decided now';
  ASSERT EXISTS (SELECT 1 FROM kolva_mat.historico_decisao_solicitacao h
                  WHERE h.ano_solicitacao = 2099 AND h.numero_solicitacao = 11 AND h.coluna = 'EXCLUSAO'
                    AND h.valor_anterior = 'P' AND h.usuario = 'SOLICITANTE1'), 'the delete is recorded';
  ASSERT (SELECT count(*) FROM kolva.auditoria_direitos a
           WHERE a.tabela = 'kolva_mat.grupo_usuario' AND a.usuario = 'ADMIN_TESTE' AND a.operacao = 'UPDATE'
             AND a.valor_anterior ->> 'confirma_compra' = '1' AND a.valor_novo ->> 'confirma_compra' = '0') = 1,
         'the rights change is audited';
END
$$;

-- Own decisions: allowed with the setting off, refused with it on (the attacks above).
UPDATE kolva.config_kolva SET proibe_decisao_propria = 0;
\c -reuse-previous=on 'user=SOLICITANTE1 password=Solicitante1'
-- A decision changes nothing else in its statement, not even on one's own rows.
SELECT teste.recusa('UPDATE kolva_mat.solicitacao_compra SET aprovado = ''S'', autorizante = session_user, data_aprovacao = localtimestamp(0), quantidade = quantidade * 100 WHERE id_solicitacao_lote = 1',
                    'não muda outras colunas');
UPDATE kolva_mat.solicitacao_compra SET aprovado = 'S', autorizante = session_user, data_aprovacao = localtimestamp(0)
 WHERE id_solicitacao_lote = 1 AND kolva_mat.item_decidivel(solicitacao_compra);
DO $$
BEGIN
  ASSERT (SELECT bool_and(aprovado = 'S' AND autorizante = 'SOLICITANTE1') FROM kolva_mat.solicitacao_compra
           WHERE id_solicitacao_lote = 1), 'a requester decides her own batch when the setting is off';
END
$$;

-- An attachment's life: its requisition's owner adds it (the server stamps who and when),
-- describes it and deletes it while the requisition awaits approval; purchasing switches
-- "send to the supplier" on an approved one.
\c -reuse-previous=on :dono
INSERT INTO kolva_mat.solicitacao_compra_anexos (ano_solicitacao, numero_solicitacao, nome_arquivo, anexo, enviar_fornecedor)
SELECT ano_solicitacao, numero_solicitacao, 'cotacao.pdf', '\x25'::bytea, 0
  FROM kolva_mat.solicitacao_compra WHERE observacao = 'Redirecionada e aprovada por Ana';
\c -reuse-previous=on 'user=SOLICITANTE1 password=Solicitante1'
INSERT INTO kolva_mat.solicitacao_compra_anexos (ano_solicitacao, numero_solicitacao, nome_arquivo, anexo, usuario, data)
SELECT ano_solicitacao, numero_solicitacao, 'nota.txt', '\x41'::bytea, 'APROVADOR1', '2019-01-01'
  FROM kolva_mat.solicitacao_compra WHERE observacao = 'Reposição mensal do financeiro';
DO $$
BEGIN
  ASSERT (SELECT usuario || '|' || (data::date = kolva.hoje()) FROM kolva_mat.solicitacao_compra_anexos
           WHERE nome_arquivo = 'nota.txt') = 'SOLICITANTE1|true', 'the server stamps who and when';
END
$$;
UPDATE kolva_mat.solicitacao_compra_anexos SET observacao = 'Nota do fornecedor' WHERE nome_arquivo = 'nota.txt';
DELETE FROM kolva_mat.solicitacao_compra_anexos WHERE nome_arquivo = 'nota.txt';
\c -reuse-previous=on 'user=COMPRADOR1 password=Comprador1'
UPDATE kolva_mat.solicitacao_compra_anexos SET enviar_fornecedor = 1 WHERE nome_arquivo = 'cotacao.pdf';
SELECT teste.recusa($$UPDATE kolva_mat.solicitacao_compra_anexos SET observacao = 'outra' WHERE nome_arquivo = 'cotacao.pdf'$$,
                    'somente por quem a cadastrou');
\c -reuse-previous=on :dono
DO $$
BEGIN
  ASSERT (SELECT enviar_fornecedor FROM kolva_mat.solicitacao_compra_anexos WHERE nome_arquivo = 'cotacao.pdf') = 1,
         'purchasing sends it to the supplier';
  ASSERT NOT EXISTS (SELECT 1 FROM kolva_mat.solicitacao_compra_anexos WHERE nome_arquivo = 'nota.txt'),
         'the owner deleted hers';
END
$$;
