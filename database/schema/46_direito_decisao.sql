-- Who may decide: the queue's rules as server functions, for the row rules of
-- 47_regras_solicitacao.sql and 48_regras_lote.sql. They read only data the module's role
-- cannot write (50_grants.sql), so no member can widen their own queue.

-- A batch item the batch views still list: awaiting, rejected, or approved and not yet
-- taken into purchasing; with write-off in use, not written off. A batch decision changes
-- these items and leaves the others (in purchasing, bought, written off) as they are.
CREATE FUNCTION kolva_mat.item_decidivel(s kolva_mat.solicitacao_compra)
RETURNS boolean
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
  SELECT (s.aprovado IN ('P', 'N') OR (s.aprovado = 'S' AND coalesce(s.numero_processo, 0) = 0))
     AND NOT (s.data_baixa IS NOT NULL
              AND (SELECT c.utiliza_baixa_solicit_compra FROM kolva.config_kolva c) = 1)
$$;

-- The user's own row, by its requester (one of the user's employee records) or its
-- recording login. A helper of the rules, run inside them (47_regras_solicitacao.sql).
CREATE FUNCTION kolva_mat.e_propria(p_usuario text, p_funcionario integer, p_gravador text)
RETURNS boolean
LANGUAGE sql STABLE AS $$
  SELECT upper(p_gravador) = upper(p_usuario)
      OR EXISTS (SELECT 1 FROM kolva_rh.funcionario f
                  WHERE upper(f.username) = upper(p_usuario)
                    AND f.codigo_funcionario = p_funcionario)
$$;

-- A company the user may work with: granted to him, or any for a superuser.
CREATE FUNCTION kolva.empresa_permitida_a(p_usuario text, p_empresa integer) RETURNS boolean
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
  SELECT EXISTS (SELECT 1 FROM kolva.usuario_empresa u WHERE u.usuario = p_usuario AND u.codigo_empresa = p_empresa)
      OR EXISTS (SELECT 1 FROM pg_catalog.pg_roles r WHERE r.rolname = p_usuario AND r.rolsuper)
$$;

-- The row is the user's own (by requester or recording login; a batch item by its batch's)
-- and own decisions are forbidden.
CREATE FUNCTION kolva_mat.propria_proibida(p_usuario text, s kolva_mat.solicitacao_compra)
RETURNS boolean
LANGUAGE plpgsql STABLE AS $$
DECLARE
  lote kolva_mat.solicitacao_lote;
BEGIN
  IF (SELECT c.proibe_decisao_propria FROM kolva.config_kolva c) IS DISTINCT FROM 1 THEN
    RETURN false;
  END IF;
  IF s.origem = 'L' THEN
    SELECT * INTO lote FROM kolva_mat.solicitacao_lote l WHERE l.id_solicitacao_lote = s.id_solicitacao_lote;
    RETURN kolva_mat.e_propria(p_usuario, lote.codigo_funcionario, coalesce(lote.codigo_usuario, ''));
  END IF;
  RETURN kolva_mat.e_propria(p_usuario, s.codigo_funcionario, coalesce(s.codigo_usuario, ''));
END
$$;

-- The queue's visibility rules for one stored row, as the approval screen lists it for the
-- user in his own right: the people of the user and their direct subordinates, the groups
-- the user confirms, the redirections to the user, closed batches (judged by their first
-- item, as the queue lists them); companies both the user and the session may use; with
-- decisions on one's own rows forbidden, not those. It runs for every row a statement
-- changes: a few statements a call, with plans the session keeps. Like the next one, a
-- helper of the rules and of na_fila_de, run inside them.
CREATE FUNCTION kolva_mat.na_fila_propria(p_usuario text, s kolva_mat.solicitacao_compra)
RETURNS boolean
LANGUAGE plpgsql STABLE SET plan_cache_mode = force_generic_plan AS $$
DECLARE
  lote kolva_mat.solicitacao_lote;
  aceita boolean;
  pessoa integer;
  empresa integer;
