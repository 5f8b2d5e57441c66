-- The stock and purchase routines reach a material's rows, and the queue's rules an
-- approver's, through an index instead of reading whole tables. A routine that compares a column with a numeric argument cannot
-- use the column's index: with sequential scans priced out it then reads every index
-- entry or every row, which the transaction's own read counters show.

-- Bulk rows of another material (1013), so a whole-table read stands out.
INSERT INTO kolva_mat.movimento_estoque (codigo_material, codigo_almoxarifado, codigo_empresa, data, tipo, quantidade, custo_unitario)
SELECT 1013, 2, 1, localtimestamp(0) - make_interval(days => g % 300), CASE WHEN g % 5 = 0 THEN 'E' ELSE 'S' END, 1, 3
  FROM generate_series(1, 6000) g;
INSERT INTO kolva_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, codigo_empresa, data, codigo_material, quantidade,
                                          codigo_almoxarifado, aprovado)
SELECT 2020, 800000 + g, 1, localtimestamp(0) - make_interval(days => g % 300), 1013, 1, 2, 'P'
  FROM generate_series(1, 6000) g;
-- Requisitions of an approver's own requester long past his decision (in purchasing): his
-- queue's conditions on state and date reach the requester index, so it passes them by.
INSERT INTO kolva_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, codigo_empresa, data, origem, codigo_material,
                                          quantidade, codigo_almoxarifado, codigo_funcionario, aprovado,
                                          autorizante, data_aprovacao, ano_processo, numero_processo)
SELECT 2020, 900000 + g, 1, localtimestamp(0) - make_interval(days => g % 300), 'P', 1013, 1, 2,
       (SELECT min(p.codigo_funcionario) FROM kolva_mat.pessoas_de('APROVADOR1') p), 'S',
       'APROVADOR1', localtimestamp(0) - make_interval(days => g % 300), 2020, g
  FROM generate_series(1, 6000) g;
INSERT INTO kolva_mat.ordem_compra (ano_ordem_compra, numero_ordem_compra, codigo_empresa, data, situacao)
VALUES (2020, 800001, 1, localtimestamp(0) - interval '5 days', 'A');
INSERT INTO kolva_mat.ordem_compra_item (ano_ordem_compra, numero_ordem_compra, codigo_material, quantidade, valor_unitario)
SELECT 2020, 800001, 1013, 1, 6.5 FROM generate_series(1, 6000) g;
INSERT INTO kolva_fis.conta_contabil (codigo_conta_contabil, codigo_empresa, conta, descricao, codigo_conta_contabil_pai)
SELECT 10000 + g, 2, 900000 + g, 'CONTA ' || g, 210 FROM generate_series(1, 6000) g;
ANALYZE kolva_mat.movimento_estoque, kolva_mat.solicitacao_compra, kolva_mat.ordem_compra,
        kolva_mat.ordem_compra_item, kolva_fis.conta_contabil;

-- Rows and index entries of a table read so far in this transaction.
CREATE FUNCTION pg_temp.lidas(p_tabela regclass) RETURNS bigint
LANGUAGE sql AS $$
  SELECT pg_stat_get_xact_tuples_returned(p_tabela)
         + coalesce((SELECT sum(pg_stat_get_xact_tuples_returned(i.indexrelid))
                       FROM pg_index i WHERE i.indrelid = p_tabela), 0)
$$;

DO $$
DECLARE
  c       record;
  antes   bigint;
  lidas   bigint;
  linhas  bigint;
