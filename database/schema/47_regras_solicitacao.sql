-- Row rules of requisitions and batch items, for every writer but the schema's owner and
-- superusers (loading, maintenance). A row's columns fall in four kinds:
--   decision    aprovado, autorizante, data_aprovacao, usuario_redirecionamento,
--               data_redirecionamento: only an approver whose queue holds the row as it
--               stands, in his own name and at the server's time;
--   purchasing  ano_processo, numero_processo, data_baixa, id_item_compra: only members of
--               kolva_compras, only on approved rows, never with a decision;
--   queue       codigo_empresa, codigo_funcionario, codigo_material, origem,
--               id_solicitacao_lote, codigo_usuario: decide whose queue a row is in, so they
--               never change together with a decision;
--   content     every other column, and the queue ones: only the row's owner (who recorded
--               it; for a batch item, the batch's owner), and only while the row is pending
--               and undecided, as it was and as it will be.

-- The helpers on a decision's path (listed in 50_grants.sql) run inside the rule triggers,
-- with their owner's rights and search path, and the module's role may not call them: a
-- security definer's own settings would cost every changed row their saving and restoring.

-- The schema's owner and superusers are not checked. Asked in the rules' triggers, which run
-- as the schema's owner: a session that is no member of that role is neither, as the server
-- tells from its caches, and only the others cost a read of the catalog.
CREATE FUNCTION kolva_mat.sessao_de_manutencao(p_tabela oid) RETURNS boolean
LANGUAGE plpgsql STABLE AS $$
BEGIN
  IF NOT pg_has_role(session_user, current_user, 'MEMBER') THEN
    RETURN false;
  END IF;
  RETURN EXISTS (SELECT 1 FROM pg_roles r WHERE r.rolname = session_user
                    AND (r.rolsuper OR r.oid = (SELECT c.relowner FROM pg_class c WHERE c.oid = p_tabela)));
END
$$;

-- A moment written by a workstation: within the clock check's tolerance (0.125 day, 3 hours
-- either way) of the server's time, read once.
CREATE FUNCTION kolva_mat.hora_confere(p_momento timestamp) RETURNS boolean
LANGUAGE sql STABLE AS $$
  SELECT coalesce(extract(epoch FROM p_momento - kolva.agora()) BETWEEN -10800 AND 10800, false)
$$;

-- The refusal of a moment hora_confere did not accept. Callers ask hora_confere first, as an
-- expression: a PERFORM starts a query, and the test runs on every changed row.
CREATE FUNCTION kolva_mat.recusa_hora(p_momento timestamp) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  RAISE EXCEPTION 'A data da decisão (%) difere em mais de 3 horas da hora do servidor (%): o relógio deste computador está errado. Acerte-o e tente novamente.',
    to_char(p_momento, 'DD/MM/YYYY HH24:MI:SS'), to_char(kolva.agora(), 'DD/MM/YYYY HH24:MI:SS')
    USING ERRCODE = 'P0001', DETAIL = 'recusa:hora_errada';
END
$$;

-- Whom a user may redirect to (or name substitute): what the redirect lookup of the
-- approval screen lists him.
CREATE FUNCTION kolva_mat.recebe_redirecionamento(p_destino text, p_de text) RETURNS boolean
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
  SELECT p_destino <> p_de
     AND EXISTS (SELECT 1 FROM kolva_rh.funcionario f JOIN public.all_users a ON a.username = f.username
                  WHERE f.username = p_destino)
     AND EXISTS (SELECT 1 FROM kolva_mat.material m
                   JOIN kolva_mat.identificacao i ON i.codigo_identificacao = m.codigo_identificacao
                   JOIN kolva_mat.grupo_usuario gu
                     ON gu.codigo_familia = m.codigo_familia AND gu.codigo_grupo = m.codigo_grupo
                  WHERE i.compra = 1 AND i.confirma = 1 AND gu.usuario = p_destino AND gu.confirma_compra = 1)
$$;

-- Who owns a batch: the login that recorded it, else its requester's login.
CREATE FUNCTION kolva_mat.dono_lote(p_lote bigint) RETURNS text
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
  SELECT coalesce(l.codigo_usuario, f.username)
    FROM kolva_mat.solicitacao_lote l
    LEFT JOIN kolva_rh.funcionario f ON f.codigo_funcionario = l.codigo_funcionario
   WHERE l.id_solicitacao_lote = p_lote
