-- Who may decide which row: the queue's rules, stated once in kolva_mat.fila_de. The approval
-- screen lists its queue from it, the row rules (47_regras_solicitacao.sql) judge every
-- decision and redirection by it, the history names the absent approver from it and
-- kolva_mat.motivos_fila words the rule it returns. It reads only data the module's role
-- cannot write (50_grants.sql), so no member can widen his own queue.

-- A row the views list and a decision may change: awaiting, rejected, or approved and not yet
-- taken into purchasing (no process, no order item); with write-off in use, not written off.
-- A batch item with no state yet (still being stored) is none of these.
-- The same for single requisitions and batch items: a batch decision leaves the others (in
-- purchasing, bought, written off) as they are.
CREATE FUNCTION kolva_mat.item_decidivel(p_aprovado varchar, p_numero_processo bigint,
                                         p_id_item_compra bigint, p_data_baixa date,
                                         p_utiliza_baixa integer)
RETURNS boolean
LANGUAGE sql IMMUTABLE AS $$
  SELECT coalesce(p_aprovado IN ('P', 'N')
                  OR (p_aprovado = 'S' AND coalesce(p_numero_processo, 0) = 0 AND p_id_item_compra IS NULL),
                  false)
     AND NOT (p_data_baixa IS NOT NULL AND p_utiliza_baixa = 1)
$$;

CREATE FUNCTION kolva_mat.item_decidivel(s kolva_mat.solicitacao_compra)
RETURNS boolean
LANGUAGE sql STABLE AS $$
  SELECT kolva_mat.item_decidivel(s.aprovado, s.numero_processo, s.id_item_compra, s.data_baixa,
                                  (SELECT c.utiliza_baixa_solicit_compra FROM kolva.config_kolva c))
$$;

-- A batch's estimated value: the sum over the items its decision writes. A set of one row
-- in SQL, so that a statement listing batches folds it in and plans it once.
CREATE FUNCTION kolva_mat.valor_estimado_lote(p_lote bigint) RETURNS TABLE (valor numeric)
LANGUAGE sql STABLE AS $$
  SELECT coalesce(sum(i.valor_estimado), 0) FROM kolva_mat.solicitacao_compra i
   WHERE i.id_solicitacao_lote = p_lote
     AND kolva_mat.item_decidivel(i.aprovado, i.numero_processo, i.id_item_compra, i.data_baixa,
                                  (SELECT c.utiliza_baixa_solicit_compra FROM kolva.config_kolva c))
$$;

-- The item that stands for a batch everywhere (queue, decision check, reasons): its first
-- decidable item by number. A batch decision writes every decidable item alike, so they
-- share their state and redirection; a batch with none is in nobody's queue.
CREATE FUNCTION kolva_mat.item_referencia_lote(p_lote bigint)
RETURNS SETOF kolva_mat.solicitacao_compra
LANGUAGE sql STABLE ROWS 1 AS $$
  SELECT i.* FROM kolva_mat.solicitacao_compra i
   WHERE i.id_solicitacao_lote = p_lote
     AND kolva_mat.item_decidivel(i.aprovado, i.numero_processo, i.id_item_compra, i.data_baixa,
                                  (SELECT c.utiliza_baixa_solicit_compra FROM kolva.config_kolva c))
   ORDER BY i.numero_solicitacao
   LIMIT 1
$$;

-- A user's people: his employee records (his login compared without letter case) and their
-- direct subordinates.
CREATE FUNCTION kolva_mat.pessoas_de(p_usuario text) RETURNS TABLE (codigo_funcionario integer)
LANGUAGE sql STABLE AS $$
  SELECT f.codigo_funcionario FROM kolva_rh.funcionario f WHERE upper(f.username) = upper(p_usuario)
  UNION ALL
  SELECT fs.codigo_subordinado FROM kolva_rh.funcionario_subordinado fs
    JOIN kolva_rh.funcionario f ON f.codigo_funcionario = fs.codigo_funcionario
   WHERE upper(f.username) = upper(p_usuario)
$$;

-- The rows p_aprovador may decide in his own right, rule by rule, before the company and
-- own-decision tests kolva_mat.fila_de makes: a part of that statement, asked only by it.
CREATE FUNCTION kolva_mat.fila_propria(p_aprovador text, p_redirecionada_a text DEFAULT NULL,
                                        p_nivel integer DEFAULT NULL)
