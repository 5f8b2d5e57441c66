/*
 * Lists the purchase requisitions and batches an approver may decide on, and approves, rejects,
 * cancels or redirects the marked ones. AtivaQuery builds a filter from the controls and abreFila
 * opens the queue with it and remembers it in m_filtro; reloads caused by other users and the
 * detail row reuse that remembered filter. Decisions and redirections run inside
 * comFilaRecarregada, which reloads the queue afterwards, whether they succeed or fail. Notices of
 * changes made elsewhere are collected and wait while an action, a dialog or a pop-up is open.
 * Opening the queue also moves m_marcaHistorico, so a comparison with the previous list needs the
 * old mark saved first.
 */
#include "approval/U_Aprovacao_Solicitacao_Novo.h"

#include "approval/AprovacaoAcoes.h"
#include "approval/HistoricoDecisao.h"
#include "approval/U_MotivosFila.h"
#include "approval/U_SubstitutosAprovacao.h"
#include "framework/U_Login_Confirmacao.h"
#include "lookup/C_PesquisaGlobal2.h"
#include "platform/db/listener.h"
#include "platform/ui/application.h"
#include "platform/ui/buttons.h"
#include "platform/ui/dateedit.h"
#include "platform/ui/dblookupcombobox.h"
#include "platform/ui/edit.h"
#include "platform/ui/gridview.h"
#include "platform/ui/guard.h"
#include "platform/ui/services.h"
#include "session/U_Datamodule_Library.h"
#include "session/U_Rotinas.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include <numeric>
#include <stdexcept>

using namespace AprovacaoStatements;
using kolva::db::Query;
using kolva::ui::GridColumn;

TF_Aprovacao_Solicitacao_Novo* F_Aprovacao_Solicitacao_Novo = nullptr;

namespace {

// "Lote 11" or "2026/13": how the row's windows name it.
QString tituloDaLinha(const AprovacaoAcoes::LinhaMarcada& linha) {
    // The casts print the keys as whole numbers, without decimals or an exponent, whatever numeric
    // type the row carries them in.
    return linha.lote ? QString("Lote %1").arg(qlonglong(linha.idLote))
                      : QString("%1/%2").arg(qlonglong(linha.ano)).arg(qlonglong(linha.numero));
}

// The macro merely marks the text for the translation files; haMarcadas translates it with tr,
// which looks it up under the class name, so the context given here must stay equal to that name.
const char* const semSelecao =
    QT_TRANSLATE_NOOP("TF_Aprovacao_Solicitacao_Novo", "ATENÇÃO: É necessário selecionar a(s) "
                                                       "solicitação(s) !");

// The companies the user may work with, and "<Todos>" for all of them.
const QStringList empresas{
    "select /*PRG# 1475*/ * from(",
    "  select codigo_empresa, '(' || to_char(codigo_empresa,'09') || ') ' || razao_social "
    "as razao_social",
    "    from kolva_fis.empresa",
    "   where kolva.permissao_empresa(empresa.codigo_empresa) = 1",
    "  union all",
    "  select 0, '<Todos>' from dual",
    ") e order by razao_social"};

// The combo box's list is a pop-up of its own: its hiding is the close-up. The choice made
// in it reaches the combo box only after the pop-up hid, so the handler runs afterwards.
class FechamentoLista final : public QObject {
public:
    // The pop-up becomes the parent, so this object lives as long as the list it watches and
    // nobody has to delete it.
    FechamentoLista(QObject* lista, std::function<void()> handler)
        : QObject(lista)
        , m_handler(std::move(handler)) {
        lista->installEventFilter(this);
    }

protected:
    // The delayed call is tied to this object: if the pop-up is destroyed before the event loop
    // gets to it, the handler is not called. The event itself is passed on, so the pop-up hides as
    // usual.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Hide)
            QTimer::singleShot(0, this, [this] { kolva::ui::runGuarded(m_handler); });
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_handler;
};

// Describes the grid's columns; the check box is the one column not made read-only. The names are
// used elsewhere as keys: retranslateUi sets captions by them and AtualizaBotoes shows or hides
// the two approval columns, so a column renamed here must be renamed there. The hidden columns
// keep the origin, type and key fields in the grid without showing them.
std::vector<GridColumn> colunasFila() {
    const auto texto = [](const char* name, const char* field, const char* caption) {
        return GridColumn{.name = name, .fieldName = field, .caption = caption, .readOnly = true};
    };
    const auto oculta = [](const char* name, const char* field) {
        return GridColumn{.name = name, .fieldName = field, .visible = false, .readOnly = true};
    };
    return {
        GridColumn{.name = "cxSelecao",
                   .fieldName = "SELECAO",
                   .width = 24,
                   .alignment = Qt::AlignCenter,
                   .checkBox = true,
                   .immediatePost = true},
        texto("cxCODIGO_EMPRESA", "CODIGO_EMPRESA", "Empresa"),
        texto("cxCHAVE_SOLICITACAO", "CHAVE_SOLICITACAO", "Chave Solicitação"),
        texto("cxANO_SOLICITACAO", "ANO_SOLICITACAO", "Ano Solicitação"),
        texto("cxNUMERO_SOLICITACAO", "NUMERO_SOLICITACAO", "Nº Solicitação"),
        texto("cxDATA_SOLICITACAO", "DATA_SOLICITACAO", "Data Solicitação"),
        texto("cxDESCRICAO", "DESCRICAO", "Descrição"),
        texto("cxDESC_ORIGEM", "DESC_ORIGEM", "Origem"), texto("cxDESC_TIPO", "DESC_TIPO", "Tipo"),
        oculta("cxORIGEM", "ORIGEM"), oculta("cxTIPO", "TIPO"),
        GridColumn{.name = "cxMATERIAIS",
                   .fieldName = "MATERIAIS",
                   .caption = "Material",
                   .width = 300,
                   .readOnly = true},
        texto("cxSOLICITANTE", "NOME_FUNCIONARIO", "Solicitante"),
        // Under approval levels: the level a row awaits and its estimated value.
        GridColumn{.name = "cxNIVEL",
                   .fieldName = "NIVEL",
                   .caption = QCoreApplication::translate("TF_Aprovacao_Solicitacao_Novo", "Nível"),
                   .width = 60,
                   .readOnly = true},
        GridColumn{.name = "cxVALOR_ESTIMADO",
                   .fieldName = "VALOR_ESTIMADO",
                   .caption = QCoreApplication::translate("TF_Aprovacao_Solicitacao_Novo",
                                                          "Valor estimado"),
                   .width = 100,
                   .readOnly = true,
                   .displayFormat = "###,##0.00"},
        GridColumn{.name = "cxEM_NOME_DE",
                   .fieldName = "EM_NOME_DE",
                   .caption =
                       QCoreApplication::translate("TF_Aprovacao_Solicitacao_Novo", "Em nome de"),
                   .readOnly = true},
        texto("cxUSUARIO_APROVACAO", "usuario_aprovacao", "Usuário Aprovação"),
        texto("cxDATA_APROVACAO", "data_aprovacao", "Data Aprovação"),
        oculta("cxNUMERO_SOLICITACAO_COMPRA", "NUMERO_SOLICITACAO_COMPRA"),
        oculta("cxANO_SOLICITACAO_COMPRA", "ANO_SOLICITACAO_COMPRA"),
        oculta("cxID_SOLICITACAO_LOTE", "ID_SOLICITACAO_LOTE")};
}

kolva::ui::Button* botaoAcao(const char* name, const char* caption, const char* hint,
                             QWidget* parent) {
    auto* b = new kolva::ui::Button(caption, parent);
    b->setObjectName(name);
    b->setToolTip(hint);
    return b;
}

kolva::ui::SpeedButton* botaoMarca(const char* name, QStyle::StandardPixmap glyph, const char* hint,
                                   QWidget* parent) {
    auto* b = kolva::ui::iconButton(name, glyph, parent);
    b->setToolTip(hint);
    return b;
}

} // namespace

