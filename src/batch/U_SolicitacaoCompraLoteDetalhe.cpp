/*
 * Shows one purchase request batch for editing or viewing: the header lives in the caller's query
 * (MainTable), the items in the form's own query, and a separate requisition form edits single
 * items. FormShow ties these together and has to run before the item buttons, since it sets the
 * batch id on the item query and creates the requisition form. Item buttons first store a pending
 * header, then hand the item query to the requisition form and read the items again. Closing and
 * reopening lock the batch row, check it, and write the closing fields through one common store
 * that restores the old values on failure. View mode is applied last, on top of whatever the
 * normal control update enabled.
 */
#include "batch/U_SolicitacaoCompraLoteDetalhe.h"

#include "framework/CamposComPesquisa.h"

#include "batch/FechamentoLote.h"
#include "batch/RelatorioFechamentoLote.h"
#include "batch/SolicitacaoLoteStatements.h"
#include "batch/ValidacaoItemLote.h"
#include "lookup/C_PesquisaGlobal5.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/ui/abort.h"
#include "platform/ui/application.h"
#include "platform/ui/buttons.h"
#include "platform/ui/checkbox.h"
#include "platform/ui/dateedit.h"
#include "platform/ui/dbedit.h"
#include "platform/ui/dblabel.h"
#include "platform/ui/dbmemo.h"
#include "platform/ui/gridview.h"
#include "platform/ui/guard.h"
#include "platform/ui/radiogroup.h"
#include "platform/ui/services.h"
#include "requisition/ChecagensSolicitacao.h"
#include "session/U_Datamodule_Library.h"
#include "session/U_Rotinas.h"

#include <QAction>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QScopeGuard>

#include <functional>
#include <stdexcept>

namespace sql = SolicitacaoLoteStatements;
using kolva::db::DataSetState;
using kolva::db::Query;
using kolva::ui::MessageKind;

TF_SolicitacaoCompraLoteDetalhe* F_SolicitacaoCompraLoteDetalhe = nullptr;

namespace {

// The Windows system colours the date edit is painted with.
const QColor clWindow(255, 255, 255);
const QColor clBtnFace(240, 240, 240);

// Edit and Insert both count as having an unsaved record; callers use this to decide whether a
// store or a cancel is due, or whether edit() must be called before writing.
bool editando(const Query& q) {
    return q.state() == DataSetState::Edit || q.state() == DataSetState::Insert;
}

// Text of spaces only counts as empty, but "0" does not. That is why the field checks below test
// for a zero code separately.
bool vazio(const kolva::db::Field& f) {
    return f.isNull() || f.asString().trimmed().isEmpty();
}

// Where the batch record is stored: the caller's query's database.
kolva::db::Database& bancoDo(const Query& lote) {
    // The caller chooses the query, so its database may be unset. Failing here gives a named error
    // instead of a null dereference in the middle of a closing.
    if (!lote.database())
        throw kolva::db::UsageError("F_SolicitacaoCompraLoteDetalhe: MainTable has no database");
    return *lote.database();
}

// Never returns: the focus must move before abort(), as nothing after it runs. The message comes
// first, and a hidden or disabled control is skipped, so the rejection still works when the field
// cannot take the focus.
[[noreturn]] void rejeita(const QString& texto, QWidget* campo) {
    kolva::ui::services().message(MessageKind::Warning, texto);
    if (campo && campo->isVisible() && campo->isEnabled())
        campo->setFocus(Qt::OtherFocusReason);
    kolva::ui::abort();
}

} // namespace

// A batch is open ('A') only when both closing fields are blank; one filled field is enough for
// 'F'. With no user but a date of closing, for example, the result is 'F'. The text in
// situacao_fechamento plays no part in it.
QChar SituacaoLote(const Query& lote) {
    return vazio(lote.fieldByName("usuario_fechamento")) &&
                   vazio(lote.fieldByName("data_fechamento"))
               ? QChar('A')
               : QChar('F');
}

// The item and employee queries run on Data_Base(), while the batch record stays on the database
// of the caller's query. No batch is known yet, so dsMainTable gets its data set and the item
// query its batch id only in FormShow.
TF_SolicitacaoCompraLoteDetalhe::TF_SolicitacaoCompraLoteDetalhe(QWidget* parent)
    : TF_DetailGrid5(parent)
    , Q_SolicitacaoCompra(&Data_Base())
    , Q_Funcionario(&Data_Base()) {
    Q_SolicitacaoCompra.setObjectName("Q_SolicitacaoCompra");
    Q_SolicitacaoCompra.setSql(sql::itens());
    UPD_SolicitacaoCompra.modifySql = sql::alteraItem();
    UPD_SolicitacaoCompra.insertSql = sql::insereItem();
    UPD_SolicitacaoCompra.deleteSql = sql::excluiItem();
    // Item changes stay in the query's cache and go out through the three statements set above.
    // Whatever is left in the cache survives until cancelUpdates() or a store, which is why adding
    // and modifying clear it first.
    Q_SolicitacaoCompra.setCachedUpdates(true);
    Q_SolicitacaoCompra.setUpdateObject(&UPD_SolicitacaoCompra);
    DS_SolicitacaoCompra.setObjectName("DS_SolicitacaoCompra");
    DS_SolicitacaoCompra.setDataSet(&Q_SolicitacaoCompra);
    dsMainTable.setObjectName("dsMainTable");
    Q_Funcionario.setObjectName("Q_Funcionario");
    Q_Funcionario.setSql(sql::funcionarioDoUsuario());
    buildDesign();
    connectHandlers();
}