$$;

-- Who owns a requisition's content: who recorded it; for a batch item, the batch's owner.
CREATE FUNCTION kolva_mat.dono_solicitacao(s kolva_mat.solicitacao_compra) RETURNS text
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
  SELECT CASE WHEN s.origem = 'L' THEN kolva_mat.dono_lote(s.id_solicitacao_lote) ELSE s.codigo_usuario END
$$;

-- Pending and nobody has decided on it: its owner may still change or delete it.
CREATE FUNCTION kolva_mat.em_aberto(s kolva_mat.solicitacao_compra) RETURNS boolean
LANGUAGE sql IMMUTABLE AS $$
  SELECT coalesce(s.aprovado, 'P') = 'P' AND s.autorizante IS NULL AND s.data_aprovacao IS NULL
     AND s.usuario_redirecionamento IS NULL
$$;

CREATE FUNCTION kolva_mat.confere_dono(s kolva_mat.solicitacao_compra, p_acao text) RETURNS void
LANGUAGE plpgsql SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  dono text := kolva_mat.dono_solicitacao(s);
BEGIN
  IF dono IS DISTINCT FROM session_user THEN
    RAISE EXCEPTION 'Somente quem cadastrou a solicitação %/% (%) pode %.',
      s.ano_solicitacao, s.numero_solicitacao, coalesce(dono, 'ninguém'), p_acao
      USING ERRCODE = 'P0001', DETAIL = 'recusa:dono_' || CASE p_acao WHEN 'excluí-la' THEN 'excluir' ELSE 'alterar' END;
  END IF;
END
$$;

-- A batch that takes items: open and its owner's.
CREATE FUNCTION kolva_mat.confere_lote_do_item(p_lote bigint) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  lote kolva_mat.solicitacao_lote;
BEGIN
  SELECT * INTO lote FROM kolva_mat.solicitacao_lote l WHERE l.id_solicitacao_lote = p_lote FOR SHARE;
  IF NOT FOUND THEN
    RETURN; -- the foreign key tells
  END IF;
  IF kolva_mat.dono_lote(p_lote) IS DISTINCT FROM session_user THEN
    RAISE EXCEPTION 'Somente quem cadastrou o lote % (%) pode incluir ou mover itens nele.',
      p_lote, coalesce(kolva_mat.dono_lote(p_lote), 'ninguém') USING ERRCODE = 'P0001', DETAIL = 'recusa:dono_lote_itens';
  END IF;
  IF lote.data_fechamento IS NOT NULL OR lote.usuario_fechamento IS NOT NULL THEN
    RAISE EXCEPTION 'O lote % está fechado: reabra-o para incluir ou mover itens.', p_lote
      USING ERRCODE = 'P0001', DETAIL = 'recusa:lote_fechado_itens';
  END IF;
END
$$;

-- A batch item carries its batch's company and requester: the queue, the check and the
-- reasons judge the batch by them.
CREATE FUNCTION kolva_mat.confere_item_do_lote(n kolva_mat.solicitacao_compra) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  IF n.origem = 'L' AND NOT EXISTS (SELECT 1 FROM kolva_mat.solicitacao_lote l
                                     WHERE l.id_solicitacao_lote = n.id_solicitacao_lote
                                       AND l.codigo_empresa = n.codigo_empresa
                                       AND l.codigo_funcionario IS NOT DISTINCT FROM n.codigo_funcionario) THEN
    RAISE EXCEPTION 'A solicitação %/%: um item tem a empresa e o solicitante do seu lote (%).',
      n.ano_solicitacao, n.numero_solicitacao, n.id_solicitacao_lote USING ERRCODE = 'P0001', DETAIL = 'recusa:item_fora_do_lote';
  END IF;
END
$$;