TF_Aprovacao_Solicitacao_Novo::TF_Aprovacao_Solicitacao_Novo(QWidget* parent)
    : TF_Single_Form(parent)
    , Q_Empresa(&Data_Base())
    , Q_Aguardando(&Data_Base())
    , Q_Linha(&Data_Base()) {
    setObjectName("F_Aprovacao_Solicitacao_Novo");
    setWindowTitle("Confirmação de Solicitações de Compra");
    B_Sair->setToolTip("Fechar a tela");
    Sair1->setText("&Sair");
    resize(1000, 600);

    Q_Empresa.setObjectName("Q_Empresa");
    Q_Empresa.setSql(empresas);
    DS_Empresa.setObjectName("DS_Empresa");
    DS_Empresa.setDataSet(&Q_Empresa);
    DS_Empresa.autoEdit = false;
    Q_Aguardando.setObjectName("Q_Aguardando");
    Q_Aguardando.setSql(filaAprovacaoLista());
    // A plan kept across reloads is seconds slower for a large queue; a small one spends
    // more on planning than on running, so its plan is kept.
    Q_Aguardando.setPlanEachOpen(true);
    Q_Aguardando.setKeepPlanBelow(filaPequena);
    // Marking a row edits SELECAO in this data set, so it must accept edits. The decisions do not
    // go through it: AprovacaoAcoes::GravaLinhas writes them with statements of its own.
    Q_Aguardando.setCachedUpdates(true);
    Q_Aguardando.setUpdateObject(&updAguardando);
    DS_Aguardando.setObjectName("DS_Aguardando");
    DS_Aguardando.setDataSet(&Q_Aguardando);
    Q_Linha.setObjectName("Q_Linha");
    // One row by its key: planned for its values the first time, then on the plan the
    // server keeps, which finds any row as fast and costs no planning.
    Q_Linha.setPlanEachOpen(true);
    // The statement gives one row or none, and both counts are below 2.
    Q_Linha.setKeepPlanBelow(2);
    Q_Linha.setSql(linhaDaFila());
    Q_Linha.setCachedUpdates(true);
    Q_Linha.setUpdateObject(&updLinha);

    // The order matters: the controls are bound to data sources set up above, connectHandlers
    // needs the controls to exist, and retranslateUi writes captions into them.
    buildControls();
    connectHandlers();
    retranslateUi();
    // What others change arrives while the user works; it waits for his dialogs.
    m_esperaAvisos = new QTimer(this);
    // Starting the timer again restarts its 250 ms, so a burst of requests ends in one call. While
    // the user is busy aplicaAvisos starts it again, which makes it a retry four times a second.
    // FormShow starts the listener, so the timer exists before the first notice can arrive.
    m_esperaAvisos->setSingleShot(true);
    m_esperaAvisos->setInterval(250);
    connect(m_esperaAvisos, &QTimer::timeout, this,
            [this] { kolva::ui::runGuarded([this] { aplicaAvisos(); }); });
}

TF_Aprovacao_Solicitacao_Novo::~TF_Aprovacao_Solicitacao_Novo() {
    // The listener goes first: a notice arriving during the teardown would otherwise reach queries
    // and controls that are being taken apart.
    m_avisos.reset();
    // The controls outlive the data sets (they are destroyed with the form's children).
    cxGridPrincipalDBTableView1->setDataSource(nullptr);
    combo_empresas->setListSource(nullptr);
    Q_Linha.close();
    Q_Aguardando.close();
    Q_Empresa.close();
}

// The captions this module added to the screen follow the session's language, also when it
// changes while the screen is open; the screen's own captions are the ERP's Portuguese.
void TF_Aprovacao_Solicitacao_Novo::retranslateUi() {
    b_substitutos->setText(tr("&Substitutos..."));
    b_substitutos->setToolTip(tr("Quem decide em seu nome enquanto você está ausente"));
    Historico1->setText(tr("&Histórico"));
    MotivosFila1->setText(tr("Por que está na minha fila?"));
    Substitutos1->setText(tr("&Substitutos..."));
    // colunasFila already gave these columns a caption when the grid was built; setting it again
    // by column name is what lets it follow a later change of language.
    cxGridPrincipalDBTableView1->setColumnCaption("cxEM_NOME_DE", tr("Em nome de"));
    cxGridPrincipalDBTableView1->setColumnCaption("cxNIVEL", tr("Nível"));
    cxGridPrincipalDBTableView1->setColumnCaption("cxVALOR_ESTIMADO", tr("Valor estimado"));
}

// Other changes pass through here too, among them the window title set in the constructor before
// any control exists. That is why retranslateUi must stay behind the check of the event type.
void TF_Aprovacao_Solicitacao_Novo::changeEvent(QEvent* event) {
    TF_Single_Form::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
}

