/*
 * Runs a caller's statement in a modal dialog and hands back one column of the row the user picks.
 * Open runs the query through FormShow before the dialog appears, reads the current row after an
 * OK and then closes the query. A search changes only the WordSearch parameter and reopens the
 * query, while a click on a column title rewrites the order in the statement text itself. Buttons,
 * menus and keys end in the same handlers.
 */
#include "lookup/C_PesquisaGlobal.h"

#include "framework/KeyPreview.h"
#include "lookup/PesquisaControles.h"
#include "platform/db/errors.h"
#include "platform/ui/abort.h"
#include "platform/ui/buttons.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/edit.h"
#include "platform/ui/guard.h"
#include "platform/ui/services.h"
#include "session/U_Datamodule_Library.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QVBoxLayout>

#include <utility>
#include <vector>

using kolva::ui::connectGuarded;
namespace lk = kolva::lookup;

TF_PesquisaGlobal* F_PesquisaGlobal = nullptr;

namespace {

// ordemAlternada looks for these exact endings to tell an order it wrote from one the caller
// wrote; PostgreSQL skips the comment part. A caller's own "asc" lacks it, so the first click on
// that field still gives ascending.
const QString kOrdemAsc = QStringLiteral(" ASC /* ORDER ASC */");
const QString kOrdemDesc = QStringLiteral(" DESC /* ORDER DESC */");

struct SavedParam {
    QString name;
    QVariant value;
};

// Copies the values out before the statement text changes. Parameters without a value are left
// out, so restoreParams does not bind them to an empty one.
std::vector<SavedParam> savedParams(kolva::db::Query& query) {
    std::vector<SavedParam> saved;
    for (int i = 0; i < query.params().count(); ++i) {
        const kolva::db::Param& p = query.params().at(i);
        if (p.isBound())
            saved.push_back({p.name(), p.value()});
    }
    return saved;
}

void restoreParams(kolva::db::Query& query, const std::vector<SavedParam>& saved) {
    for (const SavedParam& p : saved)
        if (kolva::db::Param* param = query.params().find(p.name))
            param->setValue(p.value);
}

} // namespace

// Rebuilds the statement as head, condition and order. For a field nome, "select * from t where a
// = 1" gets an ascending order on the quoted nome. The next click finds that ending and writes
// descending; the third finds no ascending one and goes back to it.
QString ordemAlternada(const QString& sql, const QString& fieldName) {
    const QString quoted = lk::nomeEntreAspas(fieldName);
    const qsizetype where = sql.indexOf("where", 0, Qt::CaseInsensitive);
    qsizetype order = sql.indexOf("order by", 0, Qt::CaseInsensitive);
    if (order < where)
        order = -1; // an order inside the head is the head's own
    const qsizetype headEnd = where >= 0 ? where : (order >= 0 ? order : sql.size());
    QString text = sql.left(headEnd);
    if (where >= 0) {
        // The 5 is the length of "where", and the 8 below is that of "order by". The condition
        // runs up to the order, or to the end of the text if there is none.
        const qsizetype whereEnd = order >= 0 ? order : sql.size();
        text += " where " + sql.mid(where + 5, whereEnd - where - 5).trimmed();
    }
    const QString oldOrder = order >= 0 ? sql.mid(order + 8).trimmed() : QString();
    if (oldOrder != quoted) {
        const bool ascending = sql.contains(" order by " + quoted + kOrdemAsc);
        text += " order by " + quoted + (ascending ? kOrdemDesc : kOrdemAsc);
    }
    return text;
}

TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget* parent)
    : QDialog(parent) {
    setObjectName("F_PesquisaGlobal");
    setWindowTitle("Pesquisa ");
    resize(426, 336);
    m_toolbar = ToolbarFrame::build(this, false);
    QWidget* area = m_toolbar.ClientArea;
    Panel_ToolBar = m_toolbar.Panel_ToolBar;
    ToolBar1 = m_toolbar.ToolBar1;
    B_OK = m_toolbar.addButton("B_OK", "&OK", 65);
    B_Cancela = m_toolbar.addButton("B_Cancela", "&Cancela", 65);
    connectGuarded(B_OK, &QToolButton::clicked, this, [this] { B_OKClick(); });
    connectGuarded(B_Cancela, &QToolButton::clicked, this, [this] { B_CancelaClick(); });

    Query.setObjectName("Query");
    DataSource1.setObjectName("DataSource1");
    DataSource1.setDataSet(&Query);
    auto* layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    buildPanel(area);
    DBGrid1 = new kolva::ui::DBGrid(area);
    DBGrid1->setObjectName("DBGrid1");
    DBGrid1->setDataSource(&DataSource1);
    connectGuarded(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { DBGrid1DblClick(); });
    connectGuarded(DBGrid1, &kolva::ui::DBGrid::titleClicked, this,
                   [this](const QString& field) { DBGrid1TitleClick(field); });
    layout->addWidget(Panel1);
    layout->addWidget(DBGrid1, 1);
    buildMenus();
    new KeyPreview(this, [this](QKeyEvent& key) { return FormKeyDown(key); });
}

TF_PesquisaGlobal::~TF_PesquisaGlobal() = default;

void TF_PesquisaGlobal::buildPanel(QWidget* area) {
    Panel1 = new QFrame(area);
    Panel1->setObjectName("Panel1");
    Panel1->setFixedHeight(54);
    Label1 = new QLabel("Modo de Pesquisa:", Panel1);
    Label1->setObjectName("Label1");
    Label1->setGeometry(4, 2, 120, 16);
    RadioConteudo = new QRadioButton("Conteúdo", Panel1);
    RadioConteudo->setObjectName("RadioConteudo");
    RadioConteudo->setGeometry(4, 18, 80, 17);
    RadioConteudo->setChecked(true);
    RadioIniciado = new QRadioButton("Iniciado por", Panel1);
    RadioIniciado->setObjectName("RadioIniciado");
    RadioIniciado->setGeometry(88, 18, 90, 17);
    RadioFinalizado = new QRadioButton("Finalizado por", Panel1);
    RadioFinalizado->setObjectName("RadioFinalizado");
    RadioFinalizado->setGeometry(182, 18, 100, 17);
    Word_Search = new kolva::ui::Edit(Panel1);
    Word_Search->setObjectName("Word_Search");
    Word_Search->setGeometry(4, 34, 300, 19);
    B_Pesquisa = new kolva::ui::SpeedButton("&Pesquisar", Panel1);
    B_Pesquisa->setObjectName("B_Pesquisa");
    B_Pesquisa->setAutoRaise(true);
    B_Pesquisa->setGeometry(310, 33, 81, 21);
    connectGuarded(B_Pesquisa, &QToolButton::clicked, this, [this] { B_PesquisaClick(); });
}

void TF_PesquisaGlobal::buildMenus() {
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName("PopupMenu1");
    Pesquisar1 = kolva::lookup::menuItem(PopupMenu1, "Pesquisar1", "&Localizar", Qt::Key_F3);
    OK1 = kolva::lookup::menuItem(PopupMenu1, "OK1", "OK", Qt::Key_Return);
    Cancela1 = kolva::lookup::menuItem(PopupMenu1, "Cancela1", "Cancela", Qt::Key_Escape);
    connectGuarded(Pesquisar1, &QAction::triggered, this, [this] { B_PesquisaClick(); });
    connectGuarded(OK1, &QAction::triggered, this, [this] { B_OKClick(); });
    connectGuarded(Cancela1, &QAction::triggered, this, [this] { B_CancelaClick(); });
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName("PopupMenu2");
    Localizar1 = kolva::lookup::menuItem(PopupMenu2, "Localizar1", "&Localizar", Qt::Key_Return);
    connectGuarded(Localizar1, &QAction::triggered, this, [this] { Localizar1Click(); });
    const std::pair<QWidget*, QMenu*> owners[] = {
        {DBGrid1, PopupMenu1}, {Panel1, PopupMenu2}, {Word_Search, PopupMenu2}};
    for (const auto& [w, menu] : owners) {
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(w, &QWidget::customContextMenuRequested, this,
                [w, menu](const QPoint& at) { menu->popup(w->mapToGlobal(at)); });
    }
}