BEGIN
  PERFORM set_config('enable_seqscan', 'off', true);
  FOR c IN
    SELECT * FROM (VALUES
      ('estoque_atual_almoxarifado', 'kolva_mat.movimento_estoque'::regclass,
       'SELECT kolva_mat.estoque_atual_almoxarifado(1001, 1, localtimestamp(0))'),
      ('saidas',                     'kolva_mat.movimento_estoque',
       'SELECT kolva_mat.saidas(1001, localtimestamp(0) - interval ''90 days'', localtimestamp(0), 1)'),
      ('saidas, all companies',      'kolva_mat.movimento_estoque',
       'SELECT kolva_mat.saidas(1001, localtimestamp(0) - interval ''90 days'', localtimestamp(0), 0)'),
      ('custo_medio',                'kolva_mat.movimento_estoque',
       'SELECT kolva_mat.custo_medio(1001, localtimestamp(0), 1)'),
      ('consumo_medio_trimestre',    'kolva_mat.movimento_estoque',
       'SELECT pkg_solicitacao_compra.consumo_medio_trimestre(1001, localtimestamp(0), 1)'),
      ('quantidade_solicitacao',     'kolva_mat.solicitacao_compra',
       'SELECT pkg_solicitacao_compra.quantidade_solicitacao(1001, 1, 1, localtimestamp(0), NULL, NULL)'),
      ('valor_ultima_compra',        'kolva_mat.ordem_compra_item',
       'SELECT pkg_solicitacao_compra.valor_ultima_compra(1001, localtimestamp(0), 1)'),
      ('quantidade_pendente',        'kolva_mat.ordem_compra_item',
       'SELECT pkg_ordem_compra.quantidade_pendente(1001, 1)'),
      ('possui_filhos',              'kolva_fis.conta_contabil',
       'SELECT pkg_conta_contabil.possui_filhos(101)'),
      ('the queue''s pending rows',  'kolva_mat.solicitacao_compra',
       'SELECT count(*) FROM kolva_mat.fila_de(''APROVADOR1'') f WHERE f.tipo = ''S'' AND f.aprovado = ''P''')
    ) v(rotina, tabela, chamada)
  LOOP
    antes := pg_temp.lidas(c.tabela);
    EXECUTE c.chamada;
    lidas := pg_temp.lidas(c.tabela) - antes;
    EXECUTE format('SELECT count(*) FROM %s', c.tabela) INTO linhas;
    ASSERT lidas * 20 < linhas,
           format('%s read %s of the %s rows of %s', c.rotina, lidas, linhas, c.tabela);
  END LOOP;
END
$$;

-- The queue's rules are estimated from the columns' own figures: the requisitions of a
-- queue of thousands, redirected to an approver or of his people, must not be taken for a
-- handful of rows at their scan, or what follows (the display columns) is read row by row.
INSERT INTO kolva_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, codigo_empresa, data, origem, codigo_material,
                                          quantidade, codigo_almoxarifado, codigo_funcionario, codigo_usuario, aprovado,
                                          usuario_redirecionamento)
SELECT 2021, 700000 + g, 1, localtimestamp(0) - make_interval(days => g % 300), 'P', 1001, 1, 2,
       (SELECT min(p.codigo_funcionario) FROM kolva_mat.pessoas_de('APROVADOR1') p), 'SOLICITANTE1', 'P',
       CASE WHEN g % 2 = 0 THEN 'APROVADOR2' END
  FROM generate_series(1, 8000) g;
ANALYZE kolva_mat.solicitacao_compra;

DO $$
DECLARE
  c          record;
  plano      jsonb;
  estimadas  numeric;
  contadas   bigint;
BEGIN
  FOR c IN
    SELECT * FROM (VALUES
      ('redirected to him', 'APROVADOR2', 'redirecionada'),
      ('of his people',     'APROVADOR1', 'grupo')
    ) v(caso, usuario, regra)
  LOOP
    EXECUTE 'EXPLAIN (FORMAT JSON) SELECT * FROM kolva_mat.fila_propria($1) f WHERE f.regra = $2'
       INTO plano USING c.usuario, c.regra;
    SELECT max(n::numeric) INTO estimadas
      FROM jsonb_path_query(plano, 'strict $.** ? (@."Relation Name" == "solicitacao_compra")."Plan Rows"') n;
    SELECT count(*) INTO contadas FROM kolva_mat.fila_propria(c.usuario) f WHERE f.regra = c.regra;
    ASSERT contadas >= 4000, format('%s: only %s rows set up', c.caso, contadas);
    ASSERT estimadas * 20 >= contadas,
           format('%s: the requisitions estimated at %s rows for %s', c.caso, estimadas, contadas);
  END LOOP;
END
$$;
