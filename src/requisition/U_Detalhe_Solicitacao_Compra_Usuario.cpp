/*
 * Runs the purchase-requisition detail form over the record held by MainTable. A show binds the
 * record, lifts the locks of the previous show, fills the derived displays and then locks again by
 * record state, type, origin and mode. The exit handlers pass their work to Checagens, which comes
 * back to the form for texts, focus and enabled states; a lookup writes the chosen code to the
 * record and runs the same handler. Attachments live in their own cached query, keyed by the
 * requisition's year and number. After a failed show in an edit mode, storing is refused.
 */
#include "requisition/U_Detalhe_Solicitacao_Compra_Usuario.h"

#include "framework/CamposComPesquisa.h"

#include "lookup/C_PesquisaGlobal5.h"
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
#include "requisition/AnexosSolicitacao.h"
#include "requisition/DetalheSolicitacaoStatements.h"
#include "requisition/PosicaoEstoque.h"
#include "requisition/U_SolicitacoesPendentes.h"
#include "session/U_Datamodule_Library.h"
#include "session/U_Rotinas.h"

#include <QAction>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>

#include <functional>
#include <stdexcept>
#include <utility>

namespace sql = DetalheSolicitacaoStatements;
using kolva::db::DataSetState;
using kolva::db::Query;
using kolva::ui::MessageKind;
using C = CampoSolicitacao;

TF_Detalhe_Solicitacao_Compra_Usuario* F_Detalhe_Solicitacao_Compra_Usuario = nullptr;

namespace {

// The Windows system colours the form paints its edits with.
const QColor clWindow(255, 255, 255);
const QColor clMenu(240, 240, 240);
const QColor clBtnFace(240, 240, 240);
const QColor clSilver(192, 192, 192);

// Setting the role without a colour group covers the disabled state too, so a grey or white
// background holds whether or not the edit is enabled.
void pinta(QWidget* edit, const QColor& cor) {
    QPalette p = edit->palette();
    p.setColor(QPalette::Base, cor);
    edit->setPalette(p);
}

bool editando(const Query& q) {
    return q.state() == DataSetState::Edit || q.state() == DataSetState::Insert;
}

} // namespace

// The query members after Checagens are references into it, not queries of their own, so Checagens
// has to be constructed before them. A check and the form therefore see the same open result.
TF_Detalhe_Solicitacao_Compra_Usuario::TF_Detalhe_Solicitacao_Compra_Usuario(QWidget* parent)
    : TF_DetailGrid2(parent)
    , Q_Anexos(&Data_Base())
    , Checagens(*this)
    , q_validacao(Checagens.q_validacao)
    , Q_Checagem(Checagens.Q_Checagem)
    , Q_Checagem2(Checagens.Q_Checagem2)
    , Q_Checagem3(Checagens.Q_Checagem3)
    , Q_Verifica_conta_contabil(Checagens.Q_Verifica_conta_contabil)
    , Q_Lead_Time(Checagens.Q_Lead_Time)
    , Q_ContaContabil(Checagens.Q_ContaContabil)
    , Q_Pesquisa_Material(Checagens.Q_Pesquisa_Material) {
    dsSolicitacaoCompra.setObjectName("dsSolicitacaoCompra");
    setUpAttachments();
    buildDesign();
    // The handlers attach to the controls, which must exist by now.
    connectHandlers();
}

TF_Detalhe_Solicitacao_Compra_Usuario::~TF_Detalhe_Solicitacao_Compra_Usuario() {
    // The controls outlive the data sources (they go with the form's children). They go
    // unseen, so they are not told to show the empty record first.
    cxGrid5DBTableView1->setDataSource(nullptr);
    {
        const QSignalBlocker quiet(dsSolicitacaoCompra);
        dsSolicitacaoCompra.setDataSet(nullptr);
    }
    Q_Anexos.close();
}

void TF_Detalhe_Solicitacao_Compra_Usuario::setUpAttachments() {
    Q_Anexos.setObjectName("Q_Anexos");
    Q_Anexos.setSql(sql::listaAnexos());
    UPD_Anexos.modifySql = sql::alteraAnexo();
    UPD_Anexos.deleteSql = sql::excluiAnexo();
    // Rows are added by "Adiciona Anexo" only: the grid inserts none.
    Q_Anexos.setCachedUpdates(true);
    Q_Anexos.setUpdateObject(&UPD_Anexos);
    // These hooks make the cached query store at once: a post is checked before it is accepted,
    // then applied straight after, and a delete is applied in the same way.
    Q_Anexos.events.beforePost = [this](Query& q) { Q_AnexosBeforePost(q); };
    Q_Anexos.events.afterPost = [this](Query& q) { Q_AnexosAfterPost(q); };
    Q_Anexos.events.afterDelete = [this](Query& q) { Q_AnexosAfterDelete(q); };
    DS_Anexos.setObjectName("DS_Anexos");
    DS_Anexos.setDataSet(&Q_Anexos);
}

