-- Deciding is enforced on the server: plain SQL under kolva_user cannot decide on a
-- requisition outside the user's queue, while the queue's own rows and the writers' own
-- paths still work.
\set ON_ERROR_STOP 1
\ir comum/usuarios.sql

-- Rejections without a reason, as before the demo asked for one (test_motivo_decisao.sql).
UPDATE kolva.config_kolva SET motivo_reprovacao_obrigatorio = 0;

-- The queues in their own right, without the demo's substitution window.
DELETE FROM kolva_mat.substituicao_aprovador;
-- The numbers the requester stores below, as handed out by the sequence.
SELECT setval('kolva_mat.sq_solicitacao_compra', 990010);

CREATE TEMP TABLE caso AS
SELECT (SELECT numero_solicitacao FROM kolva_mat.solicitacao_compra s
         WHERE aprovado = 'P' AND origem <> 'L' AND kolva_mat.na_fila_de('APROVADOR1', s)
         ORDER BY numero_solicitacao LIMIT 1) AS da_fila,
       (SELECT numero_solicitacao FROM kolva_mat.solicitacao_compra s
         WHERE aprovado = 'P' AND origem <> 'L' AND NOT kolva_mat.na_fila_de('APROVADOR1', s)
         ORDER BY numero_solicitacao LIMIT 1) AS de_outro,
       (SELECT m.codigo_material FROM kolva_mat.material m JOIN kolva_mat.identificacao i
            USING (codigo_identificacao) WHERE i.confirma = 0 ORDER BY 1 LIMIT 1) AS sem_confirmacao,
       (SELECT m.codigo_material FROM kolva_mat.material m JOIN kolva_mat.identificacao i
            USING (codigo_identificacao) WHERE i.confirma = 1 ORDER BY 1 LIMIT 1) AS com_confirmacao;
GRANT SELECT ON caso TO PUBLIC;
DO $$
BEGIN
  ASSERT (SELECT da_fila IS NOT NULL AND de_outro IS NOT NULL AND sem_confirmacao IS NOT NULL
                 AND com_confirmacao IS NOT NULL FROM caso), 'the demo data holds every case';
END
$$;

-- A requester cannot approve by plain SQL, not even her own requisitions.
SET SESSION AUTHORIZATION "SOLICITANTE1";
SET ROLE kolva_user;
SELECT teste.recusa($$UPDATE kolva_mat.solicitacao_compra SET aprovado = 'S',
       autorizante = session_user, data_aprovacao = localtimestamp(0) WHERE aprovado = 'P'$$, 'não está na sua fila de aprovação');
SELECT teste.recusa($$UPDATE kolva_mat.solicitacao_compra SET usuario_redirecionamento = 'SOLICITANTE1'
       WHERE aprovado = 'P'$$, 'não pode ser redirecionada para SOLICITANTE1');
SELECT teste.recusa(format($$INSERT INTO kolva_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao,
       codigo_empresa, origem, codigo_material, quantidade, aprovado, autorizante, data_aprovacao)
       VALUES (2099, 990001, 1, 'P', %s, 1, 'S', session_user, localtimestamp(0))$$,
       (SELECT com_confirmacao FROM caso)), 'não está na sua fila de aprovação');
SELECT teste.recusa(format($$INSERT INTO kolva_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao,
       codigo_empresa, origem, codigo_material, quantidade, aprovado, autorizante, data_aprovacao)
       VALUES (2099, 990001, 1, 'P', %s, 1, 'S', 'APROVADOR1', localtimestamp(0))$$,
       (SELECT sem_confirmacao FROM caso)), 'não está na sua fila de aprovação');
-- Her own new rows: pending, or approved at once when the material needs no confirmation.
INSERT INTO kolva_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, codigo_empresa,
       origem, codigo_material, quantidade, aprovado)
SELECT 2099, 990002, 1, 'P', com_confirmacao, 1, 'P' FROM caso;
INSERT INTO kolva_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, codigo_empresa,
       origem, codigo_material, quantidade, aprovado, autorizante, data_aprovacao)
SELECT 2099, 990003, 1, 'P', sem_confirmacao, 1, 'S', session_user, localtimestamp(0) FROM caso;
-- Changing what is no decision stays free.
UPDATE kolva_mat.solicitacao_compra SET observacao = 'revisada' WHERE numero_solicitacao = 990002;

