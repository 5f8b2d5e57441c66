-- APROVADOR2 (Bruno) is away this week and has named APROVADOR1 (Ana) his substitute: her
-- queue also lists his rows, "Em nome de" APROVADOR2.
INSERT INTO kolva_mat.substituicao_aprovador (usuario_ausente, usuario_substituto, data_inicio, data_fim, motivo,
                                              usuario_cadastro)
VALUES ('APROVADOR2', 'APROVADOR1', date_trunc('week', current_date)::date, date_trunc('week', current_date)::date + 6,
        'Férias', 'APROVADOR2');

-- The demo's redirections were loaded, not made on the screen: the history credits them to
-- the approver who handed the row on, at the moment it was handed on.
UPDATE kolva_mat.historico_decisao_solicitacao h
   SET usuario = CASE h.valor_novo WHEN 'APROVADOR1' THEN 'APROVADOR2' ELSE 'APROVADOR1' END,
       momento = coalesce(s.data_redirecionamento, h.momento)
  FROM kolva_mat.solicitacao_compra s
 WHERE h.coluna = 'USUARIO_REDIRECIONAMENTO' AND h.usuario = current_user
   AND s.ano_solicitacao = h.ano_solicitacao AND s.numero_solicitacao = h.numero_solicitacao;

-- Ana's own windows, as her substitutes dialog lists them: one past (greyed), one to come.
INSERT INTO kolva_mat.substituicao_aprovador (usuario_ausente, usuario_substituto, data_inicio, data_fim, motivo,
                                              usuario_cadastro)
VALUES ('APROVADOR1', 'COMPRADOR1', current_date - 40, current_date - 36, 'Congresso', 'APROVADOR1'),
       ('APROVADOR1', 'APROVADOR2', current_date + 30, current_date + 44, 'Férias', 'APROVADOR1');