void TF_Detalhe_Solicitacao_Compra_Usuario::connectHandlers() {
    using kolva::ui::connectGuarded;
    using Self = TF_Detalhe_Solicitacao_Compra_Usuario;
    // Each row ties an edit and its exit check to the search button beside it. The edits listed
    // here are the ones aplicaModoVisualizacao has to silence, so a new row needs an entry there
    // and in editDe.
    LigaCamposComPesquisa(
        this,
        {{DBEdit1, [this] { DBEdit1Exit(); }, b_Empresa, [this] { b_EmpresaClick(); }},
         {DBEdit13, [this] { DBEdit13Exit(); }, B_Almoxarifado, [this] { B_AlmoxarifadoClick(); }},
         {DBEdit2, [this] { DBEdit2Exit(); }, SpeedButton6, [this] { SpeedButton6Click(); }},
         {DBEdit11, [this] { DBEdit11Exit(); }, b_usuario, [this] { b_usuarioClick(); }},
         {DBEdit14, [this] { DBEdit14Exit(); }, SpeedButton5, [this] { SpeedButton5Click(); }},
         {DBEdit12, [this] { DBEdit12Exit(); }, SpeedButton4, [this] { SpeedButton4Click(); }},
         {edtOrdemServico, [this] { edtOrdemServicoExit(); }, btnOrdemServico,
          [this] { btnOrdemServicoClick(); }}});
    connectGuarded(AdrockDBRadioGroup1, &kolva::ui::RadioGroup::itemClicked, this,
                   &Self::AdrockDBRadioGroup1Click);
    connectGuarded(B_SolicitacoesPendentes, &QToolButton::clicked, this,
                   &Self::B_SolicitacoesPendentesClick);
    connectGuarded(B_AdicionaAnexo, &QToolButton::clicked, this, &Self::B_AdicionaAnexoClick);
    connectGuarded(B_ExcluiAnexo, &QToolButton::clicked, this, &Self::B_ExcluiAnexoClick);
    connectGuarded(B_VisualizaAnexo, &QToolButton::clicked, this, &Self::B_VisualizaAnexoClick);
    // The item menu clicks the page's buttons, so it does nothing while they are locked.
    connect(Adiciona1, &QAction::triggered, B_AdicionaAnexo, &QToolButton::click);
    connect(Exclui1, &QAction::triggered, B_ExcluiAnexo, &QToolButton::click);
    connect(Visualiza1, &QAction::triggered, B_VisualizaAnexo, &QToolButton::click);
}

Query& TF_Detalhe_Solicitacao_Compra_Usuario::registroAtual() const {
    // Throwing here lets the callers use the reference without a test of their own. Code that must
    // also work without a table, such as FormClose, tests MainTable itself.
    if (!MainTable)
        throw kolva::db::UsageError(objectName() + ": no MainTable");
    return *MainTable;
}

// --- showing ------------------------------------------------------------------------------

void TF_Detalhe_Solicitacao_Compra_Usuario::FormShow() {
    // View mode locks the form whatever the steps before it found; in the edit modes a show
    // that fails locks it too, as the locks it had to set may be missing.
    m_mostraFalhou = false;
    // Nothing of the record shown before stays, whatever fails below.
    m_ultimaDecisao.reset();
    UltimaDecisao::mostra(lblUltimaDecisao, m_ultimaDecisao);
    // In view mode no step below reads a control bound to the record (no check runs), and
    // what the steps write to it is undone at the end: the controls show it once, then.
    bool retidos = false;
    // The exchange makes the release happen once at most, so enableControls stays paired with the
    // single disableControls whichever path calls it; in the edit modes it does nothing.
    const auto solta = [this, &retidos] {
        if (std::exchange(retidos, false))
            dsSolicitacaoCompra.enableControls();
    };
    try {
        Query& r = registroAtual();
        dsSolicitacaoCompra.setDataSet(&r);
        if (_modoOperacao == tmVisualizacao) {
            dsSolicitacaoCompra.disableControls();
            retidos = true;
        }
        PageControl1->setCurrentIndex(0);
        plano_contas_unificado = ValorConfiguracao("plano_contas_unificado").toInt();
        Utiliza_Baixa_Solicit_Compra = ValorConfiguracao("Utiliza_Baixa_Solicit_Compra").toInt();
        // Has to come before the steps that lock something, as it would undo their work.
        desbloqueiaTudo();
        VerificaPermissaoEmpenho();
        const kolva::db::Field& material = r.fieldByName("CODIGO_MATERIAL");
        // A null material goes on as 0, which the stock panel shows as zeros.
        ExibePosicaoEstoque(material.isNull() ? 0 : material.asFloat());
        txtOrdemServico->setText(r.fieldByName("SEQUENCIAL_ORDEM_SERVICO").asFloat() != 0
                                     ? r.fieldByName("DESCRICAO_ORDEM_SERVICO").asString()
                                     : QString());
        // Read once, so that the steps below decide by the same state.
        const DataSetState estado = r.state();
        if (estado == DataSetState::Insert) {
            FirstTabField = AdrockDBRadioGroup1;
            // Wrapped one by one: an abort in the company check still lets the requester check
            // run, and neither keeps the form from opening.
            kolva::ui::tolerateAbort([this] { DBEdit1Exit(); });
            kolva::ui::tolerateAbort([this] { DBEdit11Exit(); });
        } else {
            mostraRegistroExistente(estado);
        }
        const QVariant dataFixa = ValorConfiguracao("DATA_SOLICITACAO_COMPRA");
        // A missing setting leaves the date editable and an explicit 0 locks it. The null test is
        // needed because toInt() turns a null into 0 as well.
        const bool somenteLeitura = !dataFixa.isNull() && dataFixa.toInt() == 0;
        AdrockDBDateTimeEdit1->setReadOnly(somenteLeitura);
        pinta(AdrockDBDateTimeEdit1, somenteLeitura ? clSilver : clWindow);
        ajustaClassificacao();
        ordemServicoPorTipo(estado);
        abreAnexos();
        // Comes after ordemServicoPorTipo, which enables the service order for type 1; the locks
        // of a lot item have to win over that.
        if (vOrigem == "L")
            travaItemDeLote(estado);
        TF_DetailGrid2::FormShow();
    } catch (...) {
        // An error raised while locking in view mode or while releasing the controls is kept by
        // the guard from replacing the one rethrown below.
        if (_modoOperacao == tmVisualizacao)
            kolva::ui::runGuarded([this] { aplicaModoVisualizacao(); });
        else
            travaAposFalha();
        kolva::ui::runGuarded(solta);
        throw;
    }
    // Follows the base class's show, so nothing that runs there can enable a control again.
    if (_modoOperacao == tmVisualizacao)
        aplicaModoVisualizacao();
    solta();
    // Last: a history that cannot be read is reported, but locks nothing.
    mostraUltimaDecisao();
}