void TF_Aprovacao_Solicitacao_Novo::buildControls() {
    m_toolbar.addDivider("ToolButton1", 8);
    b_detalhe = m_toolbar.addButton("b_detalhe", "&Detalhes", 80, 26, "Detalhes da solicitação");
    B_Localiza = m_toolbar.addButton("B_Localiza", "&Localiza", 80, 26, "Localiza um registro");
    // Its caption and hint come from retranslateUi, as do the captions of the history, reasons and
    // substitutes actions below.
    b_substitutos = m_toolbar.addButton("b_substitutos", QString(), 96, 26, QString());
    N1 = PopupMenu3->addSeparator();
    N1->setObjectName("N1");
    Detalhes1 = PopupMenu3->addAction("&Detalhes");
    Detalhes1->setObjectName("Detalhes1");
    Detalhes1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    Detalhes1->setShortcutContext(Qt::WindowShortcut);
    // An action that sits only in a pop-up menu does not react to its shortcut while the menu is
    // closed. Adding it to the form as well makes Ctrl+D work anywhere in the window; the next two
    // actions do the same.
    addAction(Detalhes1);
    Historico1 = PopupMenu3->addAction(QString());
    Historico1->setObjectName("Historico1");
    Historico1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
    Historico1->setShortcutContext(Qt::WindowShortcut);
    addAction(Historico1);
    MotivosFila1 = PopupMenu3->addAction(QString());
    MotivosFila1->setObjectName("MotivosFila1");
    MotivosFila1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
    MotivosFila1->setShortcutContext(Qt::WindowShortcut);
    addAction(MotivosFila1);
    Substitutos1 = PopupMenu3->addAction(QString());
    Substitutos1->setObjectName("Substitutos1");

    auto* layout = new QVBoxLayout(ClientArea);
    auto* top = new QHBoxLayout;
    top->addWidget(buildFilterPanel(), 1);
    top->addWidget(buildActionPanel());
    layout->addLayout(top);
    // buildGrid creates cxGridPrincipal, so it must run before the next line adds it to the
    // layout. In the same way buildFilterPanel has created combo_empresas before it becomes the
    // form's focus proxy.
    buildGrid();
    layout->addWidget(cxGridPrincipal, 1);
    layout->addWidget(buildMarkPanel());
    setFocusProxy(combo_empresas);
    combo_empresas->setFocus();
}

QWidget* TF_Aprovacao_Solicitacao_Novo::buildFilterPanel() {
    auto* panel = new QWidget(ClientArea);
    panel->setObjectName("pnlFiltro");
    auto* grid = new QGridLayout(panel);
    Label8 = new QLabel("&Empresa", panel);
    Label8->setObjectName("Label8");
    combo_empresas = new kolva::ui::DBLookupComboBox(panel);
    combo_empresas->setObjectName("combo_empresas");
    combo_empresas->setFixedWidth(350);
    combo_empresas->setKeyField("CODIGO_EMPRESA");
    combo_empresas->setListField("RAZAO_SOCIAL");
    combo_empresas->setListSource(&DS_Empresa);
    Label8->setBuddy(combo_empresas);
    lblSituacao = new QLabel("Situação", panel);
    lblSituacao->setObjectName("lblSituacao");
    // The three radio buttons share one parent, and that is what makes Qt uncheck the others when
    // one is checked. AtualizaBotoes relies on it, so moving one into a container of its own would
    // break the group.
    rbPendentes = new QRadioButton("Pendentes", panel);
    rbPendentes->setObjectName("rbPendentes");
    rbAprovadas = new QRadioButton("Aprovadas", panel);
    rbAprovadas->setObjectName("rbAprovadas");
    rbNaoAprovadas = new QRadioButton("Não Aprovadas", panel);
    rbNaoAprovadas->setObjectName("rbNaoAprovadas");

    pnlRbAprovadas = new QWidget(panel);
    pnlRbAprovadas->setObjectName("pnlRbAprovadas");
    auto* datas = new QHBoxLayout(pnlRbAprovadas);
    datas->setContentsMargins(0, 0, 0, 0);
    lblEm = new QLabel("em", pnlRbAprovadas);
    lblEm->setObjectName("lblEm");
    edtDataIniAprovacao = new kolva::ui::DateEdit(pnlRbAprovadas);
    edtDataIniAprovacao->setObjectName("edtDataIniAprovacao");
    edtDataFimAprovacao = new kolva::ui::DateEdit(pnlRbAprovadas);
    edtDataFimAprovacao->setObjectName("edtDataFimAprovacao");
    datas->addWidget(lblEm);
    datas->addWidget(edtDataIniAprovacao);
    datas->addWidget(edtDataFimAprovacao);
    datas->addStretch(1);
    // Hidden until AtualizaBotoes shows it for the approved view. The two date fields count even
    // while hidden: AtivaQuery takes the period from them in every view.
    pnlRbAprovadas->hide();

    grid->addWidget(Label8, 0, 0);
    grid->addWidget(combo_empresas, 0, 1, 1, 2, Qt::AlignLeft);
    grid->addWidget(lblSituacao, 1, 0, Qt::AlignTop);
    grid->addWidget(rbPendentes, 1, 1);
    grid->addWidget(rbAprovadas, 2, 1);
    grid->addWidget(pnlRbAprovadas, 2, 2, Qt::AlignLeft);
    grid->addWidget(rbNaoAprovadas, 3, 1);
    grid->setColumnStretch(2, 1);
    return panel;
}

// AtualizaBotoes decides which of these four can be pressed: approving, rejecting and redirecting
// for pending rows, cancelling for rows already decided.
QWidget* TF_Aprovacao_Solicitacao_Novo::buildActionPanel() {
    auto* panel = new QWidget(ClientArea);
    panel->setObjectName("pnlBotoes");
    auto* column = new QVBoxLayout(panel);
    B_Aprova = botaoAcao("B_Aprova", "&Aprovar", "Aprovar Solicitação de Compra", panel);
    B_NaoAprova =
        botaoAcao("B_NaoAprova", "&Não Aprovar", "Não Aprovar Solicitação de Compra", panel);
    b_redirecionar =
        botaoAcao("b_redirecionar", "&Redirecionar",
                  "Redirecionar Solicitação de Compra para outro Usuário aprovar", panel);
    b_CancelarSolicitacao =
        botaoAcao("b_CancelarSolicitacao", "&Cancelar",
                  "Cancelar Aprovação ou Não Aprovação da Solcitação de Compra", panel);
    for (QWidget* b :
         {static_cast<QWidget*>(B_Aprova), static_cast<QWidget*>(B_NaoAprova),
          static_cast<QWidget*>(b_redirecionar), static_cast<QWidget*>(b_CancelarSolicitacao)})
        column->addWidget(b);
    column->addStretch(1);
    return panel;
}