-- The purchasing columns: written by purchasing (kolva_compras) on an approved row, in a
-- statement of their own. Written back unchanged, as the module's screens do, they are no
-- write at all.
CREATE FUNCTION kolva_mat.confere_compras(o kolva_mat.solicitacao_compra, n kolva_mat.solicitacao_compra)
RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  IF NOT pg_has_role(session_user, 'kolva_compras', 'MEMBER') THEN
    RAISE EXCEPTION 'A solicitação %/%: processo, pedido e baixa são gravados pelo setor de compras.',
      n.ano_solicitacao, n.numero_solicitacao USING ERRCODE = 'P0001', DETAIL = 'recusa:compras_somente';
  END IF;
  IF o.aprovado IS DISTINCT FROM 'S' OR n.aprovado IS DISTINCT FROM 'S'
     OR (n.aprovado, n.autorizante, n.data_aprovacao, n.usuario_redirecionamento, n.data_redirecionamento)
        IS DISTINCT FROM (o.aprovado, o.autorizante, o.data_aprovacao, o.usuario_redirecionamento, o.data_redirecionamento) THEN
    RAISE EXCEPTION 'A solicitação %/%: processo, pedido e baixa são gravados só em solicitações aprovadas, sem mudar a decisão.',
      n.ano_solicitacao, n.numero_solicitacao USING ERRCODE = 'P0001', DETAIL = 'recusa:compras_aprovada';
  END IF;
END
$$;

-- Whether a statement changed the decision columns and nothing else.
CREATE FUNCTION kolva_mat.so_decisao(o kolva_mat.solicitacao_compra, n kolva_mat.solicitacao_compra)
RETURNS boolean
LANGUAGE plpgsql AS $$
DECLARE
  resto kolva_mat.solicitacao_compra := n;
BEGIN
  resto.aprovado := o.aprovado;
  resto.autorizante := o.autorizante;
  resto.data_aprovacao := o.data_aprovacao;
  resto.usuario_redirecionamento := o.usuario_redirecionamento;
  resto.data_redirecionamento := o.data_redirecionamento;
  RETURN resto IS NOT DISTINCT FROM o;
END
$$;

-- A change of the decision columns, or of the level a decision moves.
CREATE FUNCTION kolva_mat.muda_decisao(o kolva_mat.solicitacao_compra, n kolva_mat.solicitacao_compra)
RETURNS boolean
LANGUAGE sql IMMUTABLE AS $$
  SELECT (n.aprovado, n.autorizante, n.data_aprovacao, n.usuario_redirecionamento, n.data_redirecionamento,
          n.nivel_aprovacao)
         IS DISTINCT FROM (o.aprovado, o.autorizante, o.data_aprovacao, o.usuario_redirecionamento,
                           o.data_redirecionamento, o.nivel_aprovacao)
$$;