void TF_Detalhe_Solicitacao_Compra_Usuario::mostraUltimaDecisao() {
    const Query& r = registroAtual();
    // A record being inserted has no history to look up; the label stays as FormShow cleared it.
    if (r.state() == DataSetState::Insert)
        return;
    // The lot column is optional in MainTable: findField gives null without it, and the lookup
    // then gets an empty lot.
    const kolva::db::Field* lote = r.findField("ID_SOLICITACAO_LOTE");
    m_ultimaDecisao =
        UltimaDecisao::le(Data_Base(), valorChave(r.fieldByName("ANO_SOLICITACAO").value()),
                          valorChave(r.fieldByName("NUMERO_SOLICITACAO").value()),
                          lote ? valorChave(lote->value()) : QVariant());
    UltimaDecisao::mostra(lblUltimaDecisao, m_ultimaDecisao);
}

void TF_Detalhe_Solicitacao_Compra_Usuario::travaAposFalha() {
    // The flag is what Grava and FormClose test; the disabled controls alone would not stop a
    // store started from code.
    m_mostraFalhou = true;
    HabilitaControles(Panel1, false);
    HabilitaControles(PageControl1, false);
    B_Grava->setEnabled(false);
}

void TF_Detalhe_Solicitacao_Compra_Usuario::Grava() {
    // Tested here and not just on the button, since B_AdicionaAnexoClick also calls Grava. The
    // exception keeps that caller from going on to Altera and to the file.
    if (m_mostraFalhou)
        throw std::runtime_error(
            tr("A solicitação não pôde ser mostrada por inteiro e não será gravada. Feche o "
               "formulário e abra-o de novo.")
                .toStdString());
    TF_DetailGrid2::Grava();
}

// The same form can show one record after another, so the disabled states and grey backgrounds
// that mostraRegistroExistente gives these edits are lifted first; otherwise an open requisition
// would inherit the locks of the one before it.
void TF_Detalhe_Solicitacao_Compra_Usuario::desbloqueiaTudo() {
    HabilitaControles(Panel1, true);
    HabilitaControles(PageControl1, true);
    for (QWidget* w : std::initializer_list<QWidget*>{SpeedButton6, DBEdit1, b_Empresa, B_Grava,
                                                      DBEdit2, DBEdit3})
        w->setEnabled(true);
    for (QWidget* w : std::initializer_list<QWidget*>{DBEdit1, DBEdit2, DBEdit3})
        pinta(w, clWindow);
    GroupBox1->setVisible(true);
}

void TF_Detalhe_Solicitacao_Compra_Usuario::mostraRegistroExistente(DataSetState estado) {
    Query& r = registroAtual();
    if (planoUnificado())
        Checagens.verificaContaContabil(r.fieldByName("CODIGO_EMPENHO").value());
    // The type of an existing requisition cannot be changed. The first tab stop moves to the date
    // because a disabled group takes no focus.
    AdrockDBRadioGroup1->setEnabled(false);
    FirstTabField = AdrockDBDateTimeEdit1;
    // The locks below concern a record being edited; one that is merely browsed stops here.
    if (estado != DataSetState::Edit)
        return;
    DBEdit8->setReadOnly(true);
    DBEdit7->setReadOnly(true);
    // Once a process number is set, the material is fixed. Its search button is locked along with
    // the edit because a lookup writes straight to the record, past the edit.
    if (r.fieldByName("NUMERO_PROCESSO").asFloat() != 0) {
        for (QWidget* w : std::initializer_list<QWidget*>{DBEdit2, DBEdit3, SpeedButton6})
            w->setEnabled(false);
        pinta(DBEdit2, clMenu);
        pinta(DBEdit3, clMenu);
    }
    if (ValorConfiguracao("utiliza_replicacao_dados").toInt() == 1) {
        DBEdit1->setEnabled(false);
        b_Empresa->setEnabled(false);
        pinta(DBEdit1, clMenu);
    }
    if (r.fieldByName("APROVADO").asString() == "S") {
        HabilitaControles(Panel1, false);
        HabilitaControles(PageControl1, false);
        B_Grava->setEnabled(false);
    }
}

void TF_Detalhe_Solicitacao_Compra_Usuario::ajustaClassificacao() {
    // The visibility set here is more than looks: classificacaoVisivel reads it to decide whether
    // the type change runs the commitment check.
    if (!planoUnificado()) {
        Label15->setText(tr("Empenho"));
        GroupBox1->setVisible(true);
        resize(width(), 660);
        return;
    }
    Label15->setText(tr("Conta Contábil"));
    const bool estoque = AdrockDBRadioGroup1->itemIndex() == 0;
    GroupBox1->setVisible(!estoque);
    // The height of the hidden box is taken off the form: with a box of 120 the stock type gives
    // 685 - 120 = 565, and the other types keep 685.
    resize(width(), estoque ? 685 - GroupBox1->height() : 685);
}

