-- Short summary of the loaded demo database:
--   database/kolvadb DIR psql -f database/summary.sql
-- The queue counts follow the approval queue's rules roughly (single requisitions of
-- the approver's people in his families and groups, requisitions redirected to him,
-- closed batches of his people), for the companies he may use.
\pset footer off

\echo '== Empresas'
SELECT e.codigo_empresa AS empresa, e.razao_social,
       (SELECT string_agg(f.codigo_empresa_filial::text, ', ') FROM kolva_fis.filial f WHERE f.codigo_empresa = e.codigo_empresa) AS filiais,
       (e.logotipo IS NOT NULL) AS logotipo,
       (SELECT count(*) FROM kolva_mat.solicitacao_compra s WHERE s.codigo_empresa = e.codigo_empresa) AS solicitacoes
  FROM kolva_fis.empresa e
 ORDER BY e.codigo_empresa;

\echo '== Configuração'
SELECT * FROM kolva.config_kolva;

\echo '== Usuários e aprovadores'
SELECT f.username AS usuario, f.nome,
       (SELECT string_agg(u.codigo_empresa::text || CASE u.empresa_padrao WHEN 'S' THEN '*' ELSE '' END, ', ' ORDER BY u.codigo_empresa)
          FROM kolva.usuario_empresa u WHERE u.usuario = f.username) AS empresas,
       (SELECT string_agg(gu.codigo_familia || '/' || gu.codigo_grupo, ', ' ORDER BY gu.codigo_familia, gu.codigo_grupo)
          FROM kolva_mat.grupo_usuario gu WHERE gu.usuario = f.username AND gu.confirma_compra = 1) AS aprova_familia_grupo,
       (SELECT string_agg(sf.nome, ', ' ORDER BY sf.nome)
          FROM kolva_rh.funcionario_subordinado fs JOIN kolva_rh.funcionario sf ON sf.codigo_funcionario = fs.codigo_subordinado
         WHERE fs.codigo_funcionario = f.codigo_funcionario) AS subordinados
  FROM kolva_rh.funcionario f
 WHERE f.username IS NOT NULL
 ORDER BY f.username;

\echo '== Fila de aprovação por aprovador (aproximada)'
WITH cfg AS (SELECT utiliza_baixa_solicit_compra AS baixa FROM kolva.config_kolva),
aprovador AS (
  SELECT DISTINCT f.username AS usuario
    FROM kolva_rh.funcionario f
    JOIN kolva_mat.grupo_usuario gu ON gu.usuario = f.username AND gu.confirma_compra = 1),
pessoas AS (
  SELECT a.usuario, f.codigo_funcionario
    FROM aprovador a JOIN kolva_rh.funcionario f ON upper(f.username) = upper(a.usuario)
  UNION
  SELECT a.usuario, fs.codigo_subordinado
    FROM aprovador a
    JOIN kolva_rh.funcionario f ON upper(f.username) = upper(a.usuario)
    JOIN kolva_rh.funcionario_subordinado fs ON fs.codigo_funcionario = f.codigo_funcionario),
avulsas AS (
  SELECT a.usuario, s.aprovado
    FROM aprovador a
    JOIN kolva_mat.solicitacao_compra s ON s.origem IN ('P', 'C')
    JOIN kolva_mat.material m ON m.codigo_material = s.codigo_material
    JOIN kolva_mat.identificacao i ON i.codigo_identificacao = m.codigo_identificacao AND i.compra = 1 AND i.confirma = 1
   WHERE ((s.usuario_redirecionamento IS NULL
           AND EXISTS (SELECT 1 FROM pessoas p WHERE p.usuario = a.usuario AND p.codigo_funcionario = s.codigo_funcionario)
           AND EXISTS (SELECT 1 FROM kolva_mat.grupo_usuario gu
                        WHERE gu.usuario = a.usuario AND gu.confirma_compra = 1
                          AND gu.codigo_familia = m.codigo_familia AND gu.codigo_grupo = m.codigo_grupo))
       OR s.usuario_redirecionamento = a.usuario)
     AND EXISTS (SELECT 1 FROM kolva.usuario_empresa ue WHERE ue.usuario = a.usuario AND ue.codigo_empresa = s.codigo_empresa)),