// Views are detached first, then the query is closed, so that closing it does not notify a grid or
// data source still pointing at it.
TF_SolicitacaoCompraLoteDetalhe::~TF_SolicitacaoCompraLoteDetalhe() {
    // The controls outlive the data sources (they go with the form's children).
    cxGridSolicitacaoDBTableView1->setDataSource(nullptr);
    dsMainTable.setDataSet(nullptr);
    DS_SolicitacaoCompra.setDataSet(nullptr);
    Q_SolicitacaoCompra.close();
    // Needed for the ways out where FormClose did not release the form. After a release the
    // pointer is null, so a second call does nothing.
    liberaFormularioRequisicao();
}

void TF_SolicitacaoCompraLoteDetalhe::connectHandlers() {
    using kolva::ui::connectGuarded;
    using Self = TF_SolicitacaoCompraLoteDetalhe;
    Q_SolicitacaoCompra.events.afterOpen = [this](Query& q) { Q_SolicitacaoCompraAfterOpen(q); };
    Q_SolicitacaoCompra.events.afterInsert = [this](Query& q) {
        Q_SolicitacaoCompraAfterInsert(q);
    };
    Q_SolicitacaoCompra.events.beforePost = [this](Query& q) { Q_SolicitacaoCompraBeforePost(q); };
    // Each search field is given with its leaving check and its search button with the handler
    // that opens the lookup. View mode later empties onExit on these same three edits.
    LigaCamposComPesquisa(this,
                          {{dbedtAlmoxarifado, [this] { dbedtAlmoxarifadoExit(); },
                            btnPesqAlmoxarifado, [this] { btnPesqAlmoxarifadoClick(); }},
                           {dbedtSolicitante, [this] { dbedtSolicitanteExit(); },
                            btnPesquisaSolicitante, [this] { btnPesquisaSolicitanteClick(); }},
                           {dbedtOrdemSErvico, [this] { dbedtOrdemSErvicoExit(); },
                            btnPesquisaOrdemServico, [this] { btnPesquisaOrdemServicoClick(); }}});
    // The click goes through btnFecharReabrirOnClick instead of straight to the method, so view
    // mode can switch it off by emptying that variable. The local copy keeps the running handler
    // alive even if the variable is replaced during the call.
    connectGuarded(btnFecharReabrir, &QToolButton::clicked, this, [this] {
        if (auto handler = btnFecharReabrirOnClick)
            handler();
    });
    btnFecharReabrirOnClick = [this] { btnFecharReabrirClick(); };
    connectGuarded(btnGerarRelatorio, &QToolButton::clicked, this, &Self::Button1Click);
    connectGuarded(btnAdicionarSolicitacao, &QToolButton::clicked, this,
                   &Self::btnAdicionarSolicitacaoClick);
    connectGuarded(btnModificaSolicitacao, &QToolButton::clicked, this,
                   &Self::btnModificaSolicitacaoClick);
    connectGuarded(btnExcluiSolicitacao, &QToolButton::clicked, this,
                   &Self::btnExcluiSolicitacaoClick);
    // Adding and deleting from the item menu go where their buttons let them: never into a
    // closed batch or one shown for viewing. Modifying opens the item as the button does.
    connectGuarded(Adiciona1, &QAction::triggered, this, [this] {
        if (btnAdicionarSolicitacao->isEnabled())
            btnAdicionarSolicitacaoClick();
    });
    connectGuarded(Modifica1, &QAction::triggered, this, &Self::btnModificaSolicitacaoClick);
    connectGuarded(Exclui1, &QAction::triggered, this, [this] {
        if (btnExcluiSolicitacao->isEnabled())
            btnExcluiSolicitacaoClick();
    });
    kolva::ui::enabledLike(Adiciona1, btnAdicionarSolicitacao);
    kolva::ui::enabledLike(Exclui1, btnExcluiSolicitacao);
    cxGridSolicitacaoDBTableView1->setDoubleClickHandler(
        [this] { cxGridSolicitacaoDBTableView1CellDblClick(); });
    cxGridSolicitacaoDBTableView1->setCellPainter(
        [this](const kolva::ui::CellInfo& cell, kolva::ui::CellColors& colors) {
            cxGridSolicitacaoDBTableView1CustomDrawCell(cell, colors);
        });
}

// Gives the caller's own query, not a copy: edits, cancels and refreshes made through it act on
// the caller's data. Code that may run before a batch is attached tests MainTable itself, because
// this throws.
Query& TF_SolicitacaoCompraLoteDetalhe::lote() const {
    if (!MainTable)
        throw kolva::db::UsageError(objectName() + ": no MainTable");
    return *MainTable;
}

