-- The decision history: written by its triggers for every writer, readable and untouchable
-- by the module's role.
\set ON_ERROR_STOP 1

-- Approval in one step, as without levels (the demo has them on for company 1; levels have
-- their own test, test_alcada_niveis.sql).
UPDATE kolva_mat.parametro_materiais SET aprovacao_por_niveis = 0;

CREATE TEMP TABLE alvo AS
SELECT ano_solicitacao, numero_solicitacao
  FROM kolva_mat.solicitacao_compra s
 WHERE aprovado = 'P' AND id_solicitacao_lote IS NULL AND kolva_mat.na_fila_de('APROVADOR1', s)
 ORDER BY numero_solicitacao LIMIT 1;
GRANT SELECT ON alvo TO PUBLIC;
CREATE TEMP TABLE lote AS
SELECT id_solicitacao_lote FROM kolva_mat.solicitacao_lote
 WHERE data_fechamento IS NULL ORDER BY id_solicitacao_lote LIMIT 1;
GRANT SELECT ON lote TO PUBLIC;

SET SESSION AUTHORIZATION "APROVADOR1";
SET ROLE kolva_user;
SET application_name = 'teste do historico';

UPDATE kolva_mat.solicitacao_compra s
   SET aprovado = 'S', autorizante = session_user, data_aprovacao = localtimestamp(0)
  FROM alvo a
 WHERE s.ano_solicitacao = a.ano_solicitacao AND s.numero_solicitacao = a.numero_solicitacao;
-- Only the columns that changed (purchasing writes its process on the approved row).
RESET ROLE;
RESET SESSION AUTHORIZATION;
SET SESSION AUTHORIZATION "COMPRADOR1";
SET ROLE kolva_user;
UPDATE kolva_mat.solicitacao_compra s SET aprovado = 'S', ano_processo = 2099
  FROM alvo a
 WHERE s.ano_solicitacao = a.ano_solicitacao AND s.numero_solicitacao = a.numero_solicitacao;
RESET ROLE;
RESET SESSION AUTHORIZATION;
-- The batch's owner closes it.
SET SESSION AUTHORIZATION "SOLICITANTE1";
SET ROLE kolva_user;
UPDATE kolva_mat.solicitacao_lote l SET usuario_fechamento = session_user,
       data_fechamento = localtimestamp(0)
  FROM lote WHERE l.id_solicitacao_lote = lote.id_solicitacao_lote;

DO $$
DECLARE
  linhas text[];
BEGIN
  SELECT array_agg(h.coluna || ':' || coalesce(h.valor_anterior, '-') || '>' ||
                   CASE WHEN h.coluna = 'APROVADO' THEN h.valor_novo ELSE 'x' END
                   ORDER BY h.coluna)
    INTO linhas
    FROM kolva_mat.historico_decisao_solicitacao h JOIN alvo a USING (ano_solicitacao, numero_solicitacao)
   WHERE h.usuario = 'APROVADOR1' AND h.aplicacao = 'teste do historico';
  ASSERT linhas = ARRAY['APROVADO:P>S', 'AUTORIZANTE:->x', 'DATA_APROVACAO:->x'],
         format('history of the decision: %s', linhas);
  SELECT array_agg(h.coluna::text ORDER BY h.coluna) INTO linhas
    FROM kolva_mat.historico_decisao_solicitacao h JOIN lote USING (id_solicitacao_lote)
   WHERE h.ano_solicitacao IS NULL;
  ASSERT linhas = ARRAY['DATA_FECHAMENTO', 'USUARIO_FECHAMENTO'],
         format('history of the closing: %s', linhas);
END
$$;

-- The module's role cannot write the history, nor call the trigger's function.
DO $$
DECLARE
  tentativa text;
BEGIN
  FOREACH tentativa IN ARRAY ARRAY[
    'INSERT INTO kolva_mat.historico_decisao_solicitacao (coluna) VALUES (''APROVADO'')',
    'UPDATE kolva_mat.historico_decisao_solicitacao SET valor_novo = ''N''',
    'DELETE FROM kolva_mat.historico_decisao_solicitacao',
    'TRUNCATE kolva_mat.historico_decisao_solicitacao',
    'SELECT kolva_mat.registra_decisao_solicitacao()']
  LOOP
    BEGIN
      EXECUTE tentativa;
      RAISE EXCEPTION 'kolva_user could run: %', tentativa;
    EXCEPTION WHEN insufficient_privilege OR feature_not_supported THEN
      NULL;
    END;
  END LOOP;
END
$$;

-- A new pending row is no decision; a row stored approved at once is.
RESET ROLE;
RESET SESSION AUTHORIZATION;
DO $$
DECLARE
  antes bigint := (SELECT count(*) FROM kolva_mat.historico_decisao_solicitacao);
BEGIN
  INSERT INTO kolva_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, codigo_empresa, data,
         origem, tipo, forma, codigo_material, quantidade, aprovado, codigo_funcionario, codigo_usuario)
  SELECT 2099, 990001, codigo_empresa, data, 'P', tipo, forma, codigo_material, 1, 'P',
         codigo_funcionario, codigo_usuario
    FROM kolva_mat.solicitacao_compra s JOIN alvo a USING (ano_solicitacao, numero_solicitacao);
  ASSERT (SELECT count(*) FROM kolva_mat.historico_decisao_solicitacao) = antes, 'a pending insert is recorded';
  INSERT INTO kolva_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, codigo_empresa, data,
         origem, tipo, forma, codigo_material, quantidade, aprovado, autorizante, data_aprovacao,
         codigo_funcionario, codigo_usuario)
  SELECT 2099, 990002, codigo_empresa, data, 'P', tipo, forma, codigo_material, 1, 'S',
         session_user, localtimestamp(0), codigo_funcionario, codigo_usuario
    FROM kolva_mat.solicitacao_compra s JOIN alvo a USING (ano_solicitacao, numero_solicitacao);
  ASSERT (SELECT array_agg(coluna::text ORDER BY coluna) FROM kolva_mat.historico_decisao_solicitacao
           WHERE numero_solicitacao = 990002)
         = ARRAY['APROVADO', 'AUTORIZANTE', 'DATA_APROVACAO'], 'an approved insert is recorded';
END
$$;