BEGIN
  IF s.origem = 'L' THEN
    SELECT * INTO lote FROM kolva_mat.solicitacao_lote l
     WHERE l.id_solicitacao_lote = s.id_solicitacao_lote;
    -- The first item stands for the batch. A decision keeps every item it changes within
    -- the states this accepts, so the order in which a statement changes them does not
    -- matter.
    aceita := lote.data_fechamento IS NOT NULL AND lote.usuario_fechamento IS NOT NULL
      AND kolva_mat.item_decidivel(s)
      AND (SELECT kolva_mat.item_decidivel(i) FROM kolva_mat.solicitacao_compra i
            WHERE i.id_solicitacao_lote = lote.id_solicitacao_lote
            ORDER BY i.numero_solicitacao LIMIT 1);
    pessoa := lote.codigo_funcionario;
    empresa := lote.codigo_empresa;
  ELSIF s.origem IN ('P', 'C') AND s.usuario_redirecionamento IS NULL THEN
    aceita := EXISTS (SELECT 1 FROM kolva_mat.material m
                        JOIN kolva_mat.identificacao i ON i.codigo_identificacao = m.codigo_identificacao
                        JOIN kolva_mat.grupo_usuario gu
                          ON gu.codigo_familia = m.codigo_familia AND gu.codigo_grupo = m.codigo_grupo
                       WHERE m.codigo_material = s.codigo_material AND i.compra = 1 AND i.confirma = 1
                         AND gu.usuario = p_usuario AND gu.confirma_compra = 1);
    pessoa := s.codigo_funcionario;
    empresa := s.codigo_empresa;
  ELSIF s.origem IN ('P', 'C') THEN
    aceita := EXISTS (SELECT 1 FROM kolva_mat.material m
                        JOIN kolva_mat.identificacao i ON i.codigo_identificacao = m.codigo_identificacao
                       WHERE m.codigo_material = s.codigo_material AND i.compra = 1 AND i.confirma = 1)
      AND EXISTS (SELECT 1 FROM kolva_rh.funcionario fu WHERE fu.username = s.codigo_usuario)
      AND EXISTS (SELECT 1 FROM public.all_users u WHERE u.username = s.codigo_usuario)
      AND EXISTS (SELECT 1 FROM kolva_mat.grupo_usuario gu
                   WHERE gu.usuario = p_usuario AND gu.confirma_compra = 1);
    empresa := s.codigo_empresa;
  ELSE
    RETURN false;
  END IF;
  -- A company both the user and the session may use (kolva.empresas_permitidas for the
  -- session); not the user's own row when that is forbidden; a redirection to the user,
  -- else the user's own employees and their direct subordinates. Each test is a lookup of
  -- its own: a subquery under OR would hash its whole table at every call. A state the
  -- rules do not know (an item with no approval state yet) is not in the queue.
  RETURN coalesce(aceita, false)
     AND (EXISTS (SELECT 1 FROM kolva.usuario_empresa u
                   WHERE u.usuario = session_user AND u.codigo_empresa = empresa)
          OR EXISTS (SELECT 1 FROM pg_catalog.pg_roles r WHERE r.rolname = session_user AND r.rolsuper))
     AND (p_usuario = session_user OR kolva.empresa_permitida_a(p_usuario, empresa))
     AND NOT kolva_mat.propria_proibida(p_usuario, s)
     AND CASE WHEN s.usuario_redirecionamento IS NOT NULL THEN
           EXISTS (SELECT 1 FROM kolva_rh.funcionario f
                    WHERE upper(f.username) = upper(p_usuario)
                      AND f.username = s.usuario_redirecionamento)
         ELSE
           EXISTS (SELECT 1 FROM kolva_rh.funcionario f
                    WHERE upper(f.username) = upper(p_usuario) AND f.codigo_funcionario = pessoa)
           OR EXISTS (SELECT 1 FROM kolva_rh.funcionario f
                        JOIN kolva_rh.funcionario_subordinado fs
                          ON fs.codigo_funcionario = f.codigo_funcionario
                       WHERE upper(f.username) = upper(p_usuario) AND fs.codigo_subordinado = pessoa)
         END;
END
$$;

-- The absent approver in whose name the user may decide the row: one whose active window
-- names the user as substitute and who may decide it in his own right. Not the user's own
-- rows when own decisions are forbidden; rights received so are not passed on.
CREATE FUNCTION kolva_mat.em_nome_de(p_usuario text, s kolva_mat.solicitacao_compra)
RETURNS text
LANGUAGE plpgsql STABLE AS $$
DECLARE
  ausente text;
BEGIN
  FOR ausente IN SELECT a.usuario_ausente FROM kolva_mat.substituicoes_ativas(p_usuario) a
                  ORDER BY a.usuario_ausente LOOP
    IF kolva_mat.na_fila_propria(ausente, s) AND NOT kolva_mat.propria_proibida(p_usuario, s) THEN
      RETURN ausente;
    END IF;
  END LOOP;
  RETURN NULL;
END
$$;