// Available only after criaFormularioRequisicao, which FormShow calls. The pointer empties when
// the form goes away, so each use asks again here and gets an exception rather than a dangling
// reference.
TF_Detalhe_Solicitacao_Compra_Usuario& TF_SolicitacaoCompraLoteDetalhe::requisicao() const {
    if (!m_requisicao)
        throw std::runtime_error(
            tr("O formulário da solicitação não está disponível.").toStdString());
    return *m_requisicao;
}

void TF_SolicitacaoCompraLoteDetalhe::Material_Bloqueado(double codigo_material, bool& vResultado) {
    vResultado = MaterialBloqueadoLote(codigo_material);
}

// --- showing ------------------------------------------------------------------------------

void TF_SolicitacaoCompraLoteDetalhe::FormShow() {
    // Nothing of the batch shown before stays, whatever fails below.
    m_ultimaDecisao.reset();
    UltimaDecisao::mostra(lblUltimaDecisao, m_ultimaDecisao);
    // View mode locks the form whatever the steps before it found.
    try {
        TF_DetailGrid5::FormShow();
        Query& r = lote();
        dsMainTable.setDataSet(&r);
        // The requester's name is looked up again on showing. An unknown code is reported, but the
        // abort raised by that check is tolerated here so that the batch still opens.
        if (!vazio(r.fieldByName("CODIGO_FUNCIONARIO")))
            kolva::ui::tolerateAbort([this] { dbedtSolicitanteExit(); });
        // Only the untranslated text is kept; tr() is applied where the caption is set. QT_TR_NOOP
        // just marks both texts for the translation files.
        m_tituloConta = ValorConfiguracao("plano_contas_unificado").toInt() == 1
                            ? QT_TR_NOOP("Conta Contábil")
                            : QT_TR_NOOP("Empenho");
        // The grid hands out its columns as a list that is changed here and then set back;
        // changing the local list alone would leave the old caption on screen.
        auto colunas = cxGridSolicitacaoDBTableView1->columns();
        for (auto& c : colunas)
            if (c.fieldName == "CODIGO_EMPENHO")
                c.caption = tr(m_tituloConta);
        cxGridSolicitacaoDBTableView1->setColumns(std::move(colunas));
        lblBaixadas->setVisible(v_utiliza_baixa == 1);
        // Closed before the id changes, so that the items of a batch shown earlier are not kept.
        // The open that follows also fires the handler that locks or frees the date.
        Q_SolicitacaoCompra.close();
        Q_SolicitacaoCompra.setParam("id_solicitacao_lote",
                                     valorChave(r.fieldByName("ID_SOLICITACAO_LOTE").value()));
        Q_SolicitacaoCompra.open();
        // Must exist before an item is inserted or posted, since both item handlers call
        // requisicao(), which throws without it.
        criaFormularioRequisicao();
        AtualizaControles();
        resize(width(), 660);
    } catch (...) {
        // A failure halfway could leave the header open for typing, so the lock is applied here as
        // well before the error goes on to the caller. The lock runs guarded so that a problem in
        // it does not replace the original error.
        if (_modoOperacao == tmVisualizacao)
            kolva::ui::runGuarded([this] { aplicaModoVisualizacao(); });
        throw;
    }
    // Comes after AtualizaControles, which judges mainly by batch and record state and would
    // otherwise undo parts of the lock, such as the enabled modify button.
    if (_modoOperacao == tmVisualizacao)
        aplicaModoVisualizacao();
    // Last: a history that cannot be read is reported, but locks nothing.
    mostraUltimaDecisao();
}

// A batch still being inserted has no stored history, so the label stays as FormShow cleared it.
// Otherwise the history is searched by batch id alone, with the other two keys passed as null.
void TF_SolicitacaoCompraLoteDetalhe::mostraUltimaDecisao() {
    const Query& r = lote();
    if (r.state() == DataSetState::Insert)
        return;
    m_ultimaDecisao = UltimaDecisao::le(Data_Base(), QVariant(), QVariant(),
                                        valorChave(r.fieldByName("ID_SOLICITACAO_LOTE").value()));
    UltimaDecisao::mostra(lblUltimaDecisao, m_ultimaDecisao);
}

void TF_SolicitacaoCompraLoteDetalhe::criaFormularioRequisicao() {
    auto& app = kolva::ui::Application::instance();
    // One still on show belongs to whoever shows it; it goes with the application.
    if (m_requisicao && !m_requisicao->isVisible())
        liberaFormularioRequisicao();
    // createForm fills the global variable, and the form keeps its own pointer to that instance.
    // The two can differ later, when something else puts another instance in the global.
    app.createForm(F_Detalhe_Solicitacao_Compra_Usuario);
    m_requisicao = F_Detalhe_Solicitacao_Compra_Usuario;
}

void TF_SolicitacaoCompraLoteDetalhe::liberaFormularioRequisicao() {
    if (!m_requisicao)
        return;
    auto& app = kolva::ui::Application::instance();
    // When the global still names this form's instance, it is destroyed through the global.
    // Otherwise the global belongs to another instance and must stay untouched, so only the form's
    // own pointer is released.
    if (F_Detalhe_Solicitacao_Compra_Usuario == m_requisicao)
        app.destroyForm(F_Detalhe_Solicitacao_Compra_Usuario);
    else
        app.release(m_requisicao.data());
    m_requisicao = nullptr;
}

