/*
 * Builds the SQL text behind the requisition form as strings or lists of lines and executes none
 * of it. Many list elements have no blank at their ends, so a list needs white space, such as a
 * line break, between them when it is joined. The statements on the unified chart of accounts are
 * assembled from fragments: conjuntoEX gives a group's commitments, ramoX and ramoX2 wrap it, and
 * verificaContaContabil and listaEmpenhos put both branches together with UNION ALL. Several
 * lookup lists repeat the filters of the matching field check, so a filter changed in one has to
 * change in the other.
 */
#include "requisition/DetalheSolicitacaoStatements.h"

namespace DetalheSolicitacaoStatements {

// Codes are compared as bigint: a typed code too large for the column then finds no row
// instead of failing the statement.
QString codigo(const QString& parametro) {
    // The name is passed without its colon and goes straight into the SQL text, so it has to be a
    // literal of the code, not input: "material" gives CAST(:material AS bigint). A null parameter
    // stays null through the cast, and an equality with it finds no row.
    return "CAST(:" + parametro + " AS bigint)";
}

// The account belongs to the company, or to a head company the company is a branch of.
QString pertenceEmpresa(const QString& empresa) {
    // empresa is an SQL expression, not a value, and is pasted in twice. The text works only where
    // CONTA_CONTABIL has the alias CC. With a FILIAL row of company 1 and branch 5, company 5
    // accepts the accounts of 5 and of 1, while company 1 does not accept those of 5. The outer
    // parentheses keep the OR from breaking a preceding AND.
    return "(CC.CODIGO_EMPRESA = " + empresa +
           " OR CC.CODIGO_EMPRESA IN (SELECT FL.CODIGO_EMPRESA FROM KOLVA_FIS.FILIAL FL"
           " WHERE FL.CODIGO_EMPRESA_FILIAL = " +
           empresa + "))";
}

namespace {

// Codes of the leaf accounts that belong to the company.
QString contasFolhaDaEmpresa() {
    // Returns the account number CONTA rather than the key CODIGO_CONTA_CONTABIL, because the
    // branches compare it with CODIGO_EMPENHO. A result of 0 from possui_filhos marks an account
    // without children.
    return "(SELECT CC.CONTA FROM KOLVA_FIS.CONTA_CONTABIL CC"
           " WHERE pkg_conta_contabil.possui_filhos(CC.CODIGO_CONTA_CONTABIL) = 0 AND " +
           pertenceEmpresa(codigo("CODIGO_EMPRESA")) + ")";
}

// The group's configured commitments: those of GRUPO_OBJETO_EMPENHO and its own default.
QStringList conjuntoEX() {
    // UNION, unlike UNION ALL, keeps a commitment once when it is both configured and the default.
    // The inner join to EMPENHO drops a null default, while the left join to OBJETO_CUSTO excludes
    // no row. The first half names the columns, so DESCRICAO_EMPENHO needs its alias only there.
    return {"                SELECT G.CODIGO_EMPENHO, E.DESCRICAO DESCRICAO_EMPENHO, "
            "G.CODIGO_GRUPO, G.CODIGO_FAMILIA",
            "                  FROM KOLVA_MAT.GRUPO_OBJETO_EMPENHO G",
            "                  JOIN KOLVA_GER.EMPENHO E ON G.CODIGO_EMPENHO = E.CODIGO_EMPENHO",
            "                  LEFT JOIN KOLVA_GER.OBJETO_CUSTO O ON G.CODIGO_OBJETO_CUSTO = "
            "O.CODIGO_OBJETO_CUSTO",
            "                 WHERE G.CODIGO_GRUPO = " + codigo("CODIGO_GRUPO") +
                " AND G.CODIGO_FAMILIA = " + codigo("CODIGO_FAMILIA"),
            "                UNION",
            "                SELECT G.CODIGO_EMPENHO, E.DESCRICAO, G.CODIGO_GRUPO, "
            "G.CODIGO_FAMILIA",
            "                  FROM KOLVA_MAT.GRUPO G",
            "                  JOIN KOLVA_MAT.FAMILIA F ON F.CODIGO_FAMILIA = G.CODIGO_FAMILIA",
            "                  JOIN KOLVA_GER.EMPENHO E ON G.CODIGO_EMPENHO = E.CODIGO_EMPENHO",
            "                 WHERE G.CODIGO_GRUPO = " + codigo("CODIGO_GRUPO") +
                " AND G.CODIGO_FAMILIA = " + codigo("CODIGO_FAMILIA")};
}

// Active financial leaf accounts of the company, unless the group has configured leaf
// accounts of empresaDoTeste or of a head company of the company.
QStringList ramoX(const QString& colunas, const QString& empresaDoTeste) {
    // The NOT EXISTS has no link to the outer row, so it works as a switch: one configured leaf
    // account that passes the test empties the whole branch, and with none every qualifying
    // commitment comes through.
    QStringList s{"SELECT " + colunas + " FROM KOLVA_GER.EMPENHO",
                  " WHERE ATIVO = 1 AND TIPO_EMPENHO_FINANCEIRO = 1",
                  "   AND CODIGO_EMPENHO IN " + contasFolhaDaEmpresa(),
                  "   AND NOT EXISTS (SELECT 1 FROM ("};
    s << conjuntoEX();
    // empresaDoTeste replaces only the direct company comparison; the search for head companies
    // still uses :CODIGO_EMPRESA. That is why pertenceEmpresa, which takes one expression for both
    // sides, is not used here.
    return s << "              ) EX, KOLVA_FIS.CONTA_CONTABIL CC"
             << "        WHERE CC.CONTA = EX.CODIGO_EMPENHO"
             << "          AND pkg_conta_contabil.possui_filhos(CC.CODIGO_CONTA_CONTABIL) = 0"
             << "          AND (CC.CODIGO_EMPRESA = " + empresaDoTeste +
                    " OR CC.CODIGO_EMPRESA IN (SELECT FL.CODIGO_EMPRESA FROM KOLVA_FIS.FILIAL "
                    "FL WHERE FL.CODIGO_EMPRESA_FILIAL = " +
                    codigo("CODIGO_EMPRESA") + ")))";
}

// The group's configured commitments that are leaf accounts of the company.
QStringList ramoX2(const QString& colunas) {
    // Neither ATIVO nor TIPO_EMPENHO_FINANCEIRO is tested in this branch: being configured for the
    // group and a leaf account of the company is enough. The columns passed in have to come from
    // EX and match those given to ramoX in number, order and type.
    QStringList s{"SELECT " + colunas + " FROM ("};
    s << conjuntoEX();
    return s << "       ) EX"
             << " WHERE EX.CODIGO_EMPENHO IN " + contasFolhaDaEmpresa();
}

} // namespace

// Every join is an inner one, so a material whose group, family, unit or identification is absent
// gives no row at all. A group is identified by family and group code together, hence the
// two-column join. GRUPO_ATIVO is returned, not filtered, so an inactive group still shows up.
QStringList pesquisaMaterial() {
    return {"SELECT /*PRG #1598*/ MATERIAL.CODIGO_MATERIAL, MATERIAL.NOME MATERIAL, "
            "MATERIAL.CODIGO_FAMILIA, MATERIAL.CODIGO_GRUPO, MATERIAL.CODIGO_UNIDADE_MEDIDA,",
            "       FAMILIA.NOME FAMILIA, GRUPO.NOME GRUPO, GRUPO.ATIVO GRUPO_ATIVO, "
            "UNIDADE_MEDIDA.DESCRICAO UNIDADE_MEDIDA, IDENTIFICACAO.COMPRA EFETUA_COMPRA",
            "  FROM KOLVA_MAT.MATERIAL MATERIAL",
            "  JOIN KOLVA_MAT.GRUPO GRUPO ON GRUPO.CODIGO_FAMILIA = MATERIAL.CODIGO_FAMILIA "
            "AND GRUPO.CODIGO_GRUPO = MATERIAL.CODIGO_GRUPO",
            "  JOIN KOLVA_MAT.FAMILIA FAMILIA ON FAMILIA.CODIGO_FAMILIA = GRUPO.CODIGO_FAMILIA",
            "  JOIN KOLVA_MAT.UNIDADE_MEDIDA UNIDADE_MEDIDA ON "
            "UNIDADE_MEDIDA.CODIGO_UNIDADE_MEDIDA = MATERIAL.CODIGO_UNIDADE_MEDIDA",
            "  JOIN KOLVA_MAT.IDENTIFICACAO IDENTIFICACAO ON "
            "IDENTIFICACAO.CODIGO_IDENTIFICACAO = MATERIAL.CODIGO_IDENTIFICACAO",
            " WHERE MATERIAL.CODIGO_MATERIAL = " + codigo("material")};
}

// An aggregate without GROUP BY returns exactly one row, so a group with nothing configured gives
// a CONTADOR of 0, not an empty result.
QStringList checagem() {
    return {"SELECT /*PRG #1598*/ COUNT(*) CONTADOR FROM KOLVA_MAT.GRUPO_OBJETO_EMPENHO WHERE "
            "CODIGO_FAMILIA = " +
            codigo("familia") + " AND CODIGO_GRUPO = " + codigo("grupo")};
}

// The window count repeats the number of rows found on each row, next to the commitment itself.
// Unlike checagem, an unknown group gives no row instead of 0, and a group without a default gives
// a row with a null CODIGO_EMPENHO.
QStringList checagem2() {
    return {"SELECT /*PRG #1598*/ CODIGO_EMPENHO, COUNT(1) OVER() CONTADOR FROM KOLVA_MAT.GRUPO "
            "WHERE CODIGO_FAMILIA=" +
            codigo("familia") + " AND CODIGO_GRUPO=" + codigo("grupo")};
}

// A returned row proves that the commitment is configured for the group and brings the cost object
// stored with it, which may be null. A commitment that is only the group's default in GRUPO is not
// found here.
QStringList checagem3() {
    return {"SELECT /*PRG #1598*/ CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO FROM "
            "KOLVA_MAT.GRUPO_OBJETO_EMPENHO WHERE CODIGO_FAMILIA = " +
            codigo("familia") + " AND CODIGO_GRUPO = " + codigo("grupo") +
            " AND CODIGO_EMPENHO = " + codigo("empenho")};
}

// The user is the database login, read from session_user and not bound, so the result depends on
// the connection that runs the statement. No row comes back when the material is unknown, its
// group is inactive, or the user lacks SOLICITA_COMPRA for that group; the result does not tell
// these cases apart.
QStringList validacao() {
    return {"SELECT /*PRG #1597*/ M.codigo_familia, M.codigo_grupo, M.codigo_material, "
            "M.codigo_almoxarifado, coalesce(M.aplicacao_direta,0)aplicacao_direta, "
            "M.tipo_material",
            "  FROM KOLVA_MAT.Material M, KOLVA_MAT.GRUPO_USUARIO U, KOLVA_MAT.GRUPO G",
            " WHERE M.codigo_familia = G.codigo_familia AND M.codigo_grupo = G.codigo_grupo",
            "   AND U.codigo_familia = G.codigo_familia AND U.codigo_grupo = G.codigo_grupo",
            "   AND U.USUARIO = TRIM(CAST(session_user AS varchar))",
            "   AND G.ATIVO = 1",
            "   AND U.SOLICITA_COMPRA = 1",
            "   AND M.codigo_material = " + codigo("cod_material")};
}

// The coalesce turns a null lead time into 0, but an unknown material still gives no row.
QStringList leadTime() {
    return {"SELECT /*PRG #1598*/ coalesce(LEAD_TIME,0) LEAD_TIME FROM KOLVA_MAT.MATERIAL WHERE "
            "CODIGO_MATERIAL=" +
            codigo("material")};
}

// There is no WHERE clause and no parameter: each row of the configuration table is returned.
QStringList utilizaLeadTime() {
    return {"SELECT /*PRG #1598*/ UTILIZA_LEAD_TIME FROM KOLVA.CONFIG_KOLVA"};
}

// mensagem tells the source of a row: '0' for the general accounts of ramoX, '1' for the
// commitments configured for the group. The test company passed to ramoX is the literal 1, whereas
// listaEmpenhos passes the bound company.
QStringList verificaContaContabil() {
    QStringList s{"SELECT * FROM ("};
    s << ramoX("/*PRG #1598*/ DESCRICAO \"DESCRIÇÃO\", CODIGO_EMPENHO \"CÓDIGO\", '0' mensagem",
               "1");
    s << "UNION ALL";
    // The second branch needs no aliases for its first two columns, since a UNION takes its names
    // from the first one.
    s << ramoX2("EX.DESCRICAO_EMPENHO, EX.CODIGO_EMPENHO, '1' mensagem");
    // The outer SELECT exists so that this filter can use the alias "CÓDIGO", which a WHERE at the
    // level of the branches could not see. The filter stays a separate last element, and the lines
    // before it already form a complete statement.
    return s << ") CONTAS" << ultimaLinhaContaContabil;
}

// Several rows can come back, one for each matching account of the company and of its head
// companies. The left join keeps an account without a single cost object, with a null description.
QStringList contaContabil() {
    // This count is pasted in twice: as possui_objeto_custo and as the test for filling
    // codigo_objeto_custo. The code is given only when there is no choice: 1 linked object returns
    // its code, while 0 or 3 return null. With exactly one row, max merely reads it.
    const QString objetos = "(SELECT count(*) FROM kolva_fis.conta_contabil_objeto_custo co "
                            "WHERE co.codigo_conta_contabil = c.codigo_conta_contabil)";
    return {"SELECT /*PRG #1598*/ Tmp.*, o.descricao",
            "  FROM (SELECT e.codigo_empenho, c.possui_centro_custo,",
            "               " + objetos + " possui_objeto_custo,",
            "               CASE WHEN " + objetos +
                " = 1 THEN (SELECT max(co.codigo_objeto_custo) FROM "
                "kolva_fis.conta_contabil_objeto_custo co WHERE co.codigo_conta_contabil = "
                "c.codigo_conta_contabil) END codigo_objeto_custo,",
            "               c.codigo_conta_contabil, c.conta",
            "          FROM kolva_ger.empenho e, kolva_fis.conta_contabil c",
            "         WHERE e.codigo_empenho = c.conta",
            "           AND e.codigo_empenho = " + codigo("codigo_empenho"),
            "           AND (c.codigo_empresa = " + codigo("codigo_empresa") +
                " OR c.codigo_empresa IN (SELECT fl.codigo_empresa FROM kolva_fis.filial fl "
                "WHERE fl.codigo_empresa_filial = " +
                codigo("codigo_empresa") + "))",
            "         ORDER BY c.codigo_conta_contabil) Tmp",
            "  LEFT JOIN kolva_ger.objeto_custo o ON tmp.codigo_objeto_custo = "
            "o.codigo_objeto_custo",
            // A join keeps no order of its own: the first row decides the checks.
            " ORDER BY tmp.codigo_conta_contabil"};
}

// A row means the company exists and kolva.permissao_empresa returned 1 for it. An unknown company
// and a refused one both give no row. listaEmpresas applies the same function, so the list and
// this check agree.
QStringList empresaPermitida() {
    return {"select 1 from kolva_fis.empresa e where kolva.permissao_empresa(e.codigo_empresa) = "
            "1 and e.codigo_empresa = " +
            codigo("p_codigo_empresa")};
}

// Besides belonging to the company, the stock room needs at least one ESTOQUE row, whatever its
// material. listaAlmoxarifados has the same two conditions, so a room picked there passes here.
QStringList almoxarifadoDaEmpresa() {
    return {"SELECT /*PRG #1598*/ CODIGO_ALMOXARIFADO , NOME FROM KOLVA_MAT.V_ALMOXARIFADO A "
            "WHERE CODIGO_EMPRESA = " +
            codigo("CODIGO_EMPRESA") +
            "  AND CODIGO_ALMOXARIFADO = " + codigo("CODIGO_ALMOXARIFADO") +
            "   AND EXISTS (SELECT 1 FROM KOLVA_MAT.ESTOQUE E WHERE E.CODIGO_ALMOXARIFADO = "
            "A.CODIGO_ALMOXARIFADO ) "};
}

// DISTINCT folds several stock rows of the material in one room into one. Without comAlmoxarifado
// the result still has a row for each room that holds the material, because the room code is among
// the columns.
QStringList existenciaMaterial(bool tipoEstoque, bool comAlmoxarifado) {
    QStringList s{
        "SELECT /*PRG #1598*/ DISTINCT M.codigo_familia, M.codigo_grupo, M.codigo_material, "
        "A.codigo_almoxarifado, coalesce(M.aplicacao_direta,0)aplicacao_direta, "
        "M.tipo_material, M.NOME",
        "  FROM KOLVA_MAT.ESTOQUE E",
        "  JOIN KOLVA_MAT.ALMOXARIFADO A ON E.CODIGO_ALMOXARIFADO = A.CODIGO_ALMOXARIFADO",
        "  LEFT JOIN KOLVA_MAT.ENDERECO_ALMOXARIFADO EA ON E.ID_ENDERECO_ALMOXARIFADO = "
        "EA.ID_ENDERECO_ALMOXARIFADO",
        "  JOIN KOLVA_MAT.MATERIAL M ON E.CODIGO_MATERIAL = M.CODIGO_MATERIAL",
        "  JOIN KOLVA_MAT.GRUPO G ON M.CODIGO_FAMILIA = G.CODIGO_FAMILIA AND M.CODIGO_GRUPO = "
        "G.CODIGO_GRUPO",
        " WHERE M.CODIGO_MATERIAL = " + codigo("COD_MATERIAL"),
        "   AND G.ATIVO = 1"};
    // The optional filters go in after WHERE and before ORDER BY, so their place in the sequence
    // matters. A null APLICACAO_DIRETA counts as 0 and passes the stock filter.
    if (tipoEstoque)
        s << " AND coalesce(M.APLICACAO_DIRETA,0) = 0";
    // :CODIGO_ALMOXARIFADO exists in the text only when comAlmoxarifado is true, so the parameters
    // to bind depend on the flag.
    if (comAlmoxarifado)
        s << " AND E.CODIGO_ALMOXARIFADO = " + codigo("CODIGO_ALMOXARIFADO");
    // M.NOME also has to stay in the select list: PostgreSQL rejects a DISTINCT query sorted by an
    // expression it does not select.
    return s << " ORDER BY M.NOME ";
}

QStringList funcionario() {
    return {"SELECT /*PRG #1598*/ Codigo_Funcionario FROM KOLVA_RH.Funcionario",
            "WHERE Codigo_Funcionario = " + codigo("funcionario")};
}

// ativo is returned instead of filtered, so an inactive cost object can be told from one that does
// not exist. empenho works the same way.
QStringList objetoCusto() {
    return {"SELECT /*PRG #1598*/ Codigo_Objeto_Custo, ativo FROM KOLVA_GER.Objeto_Custo",
            "WHERE Codigo_Objeto_Custo = " + codigo("objeto")};
}

// An order counts as open only while both closing dates are null; a pre-closed one gives no row,
// just like an unknown number.
QStringList ordemServicoAberta() {
    return {"SELECT os.descricao_ordem_servico, ",
            "       os.sequencial_ordem_servico ",
            "  FROM kolva_man.ordem_servico os ",
            " WHERE os.data_pre_encerramento IS NULL ",
            "   AND os.data_encerramento IS NULL ",
            "   AND os.sequencial_ordem_servico = " + codigo("sequencial_ordem_servico")};
}

QStringList empenho() {
    return {"SELECT /*PRG #1598*/ Codigo_Empenho, ativo FROM KOLVA_GER.Empenho",
            "WHERE Codigo_Empenho = " + codigo("empenho")};
}

// Reads the material alone, with no test of the group's state or of the user's rights.
QStringList familiaGrupoMaterial() {
    return {"SELECT /*PRG #1598*/ codigo_familia, codigo_grupo FROM KOLVA_MAT.Material",
            "WHERE codigo_material = " + codigo("cod_material")};
}

// Returns the same six columns in the same order as validacao, but without its conditions on
// active group and user permission.
QStringList materialCompleto() {
    return {"SELECT /*PRG #1598*/ codigo_familia, codigo_grupo, codigo_material, "
            "codigo_almoxarifado, coalesce(aplicacao_direta,0)aplicacao_direta, tipo_material "
            "FROM KOLVA_MAT.Material",
            "WHERE codigo_material = " + codigo("cod_material")};
}

QStringList tipoAplicacao() {
    return {"SELECT /*PRG #1598*/ coalesce(APLICACAO_DIRETA,0)APLICACAO_DIRETA, TIPO_MATERIAL "
            "FROM KOLVA_MAT.Material  WHERE codigo_material = " +
            codigo("cod_material")};
}

// Both sides are upper-cased, so the letter case of the user name does not matter. An unknown user
// gives no row rather than a refusal.
QStringList permissaoEmpenho() {
    return {"SELECT /*PRG #1598*/ f.alterar_empenho_solicit_compra \"Empenho\" ",
            "  FROM kolva_rh.funcionario f ", " WHERE UPPER(f.Username) = UPPER(:username)"};
}

// lePosicaoEstoque reads the columns by index, so their order and number have to match
// FigurasEstoque; the aliases do not help it. Consumption is asked for the company of the
// material's own stock room, while pending quantities and the last price use :codigo_empresa.
QStringList posicaoEstoque() {
    // Room 0 means no room was given: the expression then takes the room of the stock row, or the
    // material's own if that is null. Any other number, say 7, is used as it is. The WHERE clause
    // resolves 0 to the material's own room, so both ends point to the same one.
    const QString almoxarifado =
        "CASE WHEN " + codigo("codigo_almoxarifado") +
        " = 0 THEN coalesce(e.codigo_almoxarifado,m.codigo_almoxarifado) ELSE " +
        codigo("codigo_almoxarifado") + " END";
    // Gives the first day of the current month at midnight. On 15 March it is 1 March, so last
    // month's range runs from 1 February to the last day of February.
    const QString mes = "date_trunc('month', localtimestamp(0))";
    // The final test on e.ativo also rejects the nulls of the left join, so a material without an
    // active stock row in the chosen room gives no row. Minimum and maximum come from the stock
    // row first and fall back to the material's.
    return {" select /*prg #1597*/ ",
            "        kolva_mat.estoque_atual_almoxarifado(m.codigo_material, " + almoxarifado +
                ", localtimestamp(0)) \"estoque_atual\",",
            "        coalesce(e.estoque_minimo, m.estoque_minimo) estoque_minimo,",
            "        coalesce(e.estoque_maximo, m.estoque_maximo) estoque_maximo,",
            "        kolva_mat.saidas(m.codigo_material, " + mes +
                ", localtimestamp(0), a.codigo_empresa) consumo_mes_atual,",
            // The whole last day of the previous month counts, whatever the time now.
            "        kolva_mat.saidas(m.codigo_material, " + mes + " - interval '1 month', " + mes +
                " - interval '1 day', a.codigo_empresa) consumo_mes_anterior,",
            "        coalesce(pkg_solicitacao_compra.consumo_medio_trimestre(m.codigo_material, "
            ":data_solicitacao, a.codigo_empresa),0) consumo_medio_trimestral,",
            "        coalesce(pkg_solicitacao_compra.quantidade_solicitacao(m.codigo_material, " +
                almoxarifado + ", " + codigo("codigo_empresa") + ", :data_solicitacao, " +
                codigo("ano_solicitacao") + ", " + codigo("numero_solicitacao") +
                "),0) qtde_solicitacao_pendente,",
            "        coalesce(pkg_ordem_compra.quantidade_pendente(m.codigo_material, " +
                codigo("codigo_empresa") + "),0) oc_pendente,",
            "        coalesce(pkg_solicitacao_compra.valor_ultima_compra(m.codigo_material,"
            ":data_solicitacao, " +
                codigo("codigo_empresa") + "),0) preco_ultima_compra",
            "   from kolva_mat.material m",
            "   join kolva_mat.almoxarifado a on m.codigo_almoxarifado = a.codigo_almoxarifado",
            "   left join kolva_mat.estoque e on m.codigo_material = e.codigo_material",
            "  where m.codigo_material = " + codigo("codigo_material"),
            "    and coalesce(e.codigo_almoxarifado,m.codigo_almoxarifado) = CASE WHEN " +
                codigo("codigo_almoxarifado") + " = 0 THEN m.codigo_almoxarifado ELSE " +
                codigo("codigo_almoxarifado") + " END",
            "    and e.ativo = 1"};
}

// Calls the permission function for the companies of the whole table and keeps those where it
// returns 1; no parameter is needed.
QString listaEmpresas() {
    return "select /*PRG #1598*/ codigo_empresa \"Código\", razao_social \"Razão Social\" from "
           "kolva_fis.empresa  where kolva.permissao_empresa(empresa.codigo_empresa) = 1";
}

QString listaAlmoxarifados() {
    return "SELECT /*PRG #1598*/ CODIGO_ALMOXARIFADO \"Código\", NOME \"Descrição\"   FROM "
           "KOLVA_MAT.V_ALMOXARIFADO  A  WHERE A.CODIGO_EMPRESA = " +
           codigo("empresa") +
           "   AND EXISTS (SELECT 1 FROM KOLVA_MAT.ESTOQUE E WHERE E.CODIGO_ALMOXARIFADO = "
           "A.CODIGO_ALMOXARIFADO ) ";
}

// Both flags change the text, and leEstoque also adds the parameter :almoxarifado. The FROM clause
// has to come first because the shared joins below refer to alias M, which either variant
// supplies.
QString listaMateriais(bool leEstoque, bool tipoEstoque) {
    QStringList s{"SELECT /*PRG #1598*/ M.CODIGO_MATERIAL \"Código\", M.NOME \"Descrição\""};
    if (leEstoque)
        s << "  FROM KOLVA_MAT.ESTOQUE E"
          << "  JOIN KOLVA_MAT.ALMOXARIFADO A ON E.CODIGO_ALMOXARIFADO = A.CODIGO_ALMOXARIFADO"
          << "  LEFT JOIN KOLVA_MAT.ENDERECO_ALMOXARIFADO EA ON E.ID_ENDERECO_ALMOXARIFADO = "
             "EA.ID_ENDERECO_ALMOXARIFADO"
          << "  JOIN KOLVA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = E.CODIGO_MATERIAL";
    else
        s << "  FROM KOLVA_MAT.MATERIAL M";
    // Group and user conditions are those of validacao; the block history is an extra one. The
    // newest entry of a material decides: type 'B' hides it, and any other type shows it. A
    // material without history gives null, which becomes 'D' and passes. DISTINCT folds entries of
    // equal type that share the newest date, as the subquery may yield only one value.
    s << "  JOIN KOLVA_MAT.GRUPO G ON M.CODIGO_FAMILIA = G.CODIGO_FAMILIA AND M.CODIGO_GRUPO = "
         "G.CODIGO_GRUPO"
      << "  JOIN KOLVA_MAT.GRUPO_USUARIO U ON U.CODIGO_FAMILIA = G.CODIGO_FAMILIA AND "
         "U.CODIGO_GRUPO = G.CODIGO_GRUPO"
      << " WHERE G.ATIVO = 1"
      << "   AND U.USUARIO = TRIM(CAST(session_user AS varchar))"
      << "   AND U.SOLICITA_COMPRA = 1"
      << "   AND 'B' <> coalesce((select distinct h1.tipo from "
         "kolva_mat.historico_bloqueio_material h1"
      << "                         where h1.codigo_material = M.codigo_material"
      << "                           and h1.data = (select max(h2.data) from "
         "kolva_mat.historico_bloqueio_material h2"
      << "                                           where h2.codigo_material = "
         "M.codigo_material)), 'D')";
    if (tipoEstoque)
        s << " AND coalesce(M.APLICACAO_DIRETA,0) = 0";
    if (leEstoque)
        s << "   AND E.CODIGO_ALMOXARIFADO = " + codigo("almoxarifado");
    s << " ORDER BY M.NOME ";
    return s.join('\n');
}

QString listaFuncionarios() {
    return "Select /*PRG #1598*/ codigo_funcionario \"Código\", nome \"Nome\" from "
           "kolva_rh.funcionario ";
}

// Without the unified plan the list is every active financial commitment and has no parameters.
// With it, :CODIGO_EMPRESA, :CODIGO_GRUPO and :CODIGO_FAMILIA have to be bound.
QString listaEmpenhos(bool planoUnificado) {
    QStringList s{"SELECT *   FROM ( SELECT X.*   FROM (         SELECT S.*           FROM ("};
    if (!planoUnificado) {
        s << "                 SELECT CODIGO_EMPENHO \"Código\", DESCRICAO \"Descrição\" FROM "
             "KOLVA_GER.EMPENHO                  WHERE ATIVO = 1 AND TIPO_EMPENHO_FINANCEIRO = 1";
    } else {
        // With the bound company as test company, the two branches exclude each other. If a group
        // has 310 and 320 configured and only 310 is a leaf account of the company, the list is
        // just 310; if neither is, it is the company's active financial leaf accounts.
        s << ramoX("CODIGO_EMPENHO \"Código\", DESCRICAO \"Descrição\"", codigo("CODIGO_EMPRESA"));
        s << "UNION ALL";
        s << ramoX2("EX.CODIGO_EMPENHO \"Código\", EX.DESCRICAO_EMPENHO \"Descrição\"");
    }
    s << "                )S "
      << " )x) EMPENHOS";
    return s.join('\n');
}

// Cost objects reach the user by two ways: assignments in Objeto_Custo_Funcionario and the one on
// the employee's own record. UNION shows an object found both ways once. The user name is compared
// exactly, including letter case.
QString listaObjetosCusto(bool restritoAConta) {
    QStringList s{"SELECT /*PRG #1598*/ DISTINCT \"Código\", \"Descrição\"  FROM ( ",
                  "SELECT O.Descricao \"Descrição\", O.Codigo_Objeto_Custo \"Código\"",
                  "  FROM KOLVA_GER.Objeto_Custo O, KOLVA_GER.Objeto_Custo_Funcionario OCF, "
                  "KOLVA_RH.Funcionario F",
                  " WHERE O.Codigo_Objeto_Custo = OCF.Codigo_Objeto_Custo",
                  "   AND OCF.Codigo_Funcionario = F.Codigo_Funcionario",
                  "   AND O.Ativo = 1 AND F.UserName = :usuario",
                  "UNION",
                  "SELECT O.Descricao \"Descrição\", O.Codigo_Objeto_Custo \"Código\"",
                  "  FROM KOLVA_GER.Objeto_Custo O, KOLVA_RH.Funcionario F",
                  " WHERE O.Codigo_Objeto_Custo = F.Codigo_Objeto_Custo",
                  "   AND O.Ativo = 1 AND F.UserName = :usuario",
                  " )T "};
    // The filter sits outside the union so that it covers both sources. "Código" keeps its quotes,
    // because PostgreSQL folds unquoted names to lower case and would not find the column.
    if (restritoAConta)
        s << "   where exists (select 1 from kolva_fis.conta_contabil_objeto_custo co "
          << "                where co.codigo_objeto_custo = T.\"Código\" "
          << "                  and co.codigo_conta_contabil = " + codigo("conta") + ") ";
    return s.join('\n');
}

// Applies the same open test as ordemServicoAberta, newest order first. Here the opening date
// comes between the code and the description.
QString listaOrdensServico() {
    return "Select /*PRG #1597*/os.sequencial_ordem_servico \"Código\", os.data_abertura \"Data "
           "Abertura\",  os.descricao_ordem_servico \"Descrição\" from kolva_man.ordem_servico os "
           "WHERE os.data_pre_encerramento IS NULL AND os.data_encerramento IS NULL order by "
           "os.data_abertura desc";
}

QStringList listaAnexos() {
    // In the order they were attached, so a reopened list keeps its rows where they were.
    return {"select a.id_solicitacao_compra_anexos, a.ano_solicitacao, a.numero_solicitacao,",
            "       a.nome_arquivo, a.observacao, a.enviar_fornecedor, a.usuario, a.data",
            "  from kolva_mat.solicitacao_compra_anexos a",
            " where a.ano_solicitacao    = " + codigo("ano_solicitacao"),
            "   and a.numero_solicitacao = " + codigo("numero_solicitacao"),
            " order by a.id_solicitacao_compra_anexos"};
}

// octet_length gives the size in bytes without returning the content, so a reader can plan its
// calls to pedacoAnexo.
QStringList arquivoAnexo() {
    return {"select a.nome_arquivo, octet_length(a.anexo) as tamanho",
            "  from kolva_mat.solicitacao_compra_anexos a",
            " where a.id_solicitacao_compra_anexos = " + codigo("id_solicitacao_compra_anexos")};
}

// For a file of 2500 bytes read 1000 at a time, :inicio is 1, 1001 and 2001, and the last piece
// holds the remaining 500. A start beyond the end gives an empty piece, not an error.
QStringList pedacoAnexo() {
    return {"select substring(a.anexo from :inicio for :tamanho) as pedaco",
            "  from kolva_mat.solicitacao_compra_anexos a",
            " where a.id_solicitacao_compra_anexos = " + codigo("id_solicitacao_compra_anexos")};
}

// The id is bound like the other values and not returned by the statement, so it has to be known
// beforehand. observacao is not among the columns; alteraAnexo is what writes it.
QStringList insereAnexo() {
    return {"insert into KOLVA_MAT.SOLICITACAO_COMPRA_ANEXOS ",
            "(id_solicitacao_compra_anexos,",
            " ano_solicitacao, ",
            " numero_solicitacao, ",
            " nome_arquivo, ",
            " anexo, ",
            " enviar_fornecedor, ",
            " usuario, ",
            " data) ",
            "values ",
            "(:id_solicitacao_compra_anexos,",
            " :ano_solicitacao, ",
            " :numero_solicitacao, ",
            " :nome_arquivo, ",
            " :anexo, ",
            " :enviar_fornecedor, ",
            " :usuario, ",
            " :data) "};
}

// Changes only the note and the supplier flag; name and bytes of the file stay as inserted. The
// OLD_ parameter carries the key of the row to change.
QStringList alteraAnexo() {
    return {"update kolva_mat.solicitacao_compra_anexos set OBSERVACAO = :OBSERVACAO, "
            "ENVIAR_FORNECEDOR = :ENVIAR_FORNECEDOR where ID_SOLICITACAO_COMPRA_ANEXOS = "
            ":OLD_ID_SOLICITACAO_COMPRA_ANEXOS"};
}

// An id that no longer exists deletes nothing and raises no error, so only the affected row count
// shows it.
QStringList excluiAnexo() {
    return {"delete from kolva_mat.solicitacao_compra_anexos where ID_SOLICITACAO_COMPRA_ANEXOS = "
            ":OLD_ID_SOLICITACAO_COMPRA_ANEXOS"};
}

// With :id_lote null, only decisions taken outside a batch match; one taken in a batch is found
// through its batch id alone. Equal moments are settled by the higher history id: of 41 and 42 at
// the same instant, 42 wins.
QStringList ultimaDecisao() {
    // The items of one batch decision share its id: any of them stands for the batch.
    return {"SELECT h.coluna, h.valor_novo, h.usuario::text AS usuario, h.em_nome_de,",
            "       h.momento, h.motivo",
            "  FROM kolva_mat.historico_decisao_solicitacao h",
            " WHERE h.coluna IN ('APROVADO', 'USUARIO_REDIRECIONAMENTO')",
            "   AND CASE WHEN CAST(:id_lote AS bigint) IS NOT NULL",
            "            THEN h.id_solicitacao_lote = CAST(:id_lote AS bigint)",
            "            ELSE h.id_solicitacao_lote IS NULL",
            "             AND h.ano_solicitacao = CAST(:ano AS integer)",
            "             AND h.numero_solicitacao = CAST(:numero AS bigint) END",
            " ORDER BY h.momento DESC, h.id_historico_decisao DESC",
            " LIMIT 1"};
}

} // namespace DetalheSolicitacaoStatements
