/*
 * Runs a modal lookup over a caller's SQL statement and returns one column of the row the user
 * settles on. The constructor builds tool bar, search panel, grid and menu once; abre then wraps
 * and opens the statement, fills the panel and blocks in exec. Meanwhile pesquisa and
 * DBGrid1TitleClick rewrite the text held in Query and reopen it, so that text is the state they
 * share. B_OKClick and B_CancelaClick end exec, after which abre reads the value if the dialog was
 * accepted and closes the query.
 */
#include "lookup/C_PesquisaGlobalBase.h"

#include "framework/C_Consult_Form5.h"
#include "framework/KeyPreview.h"
#include "lookup/PesquisaControles.h"
#include "platform/ui/buttons.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/edit.h"
#include "platform/ui/guard.h"
#include "session/U_Datamodule_Library.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QRadioButton>
#include <QVBoxLayout>

using kolva::ui::connectGuarded;
namespace lk = kolva::lookup;

// m_clientArea is read out of m_toolbar, so m_toolbar has to stay declared before it in the class.
// buildMenu takes DBGrid1 and must follow buildGrid.
TPesquisaGlobalBase::TPesquisaGlobalBase(Geracao geracao, QWidget* parent)
    : QDialog(parent)
    , m_toolbar(ToolbarFrame::build(this, false))
    , m_clientArea(m_toolbar.ClientArea)
    , m_geracao(std::move(geracao)) {
    setWindowTitle("Pesquisa ");
    Panel_ToolBar = m_toolbar.Panel_ToolBar;
    Bevel_Panel = m_toolbar.Bevel_Panel;
    Panel_TopToolBar = m_toolbar.Panel_TopToolBar;
    ToolBar2 = m_toolbar.ToolBar1;
    ToolBar2->setObjectName("ToolBar2");
    B_OK = m_toolbar.addButton("B_OK", "&OK", 65);
    B_Cancela = m_toolbar.addButton("B_Cancela", "&Cancela", 65);
    connectGuarded(B_OK, &QToolButton::clicked, this, [this] { B_OKClick(); });
    connectGuarded(B_Cancela, &QToolButton::clicked, this, [this] { B_CancelaClick(); });

    Query.setObjectName("Query");
    Query.events.afterOpen = [this](kolva::db::Query&) { QueryAfterOpen(); };
    DataSource1.setObjectName("DataSource1");
    DataSource1.setDataSet(&Query);

    auto* layout = new QVBoxLayout(m_clientArea);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    buildPanel();
    buildGrid();
    layout->addWidget(Panel1);
    layout->addWidget(DBGrid1, 1);
    buildMenu();
    // FormKeyDown is pure virtual here, so the lambda must not run before this constructor has
    // finished.
    new KeyPreview(this, [this](QKeyEvent& key) { return FormKeyDown(key); });
}

TPesquisaGlobalBase::~TPesquisaGlobalBase() = default;

void TPesquisaGlobalBase::buildPanel() {
    Panel1 = new QFrame(m_clientArea);
    Panel1->setObjectName("Panel1");
    Panel1->setFixedHeight(54);
    ComboBox1 = new QComboBox(Panel1);
    ComboBox1->setObjectName("ComboBox1");
    ComboBox1->setGeometry(4, 17, 145, 21);
    ComboBox2 = new QComboBox(Panel1);
    ComboBox2->setObjectName("ComboBox2");
    ComboBox2->setGeometry(152, 17, 81, 21);
    ComboBox2->addItems(m_geracao.operadores);
    Word_Search = new kolva::ui::Edit(Panel1);
    Word_Search->setObjectName("Word_Search");
    Word_Search->setGeometry(236, 17, 156, 21);
    const lk::BotoesCaixa caixa = lk::botoesCaixa(Panel1);
    RadioMaiuscula = caixa.RadioMaiuscula;
    RadioMinuscula = caixa.RadioMinuscula;
    RadioIdentico = caixa.RadioIdentico;
    RadioMaiuscula->setGeometry(400, 2, 130, 17);
    RadioMinuscula->setGeometry(400, 19, 130, 17);
    RadioIdentico->setGeometry(400, 36, 130, 17);
}