// The fields must be read before close, as they show the query's open row. m_results changes only
// after an OK, so a cancelled Open leaves GetResults on the row chosen before. ResultField counts
// from 1: a value of 1 reads field 0. An error while reading closes the query and goes on to the
// caller.
QVariant TF_PesquisaGlobal::Open() {
    Query.close();
    Query.setDatabase(&Data_Base());
    FormShow();
    const bool ok = exec() == Accepted;
    QVariant value;
    try {
        if (ok) {
            m_results.clear();
            for (int i = 0; i < Query.fieldCount(); ++i)
                m_results << Query.field(i).value();
            value = Query.field(ResultField - 1).value();
        }
    } catch (...) {
        Query.close();
        throw;
    }
    Query.close();
    return value;
}

// Index 1 is the first column. The list stays empty until an Open has ended with OK, and at()
// needs a position inside it.
QVariant TF_PesquisaGlobal::GetResults(int index) const {
    return m_results.at(index - 1);
}

// The box is cleared first, so the pattern is "%%", or "%" if another mode is still chosen from
// last time; both match every non-null text. The parameter is set only if the statement has it,
// which lets a plain list open without a search.
void TF_PesquisaGlobal::FormShow() {
    Word_Search->clear();
    Panel1->setVisible(WordSearch);
    if (kolva::db::Param* p = Query.params().find("WordSearch"))
        p->setValue(padrao());
    Query.close();
    Query.open();
}

// For a prepared text AB the modes give "AB%", "%AB" and "%AB%". The wildcards are added after the
// preparation, so it does not touch them.
QString TF_PesquisaGlobal::padrao() const {
    const QString text = lk::barrasLiterais(lk::maiusculasAscii(lk::aparado(Word_Search->text())));
    if (RadioIniciado->isChecked())
        return text + '%';
    if (RadioFinalizado->isChecked())
        return '%' + text;
    return '%' + text + '%';
}

void TF_PesquisaGlobal::B_OKClick() {
    accept();
}

void TF_PesquisaGlobal::B_CancelaClick() {
    reject();
}

void TF_PesquisaGlobal::DBGrid1DblClick() {
    B_OKClick();
}

void TF_PesquisaGlobal::B_PesquisaClick() {
    lk::recusaNul(Word_Search);
    kolva::ui::WaitCursor hourglass;
    Query.setParam("WordSearch", padrao());
    Query.close();
    Query.open();
}

// Moving the focus to the grid lets the next Enter accept a row; left in the panel, Enter would
// search again.
void TF_PesquisaGlobal::Localizar1Click() {
    B_PesquisaClick();
    DBGrid1->setFocus();
}

// Text and values are saved before the change so that an order the server refuses can be undone:
// the old text and parameters go back, the old result opens again, and only then does abort() end
// the click.
void TF_PesquisaGlobal::DBGrid1TitleClick(const QString& fieldName) {
    kolva::ui::WaitCursor hourglass;
    const QStringList previous = Query.sql();
    const std::vector<SavedParam> saved = savedParams(Query);
    Query.setSql(ordemAlternada(Query.sqlText(), fieldName));
    restoreParams(Query, saved);
    try {
        Query.open();
    } catch (const kolva::db::DatabaseError&) {
        kolva::ui::services().message(kolva::ui::MessageKind::Error, "Erro no filtro!");
        Query.setSql(previous);
        restoreParams(Query, saved);
        Query.open();
        kolva::ui::abort();
    }
}

// Returns true for a key it has dealt with. Enter means search while the focus is in the panel and
// OK while it is in the grid. Escape cancels only from the grid; in the panel it is reported as
// handled with no action.
bool TF_PesquisaGlobal::FormKeyDown(QKeyEvent& key) {
    QWidget* focus = activeControl();
    const bool enter = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
    if (focus && Panel1->isAncestorOf(focus))
        return enter ? (Localizar1Click(), true) : key.key() == Qt::Key_Escape;
    const bool inGrid = focus == DBGrid1 || DBGrid1->isAncestorOf(focus);
    if (key.key() == Qt::Key_Escape) {
        if (inGrid)
            B_CancelaClick();
        return true; // outside the grid no menu gives Escape a meaning
    }
    if (!inGrid)
        return false;
    if (key.key() == Qt::Key_F3)
        B_PesquisaClick();
    else if (enter)
        B_OKClick();
    else
        return false;
    return true;
}
