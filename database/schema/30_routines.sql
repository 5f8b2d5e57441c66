-- Stored routines of the KOLVA database.
-- Numbers arrive from the client as numeric and moments as timestamps, so parameters
-- are declared numeric/timestamp; a date argument converts to timestamp by itself.
-- The login user is session_user: the module runs SET ROLE kolva_user after connecting.

------------------------------------------------------------------------------
-- Session: language parameters, current company, restriction flags
------------------------------------------------------------------------------

CREATE OR REPLACE PROCEDURE kolva.set_nls_parameters()
LANGUAGE plpgsql AS $$
BEGIN
  -- Day/month/year dates and ISO output, as the client formats them.
  PERFORM set_config('datestyle', 'ISO, DMY', false);
  PERFORM set_config('intervalstyle', 'postgres', false);
END
$$;

CREATE OR REPLACE PROCEDURE pkg_kolva.set_empresa(p_empresa numeric)
LANGUAGE plpgsql AS $$
BEGIN
  IF p_empresa IS NULL OR p_empresa <> trunc(p_empresa) OR p_empresa < 0 THEN
    RAISE EXCEPTION 'Código de empresa inválido: %', p_empresa;
  END IF;
  PERFORM set_config('kolva.empresa', p_empresa::integer::text, false);
END
$$;

-- The company set for the session; before any SET_EMPRESA the user's default
-- company, else 1. 0 stands for "all companies".
CREATE OR REPLACE FUNCTION pkg_kolva.get_empresa() RETURNS integer
LANGUAGE plpgsql STABLE AS $$
DECLARE
  v_valor   text := current_setting('kolva.empresa', true);
  v_empresa integer;
BEGIN
  IF v_valor IS NOT NULL AND v_valor <> '' THEN
    RETURN v_valor::integer;
  END IF;
  SELECT u.codigo_empresa INTO v_empresa
    FROM kolva.usuario_empresa u
   WHERE u.usuario = session_user AND u.empresa_padrao = 'S';
  RETURN coalesce(v_empresa, 1);
END
$$;

-- Restriction flags of the record-editing forms: 1 = restricted, 0 by default.
CREATE OR REPLACE FUNCTION pkg_kolva.flag_sessao(p_nome text) RETURNS integer
LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN coalesce(current_setting('kolva.' || p_nome, true), '') = '' THEN 0
              ELSE current_setting('kolva.' || p_nome, true)::integer END
$$;

CREATE OR REPLACE FUNCTION pkg_kolva.get_no_insert() RETURNS integer
LANGUAGE sql STABLE AS $$ SELECT pkg_kolva.flag_sessao('no_insert') $$;

CREATE OR REPLACE FUNCTION pkg_kolva.get_no_update() RETURNS integer
LANGUAGE sql STABLE AS $$ SELECT pkg_kolva.flag_sessao('no_update') $$;

CREATE OR REPLACE FUNCTION pkg_kolva.get_no_delete() RETURNS integer
LANGUAGE sql STABLE AS $$ SELECT pkg_kolva.flag_sessao('no_delete') $$;

CREATE OR REPLACE PROCEDURE pkg_kolva.set_flag_sessao(p_nome text, p_valor numeric)
LANGUAGE plpgsql AS $$
BEGIN
  IF p_valor IS NOT NULL AND p_valor NOT IN (0, 1) THEN
    RAISE EXCEPTION 'Valor de restrição inválido: % (use 0 ou 1)', p_valor;
  END IF;
  PERFORM set_config('kolva.' || p_nome, coalesce(p_valor, 0)::integer::text, false);
END
$$;

CREATE OR REPLACE PROCEDURE pkg_kolva.set_no_insert(p_valor numeric)
LANGUAGE sql AS $$ CALL pkg_kolva.set_flag_sessao('no_insert', p_valor) $$;