-- An approver decides on the rows of his queue only.
RESET ROLE;
RESET SESSION AUTHORIZATION;
SET SESSION AUTHORIZATION "APROVADOR1";
SET ROLE kolva_user;
UPDATE kolva_mat.solicitacao_compra SET aprovado = 'S', autorizante = session_user,
       data_aprovacao = localtimestamp(0)
 WHERE numero_solicitacao = (SELECT da_fila FROM caso);
UPDATE kolva_mat.solicitacao_compra SET aprovado = 'P', autorizante = NULL, data_aprovacao = NULL
 WHERE numero_solicitacao = (SELECT da_fila FROM caso);
SELECT teste.recusa(format($$UPDATE kolva_mat.solicitacao_compra SET aprovado = 'N', autorizante = session_user,
       data_aprovacao = localtimestamp(0) WHERE numero_solicitacao = %s$$, (SELECT de_outro FROM caso)), 'não está na sua fila de aprovação');
-- Redirecting takes the row out of his queue: after it he cannot decide on it any more.
UPDATE kolva_mat.solicitacao_compra SET usuario_redirecionamento = 'APROVADOR2',
       data_redirecionamento = localtimestamp(0)
 WHERE numero_solicitacao = (SELECT da_fila FROM caso);
SELECT teste.recusa(format($$UPDATE kolva_mat.solicitacao_compra SET aprovado = 'S', autorizante = session_user,
       data_aprovacao = localtimestamp(0) WHERE numero_solicitacao = %s$$, (SELECT da_fila FROM caso)), 'não está na sua fila de aprovação');

RESET ROLE;
RESET SESSION AUTHORIZATION;
DO $$
BEGIN
  ASSERT (SELECT string_agg(numero_solicitacao || aprovado, ',' ORDER BY numero_solicitacao)
            FROM kolva_mat.solicitacao_compra WHERE ano_solicitacao = 2099) = '990002P,990003S',
         'the rows the requester may write';
  ASSERT (SELECT aprovado || coalesce(usuario_redirecionamento, '-') FROM kolva_mat.solicitacao_compra
           WHERE numero_solicitacao = (SELECT da_fila FROM caso)) = 'PAPROVADOR2', 'the approver''s row';
  ASSERT (SELECT aprovado FROM kolva_mat.solicitacao_compra
           WHERE numero_solicitacao = (SELECT de_outro FROM caso)) = 'P', 'the other approver''s row';
END
$$;

-- A batch item with no approval state yet is in nobody's queue, though its batch is
-- closed and its first item awaits: only its writer gives it a state.
CREATE TEMP TABLE sem_estado AS
SELECT s.ano_solicitacao, s.numero_solicitacao FROM kolva_mat.solicitacao_compra s
 WHERE s.origem = 'L' AND kolva_mat.na_fila_de('APROVADOR1', s)
   AND s.numero_solicitacao > (SELECT min(i.numero_solicitacao) FROM kolva_mat.solicitacao_compra i
                                WHERE i.id_solicitacao_lote = s.id_solicitacao_lote)
 ORDER BY s.numero_solicitacao LIMIT 1;
GRANT SELECT ON sem_estado TO PUBLIC;
UPDATE kolva_mat.solicitacao_compra SET aprovado = NULL
 WHERE (ano_solicitacao, numero_solicitacao) IN (SELECT * FROM sem_estado);
DO $$
BEGIN
  ASSERT (SELECT count(*) FROM sem_estado) = 1, 'the demo data holds a later item of a closed batch';
  ASSERT NOT (SELECT kolva_mat.na_fila_de('APROVADOR1', s) FROM kolva_mat.solicitacao_compra s
               WHERE (ano_solicitacao, numero_solicitacao) IN (SELECT * FROM sem_estado)),
         'an item without a state is in no queue';
END
$$;
SET SESSION AUTHORIZATION "APROVADOR1";
SET ROLE kolva_user;
SELECT teste.recusa(format($$UPDATE kolva_mat.solicitacao_compra SET aprovado = 'S',
       autorizante = session_user, data_aprovacao = localtimestamp(0)
       WHERE ano_solicitacao = %s AND numero_solicitacao = %s$$,
       (SELECT ano_solicitacao FROM sem_estado), (SELECT numero_solicitacao FROM sem_estado)),
       'não está na sua fila de aprovação');
RESET ROLE;
RESET SESSION AUTHORIZATION;