void TF_Aprovacao_Solicitacao_Novo::buildGrid() {
    cxGridPrincipal = new QWidget(ClientArea);
    cxGridPrincipal->setObjectName("cxGridPrincipal");
    auto* layout = new QVBoxLayout(cxGridPrincipal);
    layout->setContentsMargins(0, 0, 0, 0);
    cxGridPrincipalDBTableView1 = new kolva::ui::GridView(cxGridPrincipal);
    cxGridPrincipalDBTableView1->setObjectName("cxGridPrincipalDBTableView1");
    cxGridPrincipalDBTableView1->setColumns(colunasFila());
    cxGridPrincipalDBTableView1->setDataSource(&DS_Aguardando);
    // The painter calls back into the form, which colours the cell in
    // cxGridPrincipalDBTableView1CustomDrawCell.
    cxGridPrincipalDBTableView1->setCellPainter(
        [this](const kolva::ui::CellInfo& cell, kolva::ui::CellColors& colors) {
            cxGridPrincipalDBTableView1CustomDrawCell(cell, colors);
        });
    layout->addWidget(cxGridPrincipalDBTableView1);
}

QWidget* TF_Aprovacao_Solicitacao_Novo::buildMarkPanel() {
    auto* panel = new QWidget(ClientArea);
    panel->setObjectName("pnlSelecao");
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    b_SelecionarTodos =
        botaoMarca("b_SelecionarTodos", QStyle::SP_DialogApplyButton, "Selecionar Todos", panel);
    b_DesmarcarTodos =
        botaoMarca("b_DesmarcarTodos", QStyle::SP_DialogCancelButton, "Desmarcar Todos", panel);
    b_InverterSelecao =
        botaoMarca("b_InverterSelecao", QStyle::SP_BrowserReload, "Inverter Seleção", panel);
    row->addWidget(b_SelecionarTodos);
    row->addWidget(b_DesmarcarTodos);
    row->addWidget(b_InverterSelecao);
    row->addStretch(1);
    return panel;
}

void TF_Aprovacao_Solicitacao_Novo::connectHandlers() {
    using kolva::ui::connectGuarded;
    using Self = TF_Aprovacao_Solicitacao_Novo;
    connectGuarded(B_Localiza, &QToolButton::clicked, this, &Self::B_LocalizaClick);
    connectGuarded(b_detalhe, &QToolButton::clicked, this, &Self::b_detalheClick);
    connectGuarded(Detalhes1, &QAction::triggered, this, &Self::Detalhes1Click);
    connectGuarded(Historico1, &QAction::triggered, this, &Self::Historico1Click);
    connectGuarded(MotivosFila1, &QAction::triggered, this, &Self::MotivosFila1Click);
    connectGuarded(b_substitutos, &QToolButton::clicked, this, &Self::b_substitutosClick);
    connectGuarded(Substitutos1, &QAction::triggered, this, &Self::b_substitutosClick);
    // The radio buttons are followed by clicked, which Qt emits for the user's click but not for
    // setChecked. AtualizaBotoes and escolheSituacao can therefore check a button without opening
    // the queue once more.
    connectGuarded(rbPendentes, &QRadioButton::clicked, this, &Self::rbPendentesClick);
    connectGuarded(rbAprovadas, &QRadioButton::clicked, this, &Self::rbAprovadasClick);
    connectGuarded(rbNaoAprovadas, &QRadioButton::clicked, this, &Self::rbNaoAprovadasClick);
    connectGuarded(B_Aprova, &QPushButton::clicked, this, &Self::B_AprovaClick);
    connectGuarded(B_NaoAprova, &QPushButton::clicked, this, &Self::B_NaoAprovaClick);
    connectGuarded(b_redirecionar, &QPushButton::clicked, this, &Self::b_redirecionarClick);
    connectGuarded(b_CancelarSolicitacao, &QPushButton::clicked, this,
                   &Self::b_CancelarSolicitacaoClick);
    connectGuarded(b_SelecionarTodos, &QToolButton::clicked, this, &Self::b_SelecionarTodosClick);
    connectGuarded(b_DesmarcarTodos, &QToolButton::clicked, this, &Self::b_DesmarcarTodosClick);
    connectGuarded(b_InverterSelecao, &QToolButton::clicked, this, &Self::b_InverterSelecaoClick);
    // A new index merely moves the company data set to the chosen row. The queue is opened when
    // the list closes, and AtivaQuery then reads the company from that current row, so paging
    // through the combo box with the keys loads nothing.
    connect(combo_empresas, &QComboBox::currentIndexChanged, this, &Self::acompanhaEmpresa);
    // No pointer is kept, since the pop-up that holds the list owns the object.
    new FechamentoLista(combo_empresas->view()->parentWidget(),
                        [this] { combo_empresasCloseUp(); });
    Q_Aguardando.events.afterOpen = [this](Query& q) { Q_AguardandoAfterOpen(q); };
}

// The companies are read and the current one chosen before the situation is, because choosing the
// situation opens the queue with whatever company is current by then.
void TF_Aprovacao_Solicitacao_Novo::FormShow() {
    TF_Single_Form::FormShow();
    Q_Empresa.close();
    Q_Empresa.open();
    const QVariant atual = EmpresaAtual();
    const int codigo = Q_Empresa.fieldByName("codigo_empresa").index();
    // The combo box index is taken to be the row number in Q_Empresa; acompanhaEmpresa relies on
    // the same match. Without a current company, or with one that is not in the list, the combo
    // box stays as it is.
    for (int linha = 0; linha < Q_Empresa.recordCount(); ++linha)
        if (!atual.isNull() && Q_Empresa.valueAt(linha, codigo).toDouble() == atual.toDouble())
            combo_empresas->setCurrentIndex(linha);
    // On the first showing no radio button is checked, so this runs the click handler and opens
    // the pending queue. When the form is shown again with the pending view still chosen, the
    // queue is not opened again here.
    escolheSituacao(rbPendentes, &TF_Aprovacao_Solicitacao_Novo::rbPendentesClick);
    escutaAvisos();
}