lotes AS (
  SELECT a.usuario, amostra.aprovado, amostra.numero_processo, amostra.data_baixa
    FROM aprovador a
    JOIN kolva_mat.solicitacao_lote l ON l.data_fechamento IS NOT NULL AND l.usuario_fechamento IS NOT NULL
    JOIN LATERAL (SELECT s.aprovado, s.numero_processo, s.data_baixa, s.usuario_redirecionamento
                    FROM kolva_mat.solicitacao_compra s
                   WHERE s.id_solicitacao_lote = l.id_solicitacao_lote
                   ORDER BY s.numero_solicitacao LIMIT 1) amostra ON true
   WHERE (amostra.usuario_redirecionamento = a.usuario
          OR (amostra.usuario_redirecionamento IS NULL
              AND EXISTS (SELECT 1 FROM pessoas p WHERE p.usuario = a.usuario AND p.codigo_funcionario = l.codigo_funcionario)))
     AND EXISTS (SELECT 1 FROM kolva.usuario_empresa ue WHERE ue.usuario = a.usuario AND ue.codigo_empresa = l.codigo_empresa))
SELECT a.usuario AS aprovador,
       (SELECT count(*) FROM avulsas v WHERE v.usuario = a.usuario AND v.aprovado = 'P') AS pendentes,
       (SELECT count(*) FROM lotes v, cfg WHERE v.usuario = a.usuario AND v.aprovado = 'P'
           AND (cfg.baixa = 0 OR v.data_baixa IS NULL)) AS lotes_pendentes,
       (SELECT count(*) FROM avulsas v WHERE v.usuario = a.usuario AND v.aprovado = 'S')
     + (SELECT count(*) FROM lotes v, cfg WHERE v.usuario = a.usuario AND v.aprovado = 'S'
           AND coalesce(v.numero_processo, 0) = 0 AND (cfg.baixa = 0 OR v.data_baixa IS NULL)) AS aprovadas,
       (SELECT count(*) FROM avulsas v WHERE v.usuario = a.usuario AND v.aprovado = 'N')
     + (SELECT count(*) FROM lotes v, cfg WHERE v.usuario = a.usuario AND v.aprovado = 'N'
           AND (cfg.baixa = 0 OR v.data_baixa IS NULL)) AS reprovadas
  FROM aprovador a
 ORDER BY a.usuario;

\echo '== Solicitações por estado'
SELECT CASE
         WHEN s.aprovado = 'P' AND (c.utiliza_baixa_solicit_compra = 0 OR s.data_baixa IS NULL) THEN '1 Aguardando Aprovação'
         WHEN s.aprovado = 'S' AND coalesce(s.numero_processo, 0) = 0 AND (c.utiliza_baixa_solicit_compra = 0 OR s.data_baixa IS NULL) THEN '2 Aprovadas'
         WHEN s.aprovado = 'N' AND (c.utiliza_baixa_solicit_compra = 0 OR s.data_baixa IS NULL) THEN '3 Reprovadas'
         WHEN coalesce(s.numero_processo, 0) <> 0 AND s.ordem_compra = 0 AND (c.utiliza_baixa_solicit_compra = 0 OR s.data_baixa IS NULL) THEN '4 Em Compra'
         WHEN s.ordem_compra > 0 AND (c.utiliza_baixa_solicit_compra = 0 OR s.data_baixa IS NULL) THEN '5 Compradas'
         WHEN c.utiliza_baixa_solicit_compra = 1 AND s.data_baixa IS NOT NULL THEN '6 Baixadas'
         ELSE '7 Outras'
       END AS estado,
       count(*) FILTER (WHERE s.origem <> 'L') AS avulsas,
       count(*) FILTER (WHERE s.origem = 'L') AS itens_de_lote
  FROM kolva_mat.v_solicitacao_compra_usuario s CROSS JOIN kolva.config_kolva c
 GROUP BY 1
 ORDER BY 1;

\echo '== Lotes'
SELECT l.id_solicitacao_lote AS lote, l.codigo_empresa AS empresa, l.descricao,
       CASE WHEN l.data_fechamento IS NOT NULL OR l.usuario_fechamento IS NOT NULL THEN 'FECHADO' ELSE 'ABERTO' END AS situacao,
       count(s.*) AS itens, string_agg(DISTINCT s.aprovado, ',') AS aprovado
  FROM kolva_mat.solicitacao_lote l
  LEFT JOIN kolva_mat.solicitacao_compra s ON s.id_solicitacao_lote = l.id_solicitacao_lote
 GROUP BY l.id_solicitacao_lote
 ORDER BY l.id_solicitacao_lote;
