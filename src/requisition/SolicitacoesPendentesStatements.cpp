/*
 * Builds the pending-requisitions SQL as a list of lines and binds its parameters. The statement
 * joins two halves, one with write-off and one without, and each tests
 * utiliza_baixa_solicit_compra in its own WHERE, so the configuration is evaluated by the database
 * and not here. The parameter names in the text and in vinculaFiltro have to stay the same.
 */
#include "requisition/SolicitacoesPendentesStatements.h"

#include "platform/db/query.h"

namespace SolicitacoesPendentesStatements {

namespace {

// Material, company, stock room and state, shared by every branch.
const QStringList filtroComum{
    "   AND s.codigo_material = :p_codigo_material",
    "   AND s.codigo_empresa = CASE WHEN :p_codigo_empresa = 0 THEN s.codigo_empresa ELSE "
    ":p_codigo_empresa END",
    "   AND s.codigo_almoxarifado = CASE WHEN :p_codigo_almoxarifado = 0 THEN "
    "s.codigo_almoxarifado ELSE :p_codigo_almoxarifado END",
    "   AND s.aprovado IN ('S', 'P')",
    "   AND s.id_item_compra IS NULL",
};

// One branch of the write-off half: the requisitions of a material that has a stock
// record, with the requested or the written-off quantity.
QStringList ramoComBaixa(const QString& colunasQuantidade, const QStringList& filtroData) {
    // A material with several estoque rows repeats its requisition in the join; DISTINCT folds the
    // copies, or the outer sum would count the quantity once per stock row.
    QStringList s{"        SELECT DISTINCT s.codigo_empresa, s.numero_solicitacao, "
                  "s.ano_solicitacao, s.data,",
                  "               " + colunasQuantidade,
                  "          FROM kolva_mat.solicitacao_compra s,",
                  "               kolva.config_kolva c,",
                  "               kolva_mat.estoque e",
                  "          LEFT JOIN kolva_mat.material m ON e.codigo_material = "
                  "m.codigo_material",
                  "         WHERE m.codigo_material = s.codigo_material",
                  "           AND c.utiliza_baixa_solicit_compra = 1"};
    for (const QString& linha : filtroComum)
        s << "        " + linha;
    for (const QString& linha : filtroData)
        s << "        " + linha;
    return s;
}

QStringList metadeComBaixa() {
    QStringList s{"SELECT s.codigo_empresa, s.numero_solicitacao, s.ano_solicitacao, s.data,",
                  "       sum(coalesce(s.quantidade_sem_baixar, 0)) - "
                  "sum(coalesce(s.quantidade_baixada, 0)) quantidade",
                  "  FROM ("};
    // Each branch puts the quantity in one column and 0 in the other, so that the outer sums can
    // subtract. A requisition of 10 written off on an earlier day gives 10 - 10 = 0; written off
    // after the base date, it is missing from the second branch and gives 10 - 0 = 10.
    s << ramoComBaixa("s.quantidade quantidade_sem_baixar, 0 quantidade_baixada",
                      {"   AND date_trunc('day', s.data) <= :p_data_base"})
      << "         UNION ALL"
      << ramoComBaixa("0 quantidade_sem_baixar, s.quantidade quantidade_baixada",
                      {"   AND s.data_baixa IS NOT NULL", "   AND s.data_baixa <= :p_data_base"})
      << "       ) s"
      << " GROUP BY s.codigo_empresa, s.numero_solicitacao, s.ano_solicitacao, s.data";
    return s;
}

QStringList metadeSemBaixa() {
    QStringList s{"SELECT DISTINCT s.codigo_empresa, s.numero_solicitacao, s.ano_solicitacao, "
                  "s.data, s.quantidade",
                  "  FROM kolva_mat.solicitacao_compra s,", "       kolva.config_kolva c",
                  " WHERE c.utiliza_baixa_solicit_compra = 0"};
    s << filtroComum;
    // A requisition without a process compares with null, finds no order and stays in. In the last
    // test year and number must both match, so the same number of another year is kept.
    return s << "   AND date_trunc('day', s.data) <= :p_data_base"
             << "   AND NOT EXISTS (SELECT 1 FROM kolva_mat.ordem_compra o"
             << "                    WHERE o.ano_ordem_compra = s.ano_processo"
             << "                      AND o.numero_ordem_compra = s.numero_processo)"
             << "   AND NOT EXISTS (SELECT 1 FROM dual"
             << "                    WHERE s.ano_solicitacao = :p_ano_solicitacao"
             << "                      AND s.numero_solicitacao = :p_numero_solicitacao)";
}

} // namespace

QStringList solicitacoesPendentes() {
    QStringList s{"SELECT *", "  FROM ("};
    // UNION ALL is enough here: a configuration row holds 1 or 0, so it feeds one half at most.
    s << metadeComBaixa() << "UNION ALL" << metadeSemBaixa();
    return s << "       ) t"
             << " ORDER BY codigo_empresa, data, numero_solicitacao, ano_solicitacao";
}

void vinculaFiltro(kolva::db::Query& query, const Filtro& filtro) {
    query.setParam("p_codigo_material", filtro.codigoMaterial);
    query.setParam("p_codigo_empresa", filtro.codigoEmpresa);
    query.setParam("p_codigo_almoxarifado", filtro.codigoAlmoxarifado);
    // A requisition without a date has no base date: nothing is open at it.
    const QDate dia = filtro.dataBase.date();
    // A null parameter makes the date comparisons unknown, which rejects the rows of both halves.
    query.setParam("p_data_base", dia.isValid() ? QVariant(dia) : QVariant());
    query.setParam("p_ano_solicitacao", filtro.anoSolicitacao);
    query.setParam("p_numero_solicitacao", filtro.numeroSolicitacao);
}

} // namespace SolicitacoesPendentesStatements