-- A row still being stored (a batch item, as its batch's form writes it), whose writer
-- gives it its own state: no decision.
CREATE FUNCTION kolva_mat.item_em_cadastro(o kolva_mat.solicitacao_compra) RETURNS boolean
LANGUAGE sql STABLE AS $$
  SELECT o.aprovado IS NULL AND coalesce(kolva_mat.dono_solicitacao(o) = session_user, false)
$$;

-- A decision on a row, returned as it stands once checked: the decision columns alone, the
-- approver's own name, the server's time, a reset that clears both, a redirection to
-- someone the lookup lists whose queue then holds the row. That the row is in the
-- approver's queue is asked once per statement (kolva_mat.confere_decisoes_do_comando).
-- (Checks that pass cost an expression each, not a PERFORM's query: they run on every
-- decided row.)
CREATE FUNCTION kolva_mat.confere_decisao(o kolva_mat.solicitacao_compra, n kolva_mat.solicitacao_compra)
RETURNS kolva_mat.solicitacao_compra
LANGUAGE plpgsql AS $$
BEGIN
  IF NOT kolva_mat.so_decisao(o, n) THEN
    RAISE EXCEPTION 'A solicitação %/%: uma decisão não muda outras colunas no mesmo comando.',
      o.ano_solicitacao, o.numero_solicitacao USING ERRCODE = 'P0001', DETAIL = 'recusa:decisao_sozinha';
  END IF;
  PERFORM kolva.confere_isolamento();
  IF char_length(kolva_mat.motivo_decisao()) > 500 THEN
    RAISE EXCEPTION 'O motivo da decisão tem % caracteres; ele pode ter no máximo 500.',
      char_length(kolva_mat.motivo_decisao()) USING ERRCODE = 'P0001', DETAIL = 'recusa:motivo_longo';
  END IF;
  IF o.origem = 'L' THEN
    -- Held until the decision commits: the batch cannot be reopened under it.
    PERFORM 1 FROM kolva_mat.solicitacao_lote l WHERE l.id_solicitacao_lote = o.id_solicitacao_lote FOR SHARE;
  END IF;
  IF (n.codigo_empresa, n.codigo_funcionario, n.codigo_material, n.origem, n.id_solicitacao_lote, n.codigo_usuario)
     IS DISTINCT FROM (o.codigo_empresa, o.codigo_funcionario, o.codigo_material, o.origem, o.id_solicitacao_lote, o.codigo_usuario) THEN
    RAISE EXCEPTION 'A solicitação %/%: empresa, solicitante, material, origem, lote e usuário de cadastro não mudam junto com uma decisão.',
      o.ano_solicitacao, o.numero_solicitacao USING ERRCODE = 'P0001', DETAIL = 'recusa:decisao_muda_fila';
  END IF;
  IF (n.aprovado, n.autorizante, n.data_aprovacao) IS DISTINCT FROM (o.aprovado, o.autorizante, o.data_aprovacao) THEN
    IF n.aprovado IN ('S', 'N') THEN
      IF n.autorizante IS DISTINCT FROM session_user THEN
        RAISE EXCEPTION 'A solicitação %/%: a decisão é registrada em nome de quem a toma (%), não de %.',
          o.ano_solicitacao, o.numero_solicitacao, session_user, coalesce(n.autorizante, 'ninguém')
          USING ERRCODE = 'P0001', DETAIL = 'recusa:decisao_em_nome_de_outro';
      END IF;
      IF NOT kolva_mat.hora_confere(n.data_aprovacao) THEN
        PERFORM kolva_mat.recusa_hora(n.data_aprovacao);
      END IF;
      IF n.aprovado = 'N' AND o.aprovado IS DISTINCT FROM 'N' AND kolva_mat.motivo_decisao() IS NULL
         AND (SELECT c.motivo_reprovacao_obrigatorio FROM kolva.config_kolva c) = 1 THEN
        RAISE EXCEPTION 'A solicitação %/% só pode ser reprovada com um motivo.',
          o.ano_solicitacao, o.numero_solicitacao USING ERRCODE = 'P0001', DETAIL = 'recusa:motivo_obrigatorio';
      END IF;
    ELSIF n.aprovado = 'P' THEN
      IF n.autorizante IS NOT NULL OR n.data_aprovacao IS NOT NULL THEN
        RAISE EXCEPTION 'A solicitação %/%: de volta a "Aguardando Aprovação", autorizante e data de aprovação ficam vazios.',
          o.ano_solicitacao, o.numero_solicitacao USING ERRCODE = 'P0001', DETAIL = 'recusa:cancelamento_com_autorizante';
      END IF;
    ELSE
      RAISE EXCEPTION 'A solicitação %/%: situação de aprovação inválida.', o.ano_solicitacao, o.numero_solicitacao
        USING ERRCODE = 'P0001', DETAIL = 'recusa:situacao_invalida';
    END IF;
  END IF;
  IF (n.usuario_redirecionamento, n.data_redirecionamento)
     IS DISTINCT FROM (o.usuario_redirecionamento, o.data_redirecionamento) THEN
    IF n.usuario_redirecionamento IS NULL OR NOT kolva_mat.recebe_redirecionamento(n.usuario_redirecionamento, session_user) THEN
      RAISE EXCEPTION 'A solicitação %/% não pode ser redirecionada para %: não é um aprovador que a possa receber.',
        o.ano_solicitacao, o.numero_solicitacao, coalesce(n.usuario_redirecionamento, 'ninguém')
        USING ERRCODE = 'P0001', DETAIL = 'recusa:redirecionamento_nao_aprovador';
    END IF;
    IF NOT kolva_mat.na_fila_de(n.usuario_redirecionamento, o, n.usuario_redirecionamento,
                                CASE WHEN o.origem = 'L' THEN o.nivel_aprovacao END) THEN
      RAISE EXCEPTION 'A solicitação %/% não pode ser redirecionada para %: ela não entraria na fila de aprovação dele (empresa que ele não usa, solicitação dele mesmo ou fora das regras da fila).',
        o.ano_solicitacao, o.numero_solicitacao, n.usuario_redirecionamento USING ERRCODE = 'P0001', DETAIL = 'recusa:redirecionamento_fora_da_fila';
    END IF;
    IF NOT kolva_mat.hora_confere(n.data_redirecionamento) THEN
      PERFORM kolva_mat.recusa_hora(n.data_redirecionamento);
    END IF;
  END IF;
  RETURN n;
END
$$;

-- A new row carries no one's decision: pending, or approved at once by its writer when its
-- material needs no confirmation.
CREATE FUNCTION kolva_mat.confere_decisao_propria(n kolva_mat.solicitacao_compra) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  IF NOT kolva_mat.decisao_propria(n) OR n.data_redirecionamento IS NOT NULL THEN
    RAISE EXCEPTION 'A solicitação %/% não está na sua fila de aprovação: você não pode aprovar, reprovar ou redirecionar esta solicitação.',
      n.ano_solicitacao, n.numero_solicitacao USING ERRCODE = 'P0001', DETAIL = 'recusa:fora_da_fila';
  END IF;
  IF n.aprovado = 'S' AND NOT kolva_mat.hora_confere(n.data_aprovacao) THEN
    PERFORM kolva_mat.recusa_hora(n.data_aprovacao);
  END IF;
END
$$;

CREATE FUNCTION kolva_mat.regras_solicitacao() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  conteudo kolva_mat.solicitacao_compra;
  mudou boolean := false;
BEGIN
  -- Content: every column but the decision and purchasing ones. The old row with those
  -- taken from the new one differs from it only in content; a column added later is
  -- content too. The server counts its versions, whoever writes.
  IF TG_OP = 'INSERT' THEN
    NEW.versao := 1;
    NEW.valor_estimado := kolva_mat.valor_estimado(NEW.codigo_material, NEW.quantidade, NEW.data, NEW.codigo_empresa);
  ELSIF TG_OP = 'UPDATE' THEN
    NEW.versao := OLD.versao;
    NEW.valor_estimado := CASE
      WHEN (NEW.codigo_material, NEW.quantidade, NEW.data, NEW.codigo_empresa)
           IS DISTINCT FROM (OLD.codigo_material, OLD.quantidade, OLD.data, OLD.codigo_empresa)
      THEN kolva_mat.valor_estimado(NEW.codigo_material, NEW.quantidade, NEW.data, NEW.codigo_empresa)
      ELSE OLD.valor_estimado END;
    conteudo := OLD;
    conteudo.nivel_aprovacao := NEW.nivel_aprovacao;
    conteudo.aprovado := NEW.aprovado;
    conteudo.autorizante := NEW.autorizante;
    conteudo.data_aprovacao := NEW.data_aprovacao;
    conteudo.usuario_redirecionamento := NEW.usuario_redirecionamento;
    conteudo.data_redirecionamento := NEW.data_redirecionamento;
    conteudo.ano_processo := NEW.ano_processo;
    conteudo.numero_processo := NEW.numero_processo;
    conteudo.data_baixa := NEW.data_baixa;
    conteudo.id_item_compra := NEW.id_item_compra;
    mudou := conteudo IS DISTINCT FROM NEW;
    IF mudou THEN
      NEW.versao := OLD.versao + 1;
    END IF;
  END IF;
  IF kolva_mat.sessao_de_manutencao(TG_RELID) THEN
    RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
  END IF;
  IF (TG_OP = 'INSERT' AND NEW.nivel_aprovacao <> 0)
     OR (TG_OP = 'UPDATE' AND NEW.nivel_aprovacao IS DISTINCT FROM OLD.nivel_aprovacao) THEN
    RAISE EXCEPTION 'A solicitação %/%: o nível de aprovação é gravado somente pelo servidor, a cada decisão.',
      NEW.ano_solicitacao, NEW.numero_solicitacao USING ERRCODE = 'P0001', DETAIL = 'recusa:nivel_escrito';
  END IF;
  IF TG_OP = 'INSERT' THEN
    -- Numbers come from the sequence: one not handed out yet would collide with a later one.
    IF NEW.numero_solicitacao > coalesce(pg_sequence_last_value('kolva_mat.sq_solicitacao_compra'), 0) THEN
      RAISE EXCEPTION 'A solicitação %/%: o número não foi dado pela sequência de solicitações.',
        NEW.ano_solicitacao, NEW.numero_solicitacao USING ERRCODE = 'P0001', DETAIL = 'recusa:numero_futuro';
    END IF;
    IF (NEW.ano_processo, NEW.numero_processo, NEW.data_baixa, NEW.id_item_compra) IS DISTINCT FROM (NULL, NULL, NULL, NULL) THEN
      PERFORM kolva_mat.confere_compras(NULL, NEW);
    END IF;
    IF NEW.codigo_usuario IS NULL AND NEW.origem <> 'L' THEN
      NEW.codigo_usuario := session_user;
    ELSIF NEW.codigo_usuario IS DISTINCT FROM session_user AND NEW.codigo_usuario IS NOT NULL THEN
      RAISE EXCEPTION 'A solicitação %/% é cadastrada em nome do usuário conectado (%), não de %.',
        NEW.ano_solicitacao, NEW.numero_solicitacao, session_user, NEW.codigo_usuario USING ERRCODE = 'P0001', DETAIL = 'recusa:cadastro_em_nome_de_outro';
    END IF;
    IF NEW.origem = 'L' THEN
      PERFORM kolva_mat.confere_lote_do_item(NEW.id_solicitacao_lote);
      PERFORM kolva_mat.confere_item_do_lote(NEW);
    END IF;
    PERFORM kolva_mat.confere_decisao_propria(NEW);
    RETURN NEW;
  END IF;
  IF TG_OP = 'DELETE' THEN
    PERFORM kolva_mat.confere_dono(OLD, 'excluí-la');
    IF NOT kolva_mat.em_aberto(OLD) THEN
      RAISE EXCEPTION 'A solicitação %/% já foi aprovada, reprovada ou redirecionada e não pode ser excluída.',
        OLD.ano_solicitacao, OLD.numero_solicitacao USING ERRCODE = 'P0001', DETAIL = 'recusa:decidida_nao_exclui';
    END IF;
    RETURN OLD;
  END IF;
  IF (NEW.ano_processo, NEW.numero_processo, NEW.data_baixa, NEW.id_item_compra)
     IS DISTINCT FROM (OLD.ano_processo, OLD.numero_processo, OLD.data_baixa, OLD.id_item_compra) THEN
    PERFORM kolva_mat.confere_compras(OLD, NEW);
  END IF;
  -- Content: the owner's, while pending and undecided, before and after.
  IF mudou THEN
    PERFORM kolva_mat.confere_dono(OLD, 'alterá-la');
    IF NOT kolva_mat.em_aberto(OLD) THEN
      RAISE EXCEPTION 'A solicitação %/% já foi aprovada, reprovada ou redirecionada e não pode mais ser alterada.',
        OLD.ano_solicitacao, OLD.numero_solicitacao USING ERRCODE = 'P0001', DETAIL = 'recusa:decidida_nao_altera';
    END IF;
    IF NEW.codigo_usuario IS DISTINCT FROM OLD.codigo_usuario THEN
      RAISE EXCEPTION 'A solicitação %/%: o usuário que a cadastrou não muda.',
        OLD.ano_solicitacao, OLD.numero_solicitacao USING ERRCODE = 'P0001', DETAIL = 'recusa:gravador_nao_muda';
    END IF;
    IF NEW.origem = 'L' AND NEW.id_solicitacao_lote IS DISTINCT FROM OLD.id_solicitacao_lote THEN
      PERFORM kolva_mat.confere_lote_do_item(NEW.id_solicitacao_lote);
    END IF;
    PERFORM kolva_mat.confere_dono(NEW, 'alterá-la');
    PERFORM kolva_mat.confere_item_do_lote(NEW);
  END IF;
  IF kolva_mat.muda_decisao(OLD, NEW) THEN
    IF kolva_mat.item_em_cadastro(OLD) THEN
      PERFORM kolva_mat.confere_decisao_propria(NEW);
    ELSE
      NEW := kolva_mat.passo_de_nivel(OLD, kolva_mat.confere_decisao(OLD, NEW));
    END IF;
  END IF;
  RETURN NEW;
END
$$;

CREATE TRIGGER tg_regras_solicitacao
BEFORE INSERT OR UPDATE OR DELETE ON kolva_mat.solicitacao_compra
FOR EACH ROW EXECUTE FUNCTION kolva_mat.regras_solicitacao();

CREATE FUNCTION kolva_mat.recusa_fora_da_fila(p_ano integer, p_numero bigint) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  IF p_numero IS NOT NULL THEN
    RAISE EXCEPTION 'A solicitação %/% não está na sua fila de aprovação: você não pode aprovar, reprovar ou redirecionar esta solicitação.',
      p_ano, p_numero USING ERRCODE = 'P0001', DETAIL = 'recusa:fora_da_fila';
  END IF;
END
$$;

-- When a statement ends, every row it decided:
--   was in the deciding user's queue, judged as it was before the statement (its state,
--   redirection and level; a batch item with its batch as the item was, as a batch's items
--   are decided one by one);
--   if a closed batch's item, left every item a decision may change with the batch's one
--   decision, redirection and level: a closed batch is decided as a unit.
-- Asked once for all of them: one plan, run row by row, instead of a plan's start and end
-- per row.
CREATE FUNCTION kolva_mat.confere_decisoes_do_comando() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp
SET plan_cache_mode = force_generic_plan AS $$
DECLARE
  quem text := session_user;
  avulsas boolean;
  itens boolean;
  fora record;
