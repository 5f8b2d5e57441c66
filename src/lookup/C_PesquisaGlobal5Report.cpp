/*
 * Shows a caller's statement in a grid with a search and returns the chosen row or, in multiple
 * selection, a key for each checked row. The caller fills the global parametrosPesquisa and calls
 * Open, which ties the grid columns to the statement's fields, runs a first search and then the
 * dialog. Each search rebuilds its text from parametrosPesquisa.Sql, and a search that finds
 * exactly one row accepts it at once. The SEL field holds the marks. The parameters are cleared on
 * the way out, so they must be filled again for the next Open.
 */
#include "lookup/C_PesquisaGlobal5Report.h"

#include "framework/KeyPreview.h"
#include "lookup/PesquisaControles.h"
#include "platform/ui/buttons.h"
#include "platform/ui/edit.h"
#include "platform/ui/gridview.h"
#include "platform/ui/guard.h"
#include "platform/ui/services.h"
#include "session/U_Datamodule_Library.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

using kolva::ui::connectGuarded;
using kolva::ui::GridColumn;
namespace lk = kolva::lookup;

TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report = nullptr;

namespace {

const lk::Envoltorio kEnvoltorio{"SELECT T.*  FROM (", ") T "};
const QString kSemSituacao =
    QStringLiteral("Informe uma das situações, \"Ativo\" ou \"Inativo\" !");
// The check-box column, nine data columns and the flag column.
constexpr size_t kColunaSelecao = 0;
// The indexes 0, 9 and 10 are positions in the list that colunasDesenho builds; adding a column
// there moves them.
constexpr size_t kColunaAtivo = 10;
constexpr int kUltimaColunaDados = 9;

std::vector<GridColumn> colunasDesenho() {
    std::vector<GridColumn> c{GridColumn{
        .name = "grdColunSelecionado", .width = 41, .checkBox = true, .immediatePost = true}};
    for (int i = 2; i <= 10; ++i)
        c.push_back(GridColumn{.name = QString("cxGrid1DBTableView1Column%1").arg(i),
                               .centredHeader = true,
                               .readOnly = true});
    c.push_back(GridColumn{.name = "grdAtivo", .visible = false, .readOnly = true});
    return c;
}

QFrame* painel(const QString& name, QWidget* parent) {
    auto* p = new QFrame(parent);
    p->setObjectName(name);
    return p;
}

kolva::ui::SpeedButton* botaoSelecao(const char* name, QStyle::StandardPixmap glyph,
                                     const char* hint, QWidget* parent) {
    auto* b = kolva::ui::iconButton(name, glyph, parent);
    b->setToolTip(hint);
    b->setFixedSize(28, 27);
    return b;
}

} // namespace

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(QWidget* parent)
    : QDialog(parent)
    , m_toolbar(ToolbarFrame::build(this, false)) {
    setObjectName("F_PesquisaGlobal5Report");
    setWindowTitle("Pesquisa ");
    resize(526, 380 + 37);
    Panel_ToolBar = m_toolbar.Panel_ToolBar;
    ToolBar2 = m_toolbar.ToolBar1;
    ToolBar2->setObjectName("ToolBar2");
    B_OK = m_toolbar.addButton("B_OK", "&OK", 65);
    B_Cancela = m_toolbar.addButton("B_Cancela", "&Cancela", 65);
    const lk::BotaoLocalizar localizar = lk::adicionaLocalizar(m_toolbar);
    ToolButton2 = localizar.ToolButton2;
    Panel2 = localizar.Panel2;
    B_Localiza = localizar.B_Localiza;

    Query.setObjectName("Query");
    // The marks are edits to the SEL field of rows that come from a wrapped select; with cached
    // updates they are kept on the query's side, where escolhidos reads them.
    Query.setCachedUpdates(true);
    Query.setUpdateObject(&UPD_Query);
    DataSource1.setObjectName("DataSource1");
    DataSource1.setDataSet(&Query);

    QWidget* area = m_toolbar.ClientArea;
    auto* layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    buildPanel(area);
    buildGrid(area);
    buildSelectionPanel(area);
    layout->addWidget(Panel1);
    layout->addWidget(cxGrid1, 1);
    layout->addWidget(pnlMultiplasSelecao);

    const lk::MenuPesquisa menu = lk::menuPesquisa(this, cxGrid1DBTableView1);
    PopupMenu1 = menu.PopupMenu1;
    Pesquisar1 = menu.Pesquisar1;
    N1 = menu.N1;
    OK1 = menu.OK1;
    Cancela1 = menu.Cancela1;
    const lk::MenuCaixa caixa = lk::menuCaixa(this, Word_Search);
    PopupMenu2 = caixa.PopupMenu2;
    Localizar1 = caixa.Localizar1;
    connectHandlers();
    new KeyPreview(this, [this](QKeyEvent& key) { return FormKeyDown(key); });
    // FormCreate empties the global parameters, so a caller must create the dialog first and fill
    // them afterwards.
    FormCreate();
}