// Works with or without a batch attached, because FormShow also calls it after a failure. It must
// therefore test MainTable directly instead of using lote().
void TF_SolicitacaoCompraLoteDetalhe::aplicaModoVisualizacao() {
    for (QWidget* w :
         std::initializer_list<QWidget*>{B_Novo, B_Grava, btnFecharReabrir, btnGerarRelatorio})
        w->setEnabled(false);
    // Disabling the buttons is not enough, as code can call the handlers without a click. Empty
    // handlers leave nothing to run, and leaving a search field no longer looks up or writes a
    // value.
    B_NovoOnClick = {};
    B_GravaOnClick = {};
    btnFecharReabrirOnClick = {};
    for (kolva::ui::DBEdit* e : {dbedtAlmoxarifado, dbedtSolicitante, dbedtOrdemSErvico})
        e->onExit = {};
    // AtualizaControles turns this button off for a closed batch, yet here it is the way to look
    // at an item: the requisition form receives the same view mode.
    btnModificaSolicitacao->setEnabled(true);
    // Taking the record out of edit drops unsaved header changes and makes gravaLoteAntes return
    // at once, so opening an item from view mode does not store the batch.
    if (MainTable && editando(*MainTable))
        MainTable->cancel();
}

void TF_SolicitacaoCompraLoteDetalhe::mostraFecharReabrir() {
    // Before a batch is shown there is none: the button offers the closing.
    const Query* r = MainTable;
    // The tests run left to right: SituacaoLote reads both closing fields by name, so it is
    // reached only once the query is active and both fields are known to exist.
    const bool fechado = r && r->isActive() && r->findField("usuario_fechamento") &&
                         r->findField("data_fechamento") && SituacaoLote(*r) == 'F';
    btnFecharReabrir->setText(fechado ? tr("&Reabrir") : tr("&Fechar"));
}

// Must be called again after the batch changes state or is closed or reopened. A closed batch has
// its header and item buttons off. An open one in Insert has all of them on, date and type
// included; in Edit, date and type are off. An open batch in neither state keeps the header and
// item buttons as they were.
void TF_SolicitacaoCompraLoteDetalhe::AtualizaControles() {
    const QChar situacao = SituacaoLote(lote());
    const DataSetState estado = lote().state();
    mostraFecharReabrir();
    btnGerarRelatorio->setEnabled(situacao == 'F' && _modoOperacao != tmVisualizacao);
    const QWidget* const cabecalho[] = {edtDescricao,
                                        dbedtAlmoxarifado,
                                        dbedtSolicitante,
                                        dbedtOrdemSErvico,
                                        dbchkPrioridadeCompra,
                                        dbmmUsoInterno,
                                        btnPesqAlmoxarifado,
                                        btnPesquisaSolicitante,
                                        btnPesquisaOrdemServico,
                                        btnAdicionarSolicitacao,
                                        btnModificaSolicitacao,
                                        btnExcluiSolicitacao};
    const bool aberto = situacao != 'F';
    const bool emEdicao = estado == DataSetState::Edit || estado == DataSetState::Insert;
    if (!aberto || emEdicao) {
        for (const QWidget* w : cabecalho)
            const_cast<QWidget*>(w)->setEnabled(aberto);
        // The date is the one header field tied to Insert. Being enabled is only half the rule: it
        // is also read-only while the batch has items, as set when the item query opens.
        edtData->setEnabled(aberto && estado == DataSetState::Insert);
    }
    rdgTipoSolicitacao->setEnabled(estado == DataSetState::Insert);
}

// Runs at each reopening of the items, so the date is locked as soon as the first item is read
// back and freed when the last one is gone. The background is painted by hand to show the
// read-only state.
void TF_SolicitacaoCompraLoteDetalhe::Q_SolicitacaoCompraAfterOpen(Query& query) {
    const bool semItens = query.isEmpty();
    edtData->setReadOnly(!semItens);
    QPalette p = edtData->palette();
    p.setColor(QPalette::Base, semItens ? clWindow : clBtnFace);
    edtData->setPalette(p);
}

// Passes the new item together with the batch, the requisition form and the employee row, so its
// starting values come from all of them. With no batch or no requisition form, lote() or
// requisicao() throws before anything is filled in.
void TF_SolicitacaoCompraLoteDetalhe::Q_SolicitacaoCompraAfterInsert(Query& query) {
    PreencheNovoItemLote({query, lote(), requisicao(), Q_Funcionario});
}

void TF_SolicitacaoCompraLoteDetalhe::Q_SolicitacaoCompraBeforePost(Query& query) {
    ChecaItemLoteAntesDeGravar({query, lote(), requisicao(), Q_Funcionario});
}

