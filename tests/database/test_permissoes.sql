-- Company permissions per login user, the default company, and what a demo user may
-- read and write after SET ROLE kolva_user.

-- The superuser sees every company.
DO $$
BEGIN
  ASSERT (SELECT count(*) FROM kolva.empresas_permitidas) = (SELECT count(*) FROM kolva_fis.empresa), 'superuser sees all companies';
  ASSERT kolva.permissao_empresa(4) = 1, 'superuser may use company 4';
  ASSERT kolva.permissao_empresa(424242) = 0, 'no permission for a company that does not exist';
END
$$;

SET SESSION AUTHORIZATION "APROVADOR1";
SET ROLE kolva_user;
DO $$
DECLARE
  c record;
BEGIN
  ASSERT session_user = 'APROVADOR1' AND current_user = 'kolva_user', 'running as the demo user under kolva_user';
  FOR c IN
    SELECT e.codigo_empresa,
           kolva.permissao_empresa(e.codigo_empresa) AS obtido,
           CASE WHEN EXISTS (SELECT 1 FROM kolva.usuario_empresa u
                              WHERE u.usuario = 'APROVADOR1' AND u.codigo_empresa = e.codigo_empresa) THEN 1 ELSE 0 END AS esperado
      FROM kolva_fis.empresa e
  LOOP
    ASSERT c.obtido = c.esperado, format('permissao_empresa(%s) = %s', c.codigo_empresa, c.obtido);
  END LOOP;
  ASSERT kolva.permissao_empresa(4) = 0, 'company 4 is not granted to APROVADOR1';
  ASSERT (SELECT array_agg(codigo_empresa ORDER BY codigo_empresa) FROM kolva.empresas_permitidas) = ARRAY[1, 2, 3],
         'the view lists the granted companies';
  ASSERT NOT EXISTS (SELECT 1 FROM kolva_mat.v_solicitacao_compra_usuario WHERE codigo_empresa = 4),
         'requisitions of a company not granted are not listed';
  ASSERT EXISTS (SELECT 1 FROM kolva_mat.solicitacao_compra WHERE codigo_empresa = 4),
         'the company 4 requisition exists all the same';
  ASSERT pkg_kolva.get_empresa() = 1, 'the default company of APROVADOR1';
  CALL pkg_kolva.set_empresa(2);
  ASSERT pkg_kolva.get_empresa() = 2, 'set_empresa changes the session company';
  ASSERT pkg_kolva.get_no_insert() = 0 AND pkg_kolva.get_no_update() = 0 AND pkg_kolva.get_no_delete() = 0,
         'no restriction by default';
  CALL pkg_kolva.set_no_update(1);
  ASSERT pkg_kolva.get_no_update() = 1 AND pkg_kolva.get_no_insert() = 0, 'one flag set, the others untouched';
  ASSERT EXISTS (SELECT 1 FROM public.all_users WHERE username = 'APROVADOR1'), 'login users are listed';
  ASSERT NOT EXISTS (SELECT 1 FROM public.all_users WHERE username = 'kolva_user'), 'group roles are not';
  ASSERT (SELECT count(*) FROM dual) = 1, 'dual has one row';
  BEGIN
    INSERT INTO kolva.usuario_empresa (usuario, codigo_empresa) VALUES ('APROVADOR1', 4);
    RAISE EXCEPTION 'a user granted himself a company';
  EXCEPTION WHEN insufficient_privilege THEN
    NULL;
  END;
END
$$;
RESET ROLE;
RESET SESSION AUTHORIZATION;
-- Settings belong to the database session: forget the company set above.
RESET kolva.empresa;

-- A user's default company comes from his own permission rows; without one it is 1.
SET SESSION AUTHORIZATION "COMPRADOR1";
DO $$ BEGIN ASSERT pkg_kolva.get_empresa() = 2, 'the default company of COMPRADOR1'; END $$;
RESET SESSION AUTHORIZATION;
UPDATE kolva.usuario_empresa SET empresa_padrao = 'N' WHERE usuario = 'COMPRADOR1';
SET SESSION AUTHORIZATION "COMPRADOR1";
DO $$ BEGIN ASSERT pkg_kolva.get_empresa() = 1, 'no default company: 1'; END $$;
RESET SESSION AUTHORIZATION;

-- A requester records a batch, its items and an attachment, and an approver decides.
SET SESSION AUTHORIZATION "SOLICITANTE1";
SET ROLE kolva_user;
DO $$
DECLARE
  v_lote   bigint;
  v_numero bigint := nextval('kolva_mat.sq_solicitacao_compra');
  v_ano    integer := extract(year FROM current_date);