TF_PesquisaGlobal5Report::~TF_PesquisaGlobal5Report() = default;

void TF_PesquisaGlobal5Report::buildPanel(QWidget* area) {
    Panel1 = painel("Panel1", area);
    Panel1->setFixedHeight(57);
    auto* row = new QHBoxLayout(Panel1);
    row->setContentsMargins(2, 2, 2, 2);

    Panel4 = painel("Panel4", Panel1);
    auto* left = new QVBoxLayout(Panel4);
    left->setContentsMargins(0, 0, 0, 0);
    left->setSpacing(2);
    Panel5 = painel("Panel5", Panel4);
    auto* search = new QHBoxLayout(Panel5);
    search->setContentsMargins(0, 0, 0, 0);
    ComboBox1 = new QComboBox(Panel5);
    ComboBox1->setObjectName("ComboBox1");
    ComboBox1->setFixedWidth(145);
    ComboBox2 = new QComboBox(Panel5);
    ComboBox2->setObjectName("ComboBox2");
    ComboBox2->setFixedWidth(81);
    ComboBox2->addItems(lk::kOperadores5);
    Word_Search = new kolva::ui::Edit(Panel5);
    Word_Search->setObjectName("Word_Search");
    Word_Search->setFixedWidth(196);
    search->addWidget(ComboBox1);
    search->addWidget(ComboBox2);
    search->addWidget(Word_Search);
    search->addStretch(1);

    pnlAtivo = painel("pnlAtivo", Panel4);
    auto* flags = new QHBoxLayout(pnlAtivo);
    flags->setContentsMargins(0, 0, 0, 0);
    chkAtivos = new QCheckBox("Ativos", pnlAtivo);
    chkAtivos->setObjectName("chkAtivos");
    chkAtivos->setChecked(true);
    chkInativos = new QCheckBox("Inativos", pnlAtivo);
    chkInativos->setObjectName("chkInativos");
    flags->addWidget(chkAtivos);
    flags->addWidget(chkInativos);
    flags->addStretch(1);
    left->addWidget(Panel5);
    left->addWidget(pnlAtivo);
    left->addStretch(1);

    Panel3 = painel("Panel3", Panel1);
    auto* cases = new QVBoxLayout(Panel3);
    cases->setContentsMargins(0, 0, 0, 0);
    cases->setSpacing(0);
    const lk::BotoesCaixa botoes = lk::botoesCaixa(Panel3);
    RadioMaiuscula = botoes.RadioMaiuscula;
    RadioMinuscula = botoes.RadioMinuscula;
    RadioIdentico = botoes.RadioIdentico;
    for (QRadioButton* b : {RadioMaiuscula, RadioMinuscula, RadioIdentico})
        cases->addWidget(b);
    row->addWidget(Panel4, 1);
    row->addWidget(Panel3);
}