void TF_SolicitacaoCompraLoteDetalhe::cxGridSolicitacaoDBTableView1CustomDrawCell(
    const kolva::ui::CellInfo& cell, kolva::ui::CellColors& colors) {
    // While an item is being edited or inserted, or when the cell has no row in the query, the
    // grid's own colours stay.
    if (editando(Q_SolicitacaoCompra) || cell.queryRow < 0)
        return;
    // Painting must not fail: a row it cannot colour keeps the grid's own colours.
    try {
        // Reads the painted row by its number, not the current record. A field missing from the
        // query gives an empty text instead of an error.
        const auto texto = [&](const char* campo) {
            const kolva::db::Field* f = Q_SolicitacaoCompra.findField(campo);
            return f ? kolva::ui::cellText(Q_SolicitacaoCompra, cell.queryRow, f->index(), {})
                     : QString();
        };
        const CoresItemLote::EstadoItem item{texto("APROVADO"), texto("NUMERO_PROCESSO"),
                                             texto("ORDEM_COMPRA"), texto("DATA_BAIXA")};
        // The focused cell gets white text on the selection background whatever the item's state.
        // Other cells change only their text colour.
        if (cell.focused) {
            colors.text = Qt::white;
            colors.background = CoresItemLote::fundoSelecionado();
        } else {
            colors.text = CoresItemLote::corDoTexto(item, v_utiliza_baixa);
        }
    } catch (const std::exception&) {
    }
}

// --- items --------------------------------------------------------------------------------

void TF_SolicitacaoCompraLoteDetalhe::gravaLoteAntes() {
    // Called before each item action so that the items hang on a stored batch. If Grava() throws,
    // the item action does not start; if it succeeds, Altera() puts the header back in use for
    // further changes.
    if (!editando(lote()))
        return;
    Grava();
    Altera();
    // A new batch is stored now: its type is fixed from here on.
    AtualizaControles();
}

// Closing and opening again keeps the batch id parameter but loses the current row, so a caller
// that needs the same item must find it again by key.
void TF_SolicitacaoCompraLoteDetalhe::reabreItens() {
    Q_SolicitacaoCompra.close();
    Q_SolicitacaoCompra.open();
}

void TF_SolicitacaoCompraLoteDetalhe::btnAdicionarSolicitacaoClick() {
    gravaLoteAntes();
    // Changes left in the cache by an earlier, unfinished item action are dropped here, or they
    // could be stored together with the new item.
    Q_SolicitacaoCompra.cancelUpdates();
    requisicao().vOrigem = "L";
    requisicao().NovoRegistro(Q_SolicitacaoCompra);
    reabreItens();
}

void TF_SolicitacaoCompraLoteDetalhe::btnModificaSolicitacaoClick() {
    gravaLoteAntes();
    Q_SolicitacaoCompra.cancelUpdates();
    {
        // By its key: the rows read again may come in another place.
        const kolva::db::Field* id = Q_SolicitacaoCompra.findField("ID_SOLICITACAO_COMPRA");
        // Null when the batch has no items or the key field is missing; the search below is then
        // skipped. It has to be read before the items are reopened, since that loses the current
        // row.
        const QVariant chave = id && !Q_SolicitacaoCompra.isEmpty() ? id->value() : QVariant();
        Q_SolicitacaoCompra.disableControls();
        // Switches the grid back on in every way out of the block, including the abort when the
        // item has gone.
        const auto retoma = qScopeGuard([this] { Q_SolicitacaoCompra.enableControls(); });
        reabreItens();
        // If item 12 was selected and another user has deleted it, the list just read lacks it:
        // the user is told and the action stops, instead of opening whichever row is now current.
        if (!chave.isNull() && !Q_SolicitacaoCompra.locate("ID_SOLICITACAO_COMPRA", {chave})) {
            kolva::ui::services().message(
                MessageKind::Warning,
                tr("A solicitação não existe mais neste lote: outro usuário a excluiu ou "
                   "moveu."));
            kolva::ui::abort();
        }
    }
    // An empty batch has no item to open.
    if (Q_SolicitacaoCompra.isEmpty())
        return;
    requisicao().vOrigem = "L";
    // Passes on this form's mode, so an item opened from a batch in view mode is opened for
    // viewing too.
    requisicao().setModoOperacao(_modoOperacao);
    requisicao().AlteraRegistro(Q_SolicitacaoCompra);
    reabreItens();
}

// The header is stored before the test for items, so a pending batch stays stored even when there
// turns out to be nothing to delete.
void TF_SolicitacaoCompraLoteDetalhe::btnExcluiSolicitacaoClick() {
    gravaLoteAntes();
    if (Q_SolicitacaoCompra.isEmpty()) {
        kolva::ui::services().message(MessageKind::Warning,
                                      tr("ATENÇÃO! Não existem solicitações para excluir."));
        kolva::ui::abort();
    }
    requisicao().ExcluiRegistro(Q_SolicitacaoCompra);
    reabreItens();
}

void TF_SolicitacaoCompraLoteDetalhe::cxGridSolicitacaoDBTableView1CellDblClick() {
    btnModificaSolicitacaoClick();
}

// --- closing and reopening ----------------------------------------------------------------

void TF_SolicitacaoCompraLoteDetalhe::btnFecharReabrirClick() {
    // The test covers both directions: a batch without items is neither closed nor reopened.
    if (Q_SolicitacaoCompra.isEmpty()) {
        kolva::ui::services().message(MessageKind::Information,
                                      tr("Náo há itens informados na Solicitação de Compra"));
        return;
    }
    if (SituacaoLote(lote()) == 'A')
        fecha();
    else
        reabre();
}