void TPesquisaGlobalBase::buildGrid() {
    DBGrid1 = new kolva::ui::DBGrid(m_clientArea);
    DBGrid1->setObjectName("DBGrid1");
    DBGrid1->setDataSource(&DataSource1);
    QFont bold = DBGrid1->horizontalHeader()->font();
    bold.setBold(true);
    DBGrid1->horizontalHeader()->setFont(bold);
    if (m_geracao.escondeRowId)
        DBGrid1->setHiddenFields({"ROWID"});
    connectGuarded(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { DBGrid1DblClick(); });
    connectGuarded(DBGrid1, &kolva::ui::DBGrid::titleClicked, this,
                   [this](const QString& field) { DBGrid1TitleClick(field); });
}

void TPesquisaGlobalBase::buildMenu() {
    const lk::MenuPesquisa menu = lk::menuPesquisa(this, DBGrid1);
    PopupMenu1 = menu.PopupMenu1;
    Pesquisar1 = menu.Pesquisar1;
    N1 = menu.N1;
    OK1 = menu.OK1;
    Cancela1 = menu.Cancela1;
    connectGuarded(Pesquisar1, &QAction::triggered, this, [this] { pesquisa(); });
    connectGuarded(OK1, &QAction::triggered, this, [this] { B_OKClick(); });
    connectGuarded(Cancela1, &QAction::triggered, this, [this] { B_CancelaClick(); });
}

void TPesquisaGlobalBase::B_OKClick() {
    accept();
}

void TPesquisaGlobalBase::B_CancelaClick() {
    reject();
}

void TPesquisaGlobalBase::DBGrid1DblClick() {
    B_OKClick();
}

Comparacao TPesquisaGlobalBase::Predicado(const QString& operador, const QString& valor) const {
    return lk::predicado(operador, valor);
}

ModoCaixa TPesquisaGlobalBase::modoCaixa() const {
    return lk::modoCaixa(RadioMinuscula, RadioIdentico);
}

// FormShow reads Tag to choose the first focus, so abre calls this before exec.
void TPesquisaGlobalBase::mostraPesquisa(bool on) {
    Panel1->setVisible(on);
    Pesquisar1->setEnabled(on);
    Tag = on ? 1 : 0;
}

void TPesquisaGlobalBase::fillColumns(int defaultField) {
    ComboBox1->clear();
    m_tipos.clear();
    int rowId = -1;
    for (int i = 0; i < Query.fieldCount(); ++i) {
        const kolva::db::Field& f = Query.field(i);
        ComboBox1->addItem(f.name());
        m_tipos.insert(f.name(), f.type());
        if (m_geracao.escondeRowId && f.name().toUpper() == "ROWID")
            rowId = i;
    }
    // The default counts every column of the statement, the row address included.
    const bool inRange = defaultField >= 1 && defaultField <= ComboBox1->count();
    // Set while ROWID is still listed: with ROWID, CODIGO, NOME a default of 3 selects index 2,
    // NOME, which stays selected at index 1 once ROWID is removed.
    ComboBox1->setCurrentIndex(inRange ? defaultField - 1 : -1);
    if (rowId >= 0) {
        const bool wasCurrent = ComboBox1->currentIndex() == rowId;
        ComboBox1->removeItem(rowId);
        // Removing the current item makes the combo box select a neighbour, which nobody asked
        // for; -1 leaves the choice empty instead.
        if (wasCurrent)
            ComboBox1->setCurrentIndex(-1);
    }
}