void TF_PesquisaGlobal5Report::buildGrid(QWidget* area) {
    cxGrid1 = new QWidget(area);
    cxGrid1->setObjectName("cxGrid1");
    auto* layout = new QVBoxLayout(cxGrid1);
    layout->setContentsMargins(0, 0, 0, 0);
    cxGrid1DBTableView1 = new kolva::ui::GridView(cxGrid1);
    cxGrid1DBTableView1->setObjectName("cxGrid1DBTableView1");
    cxGrid1DBTableView1->setColumns(colunasDesenho());
    cxGrid1DBTableView1->setDataSource(&DataSource1);
    cxGrid1DBTableView1->setCellPainter(
        [this](const kolva::ui::CellInfo& cell, kolva::ui::CellColors& colors) {
            cxGrid1DBTableView1CustomDrawCell(cell, colors);
        });
    cxGrid1DBTableView1->setDoubleClickHandler([this] { cxGrid1DBTableView1DblClick(); });
    layout->addWidget(cxGrid1DBTableView1);
}

void TF_PesquisaGlobal5Report::buildSelectionPanel(QWidget* area) {
    pnlMultiplasSelecao = painel("pnlMultiplasSelecao", area);
    pnlMultiplasSelecao->setFixedHeight(25 + 4);
    auto* row = new QHBoxLayout(pnlMultiplasSelecao);
    row->setContentsMargins(2, 1, 2, 1);
    b_SelecionarTodos = botaoSelecao("b_SelecionarTodos", QStyle::SP_DialogApplyButton,
                                     "Selecionar Todos", pnlMultiplasSelecao);
    b_DesmarcarTodos = botaoSelecao("b_DesmarcarTodos", QStyle::SP_DialogCancelButton,
                                    "Desmarcar Todos", pnlMultiplasSelecao);
    b_InverterSelecao = botaoSelecao("b_InverterSelecao", QStyle::SP_BrowserReload,
                                     "Inverter Seleção", pnlMultiplasSelecao);
    row->addWidget(b_SelecionarTodos);
    row->addWidget(b_DesmarcarTodos);
    row->addWidget(b_InverterSelecao);
    row->addStretch(1);
}

void TF_PesquisaGlobal5Report::connectHandlers() {
    using Self = TF_PesquisaGlobal5Report;
    connectGuarded(B_OK, &QToolButton::clicked, this, &Self::B_OKClick);
    connectGuarded(B_Cancela, &QToolButton::clicked, this, &Self::B_CancelaClick);
    connectGuarded(B_Localiza, &QToolButton::clicked, this, &Self::B_LocalizaClick);
    connectGuarded(Pesquisar1, &QAction::triggered, this, &Self::Pesquisar1Click);
    connectGuarded(OK1, &QAction::triggered, this, &Self::OK1Click);
    connectGuarded(Cancela1, &QAction::triggered, this, &Self::Cancela1Click);
    connectGuarded(Localizar1, &QAction::triggered, this, &Self::Localizar1Click);
    connectGuarded(Word_Search, &QLineEdit::textChanged, this, &Self::Word_SearchChange);
    connectGuarded(chkAtivos, &QCheckBox::clicked, this, &Self::chkAtivosClick);
    connectGuarded(chkInativos, &QCheckBox::clicked, this, &Self::chkInativosClick);
    connectGuarded(b_SelecionarTodos, &QToolButton::clicked, this, &Self::b_SelecionarTodosClick);
    connectGuarded(b_DesmarcarTodos, &QToolButton::clicked, this, &Self::b_DesmarcarTodosClick);
    connectGuarded(b_InverterSelecao, &QToolButton::clicked, this, &Self::b_InverterSelecaoClick);
}

// Null stands for a cancel and for a failure alike; an OK in multiple selection with none of
// several rows checked gives an empty list instead. escolhidos still reads the parameters, so they
// are cleared after it. A cancel has already cleared them in FormCloseQuery, and an exception
// clears them here.
std::optional<QStringList> TF_PesquisaGlobal5Report::Open() {
    try {
        preparaGrade();
        // The first search runs before the loop starts, so a single row closes the dialog
        // without showing it; a failing search reaches the exception handler and the dialog
        // opens on an empty grid.
        setResult(0);
        kolva::ui::runGuarded([this] { FormShow(); });
        // Without the setResult(0) above, the Accepted of an earlier Open would still stand here
        // and skip exec.
        const bool ok = result() == Accepted || exec() == Accepted;
        std::optional<QStringList> lista;
        if (ok) {
            Query.checkBrowseMode();
            lista = escolhidos();
            LimpaParametros();
        }
        Query.close();
        return lista;
    } catch (...) {
        LimpaParametros();
        Query.close();
        return std::nullopt;
    }
}

