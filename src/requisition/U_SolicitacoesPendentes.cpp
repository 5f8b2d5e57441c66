/*
 * Lists requisitions in a read-only grid that stays empty until someone asks for it. The
 * constructor wires query, data source and grid together but leaves the query closed;
 * atualiza_Grid binds the filter values and opens it. Rows then reach the grid through the data
 * source, and the after-open handler gives the quantity its number format each time. Column titles
 * are kept apart from the column definitions, so retranslateUi can rewrite them alone when the
 * language changes.
 */
#include "requisition/U_SolicitacoesPendentes.h"

#include "platform/ui/buttons.h"
#include "platform/ui/gridview.h"
#include "requisition/SolicitacoesPendentesStatements.h"
#include "session/U_Datamodule_Library.h"

#include <QVBoxLayout>

#include <utility>

using kolva::ui::GridColumn;

TF_SolicitacoesPendentes* F_SolicitacoesPendentes = nullptr;

namespace {

// The column titles, translated when shown.
const std::pair<const char*, const char*> titulos[] = {
    {"CODIGO_EMPRESA", QT_TRANSLATE_NOOP("TF_SolicitacoesPendentes", "Empresa")},
    {"DATA", QT_TRANSLATE_NOOP("TF_SolicitacoesPendentes", "Data")},
    {"ANO_SOLICITACAO", QT_TRANSLATE_NOOP("TF_SolicitacoesPendentes", "Ano")},
    {"NUMERO_SOLICITACAO", QT_TRANSLATE_NOOP("TF_SolicitacoesPendentes", "Número")},
    {"QUANTIDADE", QT_TRANSLATE_NOOP("TF_SolicitacoesPendentes", "Quantidade")}};

// The columns carry no caption here; retranslateUi supplies it. The column name is the view's name
// with the field appended, so DATA becomes cxGrid1DBTableView1DATA.
std::vector<GridColumn> colunas() {
    const auto coluna = [](const char* field, int width) {
        return GridColumn{.name = QString("cxGrid1DBTableView1") + field,
                          .fieldName = field,
                          .width = width,
                          .centredHeader = true,
                          .readOnly = true};
    };
    std::vector<GridColumn> c{coluna("CODIGO_EMPRESA", 94), coluna("DATA", 110),
                              coluna("ANO_SOLICITACAO", 143), coluna("NUMERO_SOLICITACAO", 145),
                              coluna("QUANTIDADE", 161)};
    // back() is QUANTIDADE, so the total falls on the quantity only while that column stays last
    // in the list above.
    c.back().summary = kolva::ui::SummaryKind::Sum;
    c.back().summaryFormat = " ,0.00;- ,0.00";
    return c;
}

} // namespace

TF_SolicitacoesPendentes::TF_SolicitacoesPendentes(QWidget* parent)
    : kolva::ui::Translated<TF_Consult_Form5>(parent)
    , Q_SolicitacoesPendentes(&Data_Base()) {
    setObjectName("F_SolicitacoesPendentes");
    resize(690, 402);
    B_Localiza->setVisible(false);
    b_detalhe->setVisible(false);
    b_imprime->setVisible(false);

    Q_SolicitacoesPendentes.setObjectName("Q_SolicitacoesPendentes");
    Q_SolicitacoesPendentes.setSql(SolicitacoesPendentesStatements::solicitacoesPendentes());
    // Installed before the first open, which atualiza_Grid makes, so even the first list shown is
    // formatted.
    Q_SolicitacoesPendentes.events.afterOpen = [this](kolva::db::Query& q) {
        Q_SolicitacoesPendentesAfterOpen(q);
    };
    DS_SolicitacoesPendentes.setObjectName("DS_SolicitacoesPendentes");
    DS_SolicitacoesPendentes.setDataSet(&Q_SolicitacoesPendentes);
    // The grid has to exist before retranslateUi runs, because that method dereferences
    // cxGrid1DBTableView1.
    buildGrid();
    retranslateUi();
}

void TF_SolicitacoesPendentes::retranslateUi() {
    setWindowTitle(tr("Solicitações Pendentes"));
    auto* modelo = cxGrid1DBTableView1->gridModel();
    for (const auto& [campo, titulo] : titulos) {
        const int i = cxGrid1DBTableView1->columnIndex(campo);
        // A title without a matching column is passed over, so a negative index does not reach
        // column().
        if (i < 0)
            continue;
        modelo->column(i).caption = tr(titulo);
        // The caption is set by plain assignment, so the header is told explicitly to fetch
        // section i again.
        emit modelo->headerDataChanged(Qt::Horizontal, i, i);
    }
}

TF_SolicitacoesPendentes::~TF_SolicitacoesPendentes() = default;

void TF_SolicitacoesPendentes::buildGrid() {
    cxGrid1 = new QWidget(ClientArea);
    cxGrid1->setObjectName("cxGrid1");
    auto* client = new QVBoxLayout(ClientArea);
    client->setContentsMargins(0, 0, 0, 0);
    client->addWidget(cxGrid1);
    auto* layout = new QVBoxLayout(cxGrid1);
    layout->setContentsMargins(0, 0, 0, 0);
    cxGrid1DBTableView1 = new kolva::ui::GridView(cxGrid1);
    cxGrid1DBTableView1->setObjectName("cxGrid1DBTableView1");
    cxGrid1DBTableView1->setReadOnly(true);
    cxGrid1DBTableView1->setColumns(colunas());
    cxGrid1DBTableView1->setDataSource(&DS_SolicitacoesPendentes);
    layout->addWidget(cxGrid1DBTableView1);
}

void TF_SolicitacoesPendentes::atualiza_Grid(double p_codigo_material, double p_codigo_empresa,
                                             double p_codigo_almoxarifado,
                                             const QDateTime& p_data_base, double p_ano_solicitacao,
                                             double p_numero_solicitacao) {
    // Closed before the new values are bound, so that open() starts a fresh read when a list is
    // already on show.
    Q_SolicitacoesPendentes.close();
    SolicitacoesPendentesStatements::vinculaFiltro(
        Q_SolicitacoesPendentes, {p_codigo_material, p_codigo_empresa, p_codigo_almoxarifado,
                                  p_data_base, p_ano_solicitacao, p_numero_solicitacao});
    Q_SolicitacoesPendentes.open();
}

void TF_SolicitacoesPendentes::Q_SolicitacoesPendentesAfterOpen(kolva::db::Query& query) {
    // Two decimals and at least one integer digit: a quantity of 0.5 keeps its leading zero and
    // gains a second decimal.
    query.fieldByName("quantidade").displayFormat = "###,##0.00";
}
