-- Approval levels by value: when a company switches them on (parametro_materiais:
-- ativar_alcadas_compras and aprovacao_por_niveis), the ERP's approval-limit rules decide
-- who approves after the first approver, level by level. The first step is the approval the
-- queue's rules allow; under levels it passes the row to its next level instead of
-- approving it for purchasing, and only the last level's approval makes it approved. The
-- rules live here; the row rules (47_regras_solicitacao.sql) take each step, and
-- kolva_mat.fila_de lists a row awaiting a level to the level's holders.

-- The estimated value of a requisition: its quantity at the last purchase price of its
-- company at its date, else at the average cost, else 0. Stored with the row whenever its
-- material, quantity, date or company is written (kolva_mat.regras_solicitacao).
CREATE FUNCTION kolva_mat.valor_estimado(p_material integer, p_quantidade numeric, p_data timestamp,
                                         p_empresa integer)
RETURNS numeric
LANGUAGE sql STABLE AS $$
  SELECT round(p_quantidade * coalesce(nullif(pkg_solicitacao_compra.valor_ultima_compra(p_material, p_data, p_empresa), 0),
                                        kolva_mat.custo_medio(p_material, p_data, p_empresa), 0), 2)
$$;

-- A row's estimated value: a single requisition's own, a batch's its items'
-- (kolva_mat.valor_estimado_lote).
CREATE FUNCTION kolva_mat.valor_estimado_de(p_ano integer, p_numero bigint, p_lote bigint)
RETURNS numeric
LANGUAGE plpgsql STABLE AS $$
BEGIN
  IF p_lote IS NOT NULL THEN
    RETURN (SELECT v.valor FROM kolva_mat.valor_estimado_lote(p_lote) v);
  END IF;
  RETURN (SELECT coalesce(s.valor_estimado, 0) FROM kolva_mat.solicitacao_compra s
           WHERE s.ano_solicitacao = p_ano AND s.numero_solicitacao = p_numero);
END
$$;

-- Whether a company approves by levels: its approval-limit rules and levels both switched on.
CREATE FUNCTION kolva_mat.niveis_ligados(p_empresa integer) RETURNS boolean
LANGUAGE sql STABLE AS $$
  SELECT EXISTS (SELECT 1 FROM kolva_mat.parametro_materiais p
                  WHERE p.codigo_empresa = p_empresa AND coalesce(p.ativar_alcadas_compras, 0) = 1
                    AND coalesce(p.aprovacao_por_niveis, 0) = 1)
$$;

-- A rule's levels: its non-empty nivel_1 ... nivel_4, in order. One expression, so that the
-- statements that read rules fold it in.
CREATE FUNCTION kolva_mat.niveis(p_1 text, p_2 text, p_3 text, p_4 text) RETURNS varchar(30)[]
LANGUAGE sql IMMUTABLE AS $$
  SELECT CAST(array_remove(ARRAY[nullif(btrim(p_1), ''), nullif(btrim(p_2), ''), nullif(btrim(p_3), ''),
                                 nullif(btrim(p_4), '')], NULL) AS varchar(30)[])
$$;

-- The approval-limit rule of a requisition or batch and the levels it sets for its value:
-- for a batch its reference item's rule (the item that stands for it everywhere), for a
-- single requisition its own; direct application (tipo 2) by cost object, anything else by
-- the material's family and group. A rule by value ranges takes the range with the greatest
-- value not above the row's. No row when levels are off for the company, no rule applies,
-- no range fits or the levels are empty: the first step's approval is then the last.
CREATE FUNCTION kolva_mat.alcada_de(p_ano integer, p_numero bigint, p_lote bigint)
RETURNS TABLE (regra text, codigo text, faixa numeric, valor numeric, niveis varchar(30)[])
LANGUAGE plpgsql STABLE AS $$
DECLARE
  s kolva_mat.solicitacao_compra;
BEGIN
  IF p_lote IS NOT NULL THEN
    SELECT * INTO s FROM kolva_mat.item_referencia_lote(p_lote);
  ELSE
    SELECT * INTO s FROM kolva_mat.solicitacao_compra x
     WHERE x.ano_solicitacao = p_ano AND x.numero_solicitacao = p_numero;
  END IF;
  IF s.numero_solicitacao IS NULL OR NOT kolva_mat.niveis_ligados(s.codigo_empresa) THEN
    RETURN;
  END IF;
  RETURN QUERY SELECT * FROM kolva_mat.alcada_para(s, p_lote) a WHERE a.niveis IS NOT NULL;
END
$$;

