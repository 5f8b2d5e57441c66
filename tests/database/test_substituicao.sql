-- Substitution windows: who may record, end and delete them, what a window refuses, and
-- what the substitute may decide while it is active (and only then), recorded in whose name.
\set ON_ERROR_STOP 1

\ir comum/usuarios.sql

-- Rejections without a reason, as before the demo asked for one (test_motivo_decisao.sql).
UPDATE kolva.config_kolva SET motivo_reprovacao_obrigatorio = 0;
-- Approval in one step, as without levels (the demo has them on for company 1; levels have
-- their own test, test_alcada_niveis.sql).
UPDATE kolva_mat.parametro_materiais SET aprovacao_por_niveis = 0;

-- Without the demo's window; one of last week instead, as if recorded then (windows are
-- judged by the server's date).
DELETE FROM kolva_mat.substituicao_aprovador;
INSERT INTO kolva_mat.substituicao_aprovador (usuario_ausente, usuario_substituto, data_inicio, data_fim)
VALUES ('APROVADOR2', 'APROVADOR1', current_date - 9, current_date - 3);

-- Last week's window gives Ana nothing today.
\c -reuse-previous=on 'user=APROVADOR1 password=Aprovador1'
SELECT teste.recusa('UPDATE kolva_mat.solicitacao_compra SET aprovado = ''S'', autorizante = session_user, data_aprovacao = localtimestamp(0) WHERE '
                    || teste.sc('Troca preventiva'), 'não está na sua fila');

\c -reuse-previous=on 'user=APROVADOR2 password=\'Segundo Aprovador2\''
INSERT INTO kolva_mat.substituicao_aprovador (usuario_ausente, usuario_substituto, data_inicio, data_fim, motivo)
VALUES ('APROVADOR2', 'APROVADOR1', current_date, current_date + 6, 'Férias'),
       ('APROVADOR2', 'APROVADOR1', current_date + 20, current_date + 25, NULL);
SELECT teste.recusa(c, t) FROM (VALUES
  ($$INSERT INTO kolva_mat.substituicao_aprovador (usuario_ausente, usuario_substituto, data_inicio, data_fim) VALUES ('APROVADOR2', 'APROVADOR2', current_date + 40, current_date + 41)$$, 'próprio substituto'),
  ($$INSERT INTO kolva_mat.substituicao_aprovador (usuario_ausente, usuario_substituto, data_inicio, data_fim) VALUES ('APROVADOR2', 'NINGUEM', current_date + 40, current_date + 41)$$, 'não pode ser substituto'),
  ($$INSERT INTO kolva_mat.substituicao_aprovador (usuario_ausente, usuario_substituto, data_inicio, data_fim) VALUES ('APROVADOR2', 'SOLICITANTE1', current_date + 40, current_date + 41)$$, 'não pode ser substituto'),
  ($$INSERT INTO kolva_mat.substituicao_aprovador (usuario_ausente, usuario_substituto, data_inicio, data_fim) VALUES ('APROVADOR2', 'COMPRADOR1', current_date + 5, current_date + 8)$$, 'se sobrepõe'),
  ($$INSERT INTO kolva_mat.substituicao_aprovador (usuario_ausente, usuario_substituto, data_inicio, data_fim) VALUES ('APROVADOR2', 'COMPRADOR1', current_date + 41, current_date + 40)$$, 'anterior ao primeiro'),
  ($$INSERT INTO kolva_mat.substituicao_aprovador (usuario_ausente, usuario_substituto, data_inicio, data_fim) VALUES ('APROVADOR2', 'COMPRADOR1', current_date - 2, current_date - 1)$$, 'já passou'),
  ($$INSERT INTO kolva_mat.substituicao_aprovador (usuario_ausente, usuario_substituto, data_inicio, data_fim) VALUES ('APROVADOR1', 'COMPRADOR1', current_date + 40, current_date + 41)$$, 'suas próprias'),
  ($$INSERT INTO kolva_mat.substituicao_aprovador (usuario_ausente, usuario_substituto, data_inicio, data_fim) VALUES ('APROVADOR2', 'COMPRADOR1', current_date - 1, current_date + 50)$$, 'começa hoje ou depois'),
  ($$DELETE FROM kolva_mat.substituicao_aprovador WHERE data_inicio = current_date$$, 'já começou'),
  ($$UPDATE kolva_mat.substituicao_aprovador SET data_fim = data_fim + 1 WHERE data_inicio = current_date$$, 'não se altera'),
  ($$UPDATE kolva_mat.substituicao_aprovador SET data_encerramento = localtimestamp(0) WHERE data_inicio = current_date + 20$$, 'ainda não começou'),
  ($$UPDATE kolva_mat.substituicao_aprovador SET data_encerramento = localtimestamp(0) WHERE data_fim = current_date - 3$$, 'já terminou'),
  ($$DELETE FROM kolva.auditoria_direitos$$, 'permission denied')
) v(c, t);
DELETE FROM kolva_mat.substituicao_aprovador WHERE data_inicio = current_date + 20;
-- Away or not, Bruno still decides on his own queue.
SELECT teste.decide('Aplicação direta na subestação', 'N');