void TF_Detalhe_Solicitacao_Compra_Usuario::ordemServicoPorTipo(DataSetState estado) {
    // Type 0 takes no service order and type 1 does. With another index, or with nothing chosen,
    // the controls stay as they were.
    switch (AdrockDBRadioGroup1->itemIndex()) {
    case 0:
        edtOrdemServico->setEnabled(false);
        btnOrdemServico->setEnabled(false);
        pinta(edtOrdemServico, clBtnFace);
        // The number is cleared in the record along with its description, so one entered under the
        // other type is not stored with this one. A record that is not being edited is left
        // untouched.
        if (estado == DataSetState::Edit || estado == DataSetState::Insert) {
            escreveCampo(registroAtual(), "SEQUENCIAL_ORDEM_SERVICO", QVariant());
            txtOrdemServico->clear();
        }
        break;
    case 1:
        edtOrdemServico->setEnabled(true);
        btnOrdemServico->setEnabled(true);
        pinta(edtOrdemServico, clWindow);
        break;
    default:
        break;
    }
}

// Ends a description edit still open in the grid. It is called before the query is closed or the
// form moves on, and the post runs Q_AnexosBeforePost, so an error raised there also stops the
// caller.
void TF_Detalhe_Solicitacao_Compra_Usuario::gravaDescricaoAnexo() {
    if (editando(Q_Anexos))
        Q_Anexos.post();
}

void TF_Detalhe_Solicitacao_Compra_Usuario::abreAnexos() {
    gravaDescricaoAnexo();
    const Query& r = registroAtual();
    Q_Anexos.close();
    // Set between close and open: the key belongs to the record now shown, and the list open until
    // here may be that of another requisition.
    Q_Anexos.setParam("ano_solicitacao", valorChave(r.fieldByName("ANO_SOLICITACAO").value()));
    Q_Anexos.setParam("numero_solicitacao",
                      valorChave(r.fieldByName("NUMERO_SOLICITACAO").value()));
    Q_Anexos.open();
}

void TF_Detalhe_Solicitacao_Compra_Usuario::travaItemDeLote(DataSetState estado) {
    // Enabled again on purpose: mostraRegistroExistente may have locked DBEdit3 a moment ago.
    DBEdit3->setEnabled(true);
    DBEdit5->setEnabled(true);
    const bool novo = estado == DataSetState::Insert;
    // The material can be chosen while the item is new; afterwards it is fixed, together with its
    // search button.
    for (QWidget* w : std::initializer_list<QWidget*>{DBEdit2, SpeedButton6, AdrockDBDateTimeEdit2})
        w->setEnabled(novo);
    for (QWidget* w : std::initializer_list<QWidget*>{
             DBEdit1, b_Empresa, DBEdit11, b_usuario, DBEdit13, B_Almoxarifado, edtOrdemServico,
             btnOrdemServico, AdrockDBDateTimeEdit1, AdrockDBRadioGroup1, DBCheckBox1, DBMemo2})
        w->setEnabled(false);
    using Self = TF_Detalhe_Solicitacao_Compra_Usuario;
    const std::pair<const char*, void (Self::*)()> checagens[] = {
        {"CODIGO_FUNCIONARIO", &Self::DBEdit11Exit},
        {"CODIGO_MATERIAL", &Self::DBEdit2Exit},
        {"CODIGO_ALMOXARIFADO", &Self::DBEdit13Exit},
        {"CODIGO_EMPRESA", &Self::DBEdit1Exit},
        {"CODIGO_EMPENHO", &Self::DBEdit14Exit},
        {"CODIGO_OBJETO_CUSTO_ORCAMENTO", &Self::DBEdit12Exit}};
    // One guard covers the whole loop, so an abort in one check skips those after it, unlike the
    // two separate guards in FormShow. Null fields are passed over, so an item not yet filled in
    // raises no complaint. In view mode the handlers return at once and the loop has no effect.
    kolva::ui::tolerateAbort([&] {
        for (const auto& [campo, checagem] : checagens)
            if (!registroAtual().fieldByName(campo).isNull())
                (this->*checagem)();
    });
}

void TF_Detalhe_Solicitacao_Compra_Usuario::aplicaModoVisualizacao() {
    HabilitaControles(Panel1, false);
    HabilitaControles(PageControl1, false);
    B_Novo->setEnabled(false);
    B_Grava->setEnabled(false);
    // Disabling the buttons does not stop code that calls the handlers, and an edit may still lose
    // the focus, so the handlers are emptied as well. desbloqueiaTudo does not put them back.
    B_NovoOnClick = {};
    B_GravaOnClick = {};
    for (kolva::ui::DBEdit* e :
         {DBEdit1, DBEdit13, DBEdit2, DBEdit11, DBEdit14, DBEdit12, edtOrdemServico})
        e->onExit = {};
    // The cancel drops what the show wrote to the record, such as the service order cleared for
    // type 0. MainTable is tested because this also runs after a show that failed for want of it.
    if (MainTable && editando(*MainTable))
        MainTable->cancel();
}

// --- stock panel --------------------------------------------------------------------------

