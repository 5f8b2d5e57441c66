/*
 * Shows the user's substitution windows in a read-only grid, with a panel below to add one and
 * buttons to end or delete the focused one. The constructor wires the query, grid and buttons, and
 * FormShow proposes a period and loads the list. Every write runs through executaERecarrega, which
 * reopens the query afterwards. Opening the query and moving its cursor both lead to
 * atualizaBotoes, so the SITUACAO column of the current row decides which button is enabled.
 */
#include "approval/U_SubstitutosAprovacao.h"

#include "approval/AprovacaoStatements.h"
#include "lookup/C_PesquisaGlobal2.h"
#include "platform/ui/buttons.h"
#include "platform/ui/dateedit.h"
#include "platform/ui/edit.h"
#include "platform/ui/gridview.h"
#include "platform/ui/guard.h"
#include "platform/ui/services.h"
#include "session/U_Datamodule_Library.h"

#include <QGridLayout>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

#include <stdexcept>

using kolva::db::Query;
using kolva::ui::GridColumn;
using kolva::ui::MessageKind;

TF_SubstitutosAprovacao::TF_SubstitutosAprovacao(QWidget* parent)
    : TF_Single_Form5(parent)
    , Q_Substituicoes(&Data_Base()) {
    setObjectName("F_SubstitutosAprovacao");
    setWindowTitle(tr("Substitutos"));
    resize(800, 400);
    Q_Substituicoes.setObjectName("Q_Substituicoes");
    // Set once; recarrega only closes and reopens the query with this same text.
    Q_Substituicoes.setSql(AprovacaoStatements::substituicoesDoUsuario());
    DS_Substituicoes.setObjectName("DS_Substituicoes");
    DS_Substituicoes.setDataSet(&Q_Substituicoes);
    buildGrid();
    auto* layout = new QVBoxLayout(ClientArea);
    layout->addWidget(cxGridSubstituicoes, 1);
    layout->addWidget(buildEntryPanel());
    // Must come after buildEntryPanel, which creates the buttons atualizaBotoes uses, and before
    // the first open, which happens in FormShow.
    Q_Substituicoes.events.afterOpen = [this](Query&) { atualizaBotoes(); };
    // The buttons follow the row the user is on, not the row last stored.
    connect(&Q_Substituicoes, &Query::scrolled, this, [this] { atualizaBotoes(); });
    using Self = TF_SubstitutosAprovacao;
    kolva::ui::connectGuarded(btnPesqSubstituto, &QToolButton::clicked, this,
                              &Self::btnPesqSubstitutoClick);
    kolva::ui::connectGuarded(btnAdiciona, &QPushButton::clicked, this, &Self::btnAdicionaClick);
    kolva::ui::connectGuarded(btnEncerra, &QPushButton::clicked, this, &Self::btnEncerraClick);
    kolva::ui::connectGuarded(btnExclui, &QPushButton::clicked, this, &Self::btnExcluiClick);
}

TF_SubstitutosAprovacao::~TF_SubstitutosAprovacao() {
    // The query and the data source are members, so they are destroyed before the base class
    // deletes the child widgets. Detaching the grid first keeps it from holding a pointer to a
    // data source that is already gone.
    cxGridSubstituicoes->setDataSource(nullptr);
    Q_Substituicoes.close();
}

void TF_SubstitutosAprovacao::buildGrid() {
    cxGridSubstituicoes = new kolva::ui::GridView(ClientArea);
    cxGridSubstituicoes->setObjectName("cxGridSubstituicoes");
    // Derives the column's name from its field, so MOTIVO becomes cxSubstituicoes_MOTIVO, and
    // makes each column read-only.
    const auto coluna = [](const char* campo, const QString& titulo, int largura) {
        return GridColumn{.name = QString("cxSubstituicoes_") + campo,
                          .fieldName = campo,
                          .caption = titulo,
                          .width = largura,
                          .readOnly = true};
    };
    auto colunas = std::vector<GridColumn>{coluna("USUARIO_SUBSTITUTO", tr("Substituto"), 110),
                                           coluna("NOME_SUBSTITUTO", tr("Nome"), 200),
                                           coluna("DATA_INICIO", tr("Primeiro dia"), 90),
                                           coluna("DATA_FIM", tr("Último dia"), 90),
                                           coluna("MOTIVO", tr("Motivo"), 150),
                                           coluna("DATA_ENCERRAMENTO", tr("Encerrada em"), 120)};
    // The formats below go by position in the list above: 2 and 3 are the first and last day, 5
    // the closing time. Inserting or moving a column means adjusting these indexes. Minutes are
    // written nn because mm is the month.
    colunas[2].displayFormat = "dd/mm/yyyy";
    colunas[3].displayFormat = "dd/mm/yyyy";
    colunas[5].displayFormat = "dd/mm/yyyy hh:nn";
    cxGridSubstituicoes->setColumns(std::move(colunas));
    cxGridSubstituicoes->setReadOnly(true);
    cxGridSubstituicoes->setDataSource(&DS_Substituicoes);
    cxGridSubstituicoes->setCellPainter(
        [this](const kolva::ui::CellInfo& cell, kolva::ui::CellColors& colors) {
            pintaCelula(cell, colors);
        });
}

