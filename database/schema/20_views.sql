-- Views of the KOLVA database.

-- Oracle's one-row table, so "select ... from dual" keeps working.
CREATE VIEW public.dual AS
SELECT 'X'::varchar(1) AS dummy;

-- Oracle's list of database users: the login roles.
CREATE VIEW public.all_users AS
SELECT r.rolname::varchar(128) AS username,
       r.oid::bigint           AS user_id
  FROM pg_catalog.pg_roles r
 WHERE r.rolcanlogin;

-- The session's own parameter rows. Inserts through the view take the session's key
-- from the column default; the key is never exposed.
CREATE VIEW kolva.kolva_session AS
SELECT d.name, d.c_value, d.n_value
  FROM kolva.kolva_session_data d
 WHERE d.session_key = kolva.session_key();

-- The session's own accounting inconsistencies.
CREATE VIEW kolva_fis.inconsistencia_contabilizacao AS
SELECT d.codigo_empresa, d.data, d.chave, d.especie, d.documento, d.descricao_erro
  FROM kolva_fis.inconsistencia_contabilizacao_dados d
 WHERE d.session_key = kolva.session_key();

-- Companies the login user may see: those granted to him, all of them for a superuser.
-- session_user, not current_user: the module runs SET ROLE kolva_user after connecting.
CREATE VIEW kolva.empresas_permitidas AS
SELECT e.codigo_empresa
  FROM kolva_fis.empresa e
 WHERE EXISTS (SELECT 1
                 FROM kolva.usuario_empresa u
                WHERE u.codigo_empresa = e.codigo_empresa
                  AND u.usuario = session_user)
    OR EXISTS (SELECT 1 FROM pg_catalog.pg_roles r WHERE r.rolname = session_user AND r.rolsuper);

-- Active stock rooms with their company and cost object.
CREATE VIEW kolva_mat.v_almoxarifado AS
SELECT a.codigo_almoxarifado, a.nome, a.codigo_empresa, a.codigo_objeto_custo
  FROM kolva_mat.almoxarifado a
  JOIN kolva_fis.empresa e ON e.codigo_empresa = a.codigo_empresa
 WHERE a.ativo = 1;

-- Requisitions of the companies the user may see, with their descriptive columns.
-- ORDEM_COMPRA is the order of the purchase item the requisition was taken into, or
-- else the order that carries the requisition's process numbers; 0 while not bought.
-- Names the forms join themselves (company, employee, stock room, commitment and
-- cost-object names) are left out so a "s.*, <name>" select stays unambiguous.
CREATE VIEW kolva_mat.v_solicitacao_compra_usuario AS
SELECT s.id_solicitacao_compra,
       s.ano_solicitacao,
       s.numero_solicitacao,
       s.codigo_empresa,
       s.data,
       s.origem,
       s.tipo,
       s.forma,
       s.codigo_material,
       s.quantidade,
       s.codigo_unidade_medida,
       s.marca,
       s.previsao_entrega,
       s.codigo_almoxarifado,
       s.codigo_funcionario,
       s.codigo_usuario,
       s.codigo_objeto_custo_orcamento,
       s.codigo_objeto_custo,
       s.codigo_empenho,
       s.sequencial_ordem_servico,
       s.prioridade,
       s.uso_interno,
       s.observacao,
       s.aprovado,
       s.autorizante,
       s.data_aprovacao,
       s.usuario_redirecionamento,
       s.data_redirecionamento,
       s.id_solicitacao_lote,
       s.ano_processo,
       s.numero_processo,
       s.data_baixa,
       s.id_item_compra,
       coalesce(oci.numero_ordem_compra, ocp.numero_ordem_compra, 0) AS ordem_compra,
       m.nome                    AS material,
       um.descricao              AS unidade_medida,
       m.codigo_familia,
       f.nome                    AS familia,
       m.codigo_grupo,
       g.nome                    AS grupo,
       os.descricao_ordem_servico
  FROM kolva_mat.solicitacao_compra s
  JOIN kolva_mat.material m ON m.codigo_material = s.codigo_material
  JOIN kolva_mat.grupo g ON g.codigo_familia = m.codigo_familia AND g.codigo_grupo = m.codigo_grupo
  JOIN kolva_mat.familia f ON f.codigo_familia = m.codigo_familia
  LEFT JOIN kolva_mat.unidade_medida um ON um.codigo_unidade_medida = s.codigo_unidade_medida
  LEFT JOIN kolva_man.ordem_servico os ON os.sequencial_ordem_servico = s.sequencial_ordem_servico
  LEFT JOIN kolva_mat.ordem_compra_item oci ON oci.id_item_compra = s.id_item_compra
  LEFT JOIN kolva_mat.ordem_compra ocp
         ON ocp.ano_ordem_compra = s.ano_processo
        AND ocp.numero_ordem_compra = s.numero_processo
        AND ocp.situacao <> 'C'
 WHERE s.codigo_empresa IN (SELECT ep.codigo_empresa FROM kolva.empresas_permitidas ep);
