-- Error texts: real server errors are turned into the pattern table's texts, with
-- captured names filled in; unknown messages come back unchanged.

CREATE TEMP TABLE erro_caso (caso text, mensagem text, sqlstate text, esperado text);

-- Provoke real errors and keep their message and SQLSTATE.
DO $$
DECLARE
  procedure_erro text;
BEGIN
  FOR procedure_erro IN SELECT unnest(ARRAY[
      'INSERT INTO kolva_fis.empresa (codigo_empresa, razao_social) VALUES (1, ''DUPLICADA'')',
      'INSERT INTO kolva_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, codigo_empresa, codigo_material, quantidade) VALUES (2024, 1, 1, 424242, 1)',
      'DELETE FROM kolva_mat.material WHERE codigo_material = 1001',
      'INSERT INTO kolva_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, codigo_empresa, codigo_material) VALUES (2024, 1, 1, 1001)',
      'INSERT INTO kolva_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, codigo_empresa, codigo_material, quantidade) VALUES (2024, 1, 1, 1001, -1)',
      'UPDATE kolva_fis.empresa SET cnpj = repeat(''9'', 40) WHERE codigo_empresa = 1',
      'DO $b$ BEGIN RAISE EXCEPTION ''Limite de compras excedido para o objeto de custo 10''; END $b$'])
  LOOP
    BEGIN
      EXECUTE procedure_erro;
      RAISE EXCEPTION 'statement did not fail: %', procedure_erro;
    EXCEPTION WHEN OTHERS THEN
      INSERT INTO erro_caso (caso, mensagem, sqlstate) VALUES (procedure_erro, 'ERROR:  ' || SQLERRM, SQLSTATE);
    END;
  END LOOP;
END
$$;

UPDATE erro_caso SET esperado = CASE sqlstate
  WHEN '23505' THEN 'Registro já cadastrado%'
  WHEN '23503' THEN CASE WHEN caso LIKE 'DELETE%' THEN '%não pode ser excluído%' ELSE 'Código informado não está cadastrado%' END
  WHEN '23502' THEN 'Campo obrigatório não informado: quantidade.'
  WHEN '23514' THEN '%regra solicitacao_compra_quantidade_check%'
  WHEN '22001' THEN '%no máximo 18 caracteres.'
  WHEN 'P0001' THEN 'Limite de compras excedido para o objeto de custo 10' END;

DO $$
DECLARE
  c record;
  v text;
BEGIN
  ASSERT (SELECT count(*) FROM erro_caso WHERE esperado IS NOT NULL) = (SELECT count(*) FROM erro_caso),
         'every provoked error has its expected SQLSTATE';
  FOR c IN SELECT * FROM erro_caso LOOP
    -- By the text alone, and by the text with the SQLSTATE the client knows.
    v := pkg_erro.mensagem_erro(c.mensagem);
    IF c.sqlstate = 'P0001' THEN
      -- A raised application error is recognised by its SQLSTATE only.
      ASSERT v = c.mensagem, 'an application error without SQLSTATE stays as it is';
      v := pkg_erro.mensagem_erro(c.mensagem || ' (P0001)');
      ASSERT v LIKE c.esperado, format('%s: got "%s"', c.caso, v);
    ELSE
      ASSERT v LIKE c.esperado, format('%s: got "%s" for "%s"', c.caso, v, c.mensagem);
    END IF;
    v := pkg_erro.mensagem_erro(c.mensagem, c.sqlstate);
    ASSERT v LIKE c.esperado, format('%s with SQLSTATE: got "%s"', c.caso, v);
  END LOOP;
END
$$;

-- Messages that cannot be provoked here, and the fallback.
DO $$
DECLARE
  c record;
BEGIN
  FOR c IN SELECT * FROM (VALUES
      ('server closed the connection unexpectedly' || chr(10) || 'This probably means the server terminated abnormally', NULL, 'A conexão com o banco de dados foi perdida%'),
      ('ORA-03113: end-of-file on communication channel', NULL, 'A conexão com o banco de dados foi perdida%'),
      ('ORA-20001: Saldo orçamentário insuficiente' || chr(10) || 'ORA-06512: at line 3', NULL, 'Saldo orçamentário insuficiente'),
      ('ERROR:  permission denied for table kolva_session_data', NULL, 'Usuário sem permissão para acessar kolva_session_data.%'),
      ('FATAL:  password authentication failed for user "APROVADOR1"', NULL, 'Usuário ou senha inválidos.'),
      ('Falha desconhecida do servidor', '23505', 'Registro já cadastrado%'),
      ('ERRO:  violação de chave estrangeira SQLSTATE 23503', NULL, '%não cadastrado%'),
      ('Sequence KOLVA_MAT.SQ_X não existe!', NULL, 'Sequence KOLVA_MAT.SQ_X não existe!'),
      ('Mensagem que ninguém conhece', NULL, 'Mensagem que ninguém conhece')
    ) v(mensagem, sqlstate, esperado)
  LOOP
    ASSERT pkg_erro.mensagem_erro(c.mensagem, c.sqlstate) LIKE c.esperado,
           format('"%s" gave "%s"', c.mensagem, pkg_erro.mensagem_erro(c.mensagem, c.sqlstate));
  END LOOP;
  ASSERT pkg_erro.mensagem_erro(NULL) IS NULL, 'no message, no text';
END
$$;

-- The table decides: a more urgent pattern wins, an inactive one is skipped.
DO $$
BEGIN
  INSERT INTO kolva.mensagem_erro_padrao (prioridade, padrao, mensagem) VALUES
    (1, 'unique constraint "(empresa_pkey)"', 'Empresa já cadastrada (\1).');
  ASSERT pkg_erro.mensagem_erro('ERROR:  duplicate key value violates unique constraint "empresa_pkey"') = 'Empresa já cadastrada (empresa_pkey).',
         'the pattern with the lower priority number wins and fills its group';
  UPDATE kolva.mensagem_erro_padrao SET ativo = 0 WHERE prioridade = 1;
  ASSERT pkg_erro.mensagem_erro('ERROR:  duplicate key value violates unique constraint "empresa_pkey"') LIKE 'Registro já cadastrado%',
         'an inactive pattern is skipped';
END
$$;