void TF_Detalhe_Solicitacao_Compra_Usuario::ExibePosicaoEstoque(double codigoMaterial) {
    // Matched by position with the array that lePosicaoEstoque returns: the nine labels must keep
    // the order of the figures, and a new figure needs a label at the same place.
    QLabel* const textos[] = {stEstoqueInicial,        stEstoqueMinimo,   stEstoqueMaximo,
                              stConsumoAtual,          stConsumoAnterior, stConsumoTrimestral,
                              stSolicitacoesPendentes, stOrdensPendentes, stPrecoUltimaCompra};
    const FigurasEstoque figuras = lePosicaoEstoque(codigoMaterial, registroAtual());
    for (size_t i = 0; i < figuras.size(); ++i)
        textos[i]->setText(codigoMaterial <= 0 ? QStringLiteral("0.00")
                                               : formataFigura(figuras[i]));
    const QString pendentes = stSolicitacoesPendentes->text();
    // The shown text is compared, not the number, so a figure displayed as zero hides the button.
    // Both spellings are needed: the loop above writes \"0.00\" when there is no material, while a
    // formatted figure may carry a decimal comma.
    B_SolicitacoesPendentes->setVisible(pendentes != "0,00" && pendentes != "0.00");
}

void TF_Detalhe_Solicitacao_Compra_Usuario::B_SolicitacoesPendentesClick() {
    const Query& r = registroAtual();
    const auto numero = [&r](const char* campo) { return r.fieldByName(campo).asFloat(); };
    TF_SolicitacoesPendentes lista(this);
    // The values come from the record as it stands, including changes not yet stored. Its own year
    // and number go along so that the list can leave this requisition out.
    lista.atualiza_Grid(numero("codigo_material"), numero("codigo_empresa"),
                        numero("codigo_almoxarifado"), r.fieldByName("data").asDateTime(),
                        numero("ano_solicitacao"), numero("numero_solicitacao"));
    lista.exec();
}

// --- record operations --------------------------------------------------------------------

void TF_Detalhe_Solicitacao_Compra_Usuario::B_NovoClick() {
    // Posted before the base class starts a new record, while the attachment list still belongs to
    // the old one.
    gravaDescricaoAnexo();
    TF_DetailGrid2::B_NovoClick();
    PageControl1->setCurrentIndex(0);
}

void TF_Detalhe_Solicitacao_Compra_Usuario::FormClose(bool& canClose) {
    // Nothing can change in view mode: the caller's own pending changes (the marks of the
    // approval queue) are no reason to ask about storing.
    if (_modoOperacao == tmVisualizacao)
        return;
    // Nothing of a record that could not be shown whole is stored, so there is nothing to ask.
    if (m_mostraFalhou) {
        // Cancelled without a question, so that the table is not left in an edit that Grava would
        // refuse. canClose keeps the value the caller gave it.
        if (MainTable && editando(*MainTable))
            MainTable->cancel();
        return;
    }
    TF_DetailGrid2::FormClose(canClose);
    // Attachments are not part of MainTable, so an open description is posted separately, after
    // the base class has dealt with the requisition.
    gravaDescricaoAnexo();
}

void TF_Detalhe_Solicitacao_Compra_Usuario::CriaSolicitacao(Query& MTable, double CodigoMaterial,
                                                            double Quantidade,
                                                            double CodigoObjetoCusto,
                                                            double CodigoSolicitante) {
    // The table comes first, as the steps below and the show work through it. Novo puts it in
    // insert state before showModal, so FormShow takes its branch for new records. MTable must
    // stay alive for as long as the form uses it.
    setMainTable(MTable);
    readPermissions();
    if (!MTable.isActive())
        MTable.open();
    Novo();
    escreveCampo(MTable, "codigo_material", valorChave(CodigoMaterial));
    escreveCampo(MTable, "quantidade", Quantidade);
    escreveCampo(MTable, "codigo_objeto_custo_orcamento", valorChave(CodigoObjetoCusto));
    escreveCampo(MTable, "codigo_funcionario", valorChave(CodigoSolicitante));
    // Values written from code pass through no exit check, so the descriptions that go with the
    // codes are looked up and written here.
    escreveCampo(MTable, "DESC_OBJETO_CUSTO_ORCAMENTO",
                 BuscaValorCampo("Kolva_Ger.Objeto_Custo", "descricao", "codigo_objeto_custo", {},
                                 valorChave(CodigoObjetoCusto))
                     .toString());
    escreveCampo(MTable, "NOME_FUNCIONARIO",
                 BuscaValorCampo("KOLVA_RH.FUNCIONARIO", "nome", "codigo_funcionario", {},
                                 valorChave(CodigoSolicitante))
                     .toString());
    Q_Pesquisa_Material.close();
    Q_Pesquisa_Material.setParam("material", valorChave(CodigoMaterial));
    Q_Pesquisa_Material.open();
    // An unknown material empties the four fields; reading a field of the empty result is avoided.
    for (const char* nome : {"MATERIAL", "FAMILIA", "GRUPO", "UNIDADE_MEDIDA"})
        escreveCampo(MTable, nome,
                     Q_Pesquisa_Material.isEmpty() ? QVariant()
                                                   : Q_Pesquisa_Material.fieldByName(nome).value());
    if (!MTable.fieldByName("codigo_material").isNull())
        Checagens.empenhoDoMaterial();
    showModal();
}