// The order matters: the flag's name decides whether pnlAtivo shows, the panel decides whether the
// filter applies, and MontaConsulta must open the query before ligaColunas can read its fields.
// The columns start from the design list each time, so captions and hidden columns of the last
// statement do not linger.
void TF_PesquisaGlobal5Report::preparaGrade() {
    TParametrosPesquisa& p = parametrosPesquisa;
    const bool multi = p.utilizaMultiplasSelecao;
    std::vector<GridColumn> colunas = colunasDesenho();
    pnlMultiplasSelecao->setVisible(multi);
    colunas[kColunaSelecao].visible = multi;
    // Any statement that mentions the word, even inside another one, filters on ATIVO.
    if (p.nomeCampoAtivo.isEmpty() && p.Sql.toUpper().contains("ATIVO"))
        p.nomeCampoAtivo = "ATIVO";
    pnlAtivo->setVisible(!p.nomeCampoAtivo.isEmpty());
    if (filtraAtivo()) {
        colunas[kColunaAtivo].fieldName = p.nomeCampoAtivo;
        // With the boxes hidden the filter still works on their state, which FormShow sets to
        // active only.
        chkAtivos->setVisible(!p.EscondeCheckAtivoInativo);
        chkInativos->setVisible(!p.EscondeCheckAtivoInativo);
    }
    MontaConsulta();
    Panel1->show();
    B_Localiza->show();
    Pesquisar1->setEnabled(true);
    arrumaColunas(colunas, ligaColunas(colunas));
    Tag = 1;
}

// Gives each field a grid column and an entry in ComboBox1. In single selection the fields COD and
// NOME go to columns 1 and 2, and column 0 stays the hidden check box. In multiple selection field
// 0 lands on the check box, so SEL has to come first. The flag is found only if nomeCampoAtivo is
// in capitals, as just the field's name is raised for the comparison.
TF_PesquisaGlobal5Report::Posicoes
TF_PesquisaGlobal5Report::ligaColunas(std::vector<GridColumn>& colunas) {
    const TParametrosPesquisa& p = parametrosPesquisa;
    const bool multi = p.utilizaMultiplasSelecao;
    ComboBox1->clear();
    m_tipos.clear();
    Posicoes pos;
    for (int k = 0; k < Query.fieldCount(); ++k) {
        const kolva::db::Field& f = Query.field(k);
        // One entry per field, in the same order, so pos.ativo and pos.sel serve as list positions
        // too.
        ComboBox1->addItem(f.name());
        m_tipos.insert(f.name(), f.type());
        if (f.name().toUpper() == p.nomeCampoAtivo)
            pos.ativo = k;
        if (multi && f.name().toUpper() == "SEL")
            pos.sel = k;
        // Beyond the grid's columns the statement cannot be shown: at() refuses it.
        GridColumn& coluna = colunas.at(size_t(multi ? k : k + 1));
        coluna.fieldName = f.name();
        coluna.caption = f.name();
    }
    // The query's own spelling is preferred because PostgreSQL heeds letter case in quoted names:
    // for a field ativo, a quoted ATIVO would not be found.
    m_campoAtivo = pos.ativo >= 0 ? Query.field(pos.ativo).name() : p.nomeCampoAtivo;
    m_tipoAtivo = pos.ativo >= 0 ? Query.field(pos.ativo).type() : kolva::db::FieldType::Unknown;
    return pos;
}