CREATE OR REPLACE PROCEDURE pkg_kolva.set_no_update(p_valor numeric)
LANGUAGE sql AS $$ CALL pkg_kolva.set_flag_sessao('no_update', p_valor) $$;

CREATE OR REPLACE PROCEDURE pkg_kolva.set_no_delete(p_valor numeric)
LANGUAGE sql AS $$ CALL pkg_kolva.set_flag_sessao('no_delete', p_valor) $$;

------------------------------------------------------------------------------
-- Company permission
------------------------------------------------------------------------------

-- 1 when the login user may work with the company, else 0.
CREATE OR REPLACE FUNCTION kolva.permissao_empresa(p_empresa numeric) RETURNS integer
LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN EXISTS (SELECT 1 FROM kolva.empresas_permitidas ep
                            WHERE ep.codigo_empresa = p_empresa)
              THEN 1 ELSE 0 END
$$;

------------------------------------------------------------------------------
-- Error texts
------------------------------------------------------------------------------

-- The text to show for a server message: the first active pattern (by priority) whose
-- SQLSTATE and expression match; the message itself when none does.
CREATE OR REPLACE FUNCTION pkg_erro.mensagem_erro(p_mensagem text, p_sqlstate text) RETURNS text
LANGUAGE plpgsql STABLE AS $$
DECLARE
  r          record;
  v_grupos   text[];
  v_texto    text;
  -- Without a SQLSTATE from the client, one written into the text ("SQLSTATE 23505",
  -- a trailing "(23505)") serves.
  v_sqlstate text := upper(coalesce(nullif(p_sqlstate, ''),
                                    (regexp_match(p_mensagem, 'SQLSTATE[\s:=]*([0-9A-Z]{5})', 'i'))[1],
                                    (regexp_match(p_mensagem, '\(([0-9A-Z]{5})\)\s*$'))[1]));
