-- Substitutes for absent approvers: while a window is active (server date, first and last
-- day included, not ended early), the substitute may decide what the absent approver may
-- decide in his own right (kolva_mat.na_fila_de). Rights received so are not passed on.

CREATE EXTENSION IF NOT EXISTS btree_gist;

CREATE TABLE kolva_mat.substituicao_aprovador (
  id_substituicao    bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
  usuario_ausente    varchar(30) NOT NULL,
  usuario_substituto varchar(30) NOT NULL,
  data_inicio        date NOT NULL,
  data_fim           date NOT NULL,
  motivo             varchar(200),
  usuario_cadastro   varchar(30) NOT NULL DEFAULT session_user,
  data_cadastro      timestamp(0) NOT NULL DEFAULT kolva.agora(),
  -- Set when the window is ended early; it is then no longer active.
  data_encerramento  timestamp(0),
  CHECK (data_fim >= data_inicio),
  CHECK (usuario_ausente <> usuario_substituto),
  -- One approver's windows that are not ended do not overlap, whatever the transactions
  -- that record them see.
  CONSTRAINT ex_substituicao_sobreposta EXCLUDE USING gist
    (usuario_ausente WITH =, daterange(data_inicio, data_fim, '[]') WITH &&)
    WHERE (data_encerramento IS NULL)
);
CREATE INDEX ix_substituicao_substituto ON kolva_mat.substituicao_aprovador (usuario_substituto, data_fim);
CREATE INDEX ix_substituicao_ausente ON kolva_mat.substituicao_aprovador (usuario_ausente, data_fim);

-- The windows active today in which p_substituto stands in for someone. Rows every member
-- may read, so it takes no rights of its own and the planner can inline it where the rules
-- ask it for every changed row.
CREATE FUNCTION kolva_mat.substituicoes_ativas(p_substituto text)
RETURNS SETOF kolva_mat.substituicao_aprovador
LANGUAGE sql STABLE AS $$
  SELECT sb.* FROM kolva_mat.substituicao_aprovador sb
   WHERE sb.usuario_substituto = p_substituto
     AND sb.data_fim >= kolva.hoje() AND sb.data_inicio <= kolva.hoje()
     AND sb.data_encerramento IS NULL
$$;

CREATE FUNCTION kolva_mat.administra_direitos() RETURNS boolean
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
  SELECT pg_has_role(session_user, 'kolva_admin', 'MEMBER')
$$;

-- An approver records, ends early and deletes (while it has not started) his own windows;
-- the administrators, anyone's. A substitute is someone the redirect lookup lists, not the
-- absent approver; one approver's windows do not overlap.
CREATE FUNCTION kolva_mat.regras_substituicao() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  -- Whose window it is (an update that changes it is refused below).
  ausente text := CASE WHEN TG_OP = 'INSERT' THEN NEW.usuario_ausente ELSE OLD.usuario_ausente END;