BEGIN
  INSERT INTO kolva_mat.solicitacao_lote (codigo_empresa, tipo, descricao, codigo_almoxarifado, codigo_funcionario)
  VALUES (1, 1, 'LOTE DE TESTE', 1, 3) RETURNING id_solicitacao_lote INTO v_lote;
  INSERT INTO kolva_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, codigo_empresa, origem, tipo, forma, codigo_material,
                                            quantidade, codigo_unidade_medida, codigo_almoxarifado, codigo_funcionario, aprovado, id_solicitacao_lote)
  VALUES (v_ano, v_numero, 1, 'L', 1, 1, 1001, 3, 'RESMA', 1, 3, 'P', v_lote);
  ASSERT (SELECT codigo_usuario FROM kolva_mat.solicitacao_compra WHERE numero_solicitacao = v_numero) = 'SOLICITANTE1',
         'the recording user is the login user, not kolva_user';
  ASSERT (SELECT id_solicitacao_compra IS NOT NULL FROM kolva_mat.solicitacao_compra WHERE numero_solicitacao = v_numero),
         'the row gets its own identifier';
  INSERT INTO kolva_mat.solicitacao_compra_anexos (id_solicitacao_compra_anexos, ano_solicitacao, numero_solicitacao, nome_arquivo, anexo)
  VALUES (nextval('kolva_mat.sq_solicitacao_compra_anexos'), v_ano, v_numero, 'orcamento.pdf', '\x255044462d'::bytea);
  UPDATE kolva_mat.solicitacao_compra_anexos SET observacao = 'Orçamento', enviar_fornecedor = 0
   WHERE ano_solicitacao = v_ano AND numero_solicitacao = v_numero;
  ASSERT (SELECT usuario FROM kolva_mat.solicitacao_compra_anexos WHERE numero_solicitacao = v_numero) = 'SOLICITANTE1',
         'the attachment records the login user';
  UPDATE kolva_mat.solicitacao_lote SET data_fechamento = localtimestamp(0), usuario_fechamento = session_user,
         relatorio_aprovacao = '\x255044462d'::bytea
   WHERE id_solicitacao_lote = v_lote;
  ASSERT (SELECT material FROM kolva_mat.v_solicitacao_compra_usuario WHERE id_solicitacao_lote = v_lote) = 'PAPEL SULFITE A4 75G',
         'the item is read back through the view with its material name';
  PERFORM set_config('kolva_teste.lote', v_lote::text, false);
END
$$;
RESET ROLE;
RESET SESSION AUTHORIZATION;

SET SESSION AUTHORIZATION "APROVADOR1";
SET ROLE kolva_user;
DO $$
DECLARE
  v_lote bigint := current_setting('kolva_teste.lote')::bigint;
BEGIN
  UPDATE kolva_mat.solicitacao_compra SET aprovado = 'S', autorizante = session_user, data_aprovacao = localtimestamp(0)
   WHERE id_solicitacao_lote = v_lote;
  ASSERT (SELECT autorizante FROM kolva_mat.solicitacao_compra WHERE id_solicitacao_lote = v_lote) = 'APROVADOR1',
         'the approver writes his decision';
  UPDATE kolva_mat.solicitacao_compra SET aprovado = 'P', autorizante = NULL, data_aprovacao = NULL
   WHERE id_solicitacao_lote = v_lote;
END
$$;
RESET ROLE;
RESET SESSION AUTHORIZATION;

-- Back to awaiting approval, the requester reopens her batch and deletes it.
SET SESSION AUTHORIZATION "SOLICITANTE1";
SET ROLE kolva_user;
DO $$
DECLARE
  v_lote bigint := current_setting('kolva_teste.lote')::bigint;
BEGIN
  UPDATE kolva_mat.solicitacao_lote SET data_fechamento = NULL, usuario_fechamento = NULL, relatorio_aprovacao = NULL
   WHERE id_solicitacao_lote = v_lote;
  DELETE FROM kolva_mat.solicitacao_compra WHERE id_solicitacao_lote = v_lote;
  DELETE FROM kolva_mat.solicitacao_lote WHERE id_solicitacao_lote = v_lote;
  ASSERT NOT EXISTS (SELECT 1 FROM kolva_mat.solicitacao_compra_anexos a
                      WHERE NOT EXISTS (SELECT 1 FROM kolva_mat.solicitacao_compra s
                                         WHERE s.ano_solicitacao = a.ano_solicitacao AND s.numero_solicitacao = a.numero_solicitacao)),
         'attachments go with their requisition';
END
$$;
RESET ROLE;
RESET SESSION AUTHORIZATION;