BEGIN
  IF kolva_mat.sessao_de_manutencao(TG_RELID) THEN
    RETURN NULL;
  END IF;
  -- Each kind's half of the queue's plan is started only for a statement that holds it.
  -- The rows as the statement left them: a key is not among the columns a decision changes.
  SELECT coalesce(bool_or(o.origem <> 'L'), false), coalesce(bool_or(o.origem = 'L'), false)
    INTO avulsas, itens FROM antes o;
  IF avulsas THEN
    SELECT o.ano_solicitacao, o.numero_solicitacao INTO fora
      FROM antes o
      JOIN kolva_mat.solicitacao_compra n
        ON n.ano_solicitacao = o.ano_solicitacao AND n.numero_solicitacao = o.numero_solicitacao
     WHERE o.origem <> 'L' AND kolva_mat.muda_decisao(o, n) AND NOT kolva_mat.item_em_cadastro(o)
       AND NOT EXISTS (SELECT 1 FROM kolva_mat.fila_da_solicitacao(quem, o, coalesce(o.usuario_redirecionamento, ''),
                                                                   o.nivel_aprovacao))
     ORDER BY o.ano_solicitacao, o.numero_solicitacao
     LIMIT 1;
    PERFORM kolva_mat.recusa_fora_da_fila(fora.ano_solicitacao, fora.numero_solicitacao);
  END IF;
  IF NOT itens THEN
    RETURN NULL;
  END IF;
  SELECT o.ano_solicitacao, o.numero_solicitacao INTO fora
    FROM antes o
    JOIN kolva_mat.solicitacao_compra n
      ON n.ano_solicitacao = o.ano_solicitacao AND n.numero_solicitacao = o.numero_solicitacao
   WHERE o.origem = 'L' AND kolva_mat.muda_decisao(o, n) AND NOT kolva_mat.item_em_cadastro(o)
     AND NOT EXISTS (SELECT 1 FROM kolva_mat.fila_do_item(quem, o, coalesce(o.usuario_redirecionamento, ''),
                                                          o.nivel_aprovacao))
   ORDER BY o.ano_solicitacao, o.numero_solicitacao
   LIMIT 1;
  PERFORM kolva_mat.recusa_fora_da_fila(fora.ano_solicitacao, fora.numero_solicitacao);
  SELECT n.id_solicitacao_lote, min(n.ano_solicitacao) AS ano_solicitacao,
         min(n.numero_solicitacao) AS numero_solicitacao INTO fora
    FROM antes o
    JOIN kolva_mat.solicitacao_compra n
      ON n.ano_solicitacao = o.ano_solicitacao AND n.numero_solicitacao = o.numero_solicitacao
   WHERE n.origem = 'L' AND kolva_mat.muda_decisao(o, n)
     AND EXISTS (SELECT 1 FROM kolva_mat.solicitacao_lote l
                  WHERE l.id_solicitacao_lote = n.id_solicitacao_lote
                    AND (l.data_fechamento IS NOT NULL OR l.usuario_fechamento IS NOT NULL))
   GROUP BY n.id_solicitacao_lote
  HAVING (SELECT count(DISTINCT (i.aprovado, i.autorizante, i.data_aprovacao, i.usuario_redirecionamento,
                                 i.nivel_aprovacao))
            FROM kolva_mat.solicitacao_compra i
           WHERE i.id_solicitacao_lote = n.id_solicitacao_lote
             AND kolva_mat.item_decidivel(i.aprovado, i.numero_processo, i.id_item_compra, i.data_baixa,
                                          (SELECT c.utiliza_baixa_solicit_compra FROM kolva.config_kolva c))) > 1
   ORDER BY n.id_solicitacao_lote
   LIMIT 1;
  IF FOUND THEN
    RAISE EXCEPTION 'O lote % é decidido por inteiro: aprove, reprove, cancele ou redirecione o lote, não um item dele (%/%).',
      fora.id_solicitacao_lote, fora.ano_solicitacao, fora.numero_solicitacao USING ERRCODE = 'P0001', DETAIL = 'recusa:lote_por_inteiro';
  END IF;
  RETURN NULL;