QWidget* TF_SubstitutosAprovacao::buildEntryPanel() {
    auto* panel = new QWidget(ClientArea);
    panel->setObjectName("pnlNovaSubstituicao");
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    const auto rotulo = [panel](const char* nome, const QString& texto) {
        auto* l = new QLabel(texto, panel);
        l->setObjectName(nome);
        return l;
    };
    lblSubstituto = rotulo("lblSubstituto", tr("Substituto"));
    edtSubstituto = new kolva::ui::Edit(panel);
    edtSubstituto->setObjectName("edtSubstituto");
    edtSubstituto->setMaxLength(30);
    btnPesqSubstituto = new kolva::ui::SpeedButton(panel);
    btnPesqSubstituto->setObjectName("btnPesqSubstituto");
    btnPesqSubstituto->setIcon(kolva::ui::standardIcon(QStyle::SP_FileDialogContentsView));
    btnPesqSubstituto->setToolTip(tr("Aprovadores que podem substituí-lo"));
    lblPeriodo = rotulo("lblPeriodo", tr("De"));
    edtDataInicio = new kolva::ui::DateEdit(panel);
    edtDataInicio->setObjectName("edtDataInicio");
    lblAte = rotulo("lblAte", tr("a"));
    edtDataFim = new kolva::ui::DateEdit(panel);
    edtDataFim->setObjectName("edtDataFim");
    lblMotivo = rotulo("lblMotivo", tr("Motivo"));
    edtMotivo = new kolva::ui::Edit(panel);
    edtMotivo->setObjectName("edtMotivo");
    edtMotivo->setMaxLength(200);
    btnAdiciona = new kolva::ui::Button(tr("&Adiciona"), panel);
    btnAdiciona->setObjectName("btnAdiciona");
    btnEncerra = new kolva::ui::Button(tr("&Encerra agora"), panel);
    btnEncerra->setObjectName("btnEncerra");
    btnExclui = new kolva::ui::Button(tr("E&xclui"), panel);
    btnExclui->setObjectName("btnExclui");
    grid->addWidget(lblSubstituto, 0, 0);
    grid->addWidget(edtSubstituto, 0, 1);
    grid->addWidget(btnPesqSubstituto, 0, 2);
    grid->addWidget(lblPeriodo, 0, 3);
    grid->addWidget(edtDataInicio, 0, 4);
    grid->addWidget(lblAte, 0, 5);
    grid->addWidget(edtDataFim, 0, 6);
    grid->addWidget(btnAdiciona, 0, 7);
    grid->addWidget(lblMotivo, 1, 0);
    // Spans columns 1 to 6, so the reason ends under the last-day field and leaves column 7 to the
    // buttons.
    grid->addWidget(edtMotivo, 1, 1, 1, 6);
    grid->addWidget(btnEncerra, 2, 6);
    grid->addWidget(btnExclui, 2, 7);
    grid->setColumnStretch(1, 1);
    return panel;
}

void TF_SubstitutosAprovacao::FormShow() {
    TF_Single_Form5::FormShow();
    const QDate hoje = QDate::currentDate();
    edtDataInicio->setDate(hoje);
    // Both days belong to the period, so adding 6 proposes one week: starting on the 3rd, it ends
    // on the 9th.
    edtDataFim->setDate(hoje.addDays(6));
    recarrega();
    edtSubstituto->setFocus();
}

void TF_SubstitutosAprovacao::recarrega() {
    // The query has to be closed for open to fetch the rows again; the afterOpen handler then
    // refreshes the buttons.
    Q_Substituicoes.close();
    Q_Substituicoes.open();
}

QString TF_SubstitutosAprovacao::situacaoAtual() const {
    // Also called while the query is closed or has no rows, when there is no current row to read.
    // The empty result matches no state, so atualizaBotoes disables both buttons and sobreAtual
    // does nothing.
    if (!Q_Substituicoes.isActive() || Q_Substituicoes.isEmpty())
        return {};
    return Q_Substituicoes.fieldByName("SITUACAO").asString();
}

void TF_SubstitutosAprovacao::atualizaBotoes() {
    const QString situacao = situacaoAtual();
    // The two states exclude each other, so at most one button is enabled; a window that is over
    // ("E") leaves both disabled.
    btnEncerra->setEnabled(situacao == "A");
    btnExclui->setEnabled(situacao == "F");
}