void TF_Aprovacao_Solicitacao_Novo::escutaAvisos() {
    // One listener serves the form however often it is shown.
    if (m_avisos)
        return;
    auto avisos = std::make_unique<kolva::db::Listener>(Data_Base(), "kolva_fila");
    connect(avisos.get(), &kolva::db::Listener::notified, this, [this](const QStringList& a) {
        kolva::ui::runGuarded([this, a] { recebeAvisos(a); });
    });
    connect(avisos.get(), &kolva::db::Listener::reconnected, this,
            [this] { kolva::ui::runGuarded([this] { recebeReconexao(); }); });
    avisos->start();
    // Kept only after start has returned: if it throws, m_avisos stays empty and the next showing
    // tries again.
    m_avisos = std::move(avisos);
}

// Notices add up until they can be applied, so none is lost while the user is busy. When
// linhasDoAviso cannot give the rows a notice is about, the whole queue is marked for rereading
// instead.
void TF_Aprovacao_Solicitacao_Novo::recebeAvisos(const QStringList& avisos) {
    if (const auto linhas = AprovacaoAcoes::linhasDoAviso(avisos))
        m_avisosPendentes.insert(m_avisosPendentes.end(), linhas->begin(), linhas->end());
    else
        m_releituraPendente = true;
    aplicaAvisos();
}

// What changed while the connection was down cannot be told from the notices, so every listed row
// counts as changed.
void TF_Aprovacao_Solicitacao_Novo::recebeReconexao() {
    m_releituraPendente = true;
    aplicaAvisos();
}

// Tells whether a reload now would pull the rows from under the user: an action is running, a
// dialog, menu or combo list is open, or an error is on screen. The form's own window is left out
// because, shown modally itself, it would otherwise count as busy all the time.
bool TF_Aprovacao_Solicitacao_Novo::ocupada() const {
    const QWidget* modal = QApplication::activeModalWidget();
    return m_emAcao || (modal && modal != window()) || QApplication::activePopupWidget() ||
           kolva::ui::Application::instance().errorOnScreen();
}

void TF_Aprovacao_Solicitacao_Novo::aplicaAvisos() {
    // A lost session is read whole once it is back (recebeReconexao).
    if ((m_avisosPendentes.empty() && !m_releituraPendente) || !m_avisos || !m_avisos->listening())
        return;
    // The pending rows stay where they are and the timer brings the call back.
    if (ocupada()) {
        m_esperaAvisos->start();
        return;
    }
    // The lists are emptied before the work starts, so notices that arrive during the reload are
    // kept for the next round.
    auto avisadas = std::exchange(m_avisosPendentes, {});
    const bool tudo = std::exchange(m_releituraPendente, false);
    // A closed queue has nothing to refresh, and opening it reads the current state anyway, so the
    // notices are dropped.
    if (!Q_Aguardando.isActive())
        return;
    // For a full reread every listed row stands in as notified, so that atualizaFila can tell
    // which of them have gone. Otherwise a reload needs a notified row that is listed or that the
    // user may decide on; the loaded rows are looked through first, and the database is asked only
    // when none of them matches.
    if (tudo) {
        std::vector<int> linhas(size_t(Q_Aguardando.recordCount()));
        std::iota(linhas.begin(), linhas.end(), 0);
        avisadas.clear();
        for (const int linha : linhas)
            avisadas.push_back(AprovacaoAcoes::linhaDaFila(Q_Aguardando, linha));
    } else if (AprovacaoAcoes::linhasDe(Q_Aguardando, avisadas).empty() &&
               !AprovacaoAcoes::algumaDecidivel(Data_Base(), m_filtro.usuario, avisadas)) {
        return; // nothing the user sees or may decide
    }
    atualizaFila(avisadas);
}

// Reopens the queue without disturbing the user. Row numbers change with a reload, so marks and
// current row are noted by key and looked up again afterwards. All rows are searched for marks,
// not just the visible ones, so that a mark on a row the grid hides survives too.
void TF_Aprovacao_Solicitacao_Novo::atualizaFila(
    const std::vector<AprovacaoAcoes::LinhaMarcada>& avisadas) {
    std::vector<int> todas(size_t(Q_Aguardando.recordCount()));
    std::iota(todas.begin(), todas.end(), 0);
    const auto marcadas = AprovacaoAcoes::linhasMarcadas(Q_Aguardando, todas);
    std::vector<AprovacaoAcoes::LinhaMarcada> foco;
    if (!Q_Aguardando.isEmpty())
        foco.push_back(AprovacaoAcoes::linhaDaFila(Q_Aguardando, Q_Aguardando.row()));
    std::vector<AprovacaoAcoes::LinhaMarcada> estavam;
    for (const int linha : AprovacaoAcoes::linhasDe(Q_Aguardando, avisadas))
        estavam.push_back(AprovacaoAcoes::linhaDaFila(Q_Aguardando, linha));
    // Copied before the queue is reopened, because Q_AguardandoAfterOpen then replaces it. With a
    // mark of 500 and another user's entry 501, the reopening moves the mark to 501, and a
    // comparison with that would find nothing.
    const qlonglong marca = m_marcaHistorico;
    // As the user last asked for it: a filter he is still typing is not his yet.
    abreFila(Q_Aguardando, m_filtro);
    AprovacaoAcoes::marca(Q_Aguardando, AprovacaoAcoes::linhasDe(Q_Aguardando, marcadas), "1");
    // If the row the user was on has left the queue, the position the opening gave is kept.
    if (const auto linha = AprovacaoAcoes::linhasDe(Q_Aguardando, foco); !linha.empty())
        Q_Aguardando.setRow(linha.front());
    // The user is told about notified rows that were listed before and are gone now; a change to a
    // row still listed shows in the grid itself.
    avisaDecididasPorOutros(marca, AprovacaoAcoes::foraDa(Q_Aguardando, estavam));
}

void TF_Aprovacao_Solicitacao_Novo::acompanhaEmpresa(int indice) {
    // Qt reports index -1 when the combo box has no selection, and the index can also change while
    // the companies are being loaded again, so both cases are kept from moving the data set.
    if (Q_Empresa.isActive() && indice >= 0 && indice < Q_Empresa.recordCount())
        Q_Empresa.setRow(indice);
}

void TF_Aprovacao_Solicitacao_Novo::escolheSituacao(
    QRadioButton* botao, void (TF_Aprovacao_Solicitacao_Novo::*clique)()) {
    // A radio button that is already checked does not click again.
    if (botao->isChecked())
        return;
    // setChecked does not emit clicked, so the handler is called directly.
    botao->setChecked(true);
    (this->*clique)();
}