void TF_SolicitacaoCompraLoteDetalhe::fecha() {
    if (kolva::ui::services().message(
            MessageKind::Confirmation, tr("Deseja fechar a Solicitação de Compra?"), {},
            kolva::ui::MessageButtons::YesNo) == kolva::ui::MessageResult::Yes) {
        Query& r = lote();
        // A batch already stored is stored once, with its closing, after the check below:
        // a store before it would overwrite another session's closing with this record's.
        if (r.state() == DataSetState::Insert)
            gravaLoteAntes();
        // Read after the store above, so a batch that was still being inserted is locked by the id
        // it was stored with.
        const QVariant id = r.fieldByName("ID_SOLICITACAO_LOTE").value();
        // The time comes from the server, so workstation clocks do not matter. Fractions are cut,
        // 14:03:27.845 becoming 14:03:27, because user and time together later identify this
        // closing for the report and the reopening.
        QDateTime agora = DataHoraServidor();
        agora.setTime(QTime(agora.time().hour(), agora.time().minute(), agora.time().second()));
        // Held from the check to the store's commit: the closing that wins is the one stored.
        try {
            FechamentoLote::travaLoteAberto(bancoDo(r), id);
        } catch (const kolva::ui::Abort&) {
            // The check refused, so this record may be out of date: it is read again to show the
            // batch as stored. AtualizaControles is reached through releLote, as the throw skips
            // the call below.
            releLote();
            throw;
        }
        // The report must follow the store, since it is saved under the closing user and date read
        // from the record. A failing report is only announced and leaves the batch closed.
        gravaFechamento(UsuarioBanco(), agora);
        GeraRelatorioFechamento();
    }
    AtualizaControles();
}

void TF_SolicitacaoCompraLoteDetalhe::reabre() {
    {
        // The items as stored now: an approval made meanwhile must refuse the reopening.
        Q_SolicitacaoCompra.disableControls();
        const auto retoma = qScopeGuard([this] { Q_SolicitacaoCompra.enableControls(); });
        reabreItens();
        for (Q_SolicitacaoCompra.first(); !Q_SolicitacaoCompra.eof(); Q_SolicitacaoCompra.next()) {
            // An item blocks the reopening unless it has both APROVADO "P" and no approval date.
            // With three items, two clean and one "P" that carries a date, the whole reopening is
            // refused.
            if (Q_SolicitacaoCompra.fieldByName("APROVADO").asString() != "P" ||
                !Q_SolicitacaoCompra.fieldByName("DATA_APROVACAO").isNull()) {
                kolva::ui::services().message(
                    MessageKind::Warning,
                    tr("Só é possível reabrir Solicitações de Compra que estejam na situação "
                       "\"Aguardando Aprovação\"."));
                return;
            }
        }
    }
    if (kolva::ui::services().message(
            MessageKind::Confirmation, tr("Deseja reabrir a Solicitação de Compra?"), {},
            kolva::ui::MessageButtons::YesNo) == kolva::ui::MessageResult::Yes) {
        // Stored once, with the reopening, after the check: a store before it would write
        // this record's closing over one another session stored meanwhile.
        Query& r = lote();
        // Taken before the lock, these values describe the closing this form was showing. Lock and
        // report removal both receive them, so they apply to that closing and not to a later one.
        const QVariant id = r.fieldByName("ID_SOLICITACAO_LOTE").value();
        const QVariant usuario = r.fieldByName("usuario_fechamento").value();
        const QVariant data = r.fieldByName("data_fechamento").value();
        kolva::db::Database& db = bancoDo(r);
        // The items again, on the locked batch: an approval made while the question was
        // open refuses the reopening, one made now waits for its commit.
        try {
            FechamentoLote::travaLoteFechado(db, id, usuario, data);
            // The report goes in the same transaction as the reopening: an open batch never
            // keeps the report of its last closing.
            if (!FechamentoLote::limpaRelatorio(id, usuario, data))
                throw std::logic_error("closing changed under the batch lock");
        } catch (const kolva::ui::Abort&) {
            // After a refusal both the items and the batch are read again, since either may have
            // changed in another session.
            reabreItens();
            releLote();
            throw;
        } catch (...) {
            // Ends the transaction, which frees the batch lock and brings the report back. It runs
            // guarded so that the original error is the one passed on.
            kolva::ui::runGuarded([&] { db.rollback(); });
            throw;
        }
        // Null user and date mean reopening. The store made in here completes the transaction
        // begun by the lock, so the removal of the report and the reopening stand or fall
        // together.
        gravaFechamento(QVariant(), QVariant());
    }
    AtualizaControles();
}

