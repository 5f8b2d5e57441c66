-- Who may decide: the decision columns of a requisition or batch item change only for a
-- row in the acting user's approval queue (any of its views), or on the paths others take
-- by design: a requester's new pending row, and an item stored approved at once because its
-- material needs no confirmation. Without this any member of kolva_user could approve
-- anything with one UPDATE. The schema's owner and superusers (loading, maintenance) are
-- not checked.

-- The queue's visibility rules for one stored row, as the approval screen lists it: the
-- people of the user and their direct subordinates, the groups the user confirms, the
-- redirections to the user, closed batches; companies the session may use. Checked one
-- condition at a time with plans the session keeps: it runs for every row a statement
-- changes.
CREATE FUNCTION kolva_mat.na_fila_de(p_usuario text, s kolva_mat.solicitacao_compra)
RETURNS boolean
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  lote kolva_mat.solicitacao_lote;
  pessoa integer;
BEGIN
  IF s.origem = 'L' THEN
    SELECT * INTO lote FROM kolva_mat.solicitacao_lote l
     WHERE l.id_solicitacao_lote = s.id_solicitacao_lote;
    -- A batch's items share their state; each is judged by its own row as it was, so the
    -- order in which one statement changes them does not matter. The batch views leave
    -- out items in purchase and, with write-off in use, written-off ones.
    IF lote.data_fechamento IS NULL OR lote.usuario_fechamento IS NULL
       OR NOT (s.aprovado IN ('P', 'N') OR (s.aprovado = 'S' AND coalesce(s.numero_processo, 0) = 0))
       OR (s.data_baixa IS NOT NULL
           AND (SELECT c.utiliza_baixa_solicit_compra FROM kolva.config_kolva c) = 1) THEN
      RETURN false;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM kolva.empresas_permitidas ep
                    WHERE ep.codigo_empresa = lote.codigo_empresa) THEN
      RETURN false;
    END IF;
    IF s.usuario_redirecionamento IS NOT NULL THEN
      RETURN EXISTS (SELECT 1 FROM kolva_rh.funcionario f
                      WHERE upper(f.username) = upper(p_usuario)
                        AND f.username = s.usuario_redirecionamento);
    END IF;
    pessoa := lote.codigo_funcionario;
  ELSIF s.origem IN ('P', 'C') THEN
    IF NOT EXISTS (SELECT 1 FROM kolva.empresas_permitidas ep
                    WHERE ep.codigo_empresa = s.codigo_empresa)
       OR NOT EXISTS (SELECT 1 FROM kolva_mat.material m
                        JOIN kolva_mat.identificacao i ON i.codigo_identificacao = m.codigo_identificacao
                       WHERE m.codigo_material = s.codigo_material AND i.compra = 1 AND i.confirma = 1) THEN
      RETURN false;
    END IF;
    IF s.usuario_redirecionamento IS NOT NULL THEN
      RETURN EXISTS (SELECT 1 FROM kolva_rh.funcionario f
                      WHERE upper(f.username) = upper(p_usuario)
                        AND f.username = s.usuario_redirecionamento)
         AND EXISTS (SELECT 1 FROM kolva_rh.funcionario fu WHERE fu.username = s.codigo_usuario)
         AND EXISTS (SELECT 1 FROM public.all_users u WHERE u.username = s.codigo_usuario)
         AND EXISTS (SELECT 1 FROM kolva_mat.grupo_usuario gu
                      WHERE gu.usuario = p_usuario AND gu.confirma_compra = 1);
    END IF;
    IF NOT EXISTS (SELECT 1 FROM kolva_mat.material m
                     JOIN kolva_mat.grupo_usuario gu
                       ON gu.codigo_familia = m.codigo_familia AND gu.codigo_grupo = m.codigo_grupo
                    WHERE m.codigo_material = s.codigo_material
                      AND gu.usuario = p_usuario AND gu.confirma_compra = 1) THEN
      RETURN false;
    END IF;
    pessoa := s.codigo_funcionario;
  ELSE
    RETURN false;
  END IF;
  -- The user's own employees and their direct subordinates.
  RETURN EXISTS (SELECT 1 FROM kolva_rh.funcionario f
                  WHERE upper(f.username) = upper(p_usuario)
                    AND (f.codigo_funcionario = pessoa
                         OR EXISTS (SELECT 1 FROM kolva_rh.funcionario_subordinado fs
                                     WHERE fs.codigo_funcionario = f.codigo_funcionario
                                       AND fs.codigo_subordinado = pessoa)));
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

CREATE FUNCTION kolva_mat.confere_direito_decisao() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
BEGIN
  IF EXISTS (SELECT 1 FROM pg_roles r WHERE r.rolname = session_user
                AND (r.rolsuper OR r.oid = (SELECT c.relowner FROM pg_class c WHERE c.oid = TG_RELID))) THEN
    RETURN NEW;
  END IF;
  IF TG_OP = 'UPDATE'
     AND NEW.aprovado IS NOT DISTINCT FROM OLD.aprovado
     AND NEW.autorizante IS NOT DISTINCT FROM OLD.autorizante
     AND NEW.data_aprovacao IS NOT DISTINCT FROM OLD.data_aprovacao
     AND NEW.usuario_redirecionamento IS NOT DISTINCT FROM OLD.usuario_redirecionamento THEN
    RETURN NEW;
  END IF;
  IF TG_OP = 'UPDATE' AND kolva_mat.na_fila_de(session_user, OLD) THEN
    RETURN NEW;
  END IF;
  IF (TG_OP = 'INSERT' OR OLD.aprovado IS NULL) AND kolva_mat.decisao_propria(NEW) THEN
    RETURN NEW;
  END IF;
  RAISE EXCEPTION 'A solicitação %/% não está na sua fila de aprovação: você não pode aprovar, reprovar ou redirecionar esta solicitação.',
    NEW.ano_solicitacao, NEW.numero_solicitacao
    USING ERRCODE = 'P0001';
END
$$;

CREATE TRIGGER tg_direito_decisao
BEFORE INSERT OR UPDATE OF aprovado, autorizante, data_aprovacao, usuario_redirecionamento
ON kolva_mat.solicitacao_compra
FOR EACH ROW EXECUTE FUNCTION kolva_mat.confere_direito_decisao();