// The view and the two dates must be set before the search, since AtivaQuery reads all three from
// where they are stored here.
void TF_Aprovacao_Solicitacao_Novo::mostraSituacao(tSituacaoPesquisa nova, const QDate& inicio,
                                                   const QDate& fim) {
    situacao = nova;
    edtDataIniAprovacao->setDate(inicio);
    edtDataFimAprovacao->setDate(fim);
    B_LocalizaClick();
}

void TF_Aprovacao_Solicitacao_Novo::rbPendentesClick() {
    // The dates are hidden in this view. Setting the wide period keeps the approved view's last 30
    // days from going on filtering unseen; the rejected view does the same.
    mostraSituacao(tstPendente, QDate(2000, 1, 1), QDate(2999, 1, 1));
}

void TF_Aprovacao_Solicitacao_Novo::rbNaoAprovadasClick() {
    mostraSituacao(tstNaoAprovar, QDate(2000, 1, 1), QDate(2999, 1, 1));
}

void TF_Aprovacao_Solicitacao_Novo::rbAprovadasClick() {
    const QDate hoje = QDate::currentDate();
    // Both ends count: on 31 March the period runs from 1 March to 31 March.
    mostraSituacao(tstAprovar, hoje.addDays(-30), hoje);
    // Done after the search, because it is AtualizaBotoes, run by the search, that makes the date
    // fields visible.
    edtDataIniAprovacao->setFocus();
}

void TF_Aprovacao_Solicitacao_Novo::B_LocalizaClick() {
    AtivaQuery(Q_Aguardando);
}

void TF_Aprovacao_Solicitacao_Novo::combo_empresasCloseUp() {
    // The list closes when an error takes the screen: reloading then would only fail again.
    if (kolva::ui::Application::instance().errorOnScreen())
        return;
    AtivaQuery(Q_Aguardando);
}

void TF_Aprovacao_Solicitacao_Novo::AtivaQuery(Query& query) {
    // A filter that cannot be read leaves the queue closed.
    query.close();
    FiltroFila filtro;
    filtro.codigoEmpresa = Q_Empresa.isActive() && !Q_Empresa.isEmpty()
                               ? int(Q_Empresa.fieldByName("codigo_empresa").asInteger())
                               : 0;
    filtro.dataInicial = edtDataIniAprovacao->date();
    filtro.dataFinal = edtDataFimAprovacao->date();
    filtro.situacao = situacao;
    filtro.usuario = UsuarioBanco();
    // The level text is put together by the statement, so the translated pattern travels with the
    // filter: a row awaiting level 2 of 3 reads "2 de 3".
    filtro.formatoNivel = tr("%1 de %2");
    abreFila(query, filtro);
}

// The one place that opens the queue, for the user's searches as well as for reloads. The
// statement is prepared once and kept, then bound anew for each opening.
void TF_Aprovacao_Solicitacao_Novo::abreFila(Query& query, const FiltroFila& filtro) {
    kolva::ui::WaitCursor cursor;
    query.close();
    if (!query.isPrepared())
        query.prepare();
    // The detail row belongs to the list that is being replaced.
    Q_Linha.close();
    // atualizaFila passes m_filtro itself, so this can be an assignment to itself, which changes
    // nothing. Resetting m_filtro before this line would wipe the argument too.
    m_filtro = filtro;
    vinculaFiltroFila(query, filtro);
    query.open();
    AtualizaBotoes();
}

void TF_Aprovacao_Solicitacao_Novo::Q_AguardandoAfterOpen(Query&) {
    // Runs inside every opening of the queue, so later checks start from this list and do not
    // report older decisions again.
    m_marcaHistorico = HistoricoDecisao::marcaAtual(Data_Base());
    AtualizaBotoes();
}

// Brings the controls in line with situacao and the loaded rows. The decision buttons need at
// least one row, and the approval columns are hidden in the pending view. Searching by date is
// offered only for the approved view, the one where the date fields can be seen.
void TF_Aprovacao_Solicitacao_Novo::AtualizaBotoes() {
    const bool linhas = Q_Aguardando.isActive() && !Q_Aguardando.isEmpty();
    const bool pendentes = situacao == tstPendente;
    b_CancelarSolicitacao->setEnabled(linhas && !pendentes);
    B_Aprova->setEnabled(linhas && pendentes);
    B_NaoAprova->setEnabled(linhas && pendentes);
    b_redirecionar->setEnabled(linhas && pendentes);
    cxGridPrincipalDBTableView1->setColumnVisible("cxUSUARIO_APROVACAO", !pendentes);
    cxGridPrincipalDBTableView1->setColumnVisible("cxDATA_APROVACAO", !pendentes);
    B_Localiza->setEnabled(situacao == tstAprovar);
    pnlRbAprovadas->setVisible(situacao == tstAprovar);
    QRadioButton* marcado = situacao == tstPendente  ? rbPendentes
                            : situacao == tstAprovar ? rbAprovadas
                                                     : rbNaoAprovadas;
    // The radio buttons follow situacao and not the other way round, so the button is set without
    // sending signals of its own.
    const QSignalBlocker blocker(marcado);
    marcado->setChecked(true); // the other two are unchecked by exclusivity
}

// Works on the rows the grid shows; a row it hides keeps the mark it had. The actions also take
// their marks from the visible rows, so a hidden row is neither marked here nor decided there.
void TF_Aprovacao_Solicitacao_Novo::MarcaTodos(int valor) {
    if (cxGridPrincipalDBTableView1->visibleRowCount() == 0)
        return;
    AprovacaoAcoes::marca(Q_Aguardando, cxGridPrincipalDBTableView1->visibleRows(),
                          QString::number(valor));
}

void TF_Aprovacao_Solicitacao_Novo::b_SelecionarTodosClick() {
    MarcaTodos(1);
}

void TF_Aprovacao_Solicitacao_Novo::b_DesmarcarTodosClick() {
    MarcaTodos(0);
}

void TF_Aprovacao_Solicitacao_Novo::b_InverterSelecaoClick() {
    AprovacaoAcoes::inverte(Q_Aguardando, cxGridPrincipalDBTableView1->visibleRows());
}