-- Whether the user may decide the row: in his own right, or as a substitute.
CREATE FUNCTION kolva_mat.na_fila_de(p_usuario text, s kolva_mat.solicitacao_compra)
RETURNS boolean
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
BEGIN
  RETURN kolva_mat.na_fila_propria(p_usuario, s) OR kolva_mat.em_nome_de(p_usuario, s) IS NOT NULL;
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
-- absent approver when the user holds the row as his substitute; his reasons follow.
-- A batch is judged by its first item, as the queue lists it.
CREATE FUNCTION kolva_mat.motivos_fila(p_ano integer, p_numero bigint, p_lote bigint)
RETURNS TABLE (tipo text, valor1 text, valor2 text, de text)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  s kolva_mat.solicitacao_compra;
  l kolva_mat.solicitacao_lote;
  quem text := session_user;
  ausente text;
  janela record;
  pessoa integer;
  redirecionamento record;
BEGIN
  IF p_lote IS NOT NULL THEN
    SELECT * INTO l FROM kolva_mat.solicitacao_lote x WHERE x.id_solicitacao_lote = p_lote;
    SELECT i.* INTO s FROM kolva_mat.solicitacao_compra i WHERE i.id_solicitacao_lote = p_lote
     ORDER BY i.numero_solicitacao LIMIT 1;
  ELSE
    SELECT * INTO s FROM kolva_mat.solicitacao_compra x
     WHERE x.ano_solicitacao = p_ano AND x.numero_solicitacao = p_numero;
  END IF;
  IF s.numero_solicitacao IS NULL OR NOT kolva_mat.na_fila_de(session_user, s) THEN
    RETURN QUERY SELECT 'nenhum', NULL::text, NULL::text, NULL::text;
    RETURN;
  END IF;
  IF NOT kolva_mat.na_fila_propria(session_user, s) THEN
    ausente := kolva_mat.em_nome_de(session_user, s);
    SELECT * INTO janela FROM kolva_mat.substituicoes_ativas(session_user) a
     WHERE a.usuario_ausente = ausente ORDER BY a.data_inicio LIMIT 1;
    RETURN QUERY SELECT 'substituicao', to_char(janela.data_inicio, 'DD/MM/YYYY'),
                        to_char(janela.data_fim, 'DD/MM/YYYY'), ausente;
    quem := ausente;
  END IF;
  IF s.usuario_redirecionamento IS NOT NULL THEN
    SELECT h.usuario, h.momento INTO redirecionamento
      FROM kolva_mat.historico_decisao_solicitacao h
     WHERE h.ano_solicitacao = s.ano_solicitacao AND h.numero_solicitacao = s.numero_solicitacao
       AND h.coluna = 'USUARIO_REDIRECIONAMENTO' AND h.valor_novo = s.usuario_redirecionamento
     ORDER BY h.id_historico_decisao DESC LIMIT 1;
    RETURN QUERY SELECT 'redirecionada', redirecionamento.usuario::text,
                        to_char(redirecionamento.momento, 'DD/MM/YYYY HH24:MI'), ausente;
  ELSE
    pessoa := CASE WHEN s.origem = 'L' THEN l.codigo_funcionario ELSE s.codigo_funcionario END;
    RETURN QUERY
      SELECT CASE WHEN f.codigo_funcionario = pessoa THEN 'propria' ELSE 'subordinado' END,
             p.nome::text, NULL::text, ausente
        FROM kolva_rh.funcionario p
        JOIN kolva_rh.funcionario f ON upper(f.username) = upper(quem)
       WHERE p.codigo_funcionario = pessoa
         AND (f.codigo_funcionario = pessoa
              OR EXISTS (SELECT 1 FROM kolva_rh.funcionario_subordinado fs
                          WHERE fs.codigo_funcionario = f.codigo_funcionario AND fs.codigo_subordinado = pessoa))
       ORDER BY f.codigo_funcionario = pessoa DESC LIMIT 1;
    IF s.origem = 'L' THEN
      RETURN QUERY SELECT 'lote', l.usuario_fechamento::text, to_char(l.data_fechamento, 'DD/MM/YYYY HH24:MI'), ausente;
    ELSE
      RETURN QUERY SELECT 'grupo', fa.nome::text, g.nome::text, ausente
        FROM kolva_mat.material m
        JOIN kolva_mat.familia fa ON fa.codigo_familia = m.codigo_familia
        JOIN kolva_mat.grupo g ON g.codigo_familia = m.codigo_familia AND g.codigo_grupo = m.codigo_grupo
       WHERE m.codigo_material = s.codigo_material;
    END IF;
  END IF;
  RETURN QUERY SELECT 'empresa', concat(e.codigo_empresa, ' - ', e.razao_social), NULL::text, ausente
    FROM kolva_fis.empresa e
   WHERE e.codigo_empresa = CASE WHEN s.origem = 'L' THEN l.codigo_empresa ELSE s.codigo_empresa END;
END
$$;