// Common end of closing and reopening, called with the batch lock held. The old values are read
// before anything is written, because after a failed store the record would otherwise show a
// closing or reopening that never reached the database.
void TF_SolicitacaoCompraLoteDetalhe::gravaFechamento(const QVariant& usuario,
                                                      const QVariant& data) {
    Query& r = lote();
    const QVariant usuarioAntes = r.fieldByName("usuario_fechamento").value();
    const QVariant dataAntes = r.fieldByName("data_fechamento").value();
    const QVariant situacaoAntes = r.fieldByName("situacao_fechamento").value();
    // Also used to put the old values back, when a failed store may have left the record out of
    // edit; hence the test before each write.
    const auto escreve = [&r](const QVariant& u, const QVariant& d, const QVariant& s) {
        if (!editando(r))
            r.edit();
        r.fieldByName("usuario_fechamento").setValue(u);
        r.fieldByName("data_fechamento").setValue(d);
        r.fieldByName("situacao_fechamento").setValue(s);
    };
    try {
        // The status text follows from the user alone: a user gives "FECHADA", null gives
        // "ABERTA".
        escreve(usuario, data, usuario.isNull() ? "ABERTA" : "FECHADA");
        Grava();
    } catch (...) {
        kolva::ui::runGuarded([&] {
            // The rollback comes before the old values are written back, and releases the batch
            // lock so that other sessions do not wait on a failed store.
            if (bancoDo(r).inTransaction())
                bancoDo(r).rollback();
            escreve(usuarioAntes, dataAntes, situacaoAntes);
            AtualizaControles();
        });
        throw;
    }
    Altera();
}

// Discards this form's pending changes and shows the batch as stored. The id is saved first
// because cancelling and refreshing can move the current row.
void TF_SolicitacaoCompraLoteDetalhe::releLote() {
    Query& r = lote();
    const QVariant id = r.fieldByName("ID_SOLICITACAO_LOTE").value();
    if (editando(r))
        r.cancel();
    r.cancelUpdates();
    r.refresh();
    // The batch is no longer in the query, so the form has nothing to show and closes.
    if (!r.locate("ID_SOLICITACAO_LOTE", {id})) {
        close();
        return;
    }
    if (_modoOperacao != tmVisualizacao)
        Altera();
    AtualizaControles();
}

void TF_SolicitacaoCompraLoteDetalhe::GeraRelatorioFechamento() {
    const Query& r = lote();
    try {
        // Lives only inside the try block, so the normal cursor is back before the error message
        // below is shown.
        kolva::ui::WaitCursor ampulheta;
        const QString caminho = RelatorioFechamentoLote::GeraPdf(
            valorChave(r.fieldByName("ID_SOLICITACAO_LOTE").value()).toLongLong());
        QFile arquivo(caminho);
        if (!arquivo.open(QIODevice::ReadOnly))
            throw std::runtime_error(tr("não foi possível ler o arquivo \"%1\": %2")
                                         .arg(caminho, arquivo.errorString())
                                         .toStdString());
        const QByteArray pdf = arquivo.readAll();
        // A false result means the batch no longer carries the closing this report was made for,
        // so the PDF is not kept. It is turned into an exception to share the message below.
        if (!FechamentoLote::gravaRelatorio(r.fieldByName("ID_SOLICITACAO_LOTE").value(),
                                            r.fieldByName("usuario_fechamento").value(),
                                            r.fieldByName("data_fechamento").value(), pdf))
            throw std::runtime_error(
                tr("a Solicitação de Compra foi reaberta ou fechada de novo por outro usuário")
                    .toStdString());
    } catch (const kolva::ui::Abort&) {
        throw;
    } catch (const kolva::db::ConnectionLost&) {
        // Abort and lost connections pass through. Other standard exceptions end in a message,
        // because the closing is already stored and the report can be made again from its button.
        throw; // told once, as every lost connection is
    } catch (const std::exception& e) {
        kolva::ui::services().message(
            MessageKind::Error,
            tr("A Solicitação de Compra está fechada, mas o relatório de fechamento não "
               "foi gravado: %1.\n\nUse \"Gerar Relatório de Fechamento\" para gerá-lo "
               "novamente.")
                .arg(QString::fromUtf8(e.what())));
    }
}

// Makes the report again for the current closing, for instance after a failure at closing time;
// AtualizaControles enables its button only for a closed batch outside view mode.
void TF_SolicitacaoCompraLoteDetalhe::Button1Click() {
    GeraRelatorioFechamento();
}

// --- header checks and lookups ------------------------------------------------------------

void TF_SolicitacaoCompraLoteDetalhe::dbedtAlmoxarifadoExit() {
    // A blank code clears the name, and zero returns without touching it. Other codes are searched
    // within the batch's company.
    Query& r = lote();
    const auto& codigo = r.fieldByName("CODIGO_ALMOXARIFADO");
    if (vazio(codigo)) {
        escreveCampo(r, "DESCRICAO_ALMOXARIFADO", QString());
        return;
    }
    if (codigo.asFloat() == 0)
        return;
    const QVariant nome =
        BuscaValorCampo("KOLVA_MAT.ALMOXARIFADO", "NOME", "CODIGO_ALMOXARIFADO",
                        "CODIGO_EMPRESA = :empresa", valorChave(codigo.value()),
                        {{"empresa", valorChave(r.fieldByName("CODIGO_EMPRESA").value())}});
    // Written even when nothing was found: if code 15 is unknown, the name of the previous
    // warehouse is cleared before the rejection, while 15 stays in the field to be corrected.
    escreveCampo(r, "DESCRICAO_ALMOXARIFADO", nome.toString());
    if (nome.toString().isEmpty())
        rejeita(tr("Almoxarifado não cadastrado!"), dbedtAlmoxarifado);
}