// With COD, NOME and ATIVO in single selection, removing ATIVO leaves two entries, so hiding
// starts at 2 + 1 = 3, the column that holds ATIVO. With SEL, COD, NOME and ATIVO in multiple
// selection, three are left and hiding starts at 3 again. SEL must therefore stay in the list
// until the columns are hidden.
void TF_PesquisaGlobal5Report::arrumaColunas(std::vector<GridColumn>& colunas, Posicoes pos) {
    const TParametrosPesquisa& p = parametrosPesquisa;
    const bool multi = p.utilizaMultiplasSelecao;
    if (pos.ativo >= 0) {
        ComboBox1->removeItem(pos.ativo);
        // Removing the flag moves later entries up by one: with the flag at 0, a SEL at 2 is now
        // at 1.
        if (pos.sel > pos.ativo)
            --pos.sel;
    }
    // Counted from the search columns: the flag column is hidden only when it comes last.
    for (int c = ComboBox1->count() + (multi ? 0 : 1); c <= kUltimaColunaDados; ++c)
        colunas[size_t(c)].visible = false;
    if (multi)
        colunas[kColunaSelecao].caption.clear();
    cxGrid1DBTableView1->setColumns(std::move(colunas));
    ajustaLarguras(ComboBox1->count() > 3);
    if (pos.sel >= 0)
        ComboBox1->removeItem(pos.sel);
    // DefaultField counts from 1 in the list as it is now, without the flag and SEL. Out of range,
    // the index -1 leaves nothing chosen.
    const bool campoValido = p.DefaultField >= 1 && p.DefaultField <= ComboBox1->count();
    ComboBox1->setCurrentIndex(campoValido ? p.DefaultField - 1 : -1);
    const bool operadorValido = p.DefaultOperator >= 1 && p.DefaultOperator <= ComboBox2->count();
    ComboBox2->setCurrentIndex(operadorValido ? p.DefaultOperator - 1 : -1);
}

// Needs the columns already set. With content widths column 1 gets at least 50 pixels; otherwise
// the columns share the grid's width. The mode for the whole header comes before the one for
// column 0, which it would overwrite. The last line restores the check box's 41 pixels, since
// fitting to the content changes that column too.
void TF_PesquisaGlobal5Report::ajustaLarguras(bool peloConteudo) {
    QHeaderView* header = cxGrid1DBTableView1->horizontalHeader();
    if (peloConteudo) {
        header->setSectionResizeMode(QHeaderView::Interactive);
        cxGrid1DBTableView1->resizeColumnsToContents();
        if (cxGrid1DBTableView1->columnWidth(1) < 50)
            cxGrid1DBTableView1->setColumnWidth(1, 50);
    } else {
        header->setSectionResizeMode(QHeaderView::Stretch);
        header->setSectionResizeMode(int(kColunaSelecao), QHeaderView::Fixed);
    }
    cxGrid1DBTableView1->setColumnWidth(int(kColunaSelecao), 41);
}

// Opens the wrapped statement without a filter so that ligaColunas has field names and types to
// read; the first search in FormShow then replaces this result.
void TF_PesquisaGlobal5Report::MontaConsulta() {
    Query.close();
    Query.setDatabase(&Data_Base());
    Query.setSql(lk::envolvido(parametrosPesquisa.Sql, {}, kEnvoltorio));
    Query.open();
}

void TF_PesquisaGlobal5Report::LimpaParametros() {
    parametrosPesquisa = TParametrosPesquisa{};
}

// The list has two shapes. In single selection, or when just one row was found, it holds every
// field of the current row, marked or not: three strings for SEL, COD and NOME. Otherwise it holds
// one key per checked row. ResultField is a zero-based index there, so with SEL at 0 a ResultField
// of 1 takes COD.
QStringList TF_PesquisaGlobal5Report::escolhidos() const {
    QStringList lista;
    if (!parametrosPesquisa.utilizaMultiplasSelecao || Query.recordCount() == 1) {
        for (int i = 0; i < Query.fieldCount(); ++i)
            lista << Query.field(i).asString();
        return lista;
    }
    const int sel = Query.fieldByName("SEL").index();
    const kolva::db::Field& chave = Query.field(parametrosPesquisa.ResultField);
    for (int linha = 0; linha < Query.recordCount(); ++linha)
        if (kolva::ui::isCheckedValue(Query.valueAt(linha, sel), "1"))
            lista << chave.textOf(Query.valueAt(linha, chave.index()));
    return lista;
}