void TF_Detalhe_Solicitacao_Compra_Usuario::verifica_conta_contabil(double codigo_empenho) {
    Checagens.verificaContaContabil(valorChave(codigo_empenho));
}

// --- type ---------------------------------------------------------------------------------

void TF_Detalhe_Solicitacao_Compra_Usuario::AdrockDBRadioGroup1Click() {
    if (_modoOperacao == tmVisualizacao)
        return;
    // The order matters: ajustaClassificacao shows or hides the box, and classificacaoVisivel,
    // used below, reads that result.
    VerificaTipoAplicacao();
    ajustaClassificacao();
    if (classificacaoVisivel())
        executaChecagem(C::Empenho);
    executaChecagem(C::Material);
    Query& r = registroAtual();
    // Tested after the checks have run: if no commitment is left, the cost object is emptied with
    // it. While the box is hidden, this step leaves the cost object alone.
    if (r.fieldByName("CODIGO_EMPENHO").isNull() && classificacaoVisivel())
        escreveCampo(r, "CODIGO_OBJETO_CUSTO_ORCAMENTO", QVariant());
    ordemServicoPorTipo(r.state());
}

void TF_Detalhe_Solicitacao_Compra_Usuario::VerificaTipoAplicacao() {
    Checagens.verificaTipoAplicacao();
}

void TF_Detalhe_Solicitacao_Compra_Usuario::VerificaPermissaoEmpenho() {
    // The permission may have no value. The edit and its button are then locked, but the label
    // keeps its state; a 0 greys all three and a 1 enables them.
    const auto permissao = Checagens.permissaoEmpenho();
    const bool pode = permissao && *permissao == 1;
    DBEdit14->setEnabled(pode);
    SpeedButton5->setEnabled(pode);
    if (permissao)
        Label5->setEnabled(pode);
}

// --- exit checks (none in view mode) ------------------------------------------------------

void TF_Detalhe_Solicitacao_Compra_Usuario::DBEdit1Exit() {
    // The mode is tested inside the handler because FormShow and travaItemDeLote call it directly,
    // before view mode has emptied the onExit handlers. The six handlers below follow the same
    // pattern.
    if (_modoOperacao != tmVisualizacao)
        Checagens.empresa();
}

void TF_Detalhe_Solicitacao_Compra_Usuario::DBEdit13Exit() {
    if (_modoOperacao != tmVisualizacao)
        Checagens.almoxarifado();
}

void TF_Detalhe_Solicitacao_Compra_Usuario::DBEdit2Exit() {
    if (_modoOperacao != tmVisualizacao)
        Checagens.material();
}

void TF_Detalhe_Solicitacao_Compra_Usuario::DBEdit11Exit() {
    if (_modoOperacao != tmVisualizacao)
        Checagens.solicitante();
}

void TF_Detalhe_Solicitacao_Compra_Usuario::DBEdit14Exit() {
    if (_modoOperacao != tmVisualizacao)
        Checagens.empenho();
}

void TF_Detalhe_Solicitacao_Compra_Usuario::DBEdit12Exit() {
    if (_modoOperacao != tmVisualizacao)
        Checagens.objetoCusto();
}

void TF_Detalhe_Solicitacao_Compra_Usuario::edtOrdemServicoExit() {
    if (_modoOperacao != tmVisualizacao)
        Checagens.ordemServico();
}

// --- lookups ------------------------------------------------------------------------------

void TF_Detalhe_Solicitacao_Compra_Usuario::escolhe(CampoSolicitacao campo, const QString& lista,
                                                    const QString& coluna, int colunaPesquisa,
                                                    const QVariantMap& valores) {
    if (!F_PesquisaGlobal5)
        throw std::runtime_error(tr("A pesquisa não está disponível.").toStdString());
    const QVariant escolhido =
        F_PesquisaGlobal5->Open(lista, valores, 1, colunaPesquisa, 3, pgWordSearch);
    // Nothing was chosen: the record keeps its code and no check runs.
    if (escolhido.isNull())
        return;
    escreveCampo(registroAtual(), coluna, valorChave(escolhido));
    // A value written from code makes no edit lose the focus, so the check that would follow
    // typing is started by hand.
    executaChecagem(campo);
}

void TF_Detalhe_Solicitacao_Compra_Usuario::b_EmpresaClick() {
    foca(C::Empresa);
    escolhe(C::Empresa, sql::listaEmpresas(), "codigo_empresa");
}

void TF_Detalhe_Solicitacao_Compra_Usuario::B_AlmoxarifadoClick() {
    escolhe(C::Almoxarifado, sql::listaAlmoxarifados(), "CODIGO_ALMOXARIFADO", 2,
            {{"empresa", valorChave(registroAtual().fieldByName("CODIGO_EMPRESA").value())}});
}

void TF_Detalhe_Solicitacao_Compra_Usuario::SpeedButton6Click() {
    foca(C::Material);
    const bool leEstoque = utilizaBaixa();
    QVariantMap valores;
    // The same flag picks the statement and decides whether its stock-room parameter is supplied,
    // so the two must change together. A stock room that cannot be read as a code goes in as null.
    if (leEstoque) {
        const auto almoxarifado = lerCodigo(DBEdit13->text());
        valores["almoxarifado"] = almoxarifado ? QVariant(*almoxarifado) : QVariant();
    }
    escolhe(C::Material, sql::listaMateriais(leEstoque, indiceTipo() == 0), "CODIGO_MATERIAL", 2,
            valores);
}