END
$$;

CREATE TRIGGER tg_decisoes_do_comando
AFTER UPDATE ON kolva_mat.solicitacao_compra
REFERENCING OLD TABLE AS antes
FOR EACH STATEMENT EXECUTE FUNCTION kolva_mat.confere_decisoes_do_comando();

-- Attachments follow their requisition's content: added, changed and deleted only by its
-- owner while it is pending and undecided; purchasing may switch "send to the supplier" on
-- an approved one. Who and when are stamped by the server; a file above the configured size
-- is refused.
CREATE FUNCTION kolva_mat.regras_anexo() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  limite bigint := coalesce((SELECT c.tamanho_maximo_anexo FROM kolva.config_kolva c), 20971520);
  so_envio kolva_mat.solicitacao_compra_anexos;
  s kolva_mat.solicitacao_compra;
BEGIN
  IF TG_OP = 'INSERT' THEN
    NEW.usuario := session_user;
    -- The day, as the requisition form has always stored it.
    NEW.data := CAST(kolva.hoje() AS timestamp(0));
  ELSIF TG_OP = 'UPDATE' THEN
    NEW.usuario := OLD.usuario;
    NEW.data := OLD.data;
  END IF;
  IF TG_OP <> 'DELETE' AND octet_length(NEW.anexo) > limite THEN
    RAISE EXCEPTION 'O arquivo "%" tem % MB; um anexo pode ter no máximo % MB.',
      NEW.nome_arquivo, to_char(octet_length(NEW.anexo) / 1048576.0, 'FM999990.0'), limite / 1048576
      USING ERRCODE = 'P0001', DETAIL = 'recusa:anexo_grande';
  END IF;
  IF kolva_mat.sessao_de_manutencao(TG_RELID) THEN
    RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
  END IF;
  IF TG_OP = 'UPDATE' THEN
    so_envio := OLD;
    so_envio.enviar_fornecedor := NEW.enviar_fornecedor;
    IF so_envio IS NOT DISTINCT FROM NEW AND pg_has_role(session_user, 'kolva_compras', 'MEMBER')
       AND EXISTS (SELECT 1 FROM kolva_mat.solicitacao_compra x
                    WHERE x.ano_solicitacao = OLD.ano_solicitacao AND x.numero_solicitacao = OLD.numero_solicitacao
                      AND x.aprovado = 'S') THEN
      RETURN NEW;
    END IF;
  END IF;
  FOR s IN SELECT x.* FROM kolva_mat.solicitacao_compra x
            WHERE (TG_OP <> 'INSERT' AND x.ano_solicitacao = OLD.ano_solicitacao AND x.numero_solicitacao = OLD.numero_solicitacao)
               OR (TG_OP <> 'DELETE' AND x.ano_solicitacao = NEW.ano_solicitacao AND x.numero_solicitacao = NEW.numero_solicitacao)
  LOOP
    IF kolva_mat.dono_solicitacao(s) IS DISTINCT FROM session_user OR NOT kolva_mat.em_aberto(s) THEN
      RAISE EXCEPTION 'Os anexos da solicitação %/% são incluídos, alterados e excluídos somente por quem a cadastrou, enquanto ela aguarda aprovação.',
        s.ano_solicitacao, s.numero_solicitacao USING ERRCODE = 'P0001', DETAIL = 'recusa:anexo_alheio';
    END IF;
  END LOOP;
  RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
END
$$;

CREATE TRIGGER tg_regras_anexo
BEFORE INSERT OR UPDATE OR DELETE ON kolva_mat.solicitacao_compra_anexos
FOR EACH ROW EXECUTE FUNCTION kolva_mat.regras_anexo();