RETURNS TABLE (tipo text, ano_solicitacao integer, numero_solicitacao bigint,
               id_solicitacao_lote bigint, empresa integer, data timestamp(0),
               aprovado varchar(1), pessoa integer, gravador varchar(30), regra text,
               ja_aprovaram varchar(30)[], linha tid)
LANGUAGE sql STABLE AS $$
  SELECT 'S' AS tipo, s.ano_solicitacao, s.numero_solicitacao, CAST(NULL AS bigint) AS id_solicitacao_lote,
         s.codigo_empresa AS empresa, s.data, s.aprovado, s.codigo_funcionario AS pessoa,
         s.codigo_usuario AS gravador, 'grupo' AS regra, CAST(NULL AS varchar(30)[]) AS ja_aprovaram,
         s.ctid AS linha
    FROM kolva_mat.solicitacao_compra s
    JOIN kolva_mat.material m ON m.codigo_material = s.codigo_material
    JOIN kolva_mat.identificacao i ON i.codigo_identificacao = m.codigo_identificacao
   WHERE s.origem IN ('P', 'C') AND i.compra = 1 AND i.confirma = 1
     AND CASE WHEN p_redirecionada_a IS NULL THEN s.usuario_redirecionamento
              ELSE CAST(nullif(p_redirecionada_a, '') AS varchar(30)) END IS NULL
     -- As an array the people reach the requester index one by one, however many they are.
     AND s.codigo_funcionario = ANY (ARRAY(SELECT p.codigo_funcionario FROM kolva_mat.pessoas_de(p_aprovador) p))
     AND EXISTS (SELECT 1 FROM kolva_mat.grupo_usuario gu
                  WHERE gu.usuario = p_aprovador AND gu.confirma_compra = 1
                    AND gu.codigo_familia = m.codigo_familia AND gu.codigo_grupo = m.codigo_grupo)
     -- Without a supposed level the condition is the column's own, which the server's
     -- figures of the column estimate (coalesce hid it: a two-hundredth of the rows).
     AND CASE WHEN p_nivel IS NULL THEN s.nivel_aprovacao = 0 ELSE p_nivel = 0 END
     AND kolva_mat.item_decidivel(s.aprovado, s.numero_processo, s.id_item_compra, s.data_baixa,
                                  (SELECT c.utiliza_baixa_solicit_compra FROM kolva.config_kolva c))
  UNION ALL
  SELECT 'S', s.ano_solicitacao, s.numero_solicitacao, NULL, s.codigo_empresa, s.data, s.aprovado,
         s.codigo_funcionario, s.codigo_usuario, 'redirecionada', NULL, s.ctid
    FROM kolva_mat.solicitacao_compra s
    JOIN kolva_mat.material m ON m.codigo_material = s.codigo_material
    JOIN kolva_mat.identificacao i ON i.codigo_identificacao = m.codigo_identificacao
   WHERE s.origem IN ('P', 'C') AND i.compra = 1 AND i.confirma = 1
     -- On the column's own expression the server knows how many rows a user holds; the exact
     -- login follows as a filter, against his logins taken once, inside coalesce so that the
     -- server does not take it for a narrow one (against an array it cannot see it guessed a
     -- 100,000-row queue at a single row, and read its display columns row by row).
     AND upper(CASE WHEN p_redirecionada_a IS NULL THEN s.usuario_redirecionamento
                    ELSE CAST(nullif(p_redirecionada_a, '') AS varchar(30)) END) = upper(p_aprovador)
     AND coalesce(CASE WHEN p_redirecionada_a IS NULL THEN s.usuario_redirecionamento
                       ELSE CAST(nullif(p_redirecionada_a, '') AS varchar(30)) END
                  = ANY (ARRAY(SELECT f.username FROM kolva_rh.funcionario f WHERE upper(f.username) = upper(p_aprovador))),
                  false)
     AND EXISTS (SELECT 1 FROM kolva_rh.funcionario fu WHERE fu.username = s.codigo_usuario)
     AND EXISTS (SELECT 1 FROM public.all_users u WHERE u.username = s.codigo_usuario)
     AND EXISTS (SELECT 1 FROM kolva_mat.grupo_usuario gu WHERE gu.usuario = p_aprovador AND gu.confirma_compra = 1)
     AND CASE WHEN p_nivel IS NULL THEN s.nivel_aprovacao = 0 ELSE p_nivel = 0 END
     AND kolva_mat.item_decidivel(s.aprovado, s.numero_processo, s.id_item_compra, s.data_baixa,
                                  (SELECT c.utiliza_baixa_solicit_compra FROM kolva.config_kolva c))
  UNION ALL
  SELECT 'L', NULL, NULL, l.id_solicitacao_lote, l.codigo_empresa, l.data_solicitacao, ref.aprovado,
         l.codigo_funcionario, l.codigo_usuario, 'lote', NULL, NULL
    FROM kolva_mat.solicitacao_lote l
    JOIN LATERAL kolva_mat.item_referencia_lote(l.id_solicitacao_lote) ref ON true
   WHERE l.origem = 'L' AND l.data_fechamento IS NOT NULL AND l.usuario_fechamento IS NOT NULL
     AND CASE WHEN p_redirecionada_a IS NULL THEN ref.usuario_redirecionamento
              ELSE CAST(nullif(p_redirecionada_a, '') AS varchar(30)) END IS NULL
     AND l.codigo_funcionario = ANY (ARRAY(SELECT p.codigo_funcionario FROM kolva_mat.pessoas_de(p_aprovador) p))
     AND CASE WHEN p_nivel IS NULL THEN ref.nivel_aprovacao = 0 ELSE p_nivel = 0 END
  UNION ALL
  SELECT 'L', NULL, NULL, l.id_solicitacao_lote, l.codigo_empresa, l.data_solicitacao, ref.aprovado,
         l.codigo_funcionario, l.codigo_usuario, 'lote_redirecionado', NULL, NULL
         -- Only a batch with an item redirected to him can pass: found first by that index
         -- (every batch, when the redirection is supposed).
    FROM (SELECT DISTINCT ir.id_solicitacao_lote FROM kolva_mat.solicitacao_compra ir
           WHERE p_redirecionada_a IS NULL AND ir.id_solicitacao_lote IS NOT NULL
             AND ir.usuario_redirecionamento IN (SELECT f.username FROM kolva_rh.funcionario f
                                                  WHERE upper(f.username) = upper(p_aprovador))
          UNION ALL
          SELECT lh.id_solicitacao_lote FROM kolva_mat.solicitacao_lote lh
           WHERE p_redirecionada_a IS NOT NULL) candidato
    JOIN kolva_mat.solicitacao_lote l ON l.id_solicitacao_lote = candidato.id_solicitacao_lote
    JOIN LATERAL kolva_mat.item_referencia_lote(l.id_solicitacao_lote) ref ON true
   WHERE l.origem = 'L' AND l.data_fechamento IS NOT NULL AND l.usuario_fechamento IS NOT NULL
     AND CASE WHEN p_redirecionada_a IS NULL THEN ref.usuario_redirecionamento
              ELSE CAST(nullif(p_redirecionada_a, '') AS varchar(30)) END
         IN (SELECT f.username FROM kolva_rh.funcionario f WHERE upper(f.username) = upper(p_aprovador))
     AND CASE WHEN p_nivel IS NULL THEN ref.nivel_aprovacao = 0 ELSE p_nivel = 0 END
  UNION ALL
  -- Awaiting a level he holds (43_alcada_niveis.sql), whatever its redirection; with the
  -- approvers of the earlier steps, who may not approve it again.
  SELECT 'S', s.ano_solicitacao, s.numero_solicitacao, NULL, s.codigo_empresa, s.data, s.aprovado,
         s.codigo_funcionario, s.codigo_usuario, 'nivel', a.aprovadores[1:coalesce(p_nivel, s.nivel_aprovacao)], s.ctid
    FROM kolva_mat.solicitacao_compra s
    JOIN kolva_mat.alcada_solicitacao a
      ON a.ano_solicitacao = s.ano_solicitacao AND a.numero_solicitacao = s.numero_solicitacao
     AND a.id_solicitacao_lote IS NULL
   WHERE s.origem <> 'L'
     AND CASE WHEN p_nivel IS NULL THEN s.nivel_aprovacao > 0 AND s.aprovado = 'P' ELSE p_nivel > 0 END
     AND kolva_mat.detem_nivel(p_aprovador, a.niveis[coalesce(p_nivel, s.nivel_aprovacao)])
  UNION ALL
  SELECT 'L', NULL, NULL, l.id_solicitacao_lote, l.codigo_empresa, l.data_solicitacao, ref.aprovado,
         l.codigo_funcionario, l.codigo_usuario, 'nivel_lote', a.aprovadores[1:coalesce(p_nivel, ref.nivel_aprovacao)], NULL
    FROM kolva_mat.alcada_solicitacao a
    JOIN kolva_mat.solicitacao_lote l ON l.id_solicitacao_lote = a.id_solicitacao_lote
    JOIN LATERAL kolva_mat.item_referencia_lote(l.id_solicitacao_lote) ref ON true
   WHERE a.id_solicitacao_lote IS NOT NULL
     -- Only batches awaiting a level can pass: found by that index.
     AND (p_nivel IS NOT NULL
          OR a.id_solicitacao_lote IN (SELECT i.id_solicitacao_lote FROM kolva_mat.solicitacao_compra i
                                        WHERE i.nivel_aprovacao > 0 AND i.aprovado = 'P' AND i.origem = 'L'))
     AND l.data_fechamento IS NOT NULL AND l.usuario_fechamento IS NOT NULL
     AND CASE WHEN p_nivel IS NULL THEN ref.nivel_aprovacao > 0 AND ref.aprovado = 'P' ELSE p_nivel > 0 END
     AND kolva_mat.detem_nivel(p_aprovador, a.niveis[coalesce(p_nivel, ref.nivel_aprovacao)])