void TF_Aprovacao_Solicitacao_Novo::cxGridPrincipalDBTableView1CustomDrawCell(
    const kolva::ui::CellInfo& cell, kolva::ui::CellColors& colors) {
    // A cell without the focus gets black text and keeps the background the grid gave it.
    if (cell.focused) {
        colors.text = Qt::white;
        colors.background = QColor(10, 36, 106);
    } else {
        colors.text = Qt::black;
    }
}

void TF_Aprovacao_Solicitacao_Novo::B_AprovaClick() {
    AtualizaAprovacao(int(AcaoAprovacao::Aprovar));
}

void TF_Aprovacao_Solicitacao_Novo::B_NaoAprovaClick() {
    AtualizaAprovacao(int(AcaoAprovacao::NaoAprovar));
}

void TF_Aprovacao_Solicitacao_Novo::b_CancelarSolicitacaoClick() {
    AtualizaAprovacao(int(AcaoAprovacao::Cancelar));
}

// Looks for a mark among the visible rows and tells the user when there is none. A marked row that
// the grid hides does not count.
bool TF_Aprovacao_Solicitacao_Novo::haMarcadas() {
    const auto linhas = cxGridPrincipalDBTableView1->visibleRows();
    for (const int linha : linhas)
        if (AprovacaoAcoes::estaMarcada(Q_Aguardando, linha))
            return true;
    kolva::ui::services().message(kolva::ui::MessageKind::Information, tr(semSelecao));
    return false;
}

// The user name is locked, so the dialog cannot be used to confirm as somebody else. The reason is
// handed over even when the confirmation fails, so callers must look at the result before using
// it; motivo may be null when no reason is wanted.
bool TF_Aprovacao_Solicitacao_Novo::confirmaSenha(PedeMotivo pede, QString* motivo) {
    TF_Login_Confirmacao dialogo(this);
    dialogo.Usuario->setEnabled(false);
    if (pede != PedeMotivo::Nao)
        dialogo.pedeMotivo(pede == PedeMotivo::Obrigatorio);
    dialogo.exec();
    if (motivo)
        *motivo = dialogo.motivo();
    return dialogo.conectou;
}

TF_Aprovacao_Solicitacao_Novo::PedeMotivo
TF_Aprovacao_Solicitacao_Novo::motivoPara(AcaoAprovacao acao) {
    // Approving asks for no reason, cancelling offers one, and for a rejection the database
    // setting decides whether it is required. The setting is read at each rejection, so a change
    // to it takes effect without reopening the screen.
    switch (acao) {
    case AcaoAprovacao::Aprovar:
        return PedeMotivo::Nao;
    case AcaoAprovacao::NaoAprovar:
        return AprovacaoAcoes::motivoObrigatorio(Data_Base()) ? PedeMotivo::Obrigatorio
                                                              : PedeMotivo::Opcional;
    case AcaoAprovacao::Cancelar:
        break;
    }
    return PedeMotivo::Opcional;
}

void TF_Aprovacao_Solicitacao_Novo::comFilaRecarregada(const std::function<void()>& acao) {
    // The password dialog runs an event loop of its own, in which notices can arrive. While the
    // flag is set, aplicaAvisos puts them off, so the rows and marks the action works on are not
    // exchanged under it.
    const QScopedValueRollback<bool> emAcao(m_emAcao, true);
    // Rows others changed meanwhile are looked at once the action is over.
    const auto depois = qScopeGuard([this] { m_esperaAvisos->start(); });
    try {
        // An earlier action that failed leaves its list uncleared, and its rows must not be marked
        // again after this one.
        m_manterMarcadas.clear();
        acao();
    } catch (...) {
        // The action's own error is the one the user must see; a reload failing on top
        // of it would only hide it.
        try {
            AtivaQuery(Q_Aguardando);
        } catch (const std::exception&) {
        }
        throw;
    }
    // Stays outside the try block: a reload that fails after a successful action is reported as
    // its own error, whereas inside it the handler would reload a second time. It also runs when
    // the action returned early, for instance after a cancelled confirmation.
    AtivaQuery(Q_Aguardando);
    // Rows the action left alone keep their marks.
    AprovacaoAcoes::marca(Q_Aguardando, AprovacaoAcoes::linhasDe(Q_Aguardando, m_manterMarcadas),
                          "1");
    m_manterMarcadas.clear();
}

// Writes the action's rows; the ones changed after the queue was read are not written, are
// named to the user and keep their marks.
void TF_Aprovacao_Solicitacao_Novo::gravaMarcadas(
    AprovacaoAcoes::GravaLinhas& grava, const std::vector<AprovacaoAcoes::LinhaMarcada>& marcadas) {
    QStringList alteradas;
    {
        // The inner block ends the wait cursor before a message asks for the user's attention.
        kolva::ui::WaitCursor cursor;
        // A row that could not be written does not stop the others; it is named in the message and
        // remembered so that comFilaRecarregada can mark it again.
        for (const auto& linha : marcadas)
            if (!grava.grava(linha)) {
                alteradas << tr("A solicitação %1 foi alterada depois que a fila foi lida; "
                                "confira antes de decidir.")
                                 .arg(tituloDaLinha(linha));
                m_manterMarcadas.push_back(linha);
            }
    }
    if (!alteradas.isEmpty())
        kolva::ui::services().message(kolva::ui::MessageKind::Warning, alteradas.join('\n'));
    // The mark still belongs to the list the user decided from, since the reload that moves it
    // comes after the action. Rows written successfully are checked too, in case another user had
    // touched them in the meantime.
    avisaDecididasPorOutros(m_marcaHistorico, marcadas);
}

void TF_Aprovacao_Solicitacao_Novo::AtualizaAprovacao(int acao) {
    // Checked before comFilaRecarregada, so a click without any marked row costs no reload.
    if (Q_Aguardando.isEmpty() || !haMarcadas())
        return;
    comFilaRecarregada([this, acao] {
        QString motivo;
        if (!confirmaSenha(motivoPara(AcaoAprovacao(acao)), &motivo))
            return;
        // Built once for the whole run, so all rows written by one click carry the same user and
        // time.
        const Decisao decisao =
            decisaoPara(AcaoAprovacao(acao), UsuarioBanco(), QDateTime::currentDateTime());
        const auto marcadas = AprovacaoAcoes::linhasMarcadas(
            Q_Aguardando, cxGridPrincipalDBTableView1->visibleRows());
        auto grava = AprovacaoAcoes::GravaLinhas::decisao(Data_Base(), decisao, motivo);
        gravaMarcadas(grava, marcadas);
        // A rejection or a cancellation does not pass a row on to a later level, so the question
        // is asked after approvals only.
        if (AcaoAprovacao(acao) == AcaoAprovacao::Aprovar)
            avisaProximosNiveis(marcadas);
    });
}