void TF_Detalhe_Solicitacao_Compra_Usuario::b_usuarioClick() {
    foca(C::Solicitante);
    escolhe(C::Solicitante, sql::listaFuncionarios(), "codigo_funcionario");
}

void TF_Detalhe_Solicitacao_Compra_Usuario::SpeedButton5Click() {
    // abort() has to leave the method: the lookup for a unified plan reads the group and family of
    // this material.
    if (DBEdit2->text().trimmed().isEmpty()) {
        kolva::ui::services().message(
            MessageKind::Warning, tr("Material deve ser informado antes de selecionar o empenho!"));
        foca(C::Material);
        kolva::ui::abort();
    }
    foca(C::Empenho);
    if (!planoUnificado()) {
        escolhe(C::Empenho, sql::listaEmpenhos(false), "codigo_empenho");
        return;
    }
    Query material(&Data_Base());
    material.setSql(sql::materialCompleto());
    const auto codigo = lerCodigo(DBEdit2->text());
    material.setParam("cod_material", codigo ? QVariant(*codigo) : QVariant());
    material.open();
    // With an unknown material the group and family are passed as null, since an empty result has
    // no row to read.
    const auto doMaterial = [&material](const char* campo) {
        return material.isEmpty() ? QVariant() : material.fieldByName(campo).value();
    };
    escolhe(C::Empenho, sql::listaEmpenhos(true), "codigo_empenho", 2,
            {{"CODIGO_EMPRESA", valorChave(registroAtual().fieldByName("CODIGO_EMPRESA").value())},
             {"CODIGO_GRUPO", doMaterial("codigo_grupo")},
             {"CODIGO_FAMILIA", doMaterial("codigo_familia")}});
}

void TF_Detalhe_Solicitacao_Compra_Usuario::SpeedButton4Click() {
    foca(C::ObjetoCusto);
    // Run for the current commitment before Q_ContaContabil is read below, so that the restriction
    // does not follow an account checked earlier.
    if (planoUnificado())
        Checagens.verificaContaContabil(registroAtual().fieldByName("CODIGO_EMPENHO").value());
    // The chain tests that the query is open and has a row before it reads the field. A value of 0
    // or 1 gives the unrestricted list; 2 restricts it, and just then is the account parameter
    // supplied.
    const bool restrito = planoUnificado() && Q_ContaContabil.isActive() &&
                          !Q_ContaContabil.isEmpty() &&
                          Q_ContaContabil.fieldByName("possui_objeto_custo").asInteger() > 1;
    QVariantMap valores{{"usuario", UsuarioBanco()}};
    if (restrito)
        valores["conta"] = Q_ContaContabil.fieldByName("codigo_conta_contabil").value();
    escolhe(C::ObjetoCusto, sql::listaObjetosCusto(restrito), "codigo_objeto_custo_orcamento", 2,
            valores);
}

void TF_Detalhe_Solicitacao_Compra_Usuario::btnOrdemServicoClick() {
    foca(C::OrdemServico);
    escolhe(C::OrdemServico, sql::listaOrdensServico(), "SEQUENCIAL_ORDEM_SERVICO", 3);
}

// --- attachments --------------------------------------------------------------------------

void TF_Detalhe_Solicitacao_Compra_Usuario::B_AdicionaAnexoClick() {
    gravaDescricaoAnexo();
    Query& r = registroAtual();
    // The attachment is filed under the requisition's year and number, so a record being edited is
    // stored first and then put back in edit. If Grava throws, no file is asked for.
    if (editando(r)) {
        Grava();
        Altera();
    }
    // -1 stands for no attachment added: the list is then reopened without looking for a row.
    // After an insert it holds the new id, and the list goes to that row, ready for its
    // description to be typed.
    qlonglong novo = -1;
    const auto reabre = [this, &novo] {
        abreAnexos();
        if (Q_Anexos.isEmpty())
            return;
        if (novo >= 0)
            Q_Anexos.locate("id_solicitacao_compra_anexos", {novo});
        Q_Anexos.edit();
    };
    try {
        const QString caminho = kolva::ui::services().openFileName(QString(), QString(), QString());
        // A cancelled dialog gives an empty path; nothing is inserted, but the list is still
        // reopened.
        if (!caminho.trimmed().isEmpty())
            novo = AnexosSolicitacao::insere(r.fieldByName("ANO_SOLICITACAO").value(),
                                             r.fieldByName("NUMERO_SOLICITACAO").value(),
                                             AnexosSolicitacao::le(caminho));
    } catch (...) {
        // The list is reopened after a failure too, under a guard, so that an error in reopening
        // does not hide the one rethrown.
        kolva::ui::runGuarded(reabre);
        throw;
    }
    reabre();
}

void TF_Detalhe_Solicitacao_Compra_Usuario::B_ExcluiAnexoClick() {
    if (!Q_Anexos.isActive() || Q_Anexos.isEmpty() ||
        Q_Anexos.fieldByName("id_solicitacao_compra_anexos").isNull())
        return;
    if (kolva::ui::services().message(MessageKind::Confirmation, tr("Deseja excluir o arquivo?"),
                                      {}, kolva::ui::MessageButtons::YesNo) !=
        kolva::ui::MessageResult::Yes)
        return;
    // A description being typed goes away with its row. Posting it instead would run the
    // description check on a text about to be deleted.
    if (editando(Q_Anexos))
        Q_Anexos.cancel();
    Q_Anexos.deleteRecord();
}