-- The substitute decides on the absent approver's queue, in his own name; the history says
-- in whose. His own queue stays his own; a window he received is not passed on.
\c -reuse-previous=on 'user=APROVADOR1 password=Aprovador1'
SELECT teste.decide('Troca preventiva', 'S');
SELECT teste.decide('Impressoras do RH', 'N');
SELECT teste.recusa('UPDATE kolva_mat.solicitacao_compra SET aprovado = ''S'', autorizante = ''APROVADOR2'', data_aprovacao = localtimestamp(0) WHERE '
                    || teste.sc('Depósito de São Paulo'), 'em nome de quem a toma');
SELECT teste.recusa($$INSERT INTO kolva_mat.substituicao_aprovador (usuario_ausente, usuario_substituto, data_inicio, data_fim) VALUES ('APROVADOR1', 'APROVADOR1', current_date, current_date)$$,
                    'próprio substituto');
-- Bruno is away this week: he covers nobody in it.
SELECT teste.recusa($$INSERT INTO kolva_mat.substituicao_aprovador (usuario_ausente, usuario_substituto, data_inicio, data_fim) VALUES ('APROVADOR1', 'APROVADOR2', current_date + 1, current_date + 2)$$,
                    'estará ausente');
INSERT INTO kolva_mat.substituicao_aprovador (usuario_ausente, usuario_substituto, data_inicio, data_fim)
VALUES ('APROVADOR1', 'COMPRADOR1', current_date, current_date);

\c -reuse-previous=on 'user=COMPRADOR1 password=Comprador1'
SELECT teste.recusa('UPDATE kolva_mat.solicitacao_compra SET aprovado = ''S'', autorizante = session_user, data_aprovacao = localtimestamp(0) WHERE '
                    || teste.sc('Depósito de São Paulo'), 'não está na sua fila');
SELECT teste.decide('Reposição mensal do financeiro', 'S');

-- Ended early, the window gives nothing more.
\c -reuse-previous=on 'user=APROVADOR2 password=\'Segundo Aprovador2\''
UPDATE kolva_mat.substituicao_aprovador SET data_encerramento = localtimestamp(0) - interval '3 days'
 WHERE data_inicio = current_date AND usuario_ausente = 'APROVADOR2';
SELECT teste.recusa($$UPDATE kolva_mat.substituicao_aprovador SET data_encerramento = NULL
                      WHERE data_inicio = current_date AND usuario_ausente = 'APROVADOR2'$$, 'não se altera');
\c -reuse-previous=on 'user=APROVADOR1 password=Aprovador1'
SELECT teste.recusa('UPDATE kolva_mat.solicitacao_compra SET aprovado = ''S'', autorizante = session_user, data_aprovacao = localtimestamp(0) WHERE '
                    || teste.sc('Depósito de São Paulo'), 'não está na sua fila');

-- An administrator records a window for someone else.
\c -reuse-previous=on 'user=ADMIN_TESTE password=\'Admin de teste\''
INSERT INTO kolva_mat.substituicao_aprovador (usuario_ausente, usuario_substituto, data_inicio, data_fim)
VALUES ('APROVADOR2', 'COMPRADOR1', current_date + 30, current_date + 31);

\c -reuse-previous=on :dono
DO $$
BEGIN
  ASSERT (SELECT string_agg(h.usuario || '/' || coalesce(h.em_nome_de, '-'), ',' ORDER BY h.id_historico_decisao)
            FROM kolva_mat.historico_decisao_solicitacao h
            JOIN kolva_mat.solicitacao_compra s USING (ano_solicitacao, numero_solicitacao)
           WHERE h.coluna = 'APROVADO' AND s.observacao IN ('Aplicação direta na subestação', 'Troca preventiva',
                                                            'Impressoras do RH', 'Reposição mensal do financeiro'))
         = 'APROVADOR2/-,APROVADOR1/APROVADOR2,APROVADOR1/-,COMPRADOR1/APROVADOR1', 'who decided, and in whose name';
  ASSERT (SELECT data_encerramento IS NOT NULL AND data_encerramento >= localtimestamp(0) - interval '1 minute'
            FROM kolva_mat.substituicao_aprovador WHERE usuario_ausente = 'APROVADOR2' AND data_inicio = current_date),
         'ended at the server''s time, whatever was sent';
  ASSERT (SELECT usuario_cadastro FROM kolva_mat.substituicao_aprovador WHERE data_inicio = current_date + 30) = 'ADMIN_TESTE',
         'who recorded it';
  ASSERT (SELECT string_agg(a.operacao || ':' || a.usuario, ',' ORDER BY a.id_auditoria) FROM kolva.auditoria_direitos a
           WHERE a.tabela = 'kolva_mat.substituicao_aprovador' AND a.usuario <> current_user)
         = 'INSERT:APROVADOR2,INSERT:APROVADOR2,DELETE:APROVADOR2,INSERT:APROVADOR1,UPDATE:APROVADOR2,INSERT:ADMIN_TESTE',
         'every change is recorded';
END
$$;

-- Overlapping windows are refused by the table itself, whatever a writer's snapshot saw.
\c -reuse-previous=on :dono
DO $$
BEGIN
  INSERT INTO kolva_mat.substituicao_aprovador (usuario_ausente, usuario_substituto, data_inicio, data_fim)
  VALUES ('APROVADOR2', 'COMPRADOR1', kolva.hoje() + 100, kolva.hoje() + 110),
         ('APROVADOR2', 'APROVADOR1', kolva.hoje() + 105, kolva.hoje() + 120);
  RAISE EXCEPTION 'overlapping windows accepted';
EXCEPTION WHEN exclusion_violation THEN
  NULL;
END
$$;
