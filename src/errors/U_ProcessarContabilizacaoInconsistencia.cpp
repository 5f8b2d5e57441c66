/*
 * Lists the recorded accounting inconsistencies in a read-only grid and prints the same rows. One
 * query, Q_Inconsistencia, feeds both: DS_Inconsistencia carries it to the grid and Q_Relatorio to
 * the report. The constructor sets up the SQL, grid and report and ends with FormCreate, which
 * prepares the captions and opens the query. The report header reads its captions through pointers
 * at print time, after RelatorioBeforePrint has filled them.
 */
#include "errors/U_ProcessarContabilizacaoInconsistencia.h"

#include "session/U_Datamodule_Library.h"
#include "session/U_Rotinas.h"
#include "platform/format/formats.h"
#include "platform/report/querypipeline.h"
#include "platform/report/report.h"
#include "platform/ui/buttons.h"
#include "platform/ui/gridview.h"
#include "platform/ui/guard.h"
#include "platform/ui/services.h"

#include <QVBoxLayout>

using kolva::report::Report;
using kolva::report::SystemVariable;
using kolva::report::TextStyle;

TF_ProcessarContabilizacaoInconsistencia* F_ProcessarContabilizacaoInconsistencia = nullptr;

// Q_Relatorio is built from Q_Inconsistencia, so the query must stay declared before it in the
// class: members are initialised in declaration order.
TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget* parent)
    : TF_Single_Form5(parent)
    , Q_Inconsistencia(&Data_Base())
    , Q_Relatorio(std::make_unique<kolva::report::QueryPipeline>(Q_Inconsistencia))
    , Relatorio(std::make_unique<Report>()) {
    setObjectName("F_ProcessarContabilizacaoInconsistencia");
    setWindowTitle("Inconsistências Contábeis");
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    resize(885, 560 + 37);
    m_toolbar.addDivider("ToolButton1", 8);
    B_Imprime = m_toolbar.addButton("B_Imprime", "&Imprime", 65, 26, "Imprimir o relatório");
    kolva::ui::connectGuarded(B_Imprime, &QToolButton::clicked, this, [this] { B_ImprimeClick(); });

    Q_Inconsistencia.setObjectName("Q_Inconsistencia");
    // i.* brings the full descricao_erro for the printed list, while the alias descricao holds its
    // first 250 characters for the grid's single column.
    Q_Inconsistencia.setSql({"SELECT i.*, substr(i.descricao_erro, 1, 250) descricao",
                             "  FROM KOLVA_FIS.INCONSISTENCIA_CONTABILIZACAO i",
                             " ORDER BY i.data, i.especie"});
    DS_Inconsistencia.setObjectName("DS_Inconsistencia");
    DS_Inconsistencia.setDataSet(&Q_Inconsistencia);
    buildGrid();
    Relatorio->setPipeline(Q_Relatorio.get());
    Relatorio->setDocumentName("Inconsistencias_Contabeis");
    // The report keeps the addresses of these two members, not their text. They are declared
    // before Relatorio, so they are destroyed after it.
    buildInconsistencyReport(*Relatorio, &pplbEmpresa, &pplbPeriodo);
    Relatorio->beforePrint = [this] { RelatorioBeforePrint(); };
    // Comes last because it opens the query, which needs its SQL set.
    FormCreate();
}

// Defined here, where Report is a complete type; the header only forward-declares it, and
// unique_ptr needs the full type to delete it.
TF_ProcessarContabilizacaoInconsistencia::~TF_ProcessarContabilizacaoInconsistencia() = default;

void TF_ProcessarContabilizacaoInconsistencia::buildGrid() {
    cxGrid1 = new kolva::ui::GridView(ClientArea);
    cxGrid1->setObjectName("cxGrid1");
    auto* layout = new QVBoxLayout(ClientArea);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(cxGrid1);
    cxGrid1->setDataSource(&DS_Inconsistencia);
    cxGrid1->setReadOnly(true);
    auto column = [](const char* field, const char* caption, int width) {
        kolva::ui::GridColumn c;
        // Gives names such as "cxGrid1DBTableView1CHAVE".
        c.name = QString("cxGrid1DBTableView1") + field;
        c.fieldName = field;
        c.caption = caption;
        c.width = width;
        c.centredHeader = true;
        return c;
    };
    // The widths add up to 840, which fits the form's initial width of 885. DESCRICAO is the
    // shortened alias from the SQL.
    std::vector<kolva::ui::GridColumn> columns{column("CODIGO_EMPRESA", "Empresa", 60),
                                               column("DATA", "Data", 80),
                                               column("CHAVE", "Chave", 80),
                                               column("ESPECIE", "Espécie", 70),
                                               column("DOCUMENTO", "Documento", 90),
                                               column("DESCRICAO", "Descrição", 460)};
    // The row count is shown as the summary of the first column.
    columns[0].summary = kolva::ui::SummaryKind::Count;
    columns[0].summaryFormat = "Total:,0";
    cxGrid1->setColumns(std::move(columns));
}