$$;

-- The rows and batches p_usuario may decide: one row per requisition (tipo 'S', its year and
-- number) or batch (tipo 'L', its id), with the absent approver in whose name he holds it
-- (em_nome_de, null for his own right, which comes first) and the rule that admits it:
--   grupo               a requisition of his people in a family and group he confirms;
--   redirecionada       a requisition redirected to him;
--   lote                a closed batch of his people;
--   lote_redirecionado  a closed batch redirected to him.
-- linha is a requisition's address in its table, for the caller to read the row again
-- without its key (null for a batch).
-- His people are his employee records and their direct subordinates. The company is one he
-- may use (as a substitute: one both he and the absent approver may use); with own
-- decisions forbidden, no row of his own (requester or recording login) nor of the absent
-- approver's. Rights received as a substitute are not passed on.
--
-- p_redirecionada_a judges every row as if it were redirected to that login ('' as if not
-- redirected): what a redirection would make of a row, before it is written. (Cast to the
-- column's type, so that without it the condition is the column's own and meets the
-- partial indexes.) p_nivel judges every row as if it awaited that level (0: its first
-- step): a batch's items are decided one by one within a statement, each judged as the
-- batch stood before it.
--   nivel, nivel_lote   a requisition or closed batch awaiting a level he holds, unless he
--                       approved one of its earlier steps.
--
-- One SELECT in LANGUAGE sql, STABLE, with no rights or settings of its own, so PostgreSQL
-- folds it into the calling statement: a caller's condition on the key reaches every
-- branch's index. The user's own right is asked with his name as it is given, so the
-- server plans it for his rows; each absent approver's through kolva_mat.fila_propria too.
--
-- kolva_mat.entradas_fila states the rules: every way he holds a row, one entry per rule
-- and name that admits it. fila_de keeps one entry per row, his own right first; whoever
-- asks only whether a row is held asks entradas_fila, which stops at the first rule that
-- admits the row and sorts nothing.
-- (No lengths or precisions in the type: a function's columns are folded in without a cast
-- to them, so a caller's condition on a column still meets its index.)
CREATE TYPE kolva_mat.entrada_fila AS (
  tipo text, ano_solicitacao integer, numero_solicitacao bigint, id_solicitacao_lote bigint,
  codigo_empresa integer, data timestamp, aprovado varchar, em_nome_de varchar, regra text,
  linha tid);

CREATE FUNCTION kolva_mat.entradas_fila(p_usuario text, p_redirecionada_a text DEFAULT NULL,
                                        p_nivel integer DEFAULT NULL)
RETURNS SETOF kolva_mat.entrada_fila
LANGUAGE sql STABLE AS $$
SELECT r.tipo, r.ano_solicitacao, r.numero_solicitacao, r.id_solicitacao_lote, r.empresa, r.data,
       r.aprovado, r.em_nome_de, r.regra, r.linha
  FROM (SELECT p.*, CAST(NULL AS varchar(30)) AS em_nome_de, CAST(p_usuario AS varchar(30)) AS aprovador
          FROM kolva_mat.fila_propria(p_usuario, p_redirecionada_a, p_nivel) p
        UNION ALL
        SELECT p.*, a.usuario_ausente, a.usuario_ausente
          FROM kolva_mat.substituicoes_ativas(p_usuario) a
         CROSS JOIN LATERAL kolva_mat.fila_propria(a.usuario_ausente, p_redirecionada_a, p_nivel) p) r
 WHERE (EXISTS (SELECT 1 FROM kolva.usuario_empresa ue WHERE ue.usuario = r.aprovador AND ue.codigo_empresa = r.empresa)
        OR EXISTS (SELECT 1 FROM pg_catalog.pg_roles pr WHERE pr.rolname = r.aprovador AND pr.rolsuper))
   AND (r.em_nome_de IS NULL
        OR EXISTS (SELECT 1 FROM kolva.usuario_empresa ue WHERE ue.usuario = p_usuario AND ue.codigo_empresa = r.empresa)
        OR EXISTS (SELECT 1 FROM pg_catalog.pg_roles pr WHERE pr.rolname = p_usuario AND pr.rolsuper))
   AND NOT coalesce(p_usuario = ANY (r.ja_aprovaram), false)
   AND NOT ((SELECT c.proibe_decisao_propria FROM kolva.config_kolva c) = 1
            AND (upper(coalesce(r.gravador, '')) IN (upper(r.aprovador), upper(p_usuario))
                 -- The user's employee records are taken once; the absent approver's, row
                 -- by row, only for what the user holds for someone else.
                 OR coalesce(r.pessoa = ANY (ARRAY(SELECT fp.codigo_funcionario FROM kolva_rh.funcionario fp
                                                    WHERE upper(fp.username) = upper(p_usuario))), false)
                 OR (r.aprovador IS DISTINCT FROM p_usuario
                     AND EXISTS (SELECT 1 FROM kolva_rh.funcionario fp
                                  WHERE upper(fp.username) = upper(r.aprovador) AND fp.codigo_funcionario = r.pessoa))))
$$;

-- The numbers lead fila_de's sort: they tell rows apart at once, where the kind (a text, under
-- the database's collation) would be compared on every row, a quarter of the time it takes
-- over a 100,000-row queue.
CREATE FUNCTION kolva_mat.fila_de(p_usuario text, p_redirecionada_a text DEFAULT NULL,
                                   p_nivel integer DEFAULT NULL)
RETURNS SETOF kolva_mat.entrada_fila
LANGUAGE sql STABLE AS $$
SELECT DISTINCT ON (e.numero_solicitacao, e.id_solicitacao_lote, e.ano_solicitacao, e.tipo,
                    e.codigo_empresa, e.data, e.aprovado) e.*
  FROM kolva_mat.entradas_fila(p_usuario, p_redirecionada_a, p_nivel) e
 ORDER BY e.numero_solicitacao, e.id_solicitacao_lote, e.ano_solicitacao, e.tipo, e.codigo_empresa,
          e.data, e.aprovado, e.em_nome_de NULLS FIRST
$$;

-- This requisition or batch item in p_usuario's queue: the row decidable in the state it is
-- given in, and its key (a batch item: its batch, as a unit) in kolva_mat.entradas_fila, with
-- p_redirecionada_a and p_nivel as there. Sets of rows in SQL, so that PostgreSQL folds them
-- into the statement that asks them: one plan for all the rows a statement asks about, the
-- row's key reaching every branch's index. One per kind, so that a statement about one
-- kind starts only its half of the queue's plan.
CREATE FUNCTION kolva_mat.fila_da_solicitacao(p_usuario text, s kolva_mat.solicitacao_compra,
                                              p_redirecionada_a text, p_nivel integer)
RETURNS TABLE (em_nome_de varchar(30), regra text)
LANGUAGE sql STABLE AS $$
  SELECT f.em_nome_de, f.regra FROM kolva_mat.entradas_fila(p_usuario, p_redirecionada_a, p_nivel) f
   WHERE s.origem <> 'L'
     AND kolva_mat.item_decidivel(s.aprovado, s.numero_processo, s.id_item_compra, s.data_baixa,
                                  (SELECT c.utiliza_baixa_solicit_compra FROM kolva.config_kolva c))
     AND f.tipo = 'S' AND f.ano_solicitacao = s.ano_solicitacao AND f.numero_solicitacao = s.numero_solicitacao
$$;

CREATE FUNCTION kolva_mat.fila_do_item(p_usuario text, s kolva_mat.solicitacao_compra,
                                       p_redirecionada_a text, p_nivel integer)
RETURNS TABLE (em_nome_de varchar(30), regra text)
LANGUAGE sql STABLE AS $$
  SELECT f.em_nome_de, f.regra FROM kolva_mat.entradas_fila(p_usuario, p_redirecionada_a, p_nivel) f
   WHERE s.origem = 'L'
     AND kolva_mat.item_decidivel(s.aprovado, s.numero_processo, s.id_item_compra, s.data_baixa,
                                  (SELECT c.utiliza_baixa_solicit_compra FROM kolva.config_kolva c))
     AND f.tipo = 'L' AND f.id_solicitacao_lote = s.id_solicitacao_lote
$$;

CREATE FUNCTION kolva_mat.fila_da_linha(p_usuario text, s kolva_mat.solicitacao_compra,
                                        p_redirecionada_a text, p_nivel integer)
RETURNS TABLE (em_nome_de varchar(30), regra text)
LANGUAGE sql STABLE AS $$
  SELECT * FROM kolva_mat.fila_da_solicitacao(p_usuario, s, p_redirecionada_a, p_nivel)
  UNION ALL
  SELECT * FROM kolva_mat.fila_do_item(p_usuario, s, p_redirecionada_a, p_nivel)
$$;

-- Whether p_usuario may decide this row, one row at a time: in PL/pgSQL the session keeps
-- each statement's plan, made once for any values; without a supposed redirection the
-- statement is planned without one. (Callers pass the user in a variable: session_user
-- written into the call costs a new plan per row.)
CREATE FUNCTION kolva_mat.na_fila_de(p_usuario text, s kolva_mat.solicitacao_compra,
                                     p_redirecionada_a text DEFAULT NULL, p_nivel integer DEFAULT NULL)
RETURNS boolean
LANGUAGE plpgsql STABLE SET plan_cache_mode = force_generic_plan AS $$
BEGIN
  IF s.origem = 'L' AND p_redirecionada_a IS NULL AND p_nivel IS NULL THEN
    RETURN EXISTS (SELECT 1 FROM kolva_mat.fila_do_item(p_usuario, s, NULL, NULL));
  ELSIF s.origem = 'L' THEN
    RETURN EXISTS (SELECT 1 FROM kolva_mat.fila_do_item(p_usuario, s, p_redirecionada_a, p_nivel));
  ELSIF p_redirecionada_a IS NULL AND p_nivel IS NULL THEN
    RETURN EXISTS (SELECT 1 FROM kolva_mat.fila_da_solicitacao(p_usuario, s, NULL, NULL));
  END IF;
  RETURN EXISTS (SELECT 1 FROM kolva_mat.fila_da_solicitacao(p_usuario, s, p_redirecionada_a, p_nivel));
END
$$;

-- In whose name p_usuario decides this row: the absent approver, or null in his own right.
CREATE FUNCTION kolva_mat.em_nome_de(p_usuario text, s kolva_mat.solicitacao_compra,
                                     p_redirecionada_a text DEFAULT NULL, p_nivel integer DEFAULT NULL)
RETURNS varchar
LANGUAGE plpgsql STABLE SET plan_cache_mode = force_generic_plan AS $$
BEGIN
  RETURN (SELECT f.em_nome_de FROM kolva_mat.fila_da_linha(p_usuario, s, p_redirecionada_a, p_nivel) f
           ORDER BY f.em_nome_de NULLS FIRST LIMIT 1);
END
$$;

-- A row stored by its writer without anyone's decision: pending, or approved at once by the
-- writer when its material needs no confirmation.
CREATE FUNCTION kolva_mat.decisao_propria(n kolva_mat.solicitacao_compra)
RETURNS boolean
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
BEGIN
  RETURN n.usuario_redirecionamento IS NULL
     AND CASE
           WHEN n.aprovado IS NULL OR n.aprovado = 'P' THEN
             n.autorizante IS NULL AND n.data_aprovacao IS NULL
           WHEN n.aprovado = 'S' THEN
             n.autorizante = session_user
             AND EXISTS (SELECT 1 FROM kolva_mat.material m
                           JOIN kolva_mat.identificacao i
                             ON i.codigo_identificacao = m.codigo_identificacao
                          WHERE m.codigo_material = n.codigo_material AND i.confirma = 0)
           ELSE false
         END;
END
$$;


-- Why a queue row is in the session user's queue, one reason a row: its kind and the
-- values its words take (the screen words them in the user's language). `de` names the
-- absent approver when the user holds the row as his substitute; his reasons follow. The
-- rule comes from kolva_mat.fila_de; a batch is told by the item that stands for it.
CREATE FUNCTION kolva_mat.motivos_fila(p_ano integer, p_numero bigint, p_lote bigint)
RETURNS TABLE (tipo text, valor1 text, valor2 text, de text)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  fila record;
  s kolva_mat.solicitacao_compra;
  l kolva_mat.solicitacao_lote;
  quem text := session_user;
  pessoa integer;
  empresa integer;
  redirecionamento record;
  alcada kolva_mat.alcada_solicitacao;
  niveis varchar(30)[];
  nivel_atual integer := 0;
BEGIN
  SELECT f.em_nome_de, f.regra INTO fila FROM kolva_mat.fila_de(session_user) f
   WHERE (p_lote IS NOT NULL AND f.tipo = 'L' AND f.id_solicitacao_lote = p_lote)
      OR (p_lote IS NULL AND f.tipo = 'S' AND f.ano_solicitacao = p_ano AND f.numero_solicitacao = p_numero);
  IF NOT FOUND THEN
    RETURN QUERY SELECT 'nenhum', NULL::text, NULL::text, NULL::text;
    RETURN;
  END IF;
  IF p_lote IS NOT NULL THEN
    SELECT * INTO l FROM kolva_mat.solicitacao_lote x WHERE x.id_solicitacao_lote = p_lote;
    SELECT * INTO s FROM kolva_mat.item_referencia_lote(p_lote);
    pessoa := l.codigo_funcionario;
    empresa := l.codigo_empresa;
  ELSE
    SELECT * INTO s FROM kolva_mat.solicitacao_compra x
     WHERE x.ano_solicitacao = p_ano AND x.numero_solicitacao = p_numero;
    pessoa := s.codigo_funcionario;
    empresa := s.codigo_empresa;
  END IF;
  IF fila.em_nome_de IS NOT NULL THEN
    RETURN QUERY SELECT 'substituicao', to_char(a.data_inicio, 'DD/MM/YYYY'), to_char(a.data_fim, 'DD/MM/YYYY'),
                        fila.em_nome_de::text
      FROM kolva_mat.substituicoes_ativas(session_user) a
     WHERE a.usuario_ausente = fila.em_nome_de ORDER BY a.data_inicio LIMIT 1;
    quem := fila.em_nome_de;
  END IF;
  IF fila.regra IN ('nivel', 'nivel_lote') THEN
    SELECT * INTO alcada FROM kolva_mat.alcada_da_linha(s);
    niveis := alcada.niveis;
    nivel_atual := s.nivel_aprovacao;
    RETURN QUERY SELECT 'nivel', nivel_atual::text, cardinality(niveis)::text, fila.em_nome_de::text;
    RETURN QUERY SELECT 'regra_' || alcada.regra, alcada.codigo, alcada.faixa::text, fila.em_nome_de::text;
    RETURN QUERY SELECT 'valor', alcada.valor::text, NULL::text, fila.em_nome_de::text;
    RETURN QUERY SELECT CASE WHEN upper(niveis[nivel_atual]) = upper(quem) THEN 'titular' ELSE 'membro' END,
                        niveis[nivel_atual]::text, NULL::text, fila.em_nome_de::text;
  ELSIF fila.regra IN ('redirecionada', 'lote_redirecionado') THEN
    SELECT h.usuario, h.momento INTO redirecionamento
      FROM kolva_mat.historico_decisao_solicitacao h
     WHERE h.ano_solicitacao = s.ano_solicitacao AND h.numero_solicitacao = s.numero_solicitacao
       AND h.coluna = 'USUARIO_REDIRECIONAMENTO' AND h.valor_novo = s.usuario_redirecionamento
     ORDER BY h.id_historico_decisao DESC LIMIT 1;
    RETURN QUERY SELECT 'redirecionada', redirecionamento.usuario::text,
                        to_char(redirecionamento.momento, 'DD/MM/YYYY HH24:MI'), fila.em_nome_de::text;
  ELSE
    RETURN QUERY
      SELECT CASE WHEN f.codigo_funcionario = pessoa THEN 'propria' ELSE 'subordinado' END,
             p.nome::text, NULL::text, fila.em_nome_de::text
        FROM kolva_rh.funcionario p
        JOIN kolva_rh.funcionario f ON upper(f.username) = upper(quem)
       WHERE p.codigo_funcionario = pessoa
         AND (f.codigo_funcionario = pessoa
              OR EXISTS (SELECT 1 FROM kolva_rh.funcionario_subordinado fs
                          WHERE fs.codigo_funcionario = f.codigo_funcionario AND fs.codigo_subordinado = pessoa))
       ORDER BY f.codigo_funcionario = pessoa DESC LIMIT 1;
  END IF;
  IF p_lote IS NOT NULL THEN
    RETURN QUERY SELECT 'lote', l.usuario_fechamento::text, to_char(l.data_fechamento, 'DD/MM/YYYY HH24:MI'),
                        fila.em_nome_de::text;
  ELSIF fila.regra = 'grupo' THEN
    RETURN QUERY SELECT 'grupo', fa.nome::text, g.nome::text, fila.em_nome_de::text
      FROM kolva_mat.material m
      JOIN kolva_mat.familia fa ON fa.codigo_familia = m.codigo_familia
      JOIN kolva_mat.grupo g ON g.codigo_familia = m.codigo_familia AND g.codigo_grupo = m.codigo_grupo
     WHERE m.codigo_material = s.codigo_material;
  END IF;
  -- As a substitute the company is one both may use: valor2 names the absent approver.
  RETURN QUERY SELECT 'empresa', concat(e.codigo_empresa, ' - ', e.razao_social), fila.em_nome_de::text,
                      fila.em_nome_de::text
    FROM kolva_fis.empresa e WHERE e.codigo_empresa = empresa;
  -- With own decisions forbidden, a later level that only the requester or the recording
  -- login holds leaves the row with nobody to approve it.
  IF (SELECT c.proibe_decisao_propria FROM kolva.config_kolva c) = 1 THEN
    IF niveis IS NULL THEN
      SELECT a.niveis INTO niveis FROM kolva_mat.alcada_de(p_ano, p_numero, p_lote) a;
    END IF;
    RETURN QUERY
      SELECT 'nivel_sem_titular', CAST(j AS text), CAST(niveis[j] AS text), fila.em_nome_de::text
        FROM generate_subscripts(niveis, 1) j
       WHERE j > nivel_atual
         AND NOT EXISTS (SELECT 1 FROM pg_catalog.pg_roles u
                          WHERE u.rolcanlogin AND kolva_mat.detem_nivel(u.rolname, niveis[j])
                            AND upper(u.rolname) <> upper(coalesce(s.codigo_usuario, ''))
                            AND NOT EXISTS (SELECT 1 FROM kolva_rh.funcionario f
                                             WHERE f.codigo_funcionario = pessoa
                                               AND upper(f.username) = upper(u.rolname)))
       ORDER BY j;
  END IF;
END
$$;