// Under approval levels an approval may pass a row on instead of approving it: the user is
// told which rows went on and to whom.
void TF_Aprovacao_Solicitacao_Novo::avisaProximosNiveis(
    const std::vector<AprovacaoAcoes::LinhaMarcada>& aprovadas) {
    QStringList avisos;
    // Each arg fills the lowest marker left, so the key, the level and the holder must come in
    // this order: "2026/13", 2 and APROVADOR2 give a text ending in "aguarda o nível 2
    // (APROVADOR2)". The holder comes last, so a percent sign in it cannot be taken for a marker.
    for (const auto& l : AprovacaoAcoes::aguardamNivel(Data_Base(), aprovadas))
        avisos << (l.linha.lote
                       ? tr("O lote %1 foi aprovado no seu nível e aguarda o nível %2 (%3).")
                             .arg(qlonglong(l.linha.idLote))
                       : tr("A solicitação %1 foi aprovada no seu nível e aguarda o nível %2 (%3).")
                             .arg(tituloDaLinha(l.linha)))
                      .arg(l.nivel)
                      .arg(l.titular);
    if (!avisos.isEmpty())
        kolva::ui::services().message(kolva::ui::MessageKind::Information, avisos.join('\n'));
}

void TF_Aprovacao_Solicitacao_Novo::b_redirecionarClick() {
    if (Q_Aguardando.isEmpty() || !haMarcadas())
        return;
    comFilaRecarregada([this] {
        QString motivo;
        if (!confirmaSenha(PedeMotivo::Opcional, &motivo))
            return;
        // Thrown inside the action, so the queue is reloaded before the user sees the error.
        if (!F_PesquisaGlobal2)
            throw std::runtime_error("A pesquisa de aprovadores não está disponível.");
        const auto marcadas = AprovacaoAcoes::linhasMarcadas(
            Q_Aguardando, cxGridPrincipalDBTableView1->visibleRows());
        // Must come before the lookup opens: its statement offers only approvers acceptable for
        // the rows stored in the session here.
        AprovacaoAcoes::marcaParaRedirecionar(Data_Base(), marcadas);
        const QVariant usuario =
            F_PesquisaGlobal2->Open(aprovadoresParaAsMarcadas(), 2, 1, 1, pgWordSearch);
        // No approver was chosen, so nothing is written.
        if (usuario.isNull())
            return;
        auto grava =
            AprovacaoAcoes::GravaLinhas::redirecionamento(Data_Base(), usuario.toString(), motivo);
        gravaMarcadas(grava, marcadas);
    });
}

// Used after an action with the mark of the current list, and after a reload with the mark of the
// previous one. An empty text means nobody else stepped in, and no message appears.
void TF_Aprovacao_Solicitacao_Novo::avisaDecididasPorOutros(
    qlonglong marca, const std::vector<AprovacaoAcoes::LinhaMarcada>& linhas) {
    const QString texto =
        HistoricoDecisao::aviso(HistoricoDecisao::decididasPorOutros(Data_Base(), marca, linhas));
    if (!texto.isEmpty())
        kolva::ui::services().message(kolva::ui::MessageKind::Information, texto);
}

void TF_Aprovacao_Solicitacao_Novo::Historico1Click() {
    if (!Q_Aguardando.isActive() || Q_Aguardando.isEmpty())
        return;
    // The window is for the row the cursor is on, whatever is marked. The key is copied first, and
    // while the dialog is open ocupada holds back reloads, so the row behind it stays the same.
    const auto linha = AprovacaoAcoes::linhaDaFila(Q_Aguardando, Q_Aguardando.row());
    TF_HistoricoDecisao historico(linha, tituloDaLinha(linha), this);
    historico.exec();
}

void TF_Aprovacao_Solicitacao_Novo::MotivosFila1Click() {
    if (!Q_Aguardando.isActive() || Q_Aguardando.isEmpty())
        return;
    const auto linha = AprovacaoAcoes::linhaDaFila(Q_Aguardando, Q_Aguardando.row());
    TF_MotivosFila motivos(linha, tituloDaLinha(linha), this);
    motivos.exec();
}

void TF_Aprovacao_Solicitacao_Novo::b_substitutosClick() {
    // The windows there are the user's absences: they change others' queues, never his own,
    // so the queue and its marks stay as they are.
    TF_SubstitutosAprovacao substitutos(this);
    substitutos.exec();
}

void TF_Aprovacao_Solicitacao_Novo::b_detalheClick() {
    if (!Q_Aguardando.isActive() || Q_Aguardando.isEmpty())
        return;
    // Origin "L" is a batch, which has its own detail form. In both cases the form's opener is
    // checked before the row is fetched, so the database is not asked for a row that nothing could
    // show.
    if (Q_Aguardando.fieldByName("origem").asString() == "L") {
        if (!AbreDetalheLote)
            throw std::runtime_error("Os detalhes do lote não estão disponíveis.");
        AbreDetalheLote(abreLinhaDaFila());
        return;
    }
    if (!AbreDetalheSolicitacao)
        throw std::runtime_error("Os detalhes da solicitação não estão disponíveis.");
    AbreDetalheSolicitacao(abreLinhaDaFila());
}

// Fetches the current row with all its columns, because the list carries only those it shows or
// acts on. The returned query is a member of the form: its row lasts until the next call or the
// next opening of the queue closes it.
kolva::db::Query& TF_Aprovacao_Solicitacao_Novo::abreLinhaDaFila() {
    Q_Linha.close();
    // The filter the list was opened with, not the one in the controls: dates changed since could
    // exclude a row the user still sees.
    vinculaFiltroFila(Q_Linha, m_filtro);
    vinculaLinhaDaFila(Q_Linha, Q_Aguardando);
    Q_Linha.open();
    if (Q_Linha.isEmpty())
        throw std::runtime_error(
            tr("Esta linha não está mais na sua fila: outro usuário a decidiu, redirecionou ou "
               "alterou. Atualize a lista.")
                .toStdString());
    return Q_Linha;
}

void TF_Aprovacao_Solicitacao_Novo::Detalhes1Click() {
    // Going through the button gives the menu and Ctrl+D the same handler, and a disabled button
    // stops them too, since Qt ignores click on it.
    b_detalhe->click();
}
