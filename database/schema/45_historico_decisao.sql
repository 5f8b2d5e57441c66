-- Decision history of requisitions and batch items, written by triggers so that every
-- writer is recorded, this module or not. The module's role may only read it.

CREATE TABLE kolva_mat.historico_decisao_solicitacao (
  id_historico_decisao  bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
  id_solicitacao_compra bigint,
  ano_solicitacao       integer,
  numero_solicitacao    bigint,
  id_solicitacao_lote   bigint,
  coluna                varchar(30) NOT NULL,
  valor_anterior        text,
  valor_novo            text,
  usuario               name NOT NULL DEFAULT session_user,
  momento               timestamp NOT NULL DEFAULT (clock_timestamp() AT TIME ZONE kolva.fuso()),
  aplicacao             text DEFAULT current_setting('application_name', true),
  -- The absent approver for whom a substitute decided; empty for a decision in one's own right.
  em_nome_de            varchar(30)
);
CREATE INDEX ix_historico_decisao_chave
    ON kolva_mat.historico_decisao_solicitacao (ano_solicitacao, numero_solicitacao, momento);
CREATE INDEX ix_historico_decisao_lote
    ON kolva_mat.historico_decisao_solicitacao (id_solicitacao_lote, momento);

-- Runs with its owner's rights: the writers may not touch the history themselves.
CREATE FUNCTION kolva_mat.registra_decisao_solicitacao() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  antigo jsonb := CASE WHEN TG_OP = 'UPDATE' THEN to_jsonb(OLD) ELSE '{}'::jsonb END;
  novo   jsonb := to_jsonb(NEW);
  c      text;
  ausente text;
  quem   text := session_user;
BEGIN
  -- A substitute's decision names the absent approver (not prepared for the batch table).
  IF TG_TABLE_NAME = 'solicitacao_compra' AND TG_OP = 'UPDATE'
     AND EXISTS (SELECT 1 FROM kolva_mat.substituicoes_ativas(session_user)) THEN
    -- Asked as the row stood: a redirection has moved it out of the user's queue by now.
    ausente := kolva_mat.em_nome_de(quem, OLD, coalesce(OLD.usuario_redirecionamento, ''));
  END IF;
  FOREACH c IN ARRAY TG_ARGV LOOP
    -- A new row's pending state is no decision.
    IF (antigo ->> c) IS DISTINCT FROM (novo ->> c)
       AND NOT (TG_OP = 'INSERT' AND ((novo ->> c) IS NULL OR (c = 'aprovado' AND novo ->> c = 'P'))) THEN
      INSERT INTO kolva_mat.historico_decisao_solicitacao
             (id_solicitacao_compra, ano_solicitacao, numero_solicitacao, id_solicitacao_lote,
              coluna, valor_anterior, valor_novo, em_nome_de)
      VALUES ((novo ->> 'id_solicitacao_compra')::bigint, (novo ->> 'ano_solicitacao')::integer,
              (novo ->> 'numero_solicitacao')::bigint, (novo ->> 'id_solicitacao_lote')::bigint,
              upper(c), antigo ->> c, novo ->> c, ausente);
    END IF;
  END LOOP;
  RETURN NULL;
END
$$;

CREATE TRIGGER tg_historico_decisao
AFTER INSERT OR UPDATE OF aprovado, autorizante, data_aprovacao, usuario_redirecionamento
ON kolva_mat.solicitacao_compra
FOR EACH ROW EXECUTE FUNCTION kolva_mat.registra_decisao_solicitacao(
  'aprovado', 'autorizante', 'data_aprovacao', 'usuario_redirecionamento');

CREATE TRIGGER tg_historico_fechamento_lote
AFTER UPDATE OF usuario_fechamento, data_fechamento
ON kolva_mat.solicitacao_lote
FOR EACH ROW EXECUTE FUNCTION kolva_mat.registra_decisao_solicitacao(
  'usuario_fechamento', 'data_fechamento');

-- A deleted requisition or batch item leaves its last state in the history.
CREATE FUNCTION kolva_mat.registra_exclusao_solicitacao() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
BEGIN
  INSERT INTO kolva_mat.historico_decisao_solicitacao
         (id_solicitacao_compra, ano_solicitacao, numero_solicitacao, id_solicitacao_lote,
          coluna, valor_anterior, valor_novo)
  VALUES (OLD.id_solicitacao_compra, OLD.ano_solicitacao, OLD.numero_solicitacao,
          OLD.id_solicitacao_lote, 'EXCLUSAO', OLD.aprovado, NULL);
  RETURN NULL;
END
$$;

CREATE TRIGGER tg_historico_exclusao
AFTER DELETE ON kolva_mat.solicitacao_compra
FOR EACH ROW EXECUTE FUNCTION kolva_mat.registra_exclusao_solicitacao();
