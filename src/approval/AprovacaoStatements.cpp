#include "approval/AprovacaoStatements.h"

#include "platform/db/query.h"

#include <cmath>

using kolva::db::Query;

namespace AprovacaoStatements {

namespace {

// The screen lists its queue with the columns its grid and its actions read; the detail
// forms read their row with every column (linhaDaFila). Both are the same rows.
enum class Largura { Completa, Lista };

// The absent approver a substitute's row is listed for; empty on the user's own rows.
const QString emNomeDeProprio = "       CAST(NULL AS varchar(30)) AS Em_Nome_De";

// Columns 17 to 47 of the single-requisition branches (the requisition form reads them).
const QStringList colunasSolicitacao{
    "       Solicitacao_Compra.Codigo_Almoxarifado,",
    "       Solicitacao_Compra.Codigo_Funcionario,",
    "       Solicitacao_Compra.Sequencial_Ordem_Servico,",
    "       Solicitacao_Compra.Prioridade,",
    "       Solicitacao_Compra.Uso_Interno,",
    "       concat(Empresa.Codigo_Empresa, ' - ', Empresa.Razao_Social) AS Descricao_Empresa,",
    "       Almoxarifado.Nome AS Descricao_Almoxarifado,",
    "       Funcionario.Nome AS Nome_Funcionario,",
    "       CAST(NULL AS timestamp(0)) AS Data_Fechamento,",
    "       CAST(NULL AS varchar(30)) AS Usuario_Fechamento,",
    "       CAST(NULL AS varchar(10)) AS Situacao_Fechamento,",
    "       Solicitacao_Compra.Observacao,",
    "       Solicitacao_Compra.Codigo_Empenho,",
    "       Solicitacao_Compra.Codigo_Objeto_Custo_Orcamento,",
    "       Objeto_Custo.Descricao AS Desc_Objeto_Custo_Orcamento,",
    "       Empenho.Descricao AS Descricao_Empenho,",
    "       Almoxarifado.Nome AS Nome_Almoxarifado,",
    "       Material.Nome AS Material,",
    "       Solicitacao_Compra.Codigo_Material,",
    "       Unidade_Medida.Descricao AS Unidade_Medida,",
    "       Solicitacao_Compra.Quantidade,",
    "       Solicitacao_Compra.Marca,",
    "       Solicitacao_Compra.Previsao_Entrega,",
    "       Familia.Nome AS Familia,",
    "       Grupo.Nome AS Grupo,",
    "       Solicitacao_Compra.Data,",
    "       Solicitacao_Compra.Numero_Processo,",
    "       Solicitacao_Compra.Aprovado,",
    "       Ordem_Servico.Descricao_Ordem_Servico,",
    "       Empresa.Razao_Social,",
    emNomeDeProprio,
};

// What the screen's list reads after column 16: the requester's name and EM_NOME_DE. The
// detail forms read their row whole when they open (linhaDaFila).
const QStringList colunasListaSolicitacao{
    "       Funcionario.Nome AS Nome_Funcionario,",
    emNomeDeProprio,
};

// Columns 1 to 16 of the single-requisition branches.
const QStringList chaveSolicitacao{
    "SELECT DISTINCT Solicitacao_Compra.Codigo_Empresa,",
    "       Solicitacao_Compra.Numero_Solicitacao AS Chave_Solicitacao,",
    "       Solicitacao_Compra.Ano_Solicitacao,",
    "       Solicitacao_Compra.Numero_Solicitacao,",
    "       Solicitacao_Compra.Data AS Data_Solicitacao,",
    "       CASE Solicitacao_Compra.Origem WHEN 'P' THEN 'Padrão' WHEN 'C' THEN 'Console' END AS "
    "Desc_Origem,",
    "       Solicitacao_Compra.Origem,",
    "       CASE Solicitacao_Compra.Tipo WHEN 1 THEN 'Estoque' WHEN 2 THEN 'Aplicação Direta' END "
    "AS Desc_Tipo,",
    "       Solicitacao_Compra.Tipo,",
    "       concat(Solicitacao_Compra.Codigo_Material, '-', Material.Nome, '(', "
    "trim_scale(Solicitacao_Compra.Quantidade), ' ', Solicitacao_Compra.Codigo_Unidade_Medida, "
    "')') AS Materiais,",
    "       Solicitacao_Compra.Autorizante AS Usuario_Aprovacao,",
    "       Solicitacao_Compra.Data_Aprovacao,",
    "       Solicitacao_Compra.Numero_Solicitacao AS Numero_Solicitacao_Compra,",
    "       Solicitacao_Compra.Ano_Solicitacao AS Ano_Solicitacao_Compra,",
    "       CAST(NULL AS bigint) AS Id_Solicitacao_Lote,",
    "       CAST(NULL AS varchar(200)) AS Descricao,",
};

// Joins shared by the single-requisition branches, after the branch's own join of the
// requisition with its people. That join comes first and carries the filter on the people:
// beyond eight joined tables the planner keeps the written order, and the filter must meet
// the requisitions before the descriptive look-ups do.
QStringList tabelasSolicitacao(const QStringList& juncaoDoRamo, Largura largura) {
    QStringList s{"  FROM KOLVA_MAT.SOLICITACAO_COMPRA Solicitacao_Compra"};
    s << juncaoDoRamo
      << QStringList{
             "  JOIN KOLVA_MAT.MATERIAL Material ON Material.Codigo_Material = "
             "Solicitacao_Compra.Codigo_Material",
             "  JOIN KOLVA_MAT.IDENTIFICACAO Identificacao ON "
             "Identificacao.Codigo_Identificacao = Material.Codigo_Identificacao",
             "  JOIN KOLVA_MAT.GRUPO Grupo ON Grupo.Codigo_Familia = Material.Codigo_Familia "
             "AND Grupo.Codigo_Grupo = Material.Codigo_Grupo",
             "  JOIN KOLVA_MAT.FAMILIA Familia ON Familia.Codigo_Familia = "
             "Material.Codigo_Familia",
         };
    if (largura == Largura::Lista)
        return s;
    return s << QStringList{
               "  LEFT JOIN KOLVA_FIS.EMPRESA Empresa ON Empresa.Codigo_Empresa = "
               "Solicitacao_Compra.Codigo_Empresa",
               "  LEFT JOIN KOLVA_MAT.ALMOXARIFADO Almoxarifado ON "
               "Almoxarifado.Codigo_Almoxarifado = Solicitacao_Compra.Codigo_Almoxarifado",
               "  LEFT JOIN KOLVA_GER.OBJETO_CUSTO Objeto_Custo ON "
               "Objeto_Custo.Codigo_Objeto_Custo = "
               "Solicitacao_Compra.Codigo_Objeto_Custo_Orcamento",
               "  LEFT JOIN KOLVA_GER.EMPENHO Empenho ON Empenho.Codigo_Empenho = "
               "Solicitacao_Compra.Codigo_Empenho",
               "  LEFT JOIN KOLVA_MAT.UNIDADE_MEDIDA Unidade_Medida ON "
               "Unidade_Medida.Codigo_Unidade_Medida = Material.Codigo_Unidade_Medida",
               "  LEFT JOIN KOLVA_MAN.ORDEM_SERVICO Ordem_Servico ON "
               "Ordem_Servico.Sequencial_Ordem_Servico = "
               "Solicitacao_Compra.Sequencial_Ordem_Servico",
           };
}

// Company, period and state of a single requisition.
const QStringList filtroSolicitacao{
    "   AND Identificacao.Compra = 1",
    "   AND Identificacao.Confirma = 1",
    "   AND Solicitacao_Compra.Codigo_Empresa = CASE WHEN :codigo_empresa = 0 THEN "
    "Solicitacao_Compra.Codigo_Empresa ELSE :codigo_empresa END",
    "   AND Solicitacao_Compra.Codigo_Empresa IN (SELECT ep.Codigo_Empresa FROM "
    "kolva.empresas_permitidas ep)",
    "   AND Solicitacao_Compra.Data BETWEEN CAST(:data_inicial AS date) AND CAST(:data_final AS "
    "date) + interval '0.99999 day'",
    "   AND ((Solicitacao_Compra.Aprovado = 'P' AND :PENDENTE = 'S')",
    "     OR (Solicitacao_Compra.Aprovado = 'S' AND :APROVADA = 'S')",
    "     OR (Solicitacao_Compra.Aprovado = 'N' AND :NAO_APROVADA = 'S'))",
};

// The user's employees and their direct subordinates (one level).
const QString pessoasDoUsuario =
    "(SELECT f.Codigo_Funcionario FROM KOLVA_RH.FUNCIONARIO f WHERE UPPER(f.Username) = "
    "UPPER(:usuario) UNION ALL SELECT fs.Codigo_Subordinado FROM KOLVA_RH.FUNCIONARIO_SUBORDINADO "
    "fs JOIN KOLVA_RH.FUNCIONARIO f ON f.Codigo_Funcionario = fs.Codigo_Funcionario WHERE "
    "UPPER(f.Username) = UPPER(:usuario))";

// Login names of the user's employees, compared exactly with a redirection.
const QString loginsDoUsuario = "(SELECT f.Username FROM KOLVA_RH.FUNCIONARIO f WHERE "
                                "UPPER(f.Username) = UPPER(:usuario))";

// With decisions on one's own rows forbidden, the user's own requisitions and batches (by
// requester or recording login) stay out of the queue, as the server refuses them. Only
// then is it written into the statement: it would cloud the planner's estimates.
QStringList semDecisaoPropria(bool semPropria, const QString& funcionario,
                              const QString& gravador) {
    if (!semPropria)
        return {};
    return {"   AND NOT (UPPER(coalesce(" + gravador +
            ", '')) = UPPER(:usuario) OR EXISTS (SELECT 1 FROM KOLVA_RH.FUNCIONARIO fp WHERE "
            "UPPER(fp.Username) = UPPER(:usuario) AND fp.Codigo_Funcionario = " +
            funcionario + "))"};
}

QStringList colunasSolicitacaoDa(Largura largura) {
    return chaveSolicitacao +
           (largura == Largura::Lista ? colunasListaSolicitacao : colunasSolicitacao);
}

QStringList ramoNaoRedirecionadas(bool semPropria, Largura largura) {
    QStringList s{"/* Solicitacoes avulsas dos funcionarios do usuario */"};
    s << colunasSolicitacaoDa(largura)
      << tabelasSolicitacao(
             {"  JOIN KOLVA_RH.FUNCIONARIO Funcionario ON Funcionario.Codigo_Funcionario = "
              "Solicitacao_Compra.Codigo_Funcionario",
              "   AND Solicitacao_Compra.Codigo_Funcionario IN " + pessoasDoUsuario},
             largura);
    s << " WHERE Solicitacao_Compra.Usuario_Redirecionamento IS NULL"
      << "   AND Solicitacao_Compra.Origem IN ('P', 'C')"
      << "   AND EXISTS (SELECT 1 FROM KOLVA_MAT.GRUPO_USUARIO gu WHERE gu.Codigo_Familia = "
         "Material.Codigo_Familia AND gu.Codigo_Grupo = Material.Codigo_Grupo AND gu.Usuario = "
         ":usuario AND gu.Confirma_Compra = 1)"
      << semDecisaoPropria(semPropria, "Solicitacao_Compra.Codigo_Funcionario",
                           "Solicitacao_Compra.Codigo_Usuario");
    return s << filtroSolicitacao;
}

QStringList ramoRedirecionadas(bool semPropria, Largura largura) {
    QStringList s{"/* Solicitacoes avulsas redirecionadas ao usuario */"};
    s << colunasSolicitacaoDa(largura)
      << tabelasSolicitacao(
             {"  JOIN KOLVA_RH.FUNCIONARIO Funcionario ON Funcionario.Username = "
              "Solicitacao_Compra.Codigo_Usuario",
              // The rows of comparing with the user's logins (the conditions keep the
              // redirections to employees); on the column itself, the server knows how many
              // rows a user has and plans a large queue for its size.
              "   AND UPPER(Solicitacao_Compra.Usuario_Redirecionamento) = UPPER(:usuario)"},
             largura);
    s << " WHERE Solicitacao_Compra.Usuario_Redirecionamento IS NOT NULL"
      // Recorded by a login; asked apart from the joins, the logins view costs the planner
      // less.
      << "   AND EXISTS (SELECT 1 FROM ALL_USERS Usuarios WHERE Usuarios.Username = "
         "Solicitacao_Compra.Codigo_Usuario)"
      << "   AND Solicitacao_Compra.Usuario_Redirecionamento IN (SELECT fr.Username FROM "
         "KOLVA_RH.FUNCIONARIO fr)"
      << "   AND Solicitacao_Compra.Origem IN ('P', 'C')"
      << "   AND EXISTS (SELECT 1 FROM KOLVA_MAT.GRUPO_USUARIO gu WHERE gu.Usuario = :usuario AND "
         "gu.Confirma_Compra = 1)"
      << semDecisaoPropria(semPropria, "Solicitacao_Compra.Codigo_Funcionario",
                           "Solicitacao_Compra.Codigo_Usuario");
    return s << filtroSolicitacao;
}

// Columns 1 to 16 of the closed-batch branch.
const QStringList chaveLote{
    "/* Lotes fechados */",
    "SELECT l.Codigo_Empresa,",
    "       l.Id_Solicitacao_Lote AS Chave_Solicitacao,",
    "       CAST(EXTRACT(YEAR FROM l.Data_Solicitacao) AS integer) AS Ano_Solicitacao,",
    "       l.Id_Solicitacao_Lote AS Numero_Solicitacao,",
    "       l.Data_Solicitacao,",
    "       'Lote' AS Desc_Origem,",
    "       l.Origem,",
    "       CASE l.Tipo WHEN 1 THEN 'Estoque' WHEN 2 THEN 'Aplicação Direta' END AS Desc_Tipo,",
    "       l.Tipo,",
    "       (SELECT REPLACE(CAST(string_agg(concat(i.Codigo_Material, '-', mi.Nome, ' (', "
    "trim_scale(i.Quantidade), ' ', i.Codigo_Unidade_Medida, ')', ';', chr(13)), ',' ORDER BY "
    "i.Numero_Solicitacao) AS varchar(2000)), ',', '')",
    "          FROM kolva_mat.solicitacao_compra i",
    "          JOIN kolva_mat.material mi ON mi.Codigo_Material = i.Codigo_Material",
    "         WHERE i.Id_Solicitacao_Lote = l.Id_Solicitacao_Lote) AS Materiais,",
    "       amostra.Autorizante AS Usuario_Aprovacao,",
    "       amostra.Data_Aprovacao,",
    "       CAST(NULL AS bigint) AS Numero_Solicitacao_Compra,",
    "       CAST(NULL AS integer) AS Ano_Solicitacao_Compra,",
    "       l.Id_Solicitacao_Lote,",
    "       l.Descricao,",
};

// Columns 17 to 47 of the closed-batch branch (the batch form reads them).
const QStringList colunasLote{
    "       l.Codigo_Almoxarifado,",
    "       l.Codigo_Funcionario,",
    "       l.Sequencial_Ordem_Servico,",
    "       l.Prioridade,",
    "       l.Uso_Interno,",
    "       concat(Empresa.Codigo_Empresa, ' - ', Empresa.Razao_Social) AS Descricao_Empresa,",
    "       Almoxarifado.Nome AS Descricao_Almoxarifado,",
    "       Funcionario.Nome AS Nome_Funcionario,",
    "       l.Data_Fechamento,",
    "       l.Usuario_Fechamento,",
    "       CAST(CASE WHEN l.Usuario_Fechamento IS NULL AND l.Data_Fechamento IS NULL THEN "
    "'ABERTA' ELSE 'FECHADA' END AS varchar(10)) AS Situacao_Fechamento,",
    "       CAST(NULL AS varchar(1024)) AS Observacao,",
    "       CAST(NULL AS bigint) AS Codigo_Empenho,",
    "       CAST(NULL AS integer) AS Codigo_Objeto_Custo_Orcamento,",
    "       CAST(NULL AS varchar(100)) AS Desc_Objeto_Custo_Orcamento,",
    "       CAST(NULL AS varchar(100)) AS Descricao_Empenho,",
    "       Almoxarifado.Nome AS Nome_Almoxarifado,",
    "       CAST(NULL AS varchar(120)) AS Material,",
    "       CAST(NULL AS integer) AS Codigo_Material,",
    "       CAST(NULL AS varchar(60)) AS Unidade_Medida,",
    "       CAST(NULL AS numeric(15,4)) AS Quantidade,",
    "       CAST(NULL AS varchar(60)) AS Marca,",
    "       CAST(NULL AS date) AS Previsao_Entrega,",
    "       CAST(NULL AS varchar(60)) AS Familia,",
    "       CAST(NULL AS varchar(60)) AS Grupo,",
    "       CAST(NULL AS timestamp(0)) AS Data,",
    "       CAST(NULL AS bigint) AS Numero_Processo,",
    "       CAST(NULL AS varchar(1)) AS Aprovado,",
    "       Ordem_Servico.Descricao_Ordem_Servico,",
    "       Empresa.Razao_Social,",
    emNomeDeProprio,
};

const QStringList colunasListaLote{
    "       Funcionario.Nome AS Nome_Funcionario,",
    emNomeDeProprio,
};

// Only a batch of the user's people or with an item redirected to him can pass the
// conditions below: finding those first spares the sample of every other batch.
const QStringList origemLote{
    "  FROM KOLVA_MAT.SOLICITACAO_LOTE l",
    "  JOIN (SELECT lp.Id_Solicitacao_Lote FROM KOLVA_MAT.SOLICITACAO_LOTE lp",
    "         WHERE lp.Codigo_Funcionario IN " + pessoasDoUsuario,
    "           AND lp.Data_Fechamento IS NOT NULL AND lp.Usuario_Fechamento IS NOT NULL",
    "        UNION",
    "        SELECT ir.Id_Solicitacao_Lote FROM KOLVA_MAT.SOLICITACAO_COMPRA ir",
    "         WHERE ir.Id_Solicitacao_Lote IS NOT NULL",
    "           AND ir.Usuario_Redirecionamento IN " + loginsDoUsuario + ") Candidato",
    "    ON Candidato.Id_Solicitacao_Lote = l.Id_Solicitacao_Lote",
    // All items of a batch share their state, so its first item stands for it; taken
    // through the batch index, the others are never read.
    "  JOIN LATERAL (SELECT v.*",
    "                  FROM kolva_mat.v_solicitacao_compra_usuario v",
    "                  JOIN kolva_mat.material mv ON mv.Codigo_Material = v.Codigo_Material",
    "                 WHERE v.Id_Solicitacao_Lote = l.Id_Solicitacao_Lote",
    "                 ORDER BY v.Numero_Solicitacao",
    "                 LIMIT 1) amostra ON true",
};

// Closed, in the chosen state, company and period, of the user's people or redirected to him.
const QStringList filtroLote{
    " WHERE l.Origem = 'L'",
    "   AND l.Data_Fechamento IS NOT NULL",
    "   AND l.Usuario_Fechamento IS NOT NULL",
    "   AND ((amostra.Usuario_Redirecionamento IS NOT NULL AND "
    "amostra.Usuario_Redirecionamento "
    "IN " +
        loginsDoUsuario + ")",
    "     OR (amostra.Usuario_Redirecionamento IS NULL AND l.Codigo_Funcionario IN " +
        pessoasDoUsuario + "))",
    "   AND l.Codigo_Empresa = CASE WHEN :codigo_empresa = 0 THEN l.Codigo_Empresa ELSE "
    ":codigo_empresa END",
    "   AND l.Codigo_Empresa IN (SELECT ep.Codigo_Empresa FROM kolva.empresas_permitidas ep)",
    "   AND l.Data_Solicitacao BETWEEN CAST(:data_inicial AS date) AND CAST(:data_final AS "
    "date) + interval '0.99999 day'",
    "   AND ((:PENDENTE = 'S' AND amostra.Aprovado = 'P'",
    "         AND ((:UTILIZA_BAIXA = 1 AND amostra.Data_Baixa IS NULL) OR :UTILIZA_BAIXA = 0))",
    "     OR (:APROVADA = 'S' AND amostra.Aprovado = 'S' AND coalesce(amostra.Numero_Processo, "
    "0) = 0",
    "         AND ((:UTILIZA_BAIXA = 1 AND amostra.Data_Baixa IS NULL) OR :UTILIZA_BAIXA = 0))",
    "     OR (:NAO_APROVADA = 'S' AND amostra.Aprovado = 'N'",
    "         AND ((:UTILIZA_BAIXA = 1 AND amostra.Data_Baixa IS NULL) OR :UTILIZA_BAIXA = "
    "0)))",
};

QStringList ramoLotes(bool semPropria, Largura largura) {
    QStringList s = chaveLote;
    s << (largura == Largura::Lista ? colunasListaLote : colunasLote) << origemLote;
    if (largura == Largura::Completa)
        s << QStringList{
            "  LEFT JOIN KOLVA_FIS.EMPRESA Empresa ON Empresa.Codigo_Empresa = l.Codigo_Empresa",
            "  LEFT JOIN KOLVA_MAT.ALMOXARIFADO Almoxarifado ON Almoxarifado.Codigo_Almoxarifado = "
            "l.Codigo_Almoxarifado",
        };
    s << QStringList{
        "  LEFT JOIN KOLVA_RH.FUNCIONARIO Funcionario ON Funcionario.Codigo_Funcionario = "
        "l.Codigo_Funcionario",
    };
    if (largura == Largura::Completa)
        s << QStringList{
            "  LEFT JOIN KOLVA_MAN.ORDEM_SERVICO Ordem_Servico ON "
            "Ordem_Servico.Sequencial_Ordem_Servico "
            "= l.Sequencial_Ordem_Servico",
        };
    return s << filtroLote
             << semDecisaoPropria(semPropria, "l.Codigo_Funcionario", "l.Codigo_Usuario");
}

// Companies a login may work with: granted to him, or every one for a superuser.
QString empresasDe(const QString& usuario) {
    return "(SELECT ue.Codigo_Empresa FROM KOLVA.USUARIO_EMPRESA ue WHERE ue.Usuario = " + usuario +
           " UNION ALL SELECT e.Codigo_Empresa FROM KOLVA_FIS.EMPRESA e WHERE EXISTS (SELECT 1 "
           "FROM pg_catalog.pg_roles r WHERE r.rolname = " +
           usuario + " AND r.rolsuper))";
}

// A branch as it lists the queue of the i-th absent approver the user stands in for: his
// people, groups, redirections and companies in place of the user's, in the companies the
// session may use, never the user's own rows when own decisions are forbidden; each row
// names him in Em_Nome_De.
QStringList emNomeDe(QStringList ramo, int i, bool semPropria, const QString& empresa,
                     const QString& funcionario, const QString& gravador) {
    const QString ausente = ":ausente_" + QString::number(i);
    for (QString& linha : ramo) {
        linha.replace(":usuario", ausente);
        if (linha == emNomeDeProprio)
            linha = "       CAST(" + ausente + " AS varchar(30)) AS Em_Nome_De";
    }
    return ramo << "   AND " + empresa + " IN " + empresasDe(ausente)
                << semDecisaoPropria(semPropria, funcionario, gravador);
}

QStringList ramosEmNomeDe(int i, bool semPropria, Largura largura) {
    const QString empresa = "Solicitacao_Compra.Codigo_Empresa";
    const QString funcionario = "Solicitacao_Compra.Codigo_Funcionario";
    const QString gravador = "Solicitacao_Compra.Codigo_Usuario";
    return emNomeDe(ramoNaoRedirecionadas(semPropria, largura), i, semPropria, empresa, funcionario,
                    gravador)
           << "UNION ALL"
           << emNomeDe(ramoRedirecionadas(semPropria, largura), i, semPropria, empresa, funcionario,
                       gravador)
           << "UNION ALL"
           << emNomeDe(ramoLotes(semPropria, largura), i, semPropria, "l.Codigo_Empresa",
                       "l.Codigo_Funcionario", "l.Codigo_Usuario");
}

QStringList fila(const FiltroFila& filtro, Largura largura) {
    const bool semPropria = filtro.proibeDecisaoPropria;
    const int substituicoes = int(filtro.ausentes.size());
    QStringList ramos;
    ramos << ramoNaoRedirecionadas(semPropria, largura) << "UNION ALL"
          << ramoRedirecionadas(semPropria, largura) << "UNION ALL"
          << ramoLotes(semPropria, largura);
    for (int i = 1; i <= substituicoes; ++i)
        ramos << "UNION ALL" << ramosEmNomeDe(i, semPropria, largura);
    if (substituicoes == 0)
        return QStringList{"SELECT /*PRG# 1475*/ t.*, 0 AS selecao", "  FROM ("}
               << ramos << "       ) t"
               << " ORDER BY t.Codigo_Empresa, t.Chave_Solicitacao";
    // A row the user may decide in his own right is listed once, as his own; one of
    // several absent approvers' once, for the first of them.
    return QStringList{"SELECT /*PRG# 1475*/ DISTINCT ON (t.Codigo_Empresa, t.Chave_Solicitacao, "
                       "t.Ano_Solicitacao, t.Id_Solicitacao_Lote) t.*, 0 AS selecao",
                       "  FROM ("}
           << ramos << "       ) t"
           << " ORDER BY t.Codigo_Empresa, t.Chave_Solicitacao, t.Ano_Solicitacao, "
              "t.Id_Solicitacao_Lote, t.Em_Nome_De NULLS FIRST";
}

// A batch decision leaves its items in purchasing, bought or written off as they are: the
// server's own test of the items the batch views list.
const QString itemDecidivel = "   AND kolva_mat.item_decidivel(Solicitacao_Compra)";

// Keys are integral; bound as integers they reach a bigint column in a form it accepts
// (a double such as 1000000 would travel as "1e+06").
QVariant chave(double valor) {
    const double inteiro = std::trunc(valor);
    return inteiro == valor ? QVariant(qlonglong(inteiro)) : QVariant(valor);
}

QString simNao(bool valor) {
    return valor ? QStringLiteral("S") : QStringLiteral("N");
}

} // namespace

QStringList filaAprovacao(const FiltroFila& filtro) {
    return fila(filtro, Largura::Completa);
}

QStringList filaAprovacaoLista(const FiltroFila& filtro) {
    return fila(filtro, Largura::Lista);
}

QStringList linhaDaFila(const FiltroFila& filtro) {
    // The key names only columns the rows are told apart by, so the server takes it into
    // every branch and reads that one row.
    return QStringList{"SELECT r.*", "  FROM ("}
           << fila(filtro, Largura::Completa) << "       ) r"
           << " WHERE r.Chave_Solicitacao = :linha_chave AND r.Ano_Solicitacao = :linha_ano"
           << "   AND r.Id_Solicitacao_Lote IS NOT DISTINCT FROM :linha_lote";
}

QStringList filaAprovacao() {
    return filaAprovacao(FiltroFila{});
}

QStringList substituicoesAtivas() {
    return {"SELECT a.Usuario_Ausente FROM kolva_mat.substituicoes_ativas(session_user) a",
            " ORDER BY a.Usuario_Ausente"};
}

void vinculaLinhaDaFila(Query& linha, const Query& fila) {
    const auto valor = [&fila](const char* campo) { return fila.fieldByName(campo).value(); };
    linha.setParam("linha_chave", chave(valor("CHAVE_SOLICITACAO").toDouble()));
    linha.setParam("linha_ano", valor("ANO_SOLICITACAO").toInt());
    const QVariant lote = valor("ID_SOLICITACAO_LOTE");
    linha.setParam("linha_lote", lote.isNull() ? QVariant() : chave(lote.toDouble()));
}

void vinculaFiltroFila(Query& fila, const FiltroFila& filtro) {
    fila.setParam("codigo_empresa", filtro.codigoEmpresa);
    fila.setParam("data_inicial", filtro.dataInicial);
    fila.setParam("data_final", filtro.dataFinal);
    fila.setParam("pendente", simNao(filtro.situacao == tstPendente));
    fila.setParam("aprovada", simNao(filtro.situacao == tstAprovar));
    fila.setParam("nao_aprovada", simNao(filtro.situacao == tstNaoAprovar));
    fila.setParam("usuario", filtro.usuario);
    fila.setParam("utiliza_baixa", filtro.utilizaBaixa);
    for (qsizetype i = 0; i < filtro.ausentes.size(); ++i)
        fila.setParam("ausente_" + QString::number(i + 1), filtro.ausentes[i]);
}

Decisao decisaoPara(AcaoAprovacao acao, const QString& usuario, const QDateTime& agora) {
    switch (acao) {
    case AcaoAprovacao::Aprovar:
    case AcaoAprovacao::NaoAprovar: {
        // The column keeps whole seconds; cutting here keeps it from rounding up.
        QDateTime momento = agora;
        momento.setTime(QTime(agora.time().hour(), agora.time().minute(), agora.time().second()));
        return {acao == AcaoAprovacao::Aprovar ? "S" : "N", usuario, momento};
    }
    case AcaoAprovacao::Cancelar:
        break;
    }
    return {"P", QVariant(), QVariant()};
}

QStringList decisaoSolicitacao() {
    return {"UPDATE /*PRG# 1475*/ KOLVA_MAT.Solicitacao_Compra",
            "SET Aprovado = :pStatusAprovacao, Autorizante = :usuario, DATA_APROVACAO = "
            ":pDataAprovacao",
            "WHERE (Numero_Solicitacao = :numero AND ano_solicitacao = :ano)"};
}

QStringList decisaoLote() {
    return {"UPDATE /*PRG# 1475*/ KOLVA_MAT.Solicitacao_Compra",
            "SET Aprovado = :pStatusAprovacao, Autorizante = :usuario, DATA_APROVACAO = "
            ":pDataAprovacao",
            "WHERE id_solicitacao_lote = :id_lote", itemDecidivel};
}

void vinculaDecisao(Query& update, const Decisao& decisao) {
    update.setParam("pStatusAprovacao", decisao.statusAprovacao);
    update.setParam("usuario", decisao.usuario);
    update.setParam("pDataAprovacao", decisao.dataAprovacao);
}

QStringList redirecionamentoSolicitacao() {
    return {"UPDATE /*PRG# 1475*/ KOLVA_MAT.Solicitacao_Compra",
            "   SET Usuario_Redirecionamento = :USUARIO, Data_Redirecionamento = "
            "localtimestamp(0)",
            " WHERE Numero_Solicitacao = :numero AND ano_solicitacao = :ano"};
}

QStringList redirecionamentoLote() {
    return {"UPDATE /*PRG# 1475*/ KOLVA_MAT.Solicitacao_Compra",
            "   SET Usuario_Redirecionamento = :USUARIO, Data_Redirecionamento = "
            "localtimestamp(0)",
            " WHERE id_solicitacao_lote = :id_lote", itemDecidivel};
}

void vinculaSolicitacao(Query& update, double numero, double ano) {
    update.setParam("numero", chave(numero));
    update.setParam("ano", chave(ano));
}

void vinculaLote(Query& update, double idLote) {
    update.setParam("id_lote", chave(idLote));
}

QString aprovadoresRedirecionamento() {
    // The session's own user comes from the server (session_user survives SET ROLE), so
    // nothing is spliced into the text and the lookup needs no parameter of its own. The
    // aliases are the lookup's titles: quoted, they keep the letter case written here.
    return "SELECT /*PRG# 1475*/ F.Nome AS \"Nome\", F.Username AS \"Username\", A.User_ID AS "
           "\"User_ID\" FROM Kolva_Rh.Funcionario F, "
           "All_Users A WHERE F.Username = A.Username AND EXISTS (SELECT 1 FROM "
           "kolva_mat.material M, kolva_mat.grupo_usuario GU, kolva_mat.identificacao I WHERE "
           "M.Codigo_Identificacao = I.Codigo_Identificacao AND GU.Codigo_Familia = "
           "M.Codigo_Familia AND GU.Codigo_Grupo = M.Codigo_Grupo AND I.Compra = 1 AND "
           "I.Confirma = 1 AND GU.Usuario = A.Username AND GU.Confirma_Compra = 1) AND "
           "F.Username <> session_user ORDER BY F.Nome, F.Username";
}

QStringList marcaHistorico() {
    return {"SELECT coalesce(max(id_historico_decisao), 0) AS marca",
            "  FROM kolva_mat.historico_decisao_solicitacao"};
}

QStringList decididasPorOutros() {
    return {"SELECT CASE WHEN h.id_solicitacao_lote IS NOT NULL",
            "            THEN concat('Lote ', h.id_solicitacao_lote)",
            "            ELSE concat(h.ano_solicitacao, '/', h.numero_solicitacao) END AS linha,",
            "       string_agg(DISTINCT h.usuario::text, ', ') AS usuarios",
            "  FROM kolva_mat.historico_decisao_solicitacao h",
            " WHERE h.id_historico_decisao > CAST(:marca AS bigint)",
            "   AND h.usuario <> session_user",
            "   AND h.coluna IN ('APROVADO', 'USUARIO_REDIRECIONAMENTO')",
            "   AND (h.id_solicitacao_lote = ANY (CAST(:lotes AS bigint[]))",
            "        OR (h.id_solicitacao_lote IS NULL AND (h.ano_solicitacao, "
            "h.numero_solicitacao) IN",
            "            (SELECT * FROM unnest(CAST(:anos AS integer[]), CAST(:numeros AS "
            "bigint[])))))",
            " GROUP BY h.id_solicitacao_lote, h.ano_solicitacao, h.numero_solicitacao",
            " ORDER BY h.id_solicitacao_lote, h.ano_solicitacao, h.numero_solicitacao"};
}

QStringList historicoDaLinha() {
    return {
        "SELECT h.momento,",
        "       CASE WHEN h.ano_solicitacao IS NULL THEN concat('Lote ', h.id_solicitacao_lote)",
        "            ELSE concat(h.ano_solicitacao, '/', h.numero_solicitacao) END AS solicitacao,",
        "       h.coluna, h.valor_anterior, h.valor_novo, h.usuario::text AS usuario,",
        "       h.em_nome_de, h.aplicacao",
        "  FROM kolva_mat.historico_decisao_solicitacao h",
        " WHERE CASE WHEN CAST(:id_lote AS bigint) IS NOT NULL",
        "            THEN h.id_solicitacao_lote = CAST(:id_lote AS bigint)",
        "            ELSE h.id_solicitacao_lote IS NULL",
        "             AND h.ano_solicitacao = CAST(:ano AS integer)",
        "             AND h.numero_solicitacao = CAST(:numero AS bigint) END",
        " ORDER BY h.momento DESC, h.id_historico_decisao DESC"};
}

QStringList substituicoesDoUsuario() {
    return {"SELECT sb.Id_Substituicao, sb.Usuario_Substituto,",
            "       (SELECT min(f.Nome) FROM kolva_rh.funcionario f",
            "         WHERE f.Username = sb.Usuario_Substituto) AS Nome_Substituto,",
            "       sb.Data_Inicio, sb.Data_Fim, sb.Motivo, sb.Data_Encerramento,",
            "       CAST(CASE WHEN sb.Data_Encerramento IS NOT NULL OR sb.Data_Fim < current_date",
            "                 THEN 'E' WHEN sb.Data_Inicio > current_date THEN 'F' ELSE 'A' END",
            "            AS varchar(1)) AS Situacao",
            "  FROM kolva_mat.substituicao_aprovador sb",
            " WHERE sb.Usuario_Ausente = session_user",
            " ORDER BY sb.Data_Inicio DESC, sb.Id_Substituicao DESC"};
}

QStringList gravaSubstituicao() {
    return {"INSERT INTO kolva_mat.substituicao_aprovador",
            "       (usuario_ausente, usuario_substituto, data_inicio, data_fim, motivo)",
            "VALUES (session_user, CAST(:substituto AS varchar(30)), CAST(:inicio AS date),",
            "        CAST(:fim AS date), nullif(CAST(:motivo AS varchar(200)), ''))"};
}

QStringList encerraSubstituicao() {
    return {"UPDATE kolva_mat.substituicao_aprovador SET data_encerramento = localtimestamp(0)",
            " WHERE id_substituicao = CAST(:id AS bigint)"};
}

QStringList excluiSubstituicao() {
    return {"DELETE FROM kolva_mat.substituicao_aprovador",
            " WHERE id_substituicao = CAST(:id AS bigint)"};
}

QStringList motivosDaLinha() {
    return {"SELECT m.Tipo, m.Valor1, m.Valor2, m.De",
            "  FROM kolva_mat.motivos_fila(CAST(:ano AS integer), CAST(:numero AS bigint),",
            "                              CAST(:id_lote AS bigint)) m"};
}

} // namespace AprovacaoStatements