BEGIN
  IF p_mensagem IS NULL OR btrim(p_mensagem) = '' THEN
    RETURN p_mensagem;
  END IF;
  FOR r IN SELECT p.sqlstate, p.padrao, p.mensagem
             FROM kolva.mensagem_erro_padrao p
            WHERE p.ativo = 1
            ORDER BY p.prioridade, p.id
  LOOP
    CONTINUE WHEN r.sqlstate IS NOT NULL AND r.sqlstate IS DISTINCT FROM v_sqlstate;
    v_grupos := NULL;
    IF r.padrao IS NOT NULL THEN
      v_grupos := regexp_match(p_mensagem, r.padrao, 'i');
      CONTINUE WHEN v_grupos IS NULL;
    END IF;
    v_texto := r.mensagem;
    IF v_grupos IS NOT NULL THEN
      FOR i IN 1 .. least(array_length(v_grupos, 1), 9) LOOP
        v_texto := replace(v_texto, '\' || i, coalesce(v_grupos[i], ''));
      END LOOP;
    END IF;
    RETURN v_texto;
  END LOOP;
  RETURN p_mensagem;
END
$$;

-- The form hands over the message text only.
CREATE OR REPLACE FUNCTION pkg_erro.mensagem_erro(p_mensagem text) RETURNS text
LANGUAGE sql STABLE AS $$
  SELECT pkg_erro.mensagem_erro(p_mensagem, NULL)
$$;

------------------------------------------------------------------------------
-- Accounts
------------------------------------------------------------------------------

-- 1 when the account has child accounts (a synthetic account), 0 for a leaf.
CREATE OR REPLACE FUNCTION pkg_conta_contabil.possui_filhos(p_conta numeric) RETURNS integer
LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN EXISTS (SELECT 1 FROM kolva_fis.conta_contabil c
                            WHERE c.codigo_conta_contabil_pai = p_conta::integer)
              THEN 1 ELSE 0 END
$$;

-- True when the account belongs to the company or to the company's head company.
CREATE OR REPLACE FUNCTION pkg_conta_contabil.pertence_empresa(p_conta numeric, p_empresa numeric) RETURNS boolean
LANGUAGE sql STABLE AS $$
  SELECT EXISTS (SELECT 1 FROM kolva_fis.conta_contabil c
                  WHERE c.codigo_conta_contabil = p_conta::integer
                    AND (c.codigo_empresa = p_empresa::integer
                         OR EXISTS (SELECT 1 FROM kolva_fis.filial fl
                                     WHERE fl.codigo_empresa = c.codigo_empresa
                                       AND fl.codigo_empresa_filial = p_empresa::integer)))
$$;

------------------------------------------------------------------------------
-- Accounting inconsistencies
------------------------------------------------------------------------------

-- Records, for the session's company (all when it is 0), the approved and not
-- written-off requisitions that cannot be posted under the unified chart of accounts:
-- no account for the commitment, a synthetic account, or a missing cost object where
-- the account requires one.
CREATE OR REPLACE PROCEDURE pkg_inconsistencia_contabil.grava_inconsistencia()
LANGUAGE plpgsql AS $$
DECLARE
  v_empresa integer := pkg_kolva.get_empresa();
BEGIN
  CALL pkg_inconsistencia_contabil.zera_inconsistencia();

  INSERT INTO kolva_fis.inconsistencia_contabilizacao
         (codigo_empresa, data, chave, especie, documento, descricao_erro)
  SELECT s.codigo_empresa, s.data, s.id_solicitacao_compra, 'SC',
         s.ano_solicitacao || '/' || s.numero_solicitacao,
         CASE
           WHEN cc.codigo_conta_contabil IS NULL THEN
             'Conta contábil ' || s.codigo_empenho || ' não cadastrada para a empresa ' || s.codigo_empresa || '.'
           WHEN pkg_conta_contabil.possui_filhos(cc.codigo_conta_contabil) = 1 THEN
             'Conta contábil ' || s.codigo_empenho || ' é sintética (possui contas filhas) e não aceita lançamentos.'
           ELSE
             'Conta contábil ' || s.codigo_empenho || ' exige objeto de custo e a solicitação não informa nenhum.'
         END
    FROM kolva_mat.solicitacao_compra s
    CROSS JOIN kolva.config_kolva cfg
    LEFT JOIN LATERAL (
           SELECT c.codigo_conta_contabil, c.possui_centro_custo
             FROM kolva_fis.conta_contabil c
            WHERE c.conta = s.codigo_empenho
              AND pkg_conta_contabil.pertence_empresa(c.codigo_conta_contabil, s.codigo_empresa)
            ORDER BY (c.codigo_empresa = s.codigo_empresa) DESC
            LIMIT 1) cc ON true
   WHERE cfg.plano_contas_unificado = 1
     AND (v_empresa = 0 OR s.codigo_empresa = v_empresa)
     AND s.aprovado = 'S'
     AND s.tipo = 2
     AND coalesce(s.codigo_empenho, 0) <> 0
     AND s.id_item_compra IS NULL
     AND (cfg.utiliza_baixa_solicit_compra = 0 OR s.data_baixa IS NULL)
     AND (cc.codigo_conta_contabil IS NULL
          OR pkg_conta_contabil.possui_filhos(cc.codigo_conta_contabil) = 1
          OR (cc.possui_centro_custo = 1 AND s.codigo_objeto_custo_orcamento IS NULL));
END
$$;

-- Empties the session's list of inconsistencies.
CREATE OR REPLACE PROCEDURE pkg_inconsistencia_contabil.zera_inconsistencia()
LANGUAGE sql AS $$
  DELETE FROM kolva_fis.inconsistencia_contabilizacao
$$;

------------------------------------------------------------------------------
-- Stock figures (kolva_mat.movimento_estoque)
------------------------------------------------------------------------------

-- Every comparison below casts a numeric argument to the column's own type first: a
-- column compared with a numeric is widened to numeric and its index is no use.

-- Stock of a material in a stock room at a moment: entries minus issues up to it.
CREATE OR REPLACE FUNCTION kolva_mat.estoque_atual_almoxarifado(p_material numeric, p_almoxarifado numeric, p_data timestamp)
RETURNS numeric
LANGUAGE sql STABLE AS $$
  SELECT coalesce(sum(CASE m.tipo WHEN 'E' THEN m.quantidade ELSE -m.quantidade END), 0)
    FROM kolva_mat.movimento_estoque m
   WHERE m.codigo_material = p_material::integer
     AND m.codigo_almoxarifado = p_almoxarifado::integer
     AND m.data <= coalesce(p_data, localtimestamp(0))
$$;

-- Upper bound of a period: a last day without time covers that whole day.
CREATE OR REPLACE FUNCTION kolva_mat.fim_periodo(p_data timestamp) RETURNS timestamp
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN p_data = date_trunc('day', p_data) THEN p_data + interval '1 day'
              ELSE p_data + interval '1 second' END
$$;

-- Quantity issued in a period by the company (company 0 or null: all companies). One
-- statement per case, so the company's reads the whole index key.
CREATE OR REPLACE FUNCTION kolva_mat.saidas(p_material numeric, p_data_ini timestamp, p_data_fim timestamp, p_empresa numeric)
RETURNS numeric
LANGUAGE plpgsql STABLE AS $$
BEGIN
  IF coalesce(p_empresa, 0) = 0 THEN
    RETURN (SELECT coalesce(sum(m.quantidade), 0)
              FROM kolva_mat.movimento_estoque m
             WHERE m.codigo_material = p_material::integer
               AND m.tipo = 'S'
               AND m.data >= p_data_ini
               AND m.data < kolva_mat.fim_periodo(p_data_fim));
  END IF;
  RETURN (SELECT coalesce(sum(m.quantidade), 0)
            FROM kolva_mat.movimento_estoque m
           WHERE m.codigo_material = p_material::integer
             AND m.codigo_empresa = p_empresa::integer
             AND m.tipo = 'S'
             AND m.data >= p_data_ini
             AND m.data < kolva_mat.fim_periodo(p_data_fim));
END
$$;

-- Average cost at a moment: entries' cost weighted by their quantities (0 without entries).
CREATE OR REPLACE FUNCTION kolva_mat.custo_medio(p_material numeric, p_data timestamp, p_empresa numeric)
RETURNS numeric
LANGUAGE plpgsql STABLE AS $$
DECLARE
  v_quantidade numeric;
  v_valor      numeric;
BEGIN
  IF coalesce(p_empresa, 0) = 0 THEN
    SELECT sum(m.quantidade), sum(m.quantidade * m.custo_unitario) INTO v_quantidade, v_valor
      FROM kolva_mat.movimento_estoque m
     WHERE m.codigo_material = p_material::integer
       AND m.tipo = 'E'
       AND m.data <= coalesce(p_data, localtimestamp(0));
  ELSE
    SELECT sum(m.quantidade), sum(m.quantidade * m.custo_unitario) INTO v_quantidade, v_valor
      FROM kolva_mat.movimento_estoque m
     WHERE m.codigo_material = p_material::integer
       AND m.codigo_empresa = p_empresa::integer
       AND m.tipo = 'E'
       AND m.data <= coalesce(p_data, localtimestamp(0));
  END IF;
  RETURN coalesce(round(v_valor / nullif(v_quantidade, 0), 4), 0);
END
$$;

------------------------------------------------------------------------------
-- Requisitions and purchase orders
------------------------------------------------------------------------------

-- Average monthly issue over the three whole months before the month of the date.
CREATE OR REPLACE FUNCTION pkg_solicitacao_compra.consumo_medio_trimestre(p_material numeric, p_data timestamp, p_empresa numeric)
RETURNS numeric
LANGUAGE sql STABLE AS $$
  SELECT round(kolva_mat.saidas(p_material,
                                date_trunc('month', coalesce(p_data, localtimestamp(0))) - interval '3 months',
                                date_trunc('month', coalesce(p_data, localtimestamp(0))) - interval '1 second',
                                p_empresa) / 3, 4)
$$;

-- Quantity of the material in other open requisitions at the date: approved or pending,
-- not taken into a purchase item nor into an order, not written off (when write-off is
-- in use), of the stock room and company (0: any); the requisition given is left out.
CREATE OR REPLACE FUNCTION pkg_solicitacao_compra.quantidade_solicitacao(
  p_material numeric, p_almoxarifado numeric, p_empresa numeric, p_data timestamp,
  p_ano numeric, p_numero numeric)
RETURNS numeric
LANGUAGE sql STABLE AS $$
  SELECT coalesce(sum(s.quantidade), 0)
    FROM kolva_mat.solicitacao_compra s
    CROSS JOIN kolva.config_kolva c
   WHERE s.codigo_material = p_material::integer
     AND (coalesce(p_almoxarifado, 0) = 0 OR s.codigo_almoxarifado = p_almoxarifado::integer)
     AND (coalesce(p_empresa, 0) = 0 OR s.codigo_empresa = p_empresa::integer)
     AND s.aprovado IN ('S', 'P')
     AND s.id_item_compra IS NULL
     AND NOT EXISTS (SELECT 1 FROM kolva_mat.ordem_compra o
                      WHERE o.ano_ordem_compra = s.ano_processo
                        AND o.numero_ordem_compra = s.numero_processo
                        AND o.situacao <> 'C')
     AND s.data < kolva_mat.fim_periodo(date_trunc('day', coalesce(p_data, localtimestamp(0))))
     AND (c.utiliza_baixa_solicit_compra = 0 OR s.data_baixa IS NULL OR s.data_baixa > p_data)
     AND (s.ano_solicitacao, s.numero_solicitacao) IS DISTINCT FROM (p_ano, p_numero)
$$;

-- Unit price of the latest purchase of the material by the company up to the date
-- (cancelled orders ignored); null when it was never bought.
CREATE OR REPLACE FUNCTION pkg_solicitacao_compra.valor_ultima_compra(p_material numeric, p_data timestamp, p_empresa numeric)
RETURNS numeric
LANGUAGE sql STABLE AS $$
  SELECT i.valor_unitario
    FROM kolva_mat.ordem_compra_item i
    JOIN kolva_mat.ordem_compra o
      ON o.ano_ordem_compra = i.ano_ordem_compra AND o.numero_ordem_compra = i.numero_ordem_compra
   WHERE i.codigo_material = p_material::integer
     AND (coalesce(p_empresa, 0) = 0 OR o.codigo_empresa = p_empresa::integer)
     AND o.situacao <> 'C'
     AND o.data < kolva_mat.fim_periodo(coalesce(p_data, localtimestamp(0)))
   ORDER BY o.data DESC, i.id_item_compra DESC
   LIMIT 1
$$;

-- Quantity ordered and not yet received on the company's open purchase orders (0: all).
CREATE OR REPLACE FUNCTION pkg_ordem_compra.quantidade_pendente(p_material numeric, p_empresa numeric)
RETURNS numeric
LANGUAGE sql STABLE AS $$
  SELECT coalesce(sum(greatest(i.quantidade - i.quantidade_recebida, 0)), 0)
    FROM kolva_mat.ordem_compra_item i
    JOIN kolva_mat.ordem_compra o
      ON o.ano_ordem_compra = i.ano_ordem_compra AND o.numero_ordem_compra = i.numero_ordem_compra
   WHERE i.codigo_material = p_material::integer
     AND o.situacao = 'A'
     AND (coalesce(p_empresa, 0) = 0 OR o.codigo_empresa = p_empresa::integer)
$$;