// isHidden tells whether the panel itself was hidden. isVisible would also be false while the
// dialog is not yet shown, and the first search runs before that.
bool TF_PesquisaGlobal5Report::filtraAtivo() const {
    return !pnlAtivo->isHidden();
}

// With both boxes checked no condition is needed; B_LocalizaClick has already turned back a search
// with neither. Ativos alone compares with '1' for a text field and with 1 for others, as
// PostgreSQL does not compare text with a bare integer. The leading AND relies on the filter line
// before it.
QString TF_PesquisaGlobal5Report::linhaAtivo() const {
    const bool ativos = chkAtivos->isChecked();
    if (ativos == chkInativos->isChecked())
        return {};
    const QString valor = ativos ? "1" : "0";
    const QString literal =
        m_tipoAtivo == kolva::db::FieldType::String ? '\'' + valor + '\'' : valor;
    // The name is the query's own, quoted: nothing the caller wrote reaches the text as is.
    return " AND " + lk::nomeEntreAspas(m_campoAtivo) + " = " + literal + ' ';
}

Comparacao TF_PesquisaGlobal5Report::Predicado(const QString& operador,
                                               const QString& valor) const {
    return lk::predicado(operador, valor);
}

// The column's type comes from m_tipos, and the parameter is set after the text that names it.
// Opening again brings fresh rows, so marks made before a search are gone.
void TF_PesquisaGlobal5Report::B_LocalizaClick() {
    if (filtraAtivo() && !chkAtivos->isChecked() && !chkInativos->isChecked()) {
        kolva::ui::services().message(kolva::ui::MessageKind::Information, kSemSituacao);
        return;
    }
    lk::recusaNul(Word_Search);
    kolva::ui::WaitCursor hourglass;
    // Built afresh from the caller's statement, so an earlier filter goes.
    const QString coluna = ComboBox1->currentText();
    const lk::Filtro filtro =
        lk::filtro(coluna, m_tipos.value(coluna), ComboBox2->currentText(),
                   lk::modoCaixa(RadioMinuscula, RadioIdentico), Word_Search->text());
    QStringList sql =
        lk::comFiltro(lk::envolvido(parametrosPesquisa.Sql, {}, kEnvoltorio), filtro.linha);
    // After the ORDER BY marker, which is a comment, the line continues the filter.
    if (filtraAtivo())
        sql << linhaAtivo();
    Query.setSql(sql);
    Query.setParam(lk::kParametroPesquisa, filtro.valor);
    Query.open();
    // This holds for later searches too: a click on Ativos or Inativos that leaves one row accepts
    // it and closes the dialog.
    if (Query.recordCount() == 1)
        B_OKClick();
}

void TF_PesquisaGlobal5Report::B_OKClick() {
    accept();
}

void TF_PesquisaGlobal5Report::B_CancelaClick() {
    reject();
}

void TF_PesquisaGlobal5Report::OK1Click() {
    B_OKClick();
}

void TF_PesquisaGlobal5Report::Cancela1Click() {
    B_CancelaClick();
}

// A click from a menu or a key acts even while the button is disabled.
void TF_PesquisaGlobal5Report::Pesquisar1Click() {
    B_LocalizaClick();
}

void TF_PesquisaGlobal5Report::Localizar1Click() {
    B_LocalizaClick();
    if (isVisible())
        cxGrid1DBTableView1->setFocus();
}

void TF_PesquisaGlobal5Report::Word_SearchChange() {
    B_Localiza->setEnabled(!Word_Search->text().isEmpty());
}

void TF_PesquisaGlobal5Report::chkAtivosClick() {
    B_LocalizaClick();
}

void TF_PesquisaGlobal5Report::chkInativosClick() {
    B_LocalizaClick();
}