// Blocks until the dialog closes; a cancel gives an invalid QVariant. resultField counts from 1
// over the statement's columns, a hidden ROWID included, and stays valid after a search because
// the wrapper selects every column and the filter only drops rows.
QVariant TPesquisaGlobalBase::abre(const QString& sql, int resultField, int defaultField,
                                   int defaultOperator, pgStyle style, const QString& orderField,
                                   const QVariantMap& valores) {
    Query.close();
    Query.setDatabase(&Data_Base());
    Query.setSql(lk::envolvido(sql, orderField));
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        Query.setParam(it.key(), it.value());
    Query.open();
    if (style == pgWordSearch) {
        fillColumns(defaultField);
        // An operator position outside the list selects none, as with the column default.
        const bool inRange = defaultOperator >= 1 && defaultOperator <= ComboBox2->count();
        ComboBox2->setCurrentIndex(inRange ? defaultOperator - 1 : -1);
    }
    mostraPesquisa(style == pgWordSearch);
    const bool ok = exec() == Accepted;
    QVariant value;
    // Reading the field can throw, for instance when a failed search has left the query closed;
    // the query is closed on that path too before the exception goes on to the caller.
    try {
        if (ok)
            value = Query.field(resultField - 1).value();
    } catch (...) {
        Query.close();
        throw;
    }
    Query.close();
    return value;
}

// Works on the current statement text, where comFiltro swaps the previous filter line for the new
// one. A second search therefore starts again from all the caller's rows and does not narrow the
// first result.
void TPesquisaGlobalBase::pesquisa() {
    lk::recusaNul(Word_Search);
    kolva::ui::WaitCursor hourglass;
    const QString column = ComboBox1->currentText();
    // The type comes from m_tipos and not from Query, so a search can be repeated after one that
    // failed.
    const lk::Filtro filtro = lk::filtro(column, m_tipos.value(column), ComboBox2->currentText(),
                                         modoCaixa(), Word_Search->text());
    Query.setSql(lk::comFiltro(Query.sql(), filtro.linha));
    Query.setParam(lk::kParametroPesquisa, filtro.valor);
    Query.open();
    // Accepting here ends exec in abre, which then reads the single row. With no rows the dialog
    // stays open for another search.
    if (m_geracao.aceitaLinhaUnica && Query.recordCount() == 1)
        B_OKClick();
}

// Starts from the text as it stands, including a filter line set by pesquisa, and not from the
// caller's statement.
void TPesquisaGlobalBase::DBGrid1TitleClick(const QString& fieldName) {
    kolva::ui::WaitCursor hourglass;
    Query.setSql(sortedByTitle(Query.sql(), fieldName));
    Query.open();
}

// Hides the column from view but leaves it in the query, so column positions do not shift. The
// name is compared in upper case because PostgreSQL reports unquoted names in lower case.
void TPesquisaGlobalBase::QueryAfterOpen() {
    if (!m_geracao.escondeRowId)
        return;
    for (int i = 0; i < Query.fieldCount(); ++i)
        if (Query.field(i).name().toUpper() == "ROWID")
            Query.field(i).visible = false;
}

// abre does not clear Word_Search, so text from an earlier call may still be there; selecting it
// lets the user type over it.
void TPesquisaGlobalBase::FormShow() {
    if (Tag == 1 && Word_Search->isVisibleTo(this)) {
        Word_Search->setFocus();
        Word_Search->selectAll();
    } else {
        DBGrid1->setFocus();
    }
}

void TPesquisaGlobalBase::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    kolva::ui::runGuarded([this] { FormShow(); });
}

// Qt reports the main key as Key_Return and the one on the numeric keypad as Key_Enter.
bool TPesquisaGlobalBase::isEnter(const QKeyEvent& key) const {
    return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
}

// pesquisa may already have accepted a single row and so hidden the dialog, in which case the
// focus is left alone.
void TPesquisaGlobalBase::focaGrade() {
    if (isVisible())
        DBGrid1->setFocus();
}