void TF_Detalhe_Solicitacao_Compra_Usuario::B_VisualizaAnexoClick() {
    if (!Q_Anexos.isActive() || Q_Anexos.isEmpty())
        return;
    const QVariant id = Q_Anexos.fieldByName("id_solicitacao_compra_anexos").value();
    if (id.isNull())
        return;
    // The associated program needs a file, so the content is written out first. Nothing here
    // deletes that file, as the program may still be reading it.
    const QString caminho = AnexosSolicitacao::gravaTemporario(id);
    if (!kolva::ui::services().openWithAssociatedProgram(caminho))
        kolva::ui::services().message(
            MessageKind::Warning, tr("Nenhum programa pôde abrir o arquivo \"%1\".").arg(caminho));
}

void TF_Detalhe_Solicitacao_Compra_Usuario::Q_AnexosBeforePost(Query& query) {
    AnexosSolicitacao::confereDescricao(query.fieldByName("OBSERVACAO").asString());
}

void TF_Detalhe_Solicitacao_Compra_Usuario::Q_AnexosAfterPost(Query& query) {
    // The post has changed just the cache: applyUpdates sends it to the database, and
    // commitUpdates then clears the pending changes. If the first throws, the second is not
    // reached. A description is thus stored without waiting for the requisition's own Grava.
    query.applyUpdates();
    query.commitUpdates();
}

void TF_Detalhe_Solicitacao_Compra_Usuario::Q_AnexosAfterDelete(Query& query) {
    // Applied at once, so cancelling the requisition afterwards does not bring the attachment
    // back.
    query.applyUpdates();
    query.commitUpdates();
}

// --- what the checks ask of the form ------------------------------------------------------

kolva::ui::DBEdit* TF_Detalhe_Solicitacao_Compra_Usuario::editDe(CampoSolicitacao campo) const {
    switch (campo) {
    case C::Empresa:
        return DBEdit1;
    case C::Almoxarifado:
        return DBEdit13;
    case C::Material:
        return DBEdit2;
    case C::Solicitante:
        return DBEdit11;
    case C::Empenho:
        return DBEdit14;
    case C::ObjetoCusto:
        return DBEdit12;
    case C::OrdemServico:
        return edtOrdemServico;
    // The type is a radio group and has no edit, so it yields null; texto and executaChecagem test
    // for that, and foca picks the group itself.
    case C::Tipo:
        break;
    }
    return nullptr;
}

QString TF_Detalhe_Solicitacao_Compra_Usuario::texto(CampoSolicitacao campo) const {
    const kolva::ui::DBEdit* edit = editDe(campo);
    return edit ? edit->text() : QString();
}

int TF_Detalhe_Solicitacao_Compra_Usuario::indiceTipo() const {
    return AdrockDBRadioGroup1->itemIndex();
}

bool TF_Detalhe_Solicitacao_Compra_Usuario::classificacaoVisivel() const {
    // isVisible would also be false while the form is not yet on screen or another page is in
    // front; isHidden reports what setVisible asked for.
    return !GroupBox1->isHidden();
}

void TF_Detalhe_Solicitacao_Compra_Usuario::foca(CampoSolicitacao campo) {
    QWidget* alvo = campo == C::Tipo ? static_cast<QWidget*>(AdrockDBRadioGroup1) : editDe(campo);
    if (canFocus(alvo))
        alvo->setFocus(Qt::OtherFocusReason);
}

void TF_Detalhe_Solicitacao_Compra_Usuario::executaChecagem(CampoSolicitacao campo) {
    // Goes through onExit and not straight to the check, so it does nothing once view mode has
    // emptied the handlers. The copy keeps the function alive even if onExit is replaced while it
    // runs.
    if (kolva::ui::DBEdit* edit = editDe(campo))
        if (auto checagem = edit->onExit)
            checagem();
}

void TF_Detalhe_Solicitacao_Compra_Usuario::travaObjetoCusto(bool travado) {
    // Read-only does not bind the lookup, which writes to the record directly, so the button is
    // disabled as well.
    DBEdit12->setReadOnly(travado);
    SpeedButton4->setEnabled(!travado);
}

void TF_Detalhe_Solicitacao_Compra_Usuario::habilitaPrevisaoEntrega(bool habilitada) {
    AdrockDBDateTimeEdit2->setEnabled(habilitada);
}

void TF_Detalhe_Solicitacao_Compra_Usuario::mostraOrdemServico(const QString& descricao) {
    txtOrdemServico->setText(descricao);
}

// --- opened from the approval screen ------------------------------------------------------

void VisualizaSolicitacao(Query& fila) {
    auto& app = kolva::ui::Application::instance();
    app.createForm(F_Detalhe_Solicitacao_Compra_Usuario);
    try {
        // Origin and mode are set before AlteraRegistro because the show reads both. \"P\" is not
        // \"L\", so the locks for lot items are not applied.
        F_Detalhe_Solicitacao_Compra_Usuario->vOrigem = "P";
        F_Detalhe_Solicitacao_Compra_Usuario->setModoOperacao(tmVisualizacao);
        F_Detalhe_Solicitacao_Compra_Usuario->AlteraRegistro(fila);
    } catch (...) {
        // Destroyed on the error path as on the normal one, so that no form is left behind holding
        // on to the caller's queue.
        app.destroyForm(F_Detalhe_Solicitacao_Compra_Usuario);
        throw;
    }
    app.destroyForm(F_Detalhe_Solicitacao_Compra_Usuario);
}