-- The same for the row that carries the rule (a batch's reference item, with its batch), of
-- a company with levels on, as one value (all null without a rule): for the row rules, which
-- hold the row already and ask it as an expression.
CREATE FUNCTION kolva_mat.alcada_para(s kolva_mat.solicitacao_compra, p_lote bigint,
                                      OUT regra text, OUT codigo text, OUT faixa numeric,
                                      OUT valor numeric, OUT niveis varchar(30)[])
LANGUAGE plpgsql STABLE AS $$
DECLARE
  r record;
  v numeric;
  f record;
  nv varchar(30)[];
  desde numeric;
BEGIN
  -- The company's rule for the row (the first by id): one statement per kind, as a decision
  -- asks one on every row it approves. Its columns plain and the company's and material's
  -- keys looked up on their own: a join, or an expression among the columns, costs every
  -- approval its setting up even where no rule applies. Both kinds give the same columns
  -- and types: the statements after it read the record as they first found it.
  IF s.tipo = 2 THEN
    SELECT 'custo' AS regra, a.codigo_objeto_custo AS objeto, CAST(NULL AS integer) AS familia,
           CAST(NULL AS integer) AS grupo, a.id_alcada_wf_custo AS id, a.alcada_valor,
           a.nivel_1, a.nivel_2, a.nivel_3, a.nivel_4 INTO r
      FROM kolva_ger.alcada_wf_custo a
     WHERE a.id_alcada_wf = (SELECT w.id_alcada_wf FROM kolva_ger.alcada_wf w WHERE w.codigo_empresa = s.codigo_empresa)
       AND a.codigo_objeto_custo = s.codigo_objeto_custo_orcamento
     ORDER BY a.id_alcada_wf_custo LIMIT 1;
  ELSE
    SELECT 'grupo' AS regra, CAST(NULL AS integer) AS objeto, a.codigo_familia AS familia,
           a.codigo_grupo AS grupo, a.id_alcada_wf_grupo AS id, a.alcada_valor,
           a.nivel_1, a.nivel_2, a.nivel_3, a.nivel_4 INTO r
      FROM kolva_ger.alcada_wf_grupo a
     WHERE a.id_alcada_wf = (SELECT w.id_alcada_wf FROM kolva_ger.alcada_wf w WHERE w.codigo_empresa = s.codigo_empresa)
       AND (a.codigo_familia, a.codigo_grupo)
           = (SELECT m.codigo_familia, m.codigo_grupo FROM kolva_mat.material m WHERE m.codigo_material = s.codigo_material)
     ORDER BY a.id_alcada_wf_grupo LIMIT 1;
  END IF;
  IF NOT FOUND THEN
    RETURN;
  END IF;
  nv := kolva_mat.niveis(r.nivel_1, r.nivel_2, r.nivel_3, r.nivel_4);
  v := CASE WHEN p_lote IS NULL THEN coalesce(s.valor_estimado, 0)
            ELSE kolva_mat.valor_estimado_de(NULL, NULL, p_lote) END;
  IF r.alcada_valor = 1 THEN
    SELECT * INTO f FROM (
      SELECT x.alcada_valor AS faixa, x.id_alcada_wf_custo_valor AS id,
             kolva_mat.niveis(x.nivel_1, x.nivel_2, x.nivel_3, x.nivel_4) AS niveis
        FROM kolva_ger.alcada_wf_custo_valor x WHERE r.regra = 'custo' AND x.id_alcada_wf_custo = r.id
      UNION ALL
      SELECT x.alcada_valor, x.id_alcada_wf_grupo_valor, kolva_mat.niveis(x.nivel_1, x.nivel_2, x.nivel_3, x.nivel_4)
        FROM kolva_ger.alcada_wf_grupo_valor x WHERE r.regra = 'grupo' AND x.id_alcada_wf_grupo = r.id
    ) x WHERE x.faixa <= v ORDER BY x.faixa DESC, x.id LIMIT 1;
    IF NOT FOUND THEN
      RETURN;
    END IF;
    nv := f.niveis;
    desde := f.faixa;
  END IF;
  IF cardinality(nv) > 0 THEN
    regra := r.regra;
    codigo := CASE r.regra WHEN 'custo' THEN CAST(r.objeto AS text) ELSE concat(r.familia, '/', r.grupo) END;
    faixa := desde; valor := v; niveis := nv;
  END IF;
END
$$;

-- Whether a user holds a level: the level names his login, or a group role (one that
-- cannot log in) he is a direct member of. Role membership is the administrator's alone.
CREATE FUNCTION kolva_mat.detem_nivel(p_usuario text, p_nivel text) RETURNS boolean
LANGUAGE sql STABLE AS $$
  SELECT upper(p_nivel) = upper(p_usuario)
      OR EXISTS (SELECT 1 FROM pg_catalog.pg_auth_members am
                   JOIN pg_catalog.pg_roles g ON g.oid = am.roleid
                   JOIN pg_catalog.pg_roles u ON u.oid = am.member
                  WHERE upper(g.rolname) = upper(p_nivel) AND NOT g.rolcanlogin
                    AND upper(u.rolname) = upper(p_usuario))
$$;

-- The road of a requisition (by its key) or batch (by its id) under levels, kept by the
-- server alone: the rule and levels fixed when its first step was approved, and who approved
-- each step (aprovadores[1] the first step, aprovadores[k + 1] level k; a level passed at
-- once names the earlier approver who holds it). The level a row awaits is its
-- nivel_aprovacao; `transacao` tells the items of a batch which step their statement took.
CREATE TABLE kolva_mat.alcada_solicitacao (
  id_alcada_solicitacao bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
  ano_solicitacao       integer,
  numero_solicitacao    bigint,
  id_solicitacao_lote   bigint,
  regra                 text NOT NULL CHECK (regra IN ('custo', 'grupo')),
  codigo                text NOT NULL,
  faixa                 numeric(15,2),
  valor                 numeric(15,2) NOT NULL,
  niveis                varchar(30)[] NOT NULL CHECK (cardinality(niveis) BETWEEN 1 AND 4),
  aprovadores           varchar(30)[] NOT NULL,
  transacao             xid8 NOT NULL,
  CHECK ((id_solicitacao_lote IS NULL) = (numero_solicitacao IS NOT NULL))
);
CREATE UNIQUE INDEX ux_alcada_solicitacao ON kolva_mat.alcada_solicitacao (ano_solicitacao, numero_solicitacao)
  WHERE id_solicitacao_lote IS NULL;
CREATE UNIQUE INDEX ux_alcada_lote ON kolva_mat.alcada_solicitacao (id_solicitacao_lote)
  WHERE id_solicitacao_lote IS NOT NULL;

-- The road of a requisition row: its batch's, or its own.
CREATE FUNCTION kolva_mat.alcada_da_linha(s kolva_mat.solicitacao_compra)
RETURNS SETOF kolva_mat.alcada_solicitacao
LANGUAGE sql STABLE ROWS 1 AS $$
  SELECT a.* FROM kolva_mat.alcada_solicitacao a
   WHERE a.id_solicitacao_lote = s.id_solicitacao_lote AND s.origem = 'L'
  UNION ALL
  SELECT a.* FROM kolva_mat.alcada_solicitacao a
   WHERE a.ano_solicitacao = s.ano_solicitacao AND a.numero_solicitacao = s.numero_solicitacao
     AND a.id_solicitacao_lote IS NULL AND s.origem <> 'L'
$$;

-- An approval under levels, on the row as it will be stored: the first step (nivel 0)
-- fixes the road, any step records its approver, then every next level that an earlier
-- approver holds is passed at once. The row then awaits the next level (still 'P', the
-- approver as its last authorizer) or, past the last one, is approved. The items of a
-- batch decided in one statement take the step the first of them took. Asked by
-- kolva_mat.passo_de_nivel when the row awaits a level or its company has them on.
CREATE FUNCTION kolva_mat.aprova_nivel(o kolva_mat.solicitacao_compra, n kolva_mat.solicitacao_compra)
RETURNS kolva_mat.solicitacao_compra
LANGUAGE plpgsql AS $$
DECLARE
  quem text := session_user;
  lote bigint := CASE WHEN o.origem = 'L' THEN o.id_solicitacao_lote END;
  k integer := o.nivel_aprovacao;
  r kolva_mat.alcada_solicitacao;
  a record;
  quem_detem text;
BEGIN
  -- The road row itself is locked, when there is one: FOR UPDATE on a function's result
  -- locks nothing, and a lock statement that finds no row costs every first step.
  SELECT x.* INTO r FROM kolva_mat.alcada_da_linha(o) x;
  IF FOUND THEN
    SELECT caminho.* INTO r FROM kolva_mat.alcada_solicitacao caminho
     WHERE caminho.id_alcada_solicitacao = r.id_alcada_solicitacao FOR UPDATE;
  END IF;
  IF NOT (FOUND AND r.transacao = pg_current_xact_id() AND cardinality(r.aprovadores) > k) THEN
    IF k = 0 THEN
      -- A single requisition carries its rule as it stands; a batch, its reference item.
      IF lote IS NULL THEN
        a := kolva_mat.alcada_para(o, NULL);
      ELSE
        SELECT * INTO a FROM kolva_mat.alcada_de(NULL, NULL, lote);
      END IF;
      IF a.niveis IS NULL THEN
        IF r.id_alcada_solicitacao IS NOT NULL THEN
          DELETE FROM kolva_mat.alcada_solicitacao x WHERE x.id_alcada_solicitacao = r.id_alcada_solicitacao;
        END IF;
        RETURN n;
      END IF;
      r.regra := a.regra; r.codigo := a.codigo; r.faixa := a.faixa; r.valor := a.valor; r.niveis := a.niveis;
      r.aprovadores := '{}';
    ELSIF r.id_alcada_solicitacao IS NULL OR cardinality(r.aprovadores) <> k THEN
      RAISE EXCEPTION 'A solicitação %/%: o nível de aprovação % não confere com o registro do servidor.',
        o.ano_solicitacao, o.numero_solicitacao, k USING ERRCODE = 'P0001', DETAIL = 'recusa:nivel_inconsistente';
    ELSIF upper(quem) = ANY (ARRAY(SELECT upper(x) FROM unnest(r.aprovadores) x)) THEN
      RAISE EXCEPTION 'A solicitação %/%: você já a aprovou num nível anterior; ninguém aprova duas vezes.',
        o.ano_solicitacao, o.numero_solicitacao USING ERRCODE = 'P0001', DETAIL = 'recusa:nivel_aprovado_duas_vezes';
    END IF;
    r.aprovadores := r.aprovadores[1:k] || CAST(quem AS varchar(30));
    LOOP
      EXIT WHEN cardinality(r.aprovadores) > cardinality(r.niveis);
      SELECT x INTO quem_detem FROM unnest(r.aprovadores) x
       WHERE kolva_mat.detem_nivel(x, r.niveis[cardinality(r.aprovadores)]) LIMIT 1;
      EXIT WHEN quem_detem IS NULL;
      r.aprovadores := r.aprovadores || CAST(quem_detem AS varchar(30));
    END LOOP;
    r.transacao := pg_current_xact_id();
    IF r.id_alcada_solicitacao IS NULL THEN
      INSERT INTO kolva_mat.alcada_solicitacao (ano_solicitacao, numero_solicitacao, id_solicitacao_lote, regra,
                                                codigo, faixa, valor, niveis, aprovadores, transacao)
      VALUES (CASE WHEN lote IS NULL THEN o.ano_solicitacao END, CASE WHEN lote IS NULL THEN o.numero_solicitacao END,
              lote, r.regra, r.codigo, r.faixa, r.valor, r.niveis, r.aprovadores, r.transacao);
    ELSE
      UPDATE kolva_mat.alcada_solicitacao x
         SET regra = r.regra, codigo = r.codigo, faixa = r.faixa, valor = r.valor, niveis = r.niveis,
             aprovadores = r.aprovadores, transacao = r.transacao
       WHERE x.id_alcada_solicitacao = r.id_alcada_solicitacao;
    END IF;
  END IF;
  IF cardinality(r.aprovadores) > cardinality(r.niveis) THEN
    n.nivel_aprovacao := 0;
  ELSE
    n.aprovado := 'P';
    n.nivel_aprovacao := cardinality(r.aprovadores);
  END IF;
  RETURN n;
END
$$;

-- What a decision makes of the level a row awaits: an approval takes a step; a reset or a
-- rejection, at any level, sends the row back to its first step; a redirection keeps it.
CREATE FUNCTION kolva_mat.passo_de_nivel(o kolva_mat.solicitacao_compra, n kolva_mat.solicitacao_compra)
RETURNS kolva_mat.solicitacao_compra
LANGUAGE plpgsql AS $$
BEGIN
  IF (n.aprovado, n.autorizante, n.data_aprovacao) IS NOT DISTINCT FROM (o.aprovado, o.autorizante, o.data_aprovacao) THEN
    RETURN n;
  ELSIF n.aprovado = 'S' AND o.aprovado IS DISTINCT FROM 'S' THEN
    -- A first step where levels are off is the last one (a batch item has its batch's
    -- company).
    IF o.nivel_aprovacao = 0 AND NOT kolva_mat.niveis_ligados(o.codigo_empresa) THEN
      RETURN n;
    END IF;
    RETURN kolva_mat.aprova_nivel(o, n);
  ELSIF n.aprovado IN ('P', 'N') THEN
    n.nivel_aprovacao := 0;
  END IF;
  RETURN n;
END
$$;