BEGIN
  IF kolva_mat.sessao_de_manutencao(TG_RELID) THEN
    RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
  END IF;
  PERFORM kolva.confere_isolamento();
  IF ausente IS DISTINCT FROM session_user AND NOT kolva_mat.administra_direitos() THEN
    RAISE EXCEPTION 'Você só pode cadastrar, encerrar ou excluir as suas próprias substituições.'
      USING ERRCODE = 'P0001', DETAIL = 'recusa:substituicao_alheia';
  END IF;
  IF TG_OP = 'DELETE' THEN
    IF OLD.data_inicio <= kolva.hoje() THEN
      RAISE EXCEPTION 'A substituição de % por % já começou: encerre-a em vez de excluí-la.',
        OLD.usuario_ausente, OLD.usuario_substituto USING ERRCODE = 'P0001', DETAIL = 'recusa:substituicao_comecou';
    END IF;
    RETURN OLD;
  END IF;
  IF TG_OP = 'UPDATE' THEN
    IF (NEW.usuario_ausente, NEW.usuario_substituto, NEW.data_inicio, NEW.data_fim, NEW.motivo,
        NEW.usuario_cadastro, NEW.data_cadastro)
       IS DISTINCT FROM (OLD.usuario_ausente, OLD.usuario_substituto, OLD.data_inicio, OLD.data_fim,
                         OLD.motivo, OLD.usuario_cadastro, OLD.data_cadastro)
       OR NEW.data_encerramento IS NULL OR OLD.data_encerramento IS NOT NULL THEN
      RAISE EXCEPTION 'Uma substituição não se altera: encerre-a, ou exclua-a se ainda não começou, e cadastre outra.'
        USING ERRCODE = 'P0001', DETAIL = 'recusa:substituicao_nao_se_altera';
    END IF;
    IF OLD.data_inicio > kolva.hoje() THEN
      RAISE EXCEPTION 'A substituição de % por % ainda não começou: exclua-a em vez de encerrá-la.',
        OLD.usuario_ausente, OLD.usuario_substituto USING ERRCODE = 'P0001', DETAIL = 'recusa:substituicao_nao_comecou';
    END IF;
    IF OLD.data_fim < kolva.hoje() THEN
      RAISE EXCEPTION 'A substituição de % por % já terminou.', OLD.usuario_ausente, OLD.usuario_substituto
        USING ERRCODE = 'P0001', DETAIL = 'recusa:substituicao_terminou';
    END IF;
    NEW.data_encerramento := kolva.agora();
    RETURN NEW;
  END IF;
  NEW.usuario_cadastro := session_user;
  NEW.data_cadastro := kolva.agora();
  NEW.data_encerramento := NULL;
  IF NEW.usuario_substituto = NEW.usuario_ausente THEN
    RAISE EXCEPTION 'Um aprovador não pode ser o seu próprio substituto.' USING ERRCODE = 'P0001', DETAIL = 'recusa:substituto_proprio';
  END IF;
  IF NOT kolva_mat.recebe_redirecionamento(NEW.usuario_substituto, NEW.usuario_ausente) THEN
    RAISE EXCEPTION '% não pode ser substituto: não é um aprovador que a lista de redirecionamento mostre.',
      NEW.usuario_substituto USING ERRCODE = 'P0001', DETAIL = 'recusa:substituto_nao_aprovador';
  END IF;
  IF NEW.data_fim < NEW.data_inicio THEN
    RAISE EXCEPTION 'O último dia da substituição (%) não pode ser anterior ao primeiro (%).',
      to_char(NEW.data_fim, 'DD/MM/YYYY'), to_char(NEW.data_inicio, 'DD/MM/YYYY') USING ERRCODE = 'P0001', DETAIL = 'recusa:substituicao_fim_antes_inicio';
  END IF;
  IF NEW.data_fim < kolva.hoje() THEN
    RAISE EXCEPTION 'O último dia da substituição (%) já passou.', to_char(NEW.data_fim, 'DD/MM/YYYY')
      USING ERRCODE = 'P0001', DETAIL = 'recusa:substituicao_fim_passou';
  END IF;
  IF NEW.data_inicio < kolva.hoje() THEN
    RAISE EXCEPTION 'Uma substituição começa hoje ou depois: o primeiro dia (%) já passou.',
      to_char(NEW.data_inicio, 'DD/MM/YYYY') USING ERRCODE = 'P0001', DETAIL = 'recusa:substituicao_inicio_passou';
  END IF;
  -- Nobody would cover either of them.
  IF EXISTS (SELECT 1 FROM kolva_mat.substituicao_aprovador sb
              WHERE sb.usuario_ausente = NEW.usuario_substituto AND sb.data_encerramento IS NULL
                AND sb.data_inicio <= NEW.data_fim AND sb.data_fim >= NEW.data_inicio) THEN
    RAISE EXCEPTION '% estará ausente em parte do período de % a % e não pode ser substituto nele.',
      NEW.usuario_substituto, to_char(NEW.data_inicio, 'DD/MM/YYYY'), to_char(NEW.data_fim, 'DD/MM/YYYY')
      USING ERRCODE = 'P0001', DETAIL = 'recusa:substituto_ausente';
  END IF;
  -- Told here in words; the exclusion constraint holds it against concurrent writers.
  IF EXISTS (SELECT 1 FROM kolva_mat.substituicao_aprovador sb
              WHERE sb.usuario_ausente = NEW.usuario_ausente AND sb.data_encerramento IS NULL
                AND sb.data_inicio <= NEW.data_fim AND sb.data_fim >= NEW.data_inicio) THEN
    RAISE EXCEPTION 'O período de % a % se sobrepõe a outra substituição de %.',
      to_char(NEW.data_inicio, 'DD/MM/YYYY'), to_char(NEW.data_fim, 'DD/MM/YYYY'), NEW.usuario_ausente
      USING ERRCODE = 'P0001', DETAIL = 'recusa:substituicao_sobreposta';
  END IF;
  RETURN NEW;
END
$$;

CREATE TRIGGER tg_regras_substituicao
BEFORE INSERT OR UPDATE OR DELETE ON kolva_mat.substituicao_aprovador
FOR EACH ROW EXECUTE FUNCTION kolva_mat.regras_substituicao();