// Same steps as the warehouse check, but the search is not limited to a company. FormShow also
// calls it, so it must work without the user having been in the field.
void TF_SolicitacaoCompraLoteDetalhe::dbedtSolicitanteExit() {
    Query& r = lote();
    const auto& codigo = r.fieldByName("CODIGO_FUNCIONARIO");
    if (vazio(codigo)) {
        escreveCampo(r, "NOME_FUNCIONARIO", QString());
        return;
    }
    if (codigo.asFloat() == 0)
        return;
    const QVariant nome = BuscaValorCampo("KOLVA_RH.FUNCIONARIO", "NOME", "CODIGO_FUNCIONARIO", {},
                                          valorChave(codigo.value()));
    escreveCampo(r, "NOME_FUNCIONARIO", nome.toString());
    if (nome.toString().isEmpty())
        rejeita(tr("Funcionário não cadastrado!"), dbedtSolicitante);
}

void TF_SolicitacaoCompraLoteDetalhe::dbedtOrdemSErvicoExit() {
    Query& r = lote();
    const auto& codigo = r.fieldByName("SEQUENCIAL_ORDEM_SERVICO");
    if (vazio(codigo) || codigo.asFloat() == 0)
        return;
    const QVariant ordem = BuscaValorCampo(
        "KOLVA_MAN.ORDEM_SERVICO", "SEQUENCIAL_ORDEM_SERVICO", "SEQUENCIAL_ORDEM_SERVICO",
        "CODIGO_EMPRESA = :empresa", valorChave(codigo.value()),
        {{"empresa", valorChave(r.fieldByName("CODIGO_EMPRESA").value())}});
    // There is no name field here, so the search result replaces the typed number itself. It is
    // written before the null test, as rejeita does not return.
    escreveCampo(r, "SEQUENCIAL_ORDEM_SERVICO", valorChave(ordem));
    if (ordem.isNull())
        rejeita(tr("Ordem Serviço não cadastrada!"), dbedtOrdemSErvico);
}

void TF_SolicitacaoCompraLoteDetalhe::escolhe(kolva::ui::DBEdit* edit, const QString& campo,
                                              const QString& lista) {
    if (!F_PesquisaGlobal5)
        throw std::runtime_error(tr("A pesquisa não está disponível.").toStdString());
    QVariantMap valores;
    // The company is bound only for lists that use it, so a list without :empresa gets no
    // parameter it does not know.
    if (lista.contains(":empresa"))
        valores["empresa"] = valorChave(lote().fieldByName("CODIGO_EMPRESA").value());
    const QVariant escolhido = F_PesquisaGlobal5->Open(lista, valores, 1, 2, 1, pgWordSearch);
    // Nothing was chosen: the record keeps its value and no check runs.
    if (escolhido.isNull())
        return;
    escreveCampo(lote(), campo, valorChave(escolhido));
    // Writing the value from code does not count as leaving the field, so its check is run by hand
    // to fill in the description or reject the code. The handler may be empty, as in view mode.
    if (auto checagem = edit->onExit)
        checagem();
}

void TF_SolicitacaoCompraLoteDetalhe::btnPesqAlmoxarifadoClick() {
    escolhe(dbedtAlmoxarifado, "CODIGO_ALMOXARIFADO", sql::listaAlmoxarifados());
}

void TF_SolicitacaoCompraLoteDetalhe::btnPesquisaSolicitanteClick() {
    escolhe(dbedtSolicitante, "CODIGO_FUNCIONARIO", sql::listaFuncionarios());
}

void TF_SolicitacaoCompraLoteDetalhe::btnPesquisaOrdemServicoClick() {
    escolhe(dbedtOrdemSErvico, "SEQUENCIAL_ORDEM_SERVICO", sql::listaOrdensServico());
}

// --- closing the form ---------------------------------------------------------------------

void TF_SolicitacaoCompraLoteDetalhe::FormClose(bool& canClose) {
    // Nothing can change in view mode: the caller's own pending changes (the marks of the
    // approval queue) are no reason to ask about storing.
    if (_modoOperacao != tmVisualizacao) {
        TF_DetailGrid5::FormClose(canClose);
        // The form stays open when closing is refused, so the requisition form must be kept for
        // further item actions.
        if (!canClose)
            return;
    }
    liberaFormularioRequisicao();
}

// --- opened from the approval screen ------------------------------------------------------

void VisualizaLote(Query& fila) {
    auto& app = kolva::ui::Application::instance();
    app.createForm(F_SolicitacaoCompraLoteDetalhe);
    try {
        // Mode and write-off setting go in before AlteraRegistro, because FormShow reads both
        // while the batch is being shown.
        F_SolicitacaoCompraLoteDetalhe->setModoOperacao(tmVisualizacao);
        F_SolicitacaoCompraLoteDetalhe->setUtilizaBaixa(
            ValorConfiguracao("Utiliza_Baixa_Solicit_Compra").toInt());
        F_SolicitacaoCompraLoteDetalhe->AlteraRegistro(fila);
    } catch (...) {
        // The form is destroyed on failure as well as on return, so the global does not keep an
        // instance in view mode for a later use.
        app.destroyForm(F_SolicitacaoCompraLoteDetalhe);
        throw;
    }
    app.destroyForm(F_SolicitacaoCompraLoteDetalhe);
}
