-- Every change to the data rights and queues come from, recorded by triggers that run with
-- their owner's rights: who, when, the row before and after. Nobody but the owner writes it.

CREATE TABLE kolva.auditoria_direitos (
  id_auditoria   bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
  tabela         text NOT NULL,
  operacao       varchar(6) NOT NULL,
  valor_anterior jsonb,
  valor_novo     jsonb,
  usuario        name NOT NULL DEFAULT session_user,
  momento        timestamp NOT NULL DEFAULT (clock_timestamp() AT TIME ZONE kolva.fuso())
);
CREATE INDEX ix_auditoria_direitos_momento ON kolva.auditoria_direitos (tabela, momento);

CREATE FUNCTION kolva.registra_auditoria_direitos() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
BEGIN
  INSERT INTO kolva.auditoria_direitos (tabela, operacao, valor_anterior, valor_novo)
  VALUES (TG_TABLE_SCHEMA || '.' || TG_TABLE_NAME, TG_OP,
          CASE WHEN TG_OP <> 'INSERT' THEN to_jsonb(OLD) END,
          CASE WHEN TG_OP <> 'DELETE' THEN to_jsonb(NEW) END);
  RETURN NULL;
END
$$;

DO $$
DECLARE
  t text;
BEGIN
  FOREACH t IN ARRAY ARRAY['kolva_rh.funcionario', 'kolva_rh.funcionario_subordinado',
                           'kolva_mat.grupo_usuario', 'kolva_mat.material', 'kolva_mat.grupo',
                           'kolva_mat.identificacao', 'kolva.usuario_empresa', 'kolva.config_kolva',
                           'kolva.mensagem_erro_padrao', 'kolva_ger.alcada_wf', 'kolva_ger.alcada_wf_custo',
                           'kolva_ger.alcada_wf_custo_valor', 'kolva_ger.alcada_wf_grupo',
                           'kolva_ger.alcada_wf_grupo_valor', 'kolva_mat.substituicao_aprovador']
  LOOP
    EXECUTE format('CREATE TRIGGER tg_auditoria_direitos AFTER INSERT OR UPDATE OR DELETE ON %s '
                   'FOR EACH ROW EXECUTE FUNCTION kolva.registra_auditoria_direitos()', t);
  END LOOP;
END
$$;