void TF_ProcessarContabilizacaoInconsistencia::FormCreate() {
    sEmpresaContabil = NomeEmpresa(EmpresaAtual().toDouble());
    const QString from = kolva::format::dateToStr(DataHoraServidor().date());
    sPeriodoContabil = from + " a " + kolva::format::dateToStr(DataHoraServidor().date());
    // Rows are therefore loaded as soon as the form exists; TF_Erro::showInconsistencies reopens
    // the query before deciding whether to run the form.
    Q_Inconsistencia.open();
}

void TF_ProcessarContabilizacaoInconsistencia::FormShow() {
    TF_Single_Form5::FormShow();
}

// The report is written to a file in the private temporary folder and handed to the program
// associated with it. An empty name means there is no file to open.
void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick() {
    kolva::ui::WaitCursor hourglass;
    const QString file = Relatorio->print(kolva::ui::services().privateTempFolder());
    if (!file.isEmpty())
        kolva::ui::services().openWithAssociatedProgram(file);
}

// Runs as the report's beforePrint callback, so a change to sEmpresaContabil or sPeriodoContabil
// after construction still reaches the next printout.
void TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint() {
    pplbEmpresa = sEmpresaContabil;
    pplbPeriodo = sPeriodoContabil;
}

// The header's lambdas dereference empresa and periodo when the report prints, not here. Both
// pointers must be non-null and stay valid for as long as the report can be printed.
void buildInconsistencyReport(Report& report, const QString* empresa, const QString* periodo) {
    report.setMargins(QMarginsF(6.35, 6.35, 6.35, 19.05));
    // Read after setMargins, since the body width depends on the margins. The rules, the title and
    // the last column all stretch to it.
    const double w = report.bodyWidth();
    TextStyle title{.pointSize = 14, .bold = true, .alignment = Qt::AlignRight | Qt::AlignTop};
    TextStyle info{.pointSize = 9, .italic = true};
    TextStyle small{.pointSize = 8};
    TextStyle right = small;
    right.alignment = Qt::AlignRight | Qt::AlignTop;

    auto& header = report.pageHeader();
    header.setHeight(30);
    header.addText({0, 0, w, 8}, "Relação Inconsistências Contabilização", title);
    header.addValue(
        {0, 10, w, 5}, [empresa] { return "Empresa: " + *empresa; }, info);
    header.addValue(
        {0, 15, w, 5}, [periodo] { return "Período: " + *periodo; }, info);
    header.addLine({0, 21}, {w, 21});
    // Left edges of the six columns, shared by headings and detail fields so that they line up. A
    // heading is as wide as the gap to the next edge less 1: "Data" gets 38 - 18 - 1 = 19, and the
    // last one runs to w.
    const double x[] = {0, 18, 38, 58, 78, 104};
    const char* headings[] = {"Empresa", "Data", "Chave", "Espécie", "Documento", "Descrição"};
    for (int i = 0; i < 6; ++i)
        header.addText({x[i], 23, (i < 5 ? x[i + 1] : w) - x[i] - 1, 5}, headings[i],
                       i == 0 || i == 2 ? right : small);
    header.addLine({0, 29}, {w, 29});

    auto& detail = report.detail();
    detail.setHeight(5);
    detail.addField({x[0], 0.5, 16, 4}, "CODIGO_EMPRESA", right);
    detail.addField({x[1], 0.5, 19, 4}, "DATA", small).displayFormat = "dd/mm/yyyy";
    detail.addField({x[2], 0.5, 18, 4}, "CHAVE", right);
    detail.addField({x[3], 0.5, 19, 4}, "ESPECIE", small);
    detail.addField({x[4], 0.5, 25, 4}, "DOCUMENTO", small);
    TextStyle memo = small;
    memo.wordWrap = true;
    // Takes the full error text rather than the 250-character alias, so it needs word wrapping in
    // the width left after x[5].
    detail.addMemo({x[5], 0.5, w - x[5], 4}, "DESCRICAO_ERRO", memo);

    auto& footer = report.pageFooter();
    footer.setHeight(12);
    footer.addText({0, 0, w, 5}, "Kolva - Sistemas Corporativos - RB", TextStyle{.pointSize = 9});
    footer.addLine({0, 6}, {w, 6});
    // The two halves share one line: the date starts at the left edge and the page number is
    // aligned to the right edge.
    footer.addSystem({0, 7, w / 2, 5}, SystemVariable::PrintDate, "Emissão: ", small);
    footer.addSystem({w / 2, 7, w / 2, 5}, SystemVariable::PageNumber, "Pag.: ", right);
}
