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
  em_nome_de            varchar(30),
  -- Under approval levels: the level decided (0: the first step) and the row's estimated value.
  nivel                 smallint,
  valor                 numeric(15,2),
  -- Why the approver decided so, as his screen handed it over (kolva_mat.motivo_decisao).
  motivo                text
);
CREATE INDEX ix_historico_decisao_chave
    ON kolva_mat.historico_decisao_solicitacao (ano_solicitacao, numero_solicitacao, momento);
CREATE INDEX ix_historico_decisao_lote
    ON kolva_mat.historico_decisao_solicitacao (id_solicitacao_lote, momento);

-- The reason the session gives for the decisions it writes now: the screen sets
-- kolva.motivo_decisao within each row's transaction. Blanks of any kind around it are no
-- reason.
CREATE FUNCTION kolva_mat.motivo_decisao() RETURNS text
LANGUAGE sql STABLE AS $$
  SELECT nullif(regexp_replace(current_setting('kolva.motivo_decisao', true), '^\s+|\s+$', '', 'g'), '')
$$;

-- Screens that list a queue listen on channel kolva_fila; a notification goes out when the
-- transaction that changed the rows commits. Its payload is keys separated by spaces,
-- "S<year>/<number>" for a requisition and "L<id>" for a batch, split so that none passes
-- the server's limit of 8000 bytes; "reload" stands for more keys than a screen would
-- refresh one by one.
CREATE FUNCTION kolva_mat.avisa_fila(chaves text[]) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
  pacote text := '';
  c text;
BEGIN
  IF cardinality(chaves) > 2000 THEN
    PERFORM pg_notify('kolva_fila', 'reload');
    RETURN;
  END IF;
  FOREACH c IN ARRAY chaves LOOP
    IF octet_length(pacote) + octet_length(c) >= 7900 THEN
      PERFORM pg_notify('kolva_fila', pacote);
      pacote := '';
    END IF;
    pacote := concat_ws(' ', nullif(pacote, ''), c);
  END LOOP;
  IF pacote <> '' THEN
    PERFORM pg_notify('kolva_fila', pacote);
  END IF;
END
$$;

-- A row's key in the notifications: a batch item stands for its batch. The casts keep it
-- immutable, so calls are folded into the calling statement.
CREATE FUNCTION kolva_mat.chave_fila(ano integer, numero bigint, lote bigint) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN lote IS NOT NULL THEN 'L' || lote::text
              ELSE 'S' || ano::text || '/' || numero::text END
$$;

-- New rows, one notification per statement: a large load sends "reload" once.
CREATE FUNCTION kolva_mat.avisa_fila_novas() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  PERFORM kolva_mat.avisa_fila(ARRAY(
    SELECT DISTINCT kolva_mat.chave_fila(n.ano_solicitacao, n.numero_solicitacao, n.id_solicitacao_lote)
      FROM novas n));
  RETURN NULL;
END
$$;

CREATE TRIGGER tg_avisa_fila_novas
AFTER INSERT ON kolva_mat.solicitacao_compra
REFERENCING NEW TABLE AS novas
FOR EACH STATEMENT EXECUTE FUNCTION kolva_mat.avisa_fila_novas();

-- Runs with its owner's rights: the writers may not touch the history themselves.
CREATE FUNCTION kolva_mat.registra_decisao_solicitacao() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  antigo jsonb := CASE WHEN TG_OP = 'UPDATE' THEN to_jsonb(OLD) ELSE '{}'::jsonb END;
  novo   jsonb := to_jsonb(NEW);
  c      text;
  ausente text;
  quem   text := session_user;
  alcada kolva_mat.alcada_solicitacao;
  nivel  smallint;
  motivo text;
