-- The reason of a decision: handed over by the session within the decision, kept in the
-- history, required for a rejection when the company's setting says so (the demo's).
\set ON_ERROR_STOP 1
\ir comum/usuarios.sql

DELETE FROM kolva_mat.substituicao_aprovador;
UPDATE kolva_mat.parametro_materiais SET aprovacao_por_niveis = 0;
CREATE TABLE teste.caso AS
SELECT array_agg(numero_solicitacao ORDER BY numero_solicitacao) AS numeros
  FROM (SELECT numero_solicitacao FROM kolva_mat.solicitacao_compra s
         WHERE aprovado = 'P' AND origem <> 'L' AND kolva_mat.na_fila_de('APROVADOR1', s)
         ORDER BY numero_solicitacao LIMIT 3) c;
GRANT SELECT ON teste.caso TO PUBLIC;
DO $$
BEGIN
  ASSERT (SELECT cardinality(numeros) = 3 FROM teste.caso), 'the demo data holds three rows in the queue';
  ASSERT (SELECT motivo_reprovacao_obrigatorio = 1 FROM kolva.config_kolva), 'the demo asks for a reason';
END
$$;

\c -reuse-previous=on 'user=APROVADOR1 password=Aprovador1'
SET ROLE kolva_user;
-- Required: no reason, or only blanks, is refused; so is one over 500 characters.
SELECT teste.recusa(format($$UPDATE kolva_mat.solicitacao_compra SET aprovado = 'N', autorizante = session_user,
       data_aprovacao = localtimestamp(0) WHERE numero_solicitacao = %s$$, (SELECT numeros[1] FROM teste.caso)),
       'só pode ser reprovada com um motivo');
SELECT set_config('kolva.motivo_decisao', '   ', false);
SELECT teste.recusa(format($$UPDATE kolva_mat.solicitacao_compra SET aprovado = 'N', autorizante = session_user,
       data_aprovacao = localtimestamp(0) WHERE numero_solicitacao = %s$$, (SELECT numeros[1] FROM teste.caso)),
       'só pode ser reprovada com um motivo');
SELECT set_config('kolva.motivo_decisao', E'\t\r\n ', false);
SELECT teste.recusa(format($$UPDATE kolva_mat.solicitacao_compra SET aprovado = 'N', autorizante = session_user,
       data_aprovacao = localtimestamp(0) WHERE numero_solicitacao = %s$$, (SELECT numeros[1] FROM teste.caso)),
       'só pode ser reprovada com um motivo');
SELECT set_config('kolva.motivo_decisao', repeat('x', 501), false);
SELECT teste.recusa(format($$UPDATE kolva_mat.solicitacao_compra SET aprovado = 'N', autorizante = session_user,
       data_aprovacao = localtimestamp(0) WHERE numero_solicitacao = %s$$, (SELECT numeros[1] FROM teste.caso)),
       'no máximo 500');
-- An approval needs none; a rejection with one keeps it with every entry it writes.
SELECT set_config('kolva.motivo_decisao', '', false);
UPDATE kolva_mat.solicitacao_compra SET aprovado = 'S', autorizante = session_user, data_aprovacao = localtimestamp(0)
 WHERE numero_solicitacao = (SELECT numeros[2] FROM teste.caso);
SELECT set_config('kolva.motivo_decisao', E'\n Preço acima do contrato; peça três cotações. ' || repeat('é', 450) || E'\t', false);
UPDATE kolva_mat.solicitacao_compra SET aprovado = 'N', autorizante = session_user, data_aprovacao = localtimestamp(0)
 WHERE numero_solicitacao = (SELECT numeros[1] FROM teste.caso);
-- A reset takes an optional reason the same way.
SELECT set_config('kolva.motivo_decisao', '', false);
UPDATE kolva_mat.solicitacao_compra SET aprovado = 'P', autorizante = NULL, data_aprovacao = NULL
 WHERE numero_solicitacao = (SELECT numeros[2] FROM teste.caso);
DO $$
DECLARE
  r record;
BEGIN
  FOR r IN SELECT h.numero_solicitacao = (SELECT numeros[1] FROM teste.caso) AS reprovada, h.coluna, h.motivo
             FROM kolva_mat.historico_decisao_solicitacao h
            WHERE h.numero_solicitacao = ANY ((SELECT numeros[1:2] FROM teste.caso)::bigint[]) AND h.usuario = 'APROVADOR1' LOOP
    IF r.reprovada THEN
      ASSERT r.motivo LIKE 'Preço acima do contrato; peça três cotações. é%' AND char_length(r.motivo) = 495,
             format('the rejection keeps its reason on %s: %s', r.coluna, r.motivo);
    ELSE
      ASSERT r.motivo IS NULL, format('no reason on %s: %s', r.coluna, r.motivo);
    END IF;
  END LOOP;
  ASSERT (SELECT count(*) FROM kolva_mat.historico_decisao_solicitacao
           WHERE numero_solicitacao = (SELECT numeros[1] FROM teste.caso) AND coluna = 'APROVADO' AND motivo IS NOT NULL) = 1,
         'the rejection is in the history with its reason';
END
$$;
-- The history stays the server's: the reason cannot be written afterwards.
SELECT teste.recusa($$UPDATE kolva_mat.historico_decisao_solicitacao SET motivo = 'outro'$$, 'permission denied');
RESET ROLE;

-- Off: a rejection without a reason is taken.
\c -reuse-previous=on :dono
UPDATE kolva.config_kolva SET motivo_reprovacao_obrigatorio = 0;
\c -reuse-previous=on 'user=APROVADOR1 password=Aprovador1'
SET ROLE kolva_user;
UPDATE kolva_mat.solicitacao_compra SET aprovado = 'N', autorizante = session_user, data_aprovacao = localtimestamp(0)
 WHERE numero_solicitacao = (SELECT numeros[3] FROM teste.caso);
RESET ROLE;
\c -reuse-previous=on :dono
DO $$
BEGIN
  ASSERT (SELECT aprovado FROM kolva_mat.solicitacao_compra WHERE numero_solicitacao = (SELECT numeros[3] FROM teste.caso)
            AND origem <> 'L') = 'N', 'rejected without a reason';
END
$$;