// In multiple selection the row is marked before accepting, so it joins those already checked.
void TF_PesquisaGlobal5Report::cxGrid1DBTableView1DblClick() {
    if (!Query.isActive() || Query.isEmpty())
        return;
    if (parametrosPesquisa.utilizaMultiplasSelecao) {
        Query.edit();
        Query.fieldByName("SEL").setValue(1);
        Query.post();
    }
    B_OKClick();
}

// Walks the rows the grid shows and writes SEL on each. setRow comes first because sel reads and
// writes the current row, so novo gets that row's old mark; inverting turns 1 into 0 and an
// unchecked value into 1. The walk moves the query, so the user's row is put back at the end.
void TF_PesquisaGlobal5Report::marcaTodas(const std::function<int(const QVariant&)>& novo) {
    if (!Query.isActive() || Query.isEmpty())
        return;
    Query.checkBrowseMode();
    const int atual = Query.row();
    kolva::db::Field& sel = Query.fieldByName("SEL");
    cxGrid1DBTableView1->forEachVisibleRow([&](int linha) {
        Query.setRow(linha);
        Query.edit();
        sel.setValue(novo(sel.value()));
        Query.post();
    });
    Query.setRow(atual);
}

void TF_PesquisaGlobal5Report::b_SelecionarTodosClick() {
    marcaTodas([](const QVariant&) { return 1; });
}

void TF_PesquisaGlobal5Report::b_DesmarcarTodosClick() {
    marcaTodas([](const QVariant&) { return 0; });
}

void TF_PesquisaGlobal5Report::b_InverterSelecaoClick() {
    marcaTodas([](const QVariant& v) { return kolva::ui::isCheckedValue(v, "1") ? 0 : 1; });
}

// Focused cells return early, so they stay white on blue even in an inactive row. Otherwise red
// marks a flag other than "1", including one that has no field to read. The flag is looked up by
// cell.queryRow, since the row being painted is often not the query's current one.
void TF_PesquisaGlobal5Report::cxGrid1DBTableView1CustomDrawCell(
    const kolva::ui::CellInfo& cell, kolva::ui::CellColors& colors) const {
    if (cell.focused) {
        colors.text = Qt::white;
        colors.background = QColor(10, 36, 106);
        return;
    }
    colors.text = Qt::black;
    if (!filtraAtivo())
        return;
    const int campo = cxGrid1DBTableView1->gridModel()->fieldIndex(int(kColunaAtivo));
    const QString flag =
        campo >= 0 ? kolva::ui::cellText(Query, cell.queryRow, campo, {}) : QString();
    if (flag != "1")
        colors.text = Qt::red;
}

void TF_PesquisaGlobal5Report::FormCreate() {
    LimpaParametros();
}

// setChecked does not emit clicked, the signal the two boxes are connected to, so resetting them
// starts no search and a single one runs at the end. The search box keeps its last text, selected
// for overtyping, and this first search uses it.
void TF_PesquisaGlobal5Report::FormShow() {
    if (Tag == 1) {
        Word_Search->setFocus();
        Word_Search->selectAll();
    } else {
        cxGrid1DBTableView1->setFocus();
    }
    chkInativos->setChecked(false);
    chkAtivos->setChecked(true);
    B_LocalizaClick();
}

void TF_PesquisaGlobal5Report::FormCloseQuery() {
    if (result() != Accepted)
        LimpaParametros();
}

// accept and reject both come through here. The result is set early because FormCloseQuery reads
// it: a cancel clears the parameters, while an OK leaves them for escolhidos and Open clears them
// later.
void TF_PesquisaGlobal5Report::done(int r) {
    setResult(r);
    FormCloseQuery();
    QDialog::done(r);
}

bool TF_PesquisaGlobal5Report::FormKeyDown(QKeyEvent& key) {
    return lk::teclaPesquisa(key, {Word_Search, Pesquisar1, [this] { Pesquisar1Click(); },
                                   [this] { Localizar1Click(); }, [this] { OK1Click(); },
                                   [this] { Cancela1Click(); }});
}
