-- The demo's promise for APROVADOR1's first pending single requisition (the lowest number
-- of company 1 in her queue): every figure of the stock panel above zero and one
-- attachment, whatever the day the demo is loaded.
DO $$
DECLARE
  s record;
  c record;
BEGIN
  SELECT r.* INTO STRICT s
    FROM kolva_mat.fila_de('APROVADOR1') f
    JOIN kolva_mat.solicitacao_compra r
      ON r.ano_solicitacao = f.ano_solicitacao AND r.numero_solicitacao = f.numero_solicitacao
   WHERE f.tipo = 'S' AND f.regra = 'grupo' AND f.em_nome_de IS NULL
     AND r.codigo_empresa = 1 AND r.aprovado = 'P'
   ORDER BY r.numero_solicitacao
   LIMIT 1;
  FOR c IN
    SELECT * FROM (VALUES
      ('stock',              kolva_mat.estoque_atual_almoxarifado(s.codigo_material, s.codigo_almoxarifado, localtimestamp(0))),
      ('this month',         kolva_mat.saidas(s.codigo_material, date_trunc('month', localtimestamp(0)), localtimestamp(0), 1)),
      ('last month',         kolva_mat.saidas(s.codigo_material, date_trunc('month', localtimestamp(0)) - interval '1 month',
                                              date_trunc('month', localtimestamp(0)) - interval '1 day', 1)),
      ('quarter',            pkg_solicitacao_compra.consumo_medio_trimestre(s.codigo_material, s.data, 1)),
      ('open requisitions',  pkg_solicitacao_compra.quantidade_solicitacao(s.codigo_material, s.codigo_almoxarifado, 1, s.data,
                                                                           s.ano_solicitacao, s.numero_solicitacao)),
      ('open orders',        pkg_ordem_compra.quantidade_pendente(s.codigo_material, 1)),
      ('last price',         pkg_solicitacao_compra.valor_ultima_compra(s.codigo_material, s.data, 1))
    ) v(figura, valor)
  LOOP
    ASSERT c.valor > 0, format('requisition %s: %s is %s', s.numero_solicitacao, c.figura, c.valor);
  END LOOP;
  ASSERT (SELECT count(*) FROM kolva_mat.solicitacao_compra_anexos a
           WHERE a.ano_solicitacao = s.ano_solicitacao AND a.numero_solicitacao = s.numero_solicitacao) = 1,
         format('requisition %s should carry one attachment', s.numero_solicitacao);
END
$$;
