-- Row rules of batches, for every writer but the schema's owner and superusers: a batch is
-- recorded open in its writer's name; only its owner changes, closes, reopens or deletes
-- it; it reopens only while every item awaits approval; a closed batch keeps its requester
-- and company, and its closing.

CREATE FUNCTION kolva_mat.regras_lote() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  alterado kolva_mat.solicitacao_lote;
  dono text;
  fechado_antes boolean;
  fechado_depois boolean;
BEGIN
  -- The server counts a batch's versions: every change but the stored report.
  IF TG_OP = 'INSERT' THEN
    NEW.versao := 1;
  ELSIF TG_OP = 'UPDATE' THEN
    NEW.versao := OLD.versao;
    alterado := NEW;
    alterado.relatorio_aprovacao := OLD.relatorio_aprovacao;
    IF alterado IS DISTINCT FROM OLD THEN
      NEW.versao := OLD.versao + 1;
    END IF;
  END IF;
  IF kolva_mat.sessao_de_manutencao(TG_RELID) THEN
    RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
  END IF;
  IF TG_OP = 'INSERT' THEN
    IF NEW.codigo_usuario IS NOT NULL AND NEW.codigo_usuario <> session_user THEN
      RAISE EXCEPTION 'O lote é cadastrado em nome do usuário conectado (%), não de %.',
        session_user, NEW.codigo_usuario USING ERRCODE = 'P0001', DETAIL = 'recusa:lote_em_nome_de_outro';
    END IF;
    NEW.codigo_usuario := session_user;
    IF NEW.data_fechamento IS NOT NULL OR NEW.usuario_fechamento IS NOT NULL
       OR NEW.relatorio_aprovacao IS NOT NULL THEN
      RAISE EXCEPTION 'Um lote novo é gravado aberto: feche-o depois de gravar seus itens.'
        USING ERRCODE = 'P0001', DETAIL = 'recusa:lote_novo_fechado';
    END IF;
    RETURN NEW;
  END IF;
  dono := kolva_mat.dono_lote(OLD.id_solicitacao_lote);
  IF dono IS DISTINCT FROM session_user THEN
    RAISE EXCEPTION 'Somente quem cadastrou o lote % (%) pode %.', OLD.id_solicitacao_lote,
      coalesce(dono, 'ninguém'), CASE TG_OP WHEN 'DELETE' THEN 'excluí-lo' ELSE 'alterá-lo, fechá-lo ou reabri-lo' END
      USING ERRCODE = 'P0001', DETAIL = 'recusa:dono_lote_' || CASE TG_OP WHEN 'DELETE' THEN 'excluir' ELSE 'alterar' END;
  END IF;
  fechado_antes := OLD.data_fechamento IS NOT NULL OR OLD.usuario_fechamento IS NOT NULL;
  IF TG_OP = 'DELETE' THEN
    IF fechado_antes THEN
      RAISE EXCEPTION 'O lote % está fechado e não pode ser excluído.', OLD.id_solicitacao_lote
        USING ERRCODE = 'P0001', DETAIL = 'recusa:lote_fechado_nao_exclui';
    END IF;
    RETURN OLD;
  END IF;
  fechado_depois := NEW.data_fechamento IS NOT NULL OR NEW.usuario_fechamento IS NOT NULL;
  IF NEW.codigo_usuario IS DISTINCT FROM OLD.codigo_usuario
     OR NEW.id_solicitacao_lote IS DISTINCT FROM OLD.id_solicitacao_lote THEN
    RAISE EXCEPTION 'O lote %: o número e o usuário que o cadastrou não mudam.', OLD.id_solicitacao_lote
      USING ERRCODE = 'P0001', DETAIL = 'recusa:lote_numero_dono';
  END IF;
  IF fechado_antes AND fechado_depois
     AND (NEW.codigo_funcionario, NEW.codigo_empresa, NEW.usuario_fechamento, NEW.data_fechamento)
         IS DISTINCT FROM (OLD.codigo_funcionario, OLD.codigo_empresa, OLD.usuario_fechamento, OLD.data_fechamento) THEN
    RAISE EXCEPTION 'O lote % está fechado: solicitante, empresa e fechamento não mudam. Reabra-o para alterá-los.',
      OLD.id_solicitacao_lote USING ERRCODE = 'P0001', DETAIL = 'recusa:lote_fechado_nao_muda';
  END IF;
  IF NOT fechado_antes AND fechado_depois AND NEW.usuario_fechamento IS DISTINCT FROM session_user THEN
    RAISE EXCEPTION 'O lote % é fechado em nome de quem o fecha (%).', OLD.id_solicitacao_lote, session_user
      USING ERRCODE = 'P0001', DETAIL = 'recusa:lote_fechado_em_nome_de_outro';
  END IF;
  IF fechado_antes <> fechado_depois THEN
    PERFORM kolva.confere_isolamento();
  END IF;
  IF fechado_antes AND NOT fechado_depois THEN
    -- The items as committed, held until the reopening commits: a decision on them waits.
    PERFORM 1 FROM kolva_mat.solicitacao_compra s
      WHERE s.id_solicitacao_lote = OLD.id_solicitacao_lote FOR SHARE;
    IF EXISTS (SELECT 1 FROM kolva_mat.solicitacao_compra s
                WHERE s.id_solicitacao_lote = OLD.id_solicitacao_lote
                  AND (s.aprovado IS DISTINCT FROM 'P' OR s.data_aprovacao IS NOT NULL
                       OR s.autorizante IS NOT NULL OR s.usuario_redirecionamento IS NOT NULL)) THEN
      RAISE EXCEPTION 'Só é possível reabrir Solicitações de Compra que estejam na situação "Aguardando Aprovação".'
        USING ERRCODE = 'P0001', DETAIL = 'recusa:lote_reabre_pendente';
    END IF;
  END IF;
  RETURN NEW;
END
$$;

CREATE TRIGGER tg_regras_lote
BEFORE INSERT OR UPDATE OR DELETE ON kolva_mat.solicitacao_lote
FOR EACH ROW EXECUTE FUNCTION kolva_mat.regras_lote();

-- The items of an open batch follow its company and requester (kolva_mat.confere_item_do_lote);
-- a closed batch keeps both.
CREATE FUNCTION kolva_mat.itens_seguem_lote() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
BEGIN
  UPDATE kolva_mat.solicitacao_compra s
     SET codigo_empresa = NEW.codigo_empresa, codigo_funcionario = NEW.codigo_funcionario
   WHERE s.id_solicitacao_lote = NEW.id_solicitacao_lote
     AND (s.codigo_empresa, s.codigo_funcionario) IS DISTINCT FROM (NEW.codigo_empresa, NEW.codigo_funcionario);
  RETURN NULL;
END
$$;

CREATE TRIGGER tg_itens_seguem_lote
AFTER UPDATE OF codigo_empresa, codigo_funcionario ON kolva_mat.solicitacao_lote
FOR EACH ROW
WHEN ((NEW.codigo_empresa, NEW.codigo_funcionario) IS DISTINCT FROM (OLD.codigo_empresa, OLD.codigo_funcionario))
EXECUTE FUNCTION kolva_mat.itens_seguem_lote();