BEGIN
  IF TG_OP = 'UPDATE' THEN
    PERFORM kolva_mat.avisa_fila(ARRAY[kolva_mat.chave_fila((novo ->> 'ano_solicitacao')::integer,
      (novo ->> 'numero_solicitacao')::bigint, (novo ->> 'id_solicitacao_lote')::bigint)]);
    IF TG_TABLE_NAME = 'solicitacao_compra' THEN
      motivo := kolva_mat.motivo_decisao();
    END IF;
  END IF;
  -- A substitute's decision names the absent approver (not prepared for the batch table).
  IF TG_TABLE_NAME = 'solicitacao_compra' AND TG_OP = 'UPDATE'
     AND EXISTS (SELECT 1 FROM kolva_mat.substituicoes_ativas(session_user)) THEN
    -- Asked as the row stood: a redirection has moved it out of the user's queue by now.
    ausente := kolva_mat.em_nome_de(quem, OLD, coalesce(OLD.usuario_redirecionamento, ''), OLD.nivel_aprovacao);
  END IF;
  -- A decision under levels names the level it decided and the value; the levels its
  -- approval passed at once, each with the earlier approver who holds it.
  IF TG_TABLE_NAME = 'solicitacao_compra' AND TG_OP = 'UPDATE' THEN
    SELECT * INTO alcada FROM kolva_mat.alcada_da_linha(NEW);
    IF FOUND AND (OLD.nivel_aprovacao > 0 OR alcada.transacao = pg_current_xact_id()) THEN
      nivel := OLD.nivel_aprovacao;
      IF alcada.transacao = pg_current_xact_id() AND NEW.autorizante = quem
         AND (NEW.nivel_aprovacao > OLD.nivel_aprovacao OR NEW.aprovado = 'S') THEN
        FOR k IN OLD.nivel_aprovacao + 1 .. CASE WHEN NEW.aprovado = 'S' THEN cardinality(alcada.niveis)
                                                 ELSE NEW.nivel_aprovacao - 1 END LOOP
          INSERT INTO kolva_mat.historico_decisao_solicitacao
                 (id_solicitacao_compra, ano_solicitacao, numero_solicitacao, id_solicitacao_lote,
                  coluna, valor_anterior, valor_novo, em_nome_de, nivel, valor)
          VALUES (NEW.id_solicitacao_compra, NEW.ano_solicitacao, NEW.numero_solicitacao, NEW.id_solicitacao_lote,
                  'NIVEL_DISPENSADO', alcada.niveis[k], alcada.aprovadores[k + 1], ausente, k, alcada.valor);
        END LOOP;
      END IF;
    END IF;
  END IF;
  FOREACH c IN ARRAY TG_ARGV LOOP
    -- A new row's pending state is no decision.
    IF (antigo ->> c) IS DISTINCT FROM (novo ->> c)
       AND NOT (TG_OP = 'INSERT' AND ((novo ->> c) IS NULL OR (c = 'aprovado' AND novo ->> c = 'P')
                                      OR (c = 'nivel_aprovacao' AND novo ->> c = '0'))) THEN
      INSERT INTO kolva_mat.historico_decisao_solicitacao
             (id_solicitacao_compra, ano_solicitacao, numero_solicitacao, id_solicitacao_lote,
              coluna, valor_anterior, valor_novo, em_nome_de, nivel, valor, motivo)
      VALUES ((novo ->> 'id_solicitacao_compra')::bigint, (novo ->> 'ano_solicitacao')::integer,
              (novo ->> 'numero_solicitacao')::bigint, (novo ->> 'id_solicitacao_lote')::bigint,
              upper(c), antigo ->> c, novo ->> c, ausente, nivel, CASE WHEN nivel IS NOT NULL THEN alcada.valor END,
              motivo);
    END IF;
  END LOOP;
  RETURN NULL;
END
$$;

CREATE TRIGGER tg_historico_decisao
AFTER INSERT OR UPDATE OF aprovado, autorizante, data_aprovacao, usuario_redirecionamento
ON kolva_mat.solicitacao_compra
FOR EACH ROW EXECUTE FUNCTION kolva_mat.registra_decisao_solicitacao(
  'aprovado', 'autorizante', 'data_aprovacao', 'usuario_redirecionamento', 'nivel_aprovacao');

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
  PERFORM kolva_mat.avisa_fila(ARRAY[kolva_mat.chave_fila(OLD.ano_solicitacao, OLD.numero_solicitacao,
                                                          OLD.id_solicitacao_lote)]);
  RETURN NULL;
END
$$;

CREATE TRIGGER tg_historico_exclusao
AFTER DELETE ON kolva_mat.solicitacao_compra
FOR EACH ROW EXECUTE FUNCTION kolva_mat.registra_exclusao_solicitacao();