void TF_SubstitutosAprovacao::pintaCelula(const kolva::ui::CellInfo& cell,
                                          kolva::ui::CellColors& colors) const {
    // The focused cell keeps the colours it was given, so grey text is not drawn over the focus
    // highlight.
    if (cell.focused)
        return;
    // Windows that are over stay listed, greyed.
    const int situacao = Q_Substituicoes.fieldByName("SITUACAO").index();
    // Reads the state from the row being painted, not from the query's current row: with the
    // cursor on row 2, painting row 5 must look at row 5. Using fieldByName here for the value
    // would give every row the colour of the current one.
    if (Q_Substituicoes.valueAt(cell.queryRow, situacao).toString() == "E")
        colors.text = Qt::gray;
}

void TF_SubstitutosAprovacao::btnPesqSubstitutoClick() {
    // The lookup form is a shared global that may not exist yet, so it is tested before use.
    if (!F_PesquisaGlobal2)
        throw std::runtime_error(
            tr("A pesquisa de aprovadores não está disponível.").toStdString());
    const QVariant usuario = F_PesquisaGlobal2->Open(
        AprovacaoStatements::aprovadoresRedirecionamento(), 2, 1, 1, pgWordSearch);
    // A null result means nothing was chosen, and whatever the user had typed stays.
    if (!usuario.isNull())
        edtSubstituto->setText(usuario.toString());
}

// The login as the approvers' lookup lists it: a typed name is matched without regard to
// letter case; one the lookup does not list goes as typed, for the server to refuse.
QString TF_SubstitutosAprovacao::loginListado(const QString& digitado) {
    Query q(&Data_Base());
    q.setSql(AprovacaoStatements::aprovadorListado());
    q.setParam("nome", digitado);
    q.open();
    // If the lookup lists "ANA" for a typed "ana", "ANA" is what gets stored.
    return q.isEmpty() ? digitado : q.field(0).asString();
}

void TF_SubstitutosAprovacao::btnAdicionaClick() {
    // Trimmed first, so a name made only of spaces counts as missing.
    const QString digitado = edtSubstituto->text().trimmed();
    if (digitado.isEmpty()) {
        kolva::ui::services().message(MessageKind::Warning, tr("Informe o substituto."));
        edtSubstituto->setFocus();
        return;
    }
    // A date that cannot be read throws with its own text.
    const QDate inicio = edtDataInicio->date();
    const QDate fim = edtDataFim->date();
    // Only missing days are caught here. The period itself goes to the server as entered, and a
    // refusal comes back as an exception from executaERecarrega.
    if (inicio.isNull() || fim.isNull()) {
        kolva::ui::services().message(MessageKind::Warning,
                                      tr("Informe o primeiro e o último dia da substituição."));
        (inicio.isNull() ? edtDataInicio : edtDataFim)->setFocus();
        return;
    }
    Query grava(&Data_Base());
    grava.setSql(AprovacaoStatements::gravaSubstituicao());
    grava.setParam("substituto", loginListado(digitado));
    grava.setParam("inicio", inicio);
    grava.setParam("fim", fim);
    grava.setParam("motivo", edtMotivo->text().trimmed());
    executaERecarrega(grava);
    // Reached only when the statement succeeded, since executaERecarrega rethrows a failure. After
    // a refusal the typed values stay for the user to correct.
    edtSubstituto->clear();
    edtMotivo->clear();
}

// A refusal may come from a window another session changed: the list is read again
// either way, so it shows what the server holds.
void TF_SubstitutosAprovacao::executaERecarrega(Query& q) {
    try {
        q.exec();
    } catch (...) {
        recarrega();
        // Rethrows the original exception, so its text is kept and the caller's remaining steps
        // are skipped.
        throw;
    }
    recarrega();
}

void TF_SubstitutosAprovacao::sobreAtual(const QStringList& sql, const QString& pergunta) {
    if (situacaoAtual().isEmpty())
        return;
    // Id and name are copied before the question opens, so the statement acts on the window the
    // question named, even if the current row changes meanwhile.
    const QVariant id = Q_Substituicoes.fieldByName("ID_SUBSTITUICAO").value();
    const QString substituto = Q_Substituicoes.fieldByName("USUARIO_SUBSTITUTO").asString();
    // Any answer other than Yes, including dismissing the box, leaves the window as it is.
    if (kolva::ui::services().message(MessageKind::Confirmation, pergunta.arg(substituto), {},
                                      kolva::ui::MessageButtons::YesNo) !=
        kolva::ui::MessageResult::Yes)
        return;
    Query q(&Data_Base());
    q.setSql(sql);
    q.setParam("id", id);
    executaERecarrega(q);
}

void TF_SubstitutosAprovacao::btnEncerraClick() {
    // sobreAtual only requires a current row; that the window is active comes from the button
    // being enabled in state "A" alone. The %1 stays in the text until sobreAtual fills in the
    // substitute.
    sobreAtual(AprovacaoStatements::encerraSubstituicao(),
               tr("Deseja encerrar agora a substituição por %1?"));
}

void TF_SubstitutosAprovacao::btnExcluiClick() {
    // Relies in the same way on the button being enabled only in state "F", a window that has not
    // started.
    sobreAtual(AprovacaoStatements::excluiSubstituicao(),
               tr("Deseja excluir a substituição por %1?"));
}
