/*
 * Drives the approval screen against a scratch database and checks both what it shows and what it
 * stores. init logs in as APROVADOR1 and installs scripted message answers; a test then builds a
 * Tela, marks rows by label and clicks, while the scratch connection reads results or plays
 * another user. A modal window blocks the click that opens it, so its answer must be scheduled
 * before the click: respondeSenha, respondeErro and respondePesquisa do this with timers and leave
 * what they saw in members or a caller's string. cleanup takes the shared pieces down in the
 * reverse sense.
 */
#include "approval/HistoricoDecisao.h"
#include "approval/U_Aprovacao_Solicitacao_Novo.h"
#include "approval/U_MotivosFila.h"
#include "approval/U_SubstitutosAprovacao.h"
#include "errors/U_Erro.h"
#include "framework/U_Login_Confirmacao.h"
#include "librarysession.h"
#include "lookup/C_PesquisaGlobal2.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "platform/ui/buttons.h"
#include "platform/ui/dateedit.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/dblookupcombobox.h"
#include "platform/ui/edit.h"
#include "platform/ui/gridview.h"
#include "platform/ui/guard.h"
#include "platform/ui/language.h"
#include "platform/ui/memo.h"
#include "platform/ui/services.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <libpq-fe.h>

#include <memory>

using kolva::test::LibrarySession;
using kolva::ui::Application;
using kolva::ui::ScriptedServices;

namespace {

// Compared letter for letter with the text shown, so a change of wording on the screen has to be
// repeated here.
const QString semSelecao = "ATENÇÃO: É necessário selecionar a(s) solicitação(s) !";

// The approval screen as the export opens it, shown, on the session's connection.
class Tela final {
public:
    // The application stores the form in the global pointer, and the destructor destroys it
    // through that same pointer. Keep only one Tela alive at a time, because a second one would
    // share the slot.
    Tela() {
        Application::instance().createForm(F_Aprovacao_Solicitacao_Novo);
        m_form = F_Aprovacao_Solicitacao_Novo;
        m_form->show();
    }
    ~Tela() { Application::instance().destroyForm(F_Aprovacao_Solicitacao_Novo); }
    // A copy would destroy the same form a second time.
    Tela(const Tela&) = delete;
    Tela& operator=(const Tela&) = delete;

    TF_Aprovacao_Solicitacao_Novo* operator->() const { return m_form; }
    [[nodiscard]] kolva::db::Query& fila() const { return m_form->Q_Aguardando; }
    [[nodiscard]] kolva::ui::GridView& grade() const {
        return *m_form->cxGridPrincipalDBTableView1;
    }

    // "numero/ano" of a single requisition, "lote id" of a batch: how the tests name rows.
    [[nodiscard]] QString rotulo(int linha) const {
        // valueAt reads by row number, so naming rows does not move the queue's current row.
        // Number 12 of 2026 is named "12/2026" and batch 11 "lote 11". The screen's own messages
        // put the year first, which is why several tests swap the two halves.
        const auto valor = [&](const char* campo) {
            return fila().valueAt(linha, fila().fieldByName(campo).index()).toString();
        };
        return valor("ORIGEM") == "L"
                   ? "lote " + valor("ID_SOLICITACAO_LOTE")
                   : valor("NUMERO_SOLICITACAO_COMPRA") + "/" + valor("ANO_SOLICITACAO_COMPRA");
    }
    [[nodiscard]] QStringList rotulos() const {
        QStringList r;
        for (int linha = 0; linha < fila().recordCount(); ++linha)
            r << rotulo(linha);
        return r;
    }
    // Gives the row number within the query, or -1 when the label is not in the queue. Rows hidden
    // by a grid filter are still counted.
    [[nodiscard]] int linhaDe(const QString& r) const { return int(rotulos().indexOf(r)); }
    // Puts the queue's current row on a row, as a click on it does.
    void focaliza(const QString& r) const {
        const int linha = linhaDe(r);
        // A failed check here returns from this helper only; the calling test is recorded as
        // failed but goes on with its next line.
        QVERIFY2(linha >= 0, qPrintable(r));
        fila().setRow(linha);
    }
    // Ticks a row's check box the way a click on it does.
    void marca(const QString& r) const {
        const int linha = linhaDe(r);
        QVERIFY2(linha >= 0, qPrintable(r));
        // The tick goes through the grid's model with the query's row number, so it also reaches a
        // row that a filter hides. columnFilterLimitsMarksAndActions depends on that.
        grade().gridModel()->setChecked(linha, grade().columnIndex("cxSelecao"), true);
    }
    // Reads the mark from the query and not from the grid, in queue order, so marks on
    // filtered-out rows are reported too.
    [[nodiscard]] QStringList marcados() const {
        QStringList r;
        const int selecao = fila().fieldByName("SELECAO").index();
        for (int linha = 0; linha < fila().recordCount(); ++linha)
            if (fila().valueAt(linha, selecao).toInt() == 1)
                r << rotulo(linha);
        return r;
    }
    // The first rows of a kind: single requisitions or batches.
    [[nodiscard]] QStringList primeiras(int quantas, bool lotes) const {
        // Returns fewer labels than asked when the queue has fewer of that kind. Callers therefore
        // check the size, or take value(0), which is an empty string in that case.
        QStringList r;
        for (const QString& rot : rotulos())
            if (rot.startsWith("lote ") == lotes && r.size() < quantas)
                r << rot;
        return r;
    }

private:
    TF_Aprovacao_Solicitacao_Novo* m_form = nullptr;
};

} // namespace

// QtTest runs init and cleanup around each test and once more for each row of a _data function, so
// the members below start afresh every time and no test may count on what another one wrote to
// them.
class tst_Aprovacao : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void showLoadsPendingViewOfSessionCompany();
    void viewsSetButtonsColumnsAndDates_data();
    void viewsSetButtonsColumnsAndDates();
    void columnsFitTheirTitlesAndValues();
    void approvalRoad();
    void decisionOnMarkedRows_data();
    void decisionOnMarkedRows();
    void batchDecisionChangesEveryItem();
    void batchDecisionLeavesItemsInPurchasing();
    void noRowMarkedOpensNoDialog_data();
    void noRowMarkedOpensNoDialog();
    void wrongPasswordThenCancelWritesNothing();
    void failingStatementKeepsEarlierRowsAndReloads();
    void selectAllNoneInvert();
    void columnFilterLimitsMarksAndActions();
    void invalidDateShowsErrorAndLeavesQueueClosed();
    void redirectMovesRowsToTargetQueue_data();
    void redirectMovesRowsToTargetQueue();
    void redirectWithLookupCancelledWritesNothing();
    void redirectLookupShowsTitlesAsWritten();
    void othersDecisionsSinceLoadAreNamed_data();
    void othersDecisionsSinceLoadAreNamed();
    void rowChangedSinceLoadIsNotDecided();
    void historyOfTheFocusedRow_data();
    void historyOfTheFocusedRow();
    void historyTextsInEveryLanguage_data();
    void historyTextsInEveryLanguage();
    void substitutesDialogAddsEndsAndDeletes();
    void substitutesDialogRefusals_data();
    void substitutesDialogRefusals();
    void substitutesDialogKeepsTheQueuesMarks();
    void substitutesDialogButtonsFollowTheFocusedRow();
    void substitutesDialogReadsItsWindowsAgainAfterARefusal();
    void substituteDecidesInTheAbsentApproversName();
    void reasonsOfTheFocusedRow_data();
    void reasonsOfTheFocusedRow();
    void detailsReadTheFocusedRowWhole_data();
    void detailsReadTheFocusedRowWhole();
    void detailsOfARowThatLeftTheQueue();
    void substituteAndReasonTextsInEveryLanguage_data();
    void substituteAndReasonTextsInEveryLanguage();
    void rejectionReason_data();
    void rejectionReason();
    void othersDecisionReachesTheQueue_data();
    void othersDecisionReachesTheQueue();
    void newPendingRowAppears();
    void rowsOfNoConcernLeaveTheQueueAlone();
    void aFilterBeingTypedIsNotApplied();
    void queueReadAgainAfterTheSessionCameBack();

private:
    // Schedules the answer to the password dialog the next action opens; records whether
    // one opened and with what state of its user edit.
    void respondeSenha(const QString& senha);
    [[nodiscard]] QString estado(const QString& rotulo);
    // A digest of every requisition's decision columns: equal digests, nothing written.
    [[nodiscard]] QString assinatura();
    // Answers the exception form when it shows (after the password dialog has gone) and
    // returns its text through *texto.
    void respondeErro(QString* texto);
    // Answers the approver lookup when it shows: picks the user, or cancels when empty.
    void respondePesquisa(const QString& usuario);
    // Bruno (APROVADOR2) away today and tomorrow, with Ana as his substitute.
    void brunoAusente();
    // How the tests name the demo's single requisition with this OBSERVACAO; empty: batch 11.
    QString rotuloDe(const QString& observacao);
    // The windows Ana recorded, as "SUBSTITUTE:first-last:open|ended", days from today.
    [[nodiscard]] QString janelasDeAna();
    // Pending rows of another approver's queue, named as Tela names them.
    [[nodiscard]] QStringList filaDe(const QString& usuario, const QString& senha);

    // Replaced by init and reset at the end of cleanup. Its scratch() connection works as the
    // database owner, apart from the session the screen uses.
    std::unique_ptr<LibrarySession> m_session;
    // Not owned: init hands the object to the user-interface layer and keeps this pointer to queue
    // answers and read the messages shown.
    ScriptedServices* m_services = nullptr;
    // The scheduled answers write these flags while a dialog is open, and the tests read them
    // after the click has returned.
    bool m_dialogoAberto = false;
    bool m_usuarioDesabilitado = false;
    bool m_pesquisaAberta = false;
    // What the password dialog's reason box is given, when it has one.
    QString m_motivo;
    // Another session decides a single requisition ("numero/ano"): the cluster's owner
    // rejects it with a reason.
    void outroDecide(const QString& rotulo);
    // The notice that names another's decision of a row, as the screen words it.
    [[nodiscard]] QString avisoDeOutro(const QString& rotulo);
    // The lookup's grid titles and its column list, as the user saw them.
    QStringList m_titulosPesquisa;
    QStringList m_colunasPesquisa;
};

void tst_Aprovacao::init() {
    // The session comes first because the statements and forms that follow need its connection.
    KOLVA_DB(m_session = std::make_unique<LibrarySession>("APROVADOR1", "Aprovador1"));
    // Ana's queue in her own right: the tests of substitutes record their windows.
    KOLVA_DB(m_session->scratch().db().execute("DELETE FROM kolva_mat.substituicao_aprovador"));
    // The plain pointer is taken before the move, since the unique_ptr is empty afterwards.
    auto services = std::make_unique<ScriptedServices>();
    m_services = services.get();
    kolva::ui::setServices(std::move(services));
    Application::instance().createNamed("F_Erro", F_Erro);
    // F_Erro was created just above because this handler dereferences it. Errors raised behind a
    // click thereby appear in the form that respondeErro watches for.
    Application::instance().setExceptionHandler(
        [](const std::exception& e) { F_Erro->Translate(e); });
    Application::instance().createNamed("F_PesquisaGlobal2", F_PesquisaGlobal2);
    m_dialogoAberto = false;
    m_usuarioDesabilitado = false;
    m_pesquisaAberta = false;
    // A default reason lets tests that reject a row get through the dialog without caring about
    // reasons; rejectionReason puts its own text here.
    m_motivo = "Fora do orçamento";
}

void tst_Aprovacao::cleanup() {
    qDeleteAll(findChildren<QTimer*>("vigia", Qt::FindDirectChildrenOnly));
    // The handler is removed before F_Erro is released, since it would otherwise call a form that
    // is gone. The session is dropped last, after the forms.
    Application::instance().setExceptionHandler(nullptr);
    Application::instance().release("F_Erro");
    Application::instance().release("F_PesquisaGlobal2");
    m_session.reset();
}

void tst_Aprovacao::respondeSenha(const QString& senha) {
    // A zero timer fires at the next turn of an event loop. If the click opens a dialog, that is
    // the dialog's own loop, and the answer is given from inside it. If none opens, the lambda
    // waits until events are next processed and then records that there was no dialog.
    QTimer::singleShot(0, this, [this, senha] {
        auto* dialogo = qobject_cast<TF_Login_Confirmacao*>(QApplication::activeModalWidget());
        m_dialogoAberto = dialogo != nullptr;
        if (!dialogo) {
            // A different modal window is closed, because the click that opened it would otherwise
            // not return and the test would hang.
            if (QWidget* outro = QApplication::activeModalWidget())
                outro->close();
            return;
        }
        m_usuarioDesabilitado = !dialogo->Usuario->isEnabled();
        // The reason box is present only for some decisions, so the pointer may be null.
        if (dialogo->Motivo)
            dialogo->Motivo->setPlainText(m_motivo);
        dialogo->Senha->setText(senha);
        dialogo->B_OK->click();
        if (dialogo->isVisible()) // a refused password leaves it open: give up
            dialogo->B_Cancela->click();
    });
}

// APROVADO|AUTORIZANTE|DATA_APROVACAO of a single requisition ("numero/ano").
QString tst_Aprovacao::estado(const QString& rotulo) {
    const QStringList chave = rotulo.split('/');
    // The coalesce calls matter: joining with || gives null as soon as one part is null. With them
    // a pending requisition reads "P||", and an approved one reads like "S|APROVADOR1|2026-12-18
    // 10:15:00".
    return m_session->scratch().scalar(
        QString("select aprovado || '|' || coalesce(autorizante, '') || '|' || "
                "coalesce(to_char(data_aprovacao, 'YYYY-MM-DD HH24:MI:SS'), '') from "
                "kolva_mat.solicitacao_compra where numero_solicitacao = %1 and "
                "ano_solicitacao = %2")
            .arg(chave.value(0), chave.value(1)));
}

QString tst_Aprovacao::assinatura() {
    // Ordering inside string_agg makes the digest depend on the data alone, not on the order in
    // which the server reads rows. The redirection target is part of it, so a redirected row
    // changes the digest as a decision does.
    return m_session->scratch().scalar(
        "select md5(string_agg(concat_ws('|', aprovado, autorizante, data_aprovacao, "
        "usuario_redirecionamento), ',' order by id_solicitacao_compra)) from "
        "kolva_mat.solicitacao_compra");
}

void tst_Aprovacao::respondeErro(QString* texto) {
    // Polls every 10 ms instead of firing once, because the first modal window to appear may be
    // the password dialog; a single shot would be spent on that one.
    auto* vigia = new QTimer(this);
    // A watch no error answered dies with its test, before the text it writes to.
    vigia->setObjectName("vigia");
    vigia->setInterval(10);
    connect(vigia, &QTimer::timeout, this, [vigia, texto] {
        if (auto* f = qobject_cast<TF_Erro*>(QApplication::activeModalWidget())) {
            // deleteLater takes effect only once control is back in the event loop, so stop() is
            // needed to keep the timer from firing again before then.
            vigia->deleteLater();
            vigia->stop();
            *texto = f->Memo1->toPlainText();
            f->SpeedButton1->click();
        }
    });
    vigia->start();
}

void tst_Aprovacao::respondePesquisa(const QString& usuario) {
    auto* vigia = new QTimer(this);
    vigia->setInterval(10);
    connect(vigia, &QTimer::timeout, this, [this, vigia, usuario] {
        auto* f = qobject_cast<TF_PesquisaGlobal2*>(QApplication::activeModalWidget());
        if (!f)
            return;
        vigia->stop();
        vigia->deleteLater();
        // Titles and column names are copied before the answer is given, because the click on OK
        // or Cancel ends the lookup.
        m_pesquisaAberta = true;
        m_titulosPesquisa.clear();
        m_colunasPesquisa.clear();
        for (int c = 0; c < f->DBGrid1->model()->columnCount(); ++c)
            if (!f->DBGrid1->isColumnHidden(c))
                m_titulosPesquisa << f->DBGrid1->model()->headerData(c, Qt::Horizontal).toString();
        for (int i = 0; i < f->ComboBox1->count(); ++i)
            m_colunasPesquisa << f->ComboBox1->itemText(i);
        // locate puts the lookup on the wanted user, so OK picks that row. A login that is not
        // listed ends as a cancel, which keeps the test from hanging and lets its later checks
        // report the difference.
        if (!usuario.isEmpty() && f->Query.locate("USERNAME", {usuario}))
            f->B_OK->click();
        else
            f->B_Cancela->click();
    });
    vigia->start();
}

QStringList tst_Aprovacao::filaDe(const QString& usuario, const QString& senha) {
    // A separate connection under the other login, so the queue is read with that user's identity
    // and not with the screen's. The query is declared after the database it uses and is therefore
    // destroyed before it.
    kolva::db::Database db;
    db.setParams(m_session->scratch().paramsFor(usuario, senha));
    // This connection does not pass through the data module, whose after-connect step normally
    // sets the role, so the role is set here.
    db.setAfterConnect([](kolva::db::Database& d) { d.execute("SET ROLE kolva_user"); });
    kolva::db::Query fila(&db);
    fila.setSql(AprovacaoStatements::filaAprovacao());
    // The same statement as the screen's queue, with the date range of its pending view, 2000 to
    // 2999, so that no row drops out because of its date.
    AprovacaoStatements::FiltroFila filtro;
    filtro.usuario = usuario;
    filtro.dataInicial = QDate(2000, 1, 1);
    filtro.dataFinal = QDate(2999, 1, 1);
    AprovacaoStatements::vinculaFiltroFila(fila, filtro);
    fila.open();
    QStringList rotulos;
    for (fila.first(); !fila.eof(); fila.next())
        rotulos << (fila.fieldByName("ORIGEM").asString() == "L"
                        ? "lote " + fila.fieldByName("ID_SOLICITACAO_LOTE").asString()
                        : fila.fieldByName("NUMERO_SOLICITACAO_COMPRA").asString() + "/" +
                              fila.fieldByName("ANO_SOLICITACAO_COMPRA").asString());
    return rotulos;
}

// Checks the state right after opening: pending view, company 1 selected, and rows of that company
// alone. It then widens the list to all companies.
void tst_Aprovacao::showLoadsPendingViewOfSessionCompany() {
    Tela tela;
    QCOMPARE(tela->windowTitle(), QString("Confirmação de Solicitações de Compra"));
    QCOMPARE(tela->situacao, AprovacaoStatements::tstPendente);
    QVERIFY(tela->rbPendentes->isChecked());
    QVERIFY(tela->combo_empresas->keyValue().isValid());
    QCOMPARE(tela->combo_empresas->keyValue().toInt(), 1);
    QVERIFY(tela->combo_empresas->findText("<Todos>") >= 0);
    QVERIFY(tela.fila().isActive());
    QVERIFY(tela.fila().recordCount() > 0);
    const int empresa = tela.fila().fieldByName("CODIGO_EMPRESA").index();
    for (int linha = 0; linha < tela.fila().recordCount(); ++linha)
        QCOMPARE(tela.fila().valueAt(linha, empresa).toInt(), 1);

    // "<Todos>" chosen without the list: nothing reloads until the list closes, and then
    // the console requisition of company 2 appears.
    const int antes = tela.fila().recordCount();
    tela->combo_empresas->setCurrentIndex(tela->combo_empresas->findText("<Todos>"));
    // Gives a reload that was wrongly triggered by the selection the chance to run before the
    // count is compared.
    QCoreApplication::processEvents();
    QCOMPARE(tela.fila().recordCount(), antes);
    // Opening and closing the list stands for the user finishing a choice. The wait is needed
    // because the reload need not have happened when hidePopup returns.
    tela->combo_empresas->showPopup();
    tela->combo_empresas->hidePopup();
    QTRY_VERIFY(tela.fila().recordCount() > antes);
}

void tst_Aprovacao::viewsSetButtonsColumnsAndDates_data() {
    QTest::addColumn<QString>("botao");
    QTest::addColumn<int>("situacao");
    QTest::addColumn<bool>("pendentes");
    QTest::addColumn<QDate>("inicio");
    QTest::addColumn<QDate>("fim");
    // Only the approved view has a window that moves with the calendar, from 30 days ago to today;
    // the other two use fixed dates wide enough to take in everything. The numbers in the situacao
    // column are the enumeration's values: 2 pending, 0 approved, 1 not approved.
    const QDate hoje = QDate::currentDate();
    QTest::newRow("pending") << "rbPendentes" << 2 << true << QDate(2000, 1, 1)
                             << QDate(2999, 1, 1);
    QTest::newRow("approved") << "rbAprovadas" << 0 << false << hoje.addDays(-30) << hoje;
    QTest::newRow("not approved") << "rbNaoAprovadas" << 1 << false << QDate(2000, 1, 1)
                                  << QDate(2999, 1, 1);
}

void tst_Aprovacao::viewsSetButtonsColumnsAndDates() {
    QFETCH(QString, botao);
    QFETCH(int, situacao);
    QFETCH(bool, pendentes);
    QFETCH(QDate, inicio);
    QFETCH(QDate, fim);
    Tela tela;
    if (botao != "rbPendentes") // leave the pending view first, so the click is a change
        tela->findChild<QRadioButton*>(botao)->click();
    else {
        tela->rbNaoAprovadas->click();
        tela->rbPendentes->click();
    }
    QCOMPARE(int(tela->situacao), situacao);
    QVERIFY(tela.fila().recordCount() > 0); // the demo approver has rows in every view
    QCOMPARE(tela->edtDataIniAprovacao->date(), inicio);
    QCOMPARE(tela->edtDataFimAprovacao->date(), fim);
    QCOMPARE(tela->B_Aprova->isEnabled(), pendentes);
    QCOMPARE(tela->B_NaoAprova->isEnabled(), pendentes);
    QCOMPARE(tela->b_redirecionar->isEnabled(), pendentes);
    // Cancelling a decision makes sense only where one exists, so this button is enabled exactly
    // when the three above are not.
    QCOMPARE(tela->b_CancelarSolicitacao->isEnabled(), !pendentes);
    QCOMPARE(tela->B_Localiza->isEnabled(), situacao == 0);
    // isVisibleTo asks whether the panel would show with the form, so the answer does not depend
    // on the form being exposed on a real display.
    QCOMPARE(tela->pnlRbAprovadas->isVisibleTo(tela.operator->()), situacao == 0);
    // The user and date of a decision are hidden while rows are pending, as there is nothing to
    // show. cxORIGEM is hidden in each of the three views.
    const int usuario = tela.grade().columnIndex("cxUSUARIO_APROVACAO");
    QCOMPARE(tela.grade().isColumnHidden(usuario), pendentes);
    QCOMPARE(tela.grade().isColumnHidden(tela.grade().columnIndex("cxDATA_APROVACAO")), pendentes);
    QVERIFY(tela.grade().isColumnHidden(tela.grade().columnIndex("cxORIGEM")));
    // Adding the three states catches both no button and two buttons being checked, which looking
    // at the clicked one alone would miss.
    const int checados = int(tela->rbPendentes->isChecked()) + int(tela->rbAprovadas->isChecked()) +
                         int(tela->rbNaoAprovadas->isChecked());
    QCOMPARE(checados, 1);
}

void tst_Aprovacao::columnsFitTheirTitlesAndValues() {
    Tela tela;
    kolva::ui::GridView& grade = tela.grade();
    const auto largura = [&](const char* coluna) {
        return grade.columnWidth(grade.columnIndex(coluna));
    };
    // A column fits when it is at least as wide as its header asks for and strictly wider than the
    // text in each row. The second test measures text with the grid's own font, so cell margins
    // are not part of it.
    const auto cabe = [&](const char* coluna) {
        const int c = grade.columnIndex(coluna);
        if (largura(coluna) < grade.horizontalHeader()->sectionSizeHint(c))
            return false;
        for (int linha = 0; linha < grade.model()->rowCount(); ++linha) {
            const QString texto = grade.model()->index(linha, c).data().toString();
            if (grade.fontMetrics().horizontalAdvance(texto) >= largura(coluna))
                return false;
        }
        return true;
    };
    for (const char* coluna :
         {"cxCODIGO_EMPRESA", "cxCHAVE_SOLICITACAO", "cxANO_SOLICITACAO", "cxNUMERO_SOLICITACAO",
          "cxDATA_SOLICITACAO", "cxDESCRICAO", "cxDESC_ORIGEM", "cxDESC_TIPO", "cxSOLICITANTE"})
        QVERIFY2(cabe(coluna), coluna);
    // These two keep fixed widths whatever they contain, which is why they are missing from the
    // list checked above.
    QCOMPARE(largura("cxSelecao"), 24);
    QCOMPARE(largura("cxMATERIAIS"), 300);

    // The decision columns are shown in the approved view: they fit their values there.
    tela->rbAprovadas->click();
    // Without rows the value half of cabe would hold trivially, so the view must have some before
    // its columns are judged.
    QVERIFY(grade.model()->rowCount() > 0);
    QVERIFY(cabe("cxUSUARIO_APROVACAO"));
    QVERIFY(cabe("cxDATA_APROVACAO"));

    // A width the user set survives the reload of another view.
    grade.horizontalHeader()->resizeSection(grade.columnIndex("cxDESCRICAO"), 40);
    tela->rbNaoAprovadas->click();
    QCOMPARE(largura("cxDESCRICAO"), 40);
}

void tst_Aprovacao::approvalRoad() {
    Tela tela;
    const QStringList escolhidas = tela.primeiras(2, false);
    QCOMPARE(escolhidas.size(), 2);
    for (const QString& r : escolhidas)
        tela.marca(r);
    const int linhasAntes = tela.fila().recordCount();

    // estado gives times in whole seconds. An approval at 10:15:07.3 reads back as 10:15:07, which
    // would fall before a start taken at 10:15:07.2, so the lower bound is moved back one second.
    // The check also needs the server's clock and time zone to agree with this machine's.
    const QDateTime antes = QDateTime::currentDateTime().addSecs(-1);
    respondeSenha("Aprovador1");
    tela->B_Aprova->click();
    const QDateTime depois = QDateTime::currentDateTime();

    QVERIFY(m_dialogoAberto);
    // The user name cannot be edited in the dialog: the decision is confirmed by the user who
    // holds the session.
    QVERIFY(m_usuarioDesabilitado);
    QCOMPARE(m_services->shownTexts(), QStringList());
    for (const QString& r : escolhidas) {
        const QStringList gravado = estado(r).split('|');
        QCOMPARE(gravado.value(0), QString("S"));
        QCOMPARE(gravado.value(1), QString("APROVADOR1"));
        const QDateTime quando = QDateTime::fromString(gravado.value(2), "yyyy-MM-dd HH:mm:ss");
        QVERIFY2(quando >= antes && quando <= depois, qPrintable(gravado.value(2)));
        QVERIFY(!tela.rotulos().contains(r));
    }
    // Exactly the two decided rows are gone, and the reload leaves no mark behind on the others.
    QCOMPARE(tela.fila().recordCount(), linhasAntes - 2);
    QCOMPARE(tela.marcados(), QStringList());
}

// Each row names a view, the button pressed in it and the state expected in the table. Cancelling
// returns a requisition to P with no approver, whichever decision it had before.
void tst_Aprovacao::decisionOnMarkedRows_data() {
    QTest::addColumn<QString>("vista");
    QTest::addColumn<QString>("botao");
    QTest::addColumn<QString>("aprovado");
    QTest::addColumn<QString>("autorizante");
    QTest::newRow("not approve") << "rbPendentes"
                                 << "B_NaoAprova"
                                 << "N"
                                 << "APROVADOR1";
    QTest::newRow("cancel an approval") << "rbAprovadas"
                                        << "b_CancelarSolicitacao"
                                        << "P"
                                        << "";
    QTest::newRow("cancel a rejection") << "rbNaoAprovadas"
                                        << "b_CancelarSolicitacao"
                                        << "P"
                                        << "";
}

void tst_Aprovacao::decisionOnMarkedRows() {
    QFETCH(QString, vista);
    QFETCH(QString, botao);
    QFETCH(QString, aprovado);
    QFETCH(QString, autorizante);
    Tela tela;
    tela->findChild<QRadioButton*>(vista)->click();
    const QStringList escolhida = tela.primeiras(1, false);
    QCOMPARE(escolhida.size(), 1);
    tela.marca(escolhida[0]);
    respondeSenha("Aprovador1");
    tela->findChild<QPushButton*>(botao)->click();

    QVERIFY(m_dialogoAberto);
    const QStringList gravado = estado(escolhida[0]).split('|');
    QCOMPARE(gravado.value(0), aprovado);
    QCOMPARE(gravado.value(1), autorizante);
    // Approver and decision date go together: both filled after a rejection, both empty after a
    // cancellation.
    QCOMPARE(gravado.value(2).isEmpty(), autorizante.isEmpty());
    QVERIFY(!tela.rotulos().contains(escolhida[0]));
    if (aprovado == "P") { // back among the pending ones
        tela->rbPendentes->click();
        QVERIFY(tela.rotulos().contains(escolhida[0]));
    }
}

void tst_Aprovacao::batchDecisionChangesEveryItem() {
    Tela tela;
    const QStringList lote = tela.primeiras(1, true);
    QCOMPARE(lote.size(), 1);
    // mid(5) drops the prefix "lote ", so "lote 11" leaves "11".
    const QString id = lote[0].mid(5);
    // Left open at the end on purpose: the check below appends further conditions to this same
    // text.
    const QString itens =
        "select count(*) from kolva_mat.solicitacao_compra where id_solicitacao_lote = " + id;
    QVERIFY(m_session->scratch().scalar(itens).toInt() > 0);
    tela.marca(lote[0]);
    respondeSenha("Aprovador1");
    tela->B_Aprova->click();
    // The count of items approved correctly must equal the count of all items. The check above
    // that the batch has items keeps this from passing as 0 = 0.
    QCOMPARE(m_session->scratch().scalar(itens +
                                         " and aprovado = 'S' and autorizante = 'APROVADOR1' and "
                                         "data_aprovacao is not null"),
             m_session->scratch().scalar(itens));
    QVERIFY(!tela.rotulos().contains(lote[0]));
}

// The demo's batches 11 and 12 hold items in purchasing, bought and written off beside open
// ones: a decision changes the open items and leaves the others as they were. (In one step:
// under the demo's levels batch 12 would go on to Bruno.)
void tst_Aprovacao::batchDecisionLeavesItemsInPurchasing() {
    KOLVA_DB(m_session->scratch().db().execute(
        "UPDATE kolva_mat.parametro_materiais SET aprovacao_por_niveis = 0"));
    // Sums up a batch as one text, an entry per item in number order: the state, then the process
    // number if there is one, then "+" if it was decided within the last minute. concat skips
    // nulls, so an item approved just now without a process reads "S+", and one long approved in
    // process 7011 reads "S7011".
    const auto itens = [this](const char* lote) {
        return m_session->scratch().scalar(
            QString("select string_agg(concat(aprovado, numero_processo, "
                    "case when data_aprovacao >= localtimestamp(0) - interval '1 minute' "
                    "then '+' end), ',' order by numero_solicitacao) from "
                    "kolva_mat.solicitacao_compra where id_solicitacao_lote = %1")
                .arg(lote));
    };
    // Runs one decision from view to button and checks that the batch left that view without a
    // message. The view is chosen first because the batch has to be in the list before it can be
    // marked.
    const auto decide = [this](Tela& tela, const char* vista, const char* lote, const char* botao) {
        tela->findChild<QRadioButton*>(vista)->click();
        tela.marca(lote);
        respondeSenha("Aprovador1");
        tela->findChild<QPushButton*>(botao)->click();
        QCOMPARE(m_services->shownTexts(), QStringList());
        QVERIFY(!tela.rotulos().contains(lote));
    };
    QCOMPARE(itens("11"), QString("P,S,N,S7011,S5001,S"));
    QCOMPARE(itens("12"), QString("S,S7012,N"));
    Tela tela;
    decide(tela, "rbPendentes", "lote 11", "B_Aprova");
    // The first three items, formerly P, S and N, are approved now. The last item was S before and
    // is S after, so only the missing "+" shows that it was left alone.
    QCOMPARE(itens("11"), QString("S+,S+,S+,S7011,S5001,S"));
    decide(tela, "rbAprovadas", "lote 12", "b_CancelarSolicitacao");
    // A cancelled item loses its decision date, so P comes without "+". The item in process 7012
    // keeps its approval while its neighbours go back to pending.
    QCOMPARE(itens("12"), QString("P,S7012,P"));
    decide(tela, "rbPendentes", "lote 12", "B_Aprova");
    QCOMPARE(itens("12"), QString("S+,S7012,S+"));
}

void tst_Aprovacao::noRowMarkedOpensNoDialog_data() {
    QTest::addColumn<QString>("vista");
    QTest::addColumn<QString>("botao");
    QTest::newRow("approve") << "rbPendentes"
                             << "B_Aprova";
    QTest::newRow("not approve") << "rbPendentes"
                                 << "B_NaoAprova";
    QTest::newRow("cancel") << "rbAprovadas"
                            << "b_CancelarSolicitacao";
}

void tst_Aprovacao::noRowMarkedOpensNoDialog() {
    QFETCH(QString, vista);
    QFETCH(QString, botao);
    Tela tela;
    tela->findChild<QRadioButton*>(vista)->click();
    const QString antes = assinatura();
    // An answer is scheduled although no dialog is expected. If one did open, it would be answered
    // and recorded instead of blocking the run.
    respondeSenha("Aprovador1");
    tela->findChild<QPushButton*>(botao)->click();
    QCoreApplication::processEvents(); // the scheduled check runs even without a dialog
    QVERIFY(!m_dialogoAberto);
    QCOMPARE(m_services->shownTexts(), QStringList{semSelecao});
    QCOMPARE(m_services->shown().front().kind, kolva::ui::MessageKind::Information);
    QCOMPARE(assinatura(), antes);
}

void tst_Aprovacao::wrongPasswordThenCancelWritesNothing() {
    Tela tela;
    const QString r = tela.primeiras(1, false).value(0);
    tela.marca(r);
    const QString antes = assinatura();
    // The wrong password leaves the dialog open, and the helper then cancels it. That is why a
    // single message is expected and the row must still be in the queue.
    respondeSenha("errada");
    tela->B_Aprova->click();
    QVERIFY(m_dialogoAberto);
    QCOMPARE(m_services->shownTexts(), QStringList{"Senha e usuário não combinam !"});
    QCOMPARE(assinatura(), antes);
    QVERIFY(tela.rotulos().contains(r));
    QCOMPARE(tela.marcados(), QStringList()); // reloaded all the same
}

void tst_Aprovacao::failingStatementKeepsEarlierRowsAndReloads() {
    Tela tela;
    const QStringList escolhidas = tela.primeiras(2, false);
    QCOMPARE(escolhidas.size(), 2);
    const QStringList segunda = escolhidas[1].split('/');
    // This trigger function fails on purpose, so an approval breaks in the middle of a run of
    // rows.
    KOLVA_DB(m_session->scratch().db().execute(
        "create function kolva_mat.recusa_teste() returns trigger language plpgsql as "
        "$$ begin raise exception 'recusada pelo teste'; end $$"));
    // The WHEN clause limits the failure to the second requisition chosen; updates of other rows
    // pass untouched.
    KOLVA_DB(m_session->scratch().db().execute(
        QString("create trigger recusa_teste before update on kolva_mat.solicitacao_compra "
                "for each row when (old.numero_solicitacao = %1 and old.ano_solicitacao = %2) "
                "execute function kolva_mat.recusa_teste()")
            .arg(segunda[0], segunda[1])));
    for (const QString& r : escolhidas)
        tela.marca(r);
    QString erro;
    respondeSenha("Aprovador1");
    // Scheduled next to the password answer because both windows open during the same click, first
    // the password dialog and then the error form.
    respondeErro(&erro);
    tela->B_Aprova->click();
    QVERIFY(!erro.isEmpty());
    // The form shows the user a message of its own, while the server's text is kept in this
    // member.
    QVERIFY(F_Erro->sMensagemTecnica.contains("recusada pelo teste"));
    // The first row keeps its approval although the second one failed, so the rows are not undone
    // together. The screen then reloads, and only the failed row is still waiting.
    QCOMPARE(estado(escolhidas[0]).section('|', 0, 0), QString("S"));
    QCOMPARE(estado(escolhidas[1]).section('|', 0, 0), QString("P"));
    QVERIFY(tela.fila().isActive());
    QVERIFY(!tela.rotulos().contains(escolhidas[0]));
    QVERIFY(tela.rotulos().contains(escolhidas[1]));
    QCOMPARE(tela.marcados(), QStringList());
}

void tst_Aprovacao::selectAllNoneInvert() {
    Tela tela;
    const QStringList todas = tela.rotulos();
    // With at least three rows, inverting a single mark in the middle leaves marked rows on both
    // sides of the gap.
    QVERIFY(todas.size() >= 3);
    tela->b_SelecionarTodos->click();
    QCOMPARE(tela.marcados(), todas);
    tela->b_InverterSelecao->click();
    QCOMPARE(tela.marcados(), QStringList());
    tela.marca(todas[1]);
    tela->b_InverterSelecao->click();
    QStringList semSegunda = todas;
    semSegunda.removeAt(1);
    QCOMPARE(tela.marcados(), semSegunda);
    tela->b_DesmarcarTodos->click();
    QCOMPARE(tela.marcados(), QStringList());
}

void tst_Aprovacao::columnFilterLimitsMarksAndActions() {
    Tela tela;
    const QStringList todas = tela.rotulos();
    // The limit of ten must not be lower than the number of batches in the queue, since this list
    // is compared below with everything the filter lets through.
    const QStringList lotes = tela.primeiras(10, true);
    QVERIFY(!lotes.isEmpty());
    QVERIFY(lotes.size() < todas.size());
    tela.grade().setColumnFilter("cxDESC_ORIGEM", {kolva::ui::ColumnFilter::Kind::Value, "Lote"});
    QCOMPARE(tela.grade().visibleRowCount(), lotes.size());
    tela->b_SelecionarTodos->click();
    QCOMPARE(tela.marcados(), lotes);
    // Inverting touches the visible rows only. Had it reached the hidden ones, the single
    // requisitions would now be marked.
    tela->b_InverterSelecao->click();
    QCOMPARE(tela.marcados(), QStringList());

    // A mark on a row the filter hides is neither counted nor written.
    tela.marca(tela.primeiras(1, false).value(0));
    respondeSenha("Aprovador1");
    tela->B_Aprova->click();
    QCoreApplication::processEvents();
    QVERIFY(!m_dialogoAberto);
    QCOMPARE(m_services->shownTexts(), QStringList{semSelecao});

    tela.grade().clearFilters();
    // The filter is cleared first, so that every row is visible again and the mark set on a hidden
    // one is taken off too.
    tela->b_DesmarcarTodos->click();
    const QString avulsa = tela.primeiras(1, false).value(0);
    tela.marca(avulsa);
    tela.marca(lotes[0]);
    // Now one marked row is hidden and one is visible. The dialog must open for the batch, and the
    // hidden requisition must come out unchanged.
    tela.grade().setColumnFilter("cxDESC_ORIGEM", {kolva::ui::ColumnFilter::Kind::Value, "Lote"});
    respondeSenha("Aprovador1");
    tela->B_Aprova->click();
    QVERIFY(m_dialogoAberto);
    QCOMPARE(estado(avulsa).section('|', 0, 0), QString("P"));
    // Counts the items of the batch that are not approved; zero means the decision reached the
    // whole batch.
    QCOMPARE(m_session->scratch().scalar(
                 "select count(*) from kolva_mat.solicitacao_compra where aprovado <> 'S' and "
                 "id_solicitacao_lote = " +
                 lotes[0].mid(5)),
             QString("0"));
}

void tst_Aprovacao::invalidDateShowsErrorAndLeavesQueueClosed() {
    Tela tela;
    tela->rbAprovadas->click();
    // 31 February does not exist. Setting the text directly puts it in the field as typed input,
    // and the search then has to turn it into a date.
    tela->edtDataIniAprovacao->setText("31/02/2024");
    int erros = 0;
    // Takes the place of init's handler in order to count errors, and still fills F_Erro so that
    // the form appears as usual.
    Application::instance().setExceptionHandler([&erros](const std::exception& e) {
        ++erros;
        F_Erro->Translate(e);
    });
    bool erroMostrado = false;
    // Runs while the error form is open. It closes the company list underneath and then dismisses
    // the form, so a second error from that step would raise the count above one.
    QTimer::singleShot(0, this, [&] {
        if (auto* f = qobject_cast<TF_Erro*>(QApplication::activeModalWidget())) {
            erroMostrado = true;
            // The company list closes up under the error, as when Alt+Down opened it: no
            // reload runs, which would fail on the same date over the form.
            kolva::ui::runGuarded([&] { tela->combo_empresasCloseUp(); });
            f->SpeedButton1->click();
        }
    });
    tela->B_Localiza->click();
    QVERIFY(erroMostrado);
    QCOMPARE(erros, 1);
    QVERIFY(!tela.fila().isActive());
    QVERIFY(tela->b_CancelarSolicitacao->isEnabled()); // the buttons keep their state
}

void tst_Aprovacao::redirectMovesRowsToTargetQueue_data() {
    QTest::addColumn<int>("avulsas");
    QTest::addColumn<int>("lotes");
    QTest::newRow("single requisition") << 1 << 0;
    QTest::newRow("batch") << 0 << 1;
    QTest::newRow("several rows") << 2 << 1;
}

// Decides nothing: a redirection moves rows from one approver's queue to another's. Both ends are
// checked, the queue on the screen and the target's queue read under his own login.
void tst_Aprovacao::redirectMovesRowsToTargetQueue() {
    QFETCH(int, avulsas);
    QFETCH(int, lotes);
    Tela tela;
    const QStringList escolhidas = tela.primeiras(avulsas, false) + tela.primeiras(lotes, true);
    QCOMPARE(escolhidas.size(), avulsas + lotes);
    // Read beforehand to make sure that the rows are not already in the target's queue, as finding
    // them there later would then prove nothing.
    const QStringList deBruno = filaDe("APROVADOR2", "Segundo Aprovador2");
    for (const QString& r : escolhidas) {
        QVERIFY(!deBruno.contains(r));
        tela.marca(r);
    }
    // Narrower than assinatura, which includes the redirection target. That column has to change
    // here, while the decision columns must not.
    const QString antes = m_session->scratch().scalar(
        "select string_agg(concat_ws('|', aprovado, autorizante, data_aprovacao), ',' order by "
        "id_solicitacao_compra) from kolva_mat.solicitacao_compra");
    respondeSenha("Aprovador1");
    // This watch starts at once but ignores the password dialog, as it acts only on the lookup
    // form. Scheduling both answers before the click is therefore fine.
    respondePesquisa("APROVADOR2");
    tela->b_redirecionar->click();

    QVERIFY(m_dialogoAberto);
    QVERIFY(m_pesquisaAberta);
    QCOMPARE(m_services->shownTexts(), QStringList());
    const QStringList depoisBruno = filaDe("APROVADOR2", "Segundo Aprovador2");
    for (const QString& r : escolhidas) {
        QVERIFY2(!tela.rotulos().contains(r), qPrintable(r));
        QVERIFY2(depoisBruno.contains(r), qPrintable(r));
    }
    QCOMPARE(tela.marcados(), QStringList());
    // The one-minute window leaves out redirections the demo data already held. The count may
    // exceed the number of labels because one batch label stands for several items.
    QVERIFY(m_session->scratch()
                .scalar("select count(*) from kolva_mat.solicitacao_compra where "
                        "usuario_redirecionamento = 'APROVADOR2' and data_redirecionamento "
                        "between localtimestamp(0) - interval '1 minute' and localtimestamp(0)")
                .toInt() >= escolhidas.size());
    QCOMPARE(m_session->scratch().scalar(
                 "select string_agg(concat_ws('|', aprovado, autorizante, data_aprovacao), ',' "
                 "order by id_solicitacao_compra) from kolva_mat.solicitacao_compra"),
             antes); // the decision columns stay as they were
}

void tst_Aprovacao::redirectWithLookupCancelledWritesNothing() {
    Tela tela;
    const QStringList escolhidas = tela.primeiras(1, false) + tela.primeiras(1, true);
    for (const QString& r : escolhidas)
        tela.marca(r);
    const QString antes = assinatura();
    respondeSenha("Aprovador1");
    // An empty user makes the helper cancel. The password has been accepted by then, so this
    // covers giving up at the second step.
    respondePesquisa({});
    tela->b_redirecionar->click();
    QVERIFY(m_pesquisaAberta);
    QCOMPARE(assinatura(), antes);
    QCOMPARE(m_services->shownTexts(), QStringList());
    for (const QString& r : escolhidas)
        QVERIFY(tela.rotulos().contains(r));
    QCOMPARE(tela.marcados(), QStringList()); // reloaded: the marks are gone
}

void tst_Aprovacao::redirectLookupShowsTitlesAsWritten() {
    Tela tela;
    tela.marca(tela.primeiras(1, false).value(0));
    respondeSenha("Aprovador1");
    respondePesquisa({});
    tela->b_redirecionar->click();
    QVERIFY(m_pesquisaAberta);
    // The same spelling is expected in the grid's headings and in the column list, which shows
    // that neither translation nor a change of case is applied to these titles.
    const QStringList escritos{"Nome", "Username", "User_ID"};
    QCOMPARE(m_titulosPesquisa, escritos);
    QCOMPARE(m_colunasPesquisa, escritos);
}

void tst_Aprovacao::othersDecisionsSinceLoadAreNamed_data() {
    QTest::addColumn<QString>("outraMudanca"); // run as the cluster's owner after the load
    QTest::addColumn<bool>("avisa");
    QTest::newRow("nobody else wrote") << QString() << false;
    QTest::newRow("rejected meanwhile") << "aprovado = 'N'" << true;
    // The new target is the screen's own user, so the row stays in her queue. It must be named all
    // the same, because someone else wrote to it after the load.
    QTest::newRow("redirected meanwhile")
        << "usuario_redirecionamento = 'APROVADOR1', data_redirecionamento = localtimestamp(0)"
        << true;
}

void tst_Aprovacao::othersDecisionsSinceLoadAreNamed() {
    QFETCH(QString, outraMudanca);
    QFETCH(bool, avisa);
    Tela tela;
    // Three rows are marked and only the first is changed by someone else; the others show that
    // the approval goes on past it.
    const QStringList escolhidas = tela.primeiras(2, false) + tela.primeiras(1, true);
    QCOMPARE(escolhidas.size(), 3);
    const QStringList chave = escolhidas[0].split('/');
    if (!outraMudanca.isEmpty())
        KOLVA_DB(m_session->scratch().db().execute(
            QString("UPDATE kolva_mat.solicitacao_compra SET %1 WHERE numero_solicitacao = %2 "
                    "AND ano_solicitacao = %3")
                .arg(outraMudanca, chave[0], chave[1])));
    // Marking comes after the foreign update, so the screen works on the copy of the row it read
    // earlier.
    for (const QString& r : escolhidas)
        tela.marca(r);
    respondeSenha("Aprovador1");
    tela->B_Aprova->click();
    QVERIFY(m_dialogoAberto);
    QCOMPARE(estado(escolhidas[1]).section('|', 0, 0), QString("S"));
    const QString dono = m_session->scratch().scalar("SELECT current_user");
    // The notice puts the year first, so the label "12/2026" appears as "2026/12", followed by the
    // login that made the change. Here that is the owner of the scratch connection.
    QCOMPARE(m_services->shownTexts(),
             avisa ? QStringList{"Depois que a lista foi carregada, outro usuário decidiu ou "
                                 "redirecionou:\r\n" +
                                 chave[1] + "/" + chave[0] + " (" + dono + ")"}
                   : QStringList());
}

// The requester raises a quantity while the approver's screen shows the row: the approval
// leaves that row as it is, names it, keeps its mark, and decides the other marked rows.
void tst_Aprovacao::rowChangedSinceLoadIsNotDecided() {
    Tela tela;
    // Looks for the first requisition raised by SOLICITANTE1, because the change below is made
    // under that login.
    QString alterada;
    for (const QString& r : tela.primeiras(20, false))
        if (alterada.isEmpty() &&
            m_session->scratch().scalar(
                "SELECT codigo_usuario FROM kolva_mat.solicitacao_compra WHERE "
                "numero_solicitacao = " +
                r.section('/', 0, 0) + " AND ano_solicitacao = " + r.section('/', 1, 1)) ==
                "SOLICITANTE1")
            alterada = r;
    QVERIFY(!alterada.isEmpty());
    // Takes three so that two remain in either case: if the altered row is among them it is
    // removed, and if not the third is cut off.
    QStringList outras = tela.primeiras(3, false);
    outras.removeAll(alterada);
    outras = outras.mid(0, 2);
    for (const QString& r : outras + QStringList{alterada})
        tela.marca(r);
    kolva::db::Database requerente;
    requerente.setParams(m_session->scratch().paramsFor("SOLICITANTE1", "Solicitante1"));
    KOLVA_DB(requerente.open());
    // The change is to the quantity and not to a decision column, so the row is still pending when
    // the approver decides.
    KOLVA_DB(requerente.execute(
        QString("UPDATE kolva_mat.solicitacao_compra SET quantidade = quantidade * 10000 WHERE "
                "numero_solicitacao = %1 AND ano_solicitacao = %2")
            .arg(alterada.section('/', 0, 0), alterada.section('/', 1, 1))));
    respondeSenha("Aprovador1");
    tela->B_Aprova->click();
    QVERIFY(m_dialogoAberto);
    // "P||" means still pending, with neither approver nor date: the row was skipped, not approved
    // and then taken back.
    QCOMPARE(estado(alterada), QString("P||"));
    for (const QString& r : outras)
        QCOMPARE(estado(r).section('|', 0, 1), QString("S|APROVADOR1"));
    QCOMPARE(m_services->shownTexts(),
             QStringList{"A solicitação " + alterada.section('/', 1, 1) + "/" +
                         alterada.section('/', 0, 0) +
                         " foi alterada depois que a fila foi lida; confira antes de decidir."});
    // The mark stays on the skipped row alone, so the user can look at it and decide again without
    // searching for it.
    QCOMPARE(tela.marcados(), QStringList{alterada});
}

void tst_Aprovacao::historyOfTheFocusedRow_data() {
    QTest::addColumn<bool>("lote");
    QTest::newRow("single requisition") << false;
    QTest::newRow("batch: every item") << true;
}

void tst_Aprovacao::historyOfTheFocusedRow() {
    QFETCH(bool, lote);
    // One step: a level passed at once would add its own entries (test_alcada_niveis.sql).
    KOLVA_DB(m_session->scratch().db().execute(
        "UPDATE kolva_mat.parametro_materiais SET aprovacao_por_niveis = 0"));
    Tela tela;
    const QString escolhida = tela.primeiras(1, lote).value(0);
    QVERIFY(!escolhida.isEmpty());
    // Approves the row first so that its history has known entries, then looks for it in the
    // approved view, where it went.
    tela.marca(escolhida);
    respondeSenha("Aprovador1");
    tela->B_Aprova->click();
    tela->rbAprovadas->click();
    QVERIFY(tela.linhaDe(escolhida) >= 0);
    tela.fila().setRow(tela.linhaDe(escolhida));
    QStringList vistas;
    QString titulo;
    int linhasNaGrade = -1;
    // Reads everything it needs while the history window is open and closes it at the end, which
    // lets the menu action return. If no such window opens, the title stays empty and the check on
    // it fails.
    QTimer::singleShot(0, this, [&] {
        auto* h = qobject_cast<TF_HistoricoDecisao*>(QApplication::activeModalWidget());
        if (!h)
            return;
        titulo = h->windowTitle();
        linhasNaGrade = h->cxGridHistorico->model()->rowCount();
        // Each entry becomes "COLUMN:value:user". The value is cut to ten characters, which
        // reduces a date and time to its date, as in "2026-12-18".
        for (h->Q_Historico.first(); !h->Q_Historico.eof(); h->Q_Historico.next())
            vistas << h->Q_Historico.fieldByName("COLUNA").asString() + ":" +
                          h->Q_Historico.fieldByName("VALOR_NOVO").asString().left(10) + ":" +
                          h->Q_Historico.fieldByName("USUARIO").asString();
        h->close();
    });
    tela->Historico1->trigger();
    const QString itens =
        lote ? "id_solicitacao_lote = " + escolhida.mid(5)
             : QString("numero_solicitacao = %1 AND ano_solicitacao = %2")
                   .arg(escolhida.section('/', 0, 0), escolhida.section('/', 1, 1));
    const int quantos =
        m_session->scratch()
            .scalar("SELECT count(*) FROM kolva_mat.solicitacao_compra WHERE " + itens)
            .toInt();
    QVERIFY(quantos > 0);
    QVERIFY2(
        titulo.endsWith(lote ? "Lote " + escolhida.mid(5)
                             : escolhida.section('/', 1, 1) + "/" + escolhida.section('/', 0, 0)),
        qPrintable(titulo));
    // Newest first: this approval's three columns of each item lead the list.
    const QString hoje = QDate::currentDate().toString("yyyy-MM-dd");
    // An approval writes three columns per item, so a batch of two items must lead with six
    // entries.
    QStringList esperadas;
    for (int i = 0; i < quantos; ++i)
        esperadas << "DATA_APROVACAO:" + hoje + ":APROVADOR1"
                  << "AUTORIZANTE:APROVADOR1:APROVADOR1"
                  << "APROVADO:S:APROVADOR1";
    // Only the newest entries are compared, as older ones may follow. Both lists are sorted
    // because the order of entries within one approval is not what is being checked.
    QStringList recentes = vistas.mid(0, 3 * quantos);
    recentes.sort();
    esperadas.sort();
    QCOMPARE(recentes, esperadas);
    QCOMPARE(linhasNaGrade, int(vistas.size())); // the grid shows what was read
}

void tst_Aprovacao::historyTextsInEveryLanguage_data() {
    QTest::addColumn<int>("idioma");
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("aviso");
    QTest::newRow("Portuguese") << int(kolva::ui::Portuguese) << "&Histórico"
                                << "Depois que a lista foi carregada, outro usuário decidiu ou "
                                   "redirecionou:";
    QTest::newRow("Spanish") << int(kolva::ui::Spanish) << "&Historial"
                             << "Después de cargar la lista, otro usuario decidió o redirigió:";
    QTest::newRow("English") << int(kolva::ui::English) << "&History"
                             << "After the list was loaded, another user decided or redirected:";
}

void tst_Aprovacao::historyTextsInEveryLanguage() {
    QFETCH(int, idioma);
    QFETCH(QString, menu);
    QFETCH(QString, aviso);
    kolva::ui::setLanguage(idioma);
    {
        // The language is set before the screen is built, so this covers captions made in that
        // language from the start. substituteAndReasonTextsInEveryLanguage covers the change under
        // an open screen.
        Tela tela;
        QCOMPARE(tela->Historico1->text(), menu);
    }
    const QString texto = HistoricoDecisao::aviso({"2026/1 (X)"});
    // Portuguese is restored before the comparison, since a failing QCOMPARE returns at once and
    // would leave the other language to the tests that follow.
    kolva::ui::setLanguage(kolva::ui::Portuguese);
    QCOMPARE(texto, aviso + "\r\n2026/1 (X)");
}

// Looks the number up by the remark because it comes from the data and is not written into the
// tests. The remark must be unique there for the label to name one requisition.
QString tst_Aprovacao::rotuloDe(const QString& observacao) {
    return observacao.isEmpty() ? QString("lote 11")
                                : m_session->scratch().scalar(
                                      "SELECT numero_solicitacao || '/' || ano_solicitacao "
                                      "FROM kolva_mat.solicitacao_compra WHERE observacao = '" +
                                      observacao + "'");
}

// Call this before building a Tela, so that the first load already includes the absent approver's
// rows. It writes straight to the table, without the dialog and its checks.
void tst_Aprovacao::brunoAusente() {
    KOLVA_DB(m_session->scratch().db().execute(
        "INSERT INTO kolva_mat.substituicao_aprovador (usuario_ausente, usuario_substituto, "
        "data_inicio, data_fim) VALUES ('APROVADOR2', 'APROVADOR1', current_date, current_date + "
        "1)"));
}

// Subtracting dates gives whole days, so the text does not depend on when the tests run.
// "APROVADOR2:0-2:open" is a window from today to the day after tomorrow that has not been ended.
QString tst_Aprovacao::janelasDeAna() {
    return m_session->scratch().scalar(
        "SELECT string_agg(concat(usuario_substituto, ':', data_inicio - current_date, '-', "
        "data_fim - current_date, ':', CASE WHEN data_encerramento IS NOT NULL THEN 'ended' ELSE "
        "'open' END), ',' ORDER BY data_inicio) "
        "FROM kolva_mat.substituicao_aprovador WHERE usuario_ausente = 'APROVADOR1'");
}

void tst_Aprovacao::substitutesDialogAddsEndsAndDeletes() {
    // The dialog needs no approval screen behind it; it works on the session's connection alone.
    TF_SubstitutosAprovacao dialogo;
    dialogo.show();
    QCOMPARE(dialogo.Q_Substituicoes.recordCount(), 0);
    const QDate hoje = QDate::currentDate();
    // The first and last day are given as distances from today, in the same terms in which
    // janelasDeAna reports them.
    const auto adiciona = [&](const QString& quem, int de, int ate) {
        dialogo.edtSubstituto->setText(quem);
        dialogo.edtDataInicio->setDate(hoje.addDays(de));
        dialogo.edtDataFim->setDate(hoje.addDays(ate));
        dialogo.edtMotivo->setText("Férias");
        dialogo.btnAdiciona->click();
    };
    adiciona("aprovador2", 0, 2); // typed in lower case: logins are upper case
    adiciona("COMPRADOR1", 10, 12);
    QCOMPARE(janelasDeAna(), QString("APROVADOR2:0-2:open,COMPRADOR1:10-12:open"));
    QCOMPARE(dialogo.Q_Substituicoes.recordCount(), 2);
    QCOMPARE(dialogo.cxGridSubstituicoes->model()->rowCount(), 2);
    // The field is emptied after a window has been stored, ready for the next one.
    QVERIFY(dialogo.edtSubstituto->text().isEmpty());

    // Newest first: the future window can be deleted, not ended.
    dialogo.Q_Substituicoes.setRow(0);
    QVERIFY(dialogo.btnExclui->isEnabled() && !dialogo.btnEncerra->isEnabled());
    // The answer is queued before the click because the question is asked and answered within it.
    m_services->answer(kolva::ui::MessageResult::Yes);
    dialogo.btnExclui->click();
    QCOMPARE(janelasDeAna(), QString("APROVADOR2:0-2:open"));
    // The active one can be ended now, not deleted; ended, it stays listed, greyed.
    dialogo.Q_Substituicoes.setRow(0);
    QVERIFY(dialogo.btnEncerra->isEnabled() && !dialogo.btnExclui->isEnabled());
    // The first attempt is answered No and must change nothing; only the second, answered Yes,
    // ends the window.
    m_services->answer(kolva::ui::MessageResult::No);
    dialogo.btnEncerra->click();
    QCOMPARE(janelasDeAna(), QString("APROVADOR2:0-2:open"));
    m_services->answer(kolva::ui::MessageResult::Yes);
    dialogo.btnEncerra->click();
    QCOMPARE(janelasDeAna(), QString("APROVADOR2:0-2:ended"));
    QCOMPARE(dialogo.Q_Substituicoes.recordCount(), 1);
    QVERIFY(!dialogo.btnEncerra->isEnabled() && !dialogo.btnExclui->isEnabled());
    adiciona("COMPRADOR1", 10, 12); // focused now; the ended one below it
    // Row 0 is the window just added and row 1 the ended one, because the later start is listed
    // first.
    QCOMPARE(dialogo.cxGridSubstituicoes->gridModel()->cellColors(1, 0).text, QColor(Qt::gray));
    QVERIFY(dialogo.cxGridSubstituicoes->gridModel()->cellColors(0, 0).text != QColor(Qt::gray));
}

void tst_Aprovacao::substitutesDialogRefusals_data() {
    // The day offsets fit two windows that the test stores beforehand: days 5 to 7 for APROVADOR1
    // and days 20 to 22 for COMPRADOR1's own absence.
    QTest::addColumn<QString>("substituto");
    QTest::addColumn<int>("de");
    QTest::addColumn<int>("ate");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("oneself") << "APROVADOR1" << 0 << 1 << "não pode ser o seu próprio substituto";
    QTest::newRow("unknown login") << "NINGUEM" << 0 << 1 << "NINGUEM não pode ser substituto";
    QTest::newRow("no approver") << "SOLICITANTE1" << 0 << 1
                                 << "SOLICITANTE1 não pode ser substituto";
    // Days 3 to 6 meet the stored window on days 5 and 6.
    QTest::newRow("overlap") << "COMPRADOR1" << 3 << 6 << "se sobrepõe";
    // Days 9 and 8 lie outside both stored windows, so the order of the dates is the only thing
    // left to refuse.
    QTest::newRow("last day before the first")
        << "COMPRADOR1" << 9 << 8 << "não pode ser anterior ao primeiro";
    QTest::newRow("no substitute") << "" << 0 << 1 << "Informe o substituto.";
    QTest::newRow("first day past") << "COMPRADOR1" << -1 << 1 << "começa hoje ou depois";
    // COMPRADOR1 would be the substitute on days 20 and 21, within his own absence of days 20 to
    // 22.
    QTest::newRow("substitute away himself") << "COMPRADOR1" << 20 << 21 << "estará ausente";
}

void tst_Aprovacao::substitutesDialogRefusals() {
    QFETCH(QString, substituto);
    QFETCH(int, de);
    QFETCH(int, ate);
    QFETCH(QString, mensagem);
    KOLVA_DB(m_session->scratch().db().execute(
        "INSERT INTO kolva_mat.substituicao_aprovador (usuario_ausente, usuario_substituto, "
        "data_inicio, data_fim) VALUES ('APROVADOR1', 'APROVADOR2', current_date + 5, current_date "
        "+ 7), ('COMPRADOR1', 'APROVADOR2', current_date + 20, current_date + 22)"));
    const QString antes = janelasDeAna();
    TF_SubstitutosAprovacao dialogo;
    dialogo.show();
    dialogo.edtSubstituto->setText(substituto);
    dialogo.edtDataInicio->setDate(QDate::currentDate().addDays(de));
    dialogo.edtDataFim->setDate(QDate::currentDate().addDays(ate));
    QString erro;
    // Watches for the error form, although some refusals come as a plain message instead. In that
    // case the watch is still waiting at the end and cleanup removes it.
    respondeErro(&erro);
    dialogo.btnAdiciona->click();
    // Takes the text from whichever way the refusal was shown, so the data rows need not say which
    // one it is.
    const QString mostrado = erro.isEmpty() ? m_services->shownTexts().join('|') : erro;
    QVERIFY2(mostrado.contains(mensagem), qPrintable(mostrado));
    QCOMPARE(janelasDeAna(), antes);
    // Two windows are stored but one is listed, because the dialog shows only the absences of the
    // session's user.
    QCOMPARE(dialogo.Q_Substituicoes.recordCount(), 1);
}

// The dialog's windows are the user's absences: they change others' queues, never his, so
// closing it leaves his queue and its marks as they were.
void tst_Aprovacao::substitutesDialogKeepsTheQueuesMarks() {
    Tela tela;
    const QStringList marcadas = tela.primeiras(2, false);
    QCOMPARE(marcadas.size(), 2);
    for (const QString& r : marcadas)
        tela.marca(r);
    bool aberto = false;
    // Closes whatever modal window has opened, so the click returns even if it was the wrong one;
    // aberto then tells whether it was the substitutes dialog.
    QTimer::singleShot(0, this, [&] {
        aberto = qobject_cast<TF_SubstitutosAprovacao*>(QApplication::activeModalWidget());
        if (QWidget* w = QApplication::activeModalWidget())
            w->close();
    });
    QCOMPARE(tela->b_substitutos->text(), QString("&Substitutos..."));
    QCOMPARE(tela->Substitutos1->text(), QString("&Substitutos..."));
    tela->b_substitutos->click();
    QVERIFY(aberto);
    QCOMPARE(tela.marcados(), marcadas);
}

// With a future window listed first, the user moves to the active one below it: the
// buttons follow him (they used to follow the row last stored).
void tst_Aprovacao::substitutesDialogButtonsFollowTheFocusedRow() {
    KOLVA_DB(m_session->scratch().db().execute(
        "INSERT INTO kolva_mat.substituicao_aprovador (usuario_ausente, usuario_substituto, "
        "data_inicio, data_fim) VALUES ('APROVADOR1', 'APROVADOR2', current_date, current_date "
        "+ 1), ('APROVADOR1', 'COMPRADOR1', current_date + 10, current_date + 12)"));
    TF_SubstitutosAprovacao dialogo;
    dialogo.show();
    QCOMPARE(dialogo.Q_Substituicoes.recordCount(), 2);
    // The list opens on the future window, which can be deleted but not ended. On the active one
    // below it the two buttons must change places.
    QVERIFY(dialogo.btnExclui->isEnabled() && !dialogo.btnEncerra->isEnabled());
    dialogo.Q_Substituicoes.setRow(1);
    QVERIFY(dialogo.btnEncerra->isEnabled() && !dialogo.btnExclui->isEnabled());
    m_services->answer(kolva::ui::MessageResult::Yes);
    dialogo.btnEncerra->click();
    // Only the focused window was ended. The text is ordered by first day, so the active window
    // comes first here although the dialog lists it second.
    QCOMPARE(janelasDeAna(), QString("APROVADOR2:0-1:ended,COMPRADOR1:10-12:open"));
}

// A login in mixed case is taken as the lookup lists it; after a refusal the list shows what
// the server holds, also a window another session recorded meanwhile.
void tst_Aprovacao::substitutesDialogReadsItsWindowsAgainAfterARefusal() {
    // Roles belong to the whole database server and not to one database, so this one may remain
    // from an earlier run; hence the test for its existence.
    KOLVA_DB(m_session->scratch().db().execute(
        "DO $$ BEGIN IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'Gerente Misto') THEN "
        "CREATE ROLE \"Gerente Misto\" LOGIN IN ROLE kolva_user; END IF; END $$"));
    // The new login gets an employee record and a place in an approval group, so that the dialog
    // can accept it as a substitute.
    KOLVA_DB(m_session->scratch().db().execute(
        "INSERT INTO kolva_rh.funcionario (codigo_funcionario, nome, username) VALUES (95, "
        "'GERENTE EM CAIXA MISTA', 'Gerente Misto')"));
    KOLVA_DB(m_session->scratch().db().execute(
        "INSERT INTO kolva_mat.grupo_usuario VALUES (1, 1, 'Gerente Misto', 1, 1)"));
    TF_SubstitutosAprovacao dialogo;
    dialogo.show();
    dialogo.edtSubstituto->setText("GERENTE MISTO");
    dialogo.edtDataInicio->setDate(QDate::currentDate());
    dialogo.edtDataFim->setDate(QDate::currentDate().addDays(1));
    dialogo.btnAdiciona->click();
    // Typed in capitals, yet stored in the spelling of the login itself.
    QCOMPARE(janelasDeAna(), QString("Gerente Misto:0-1:open"));
    // Stored behind the open dialog, which still lists one window. The attempt below falls on day
    // 11, inside this window of days 10 to 12, and is refused by a rule the dialog's own list
    // could not have shown.
    KOLVA_DB(m_session->scratch().db().execute(
        "INSERT INTO kolva_mat.substituicao_aprovador (usuario_ausente, usuario_substituto, "
        "data_inicio, data_fim) VALUES ('APROVADOR1', 'APROVADOR2', current_date + 10, "
        "current_date + 12)"));
    dialogo.edtSubstituto->setText("COMPRADOR1");
    dialogo.edtDataInicio->setDate(QDate::currentDate().addDays(11));
    dialogo.edtDataFim->setDate(QDate::currentDate().addDays(11));
    QString erro;
    respondeErro(&erro);
    dialogo.btnAdiciona->click();
    QVERIFY2(erro.contains("se sobrepõe"), qPrintable(erro));
    // The accepted window and the one stored from outside make two; the refused one is not among
    // them.
    QCOMPARE(dialogo.Q_Substituicoes.recordCount(), 2);
}

// Ana approves one of Bruno's rows as his substitute: the history says who and for whom.
void tst_Aprovacao::substituteDecidesInTheAbsentApproversName() {
    brunoAusente();
    Tela tela;
    QString deBruno;
    // EM_NOME_DE holds the absent approver's login for rows that are in the queue through a
    // substitution. The loop takes the first such row that is a single requisition.
    const int coluna = tela.fila().fieldByName("EM_NOME_DE").index();
    for (int linha = 0; linha < tela.fila().recordCount() && deBruno.isEmpty(); ++linha)
        if (tela.fila().valueAt(linha, coluna).toString() == "APROVADOR2" &&
            !tela.rotulo(linha).startsWith("lote "))
            deBruno = tela.rotulo(linha);
    QVERIFY(!deBruno.isEmpty());
    tela.marca(deBruno);
    respondeSenha("Aprovador1");
    tela->B_Aprova->click();
    QCOMPARE(m_services->shownTexts(), QStringList());
    // The requisition itself records the substitute as its approver; for whom she acted is found
    // only in the history, which is checked next.
    QCOMPARE(estado(deBruno).section('|', 0, 1), QString("S|APROVADOR1"));
    QCOMPARE(m_session->scratch().scalar(
                 QString("SELECT usuario || '/' || em_nome_de FROM "
                         "kolva_mat.historico_decisao_solicitacao WHERE coluna = 'APROVADO' AND "
                         "numero_solicitacao = %1 AND ano_solicitacao = %2")
                     .arg(deBruno.section('/', 0, 0), deBruno.section('/', 1, 1))),
             QString("APROVADOR1/APROVADOR2"));
}

void tst_Aprovacao::reasonsOfTheFocusedRow_data() {
    QTest::addColumn<QString>("observacao"); // of a single requisition; empty: batch 11
    // %R: the row's redirection moment, %F: batch 11's closing, %J: the substitution's days.
    QTest::addColumn<QStringList>("motivos");
    const QString empresa1 = "Empresa 1 - Kolva Indústria Metalúrgica Ltda, que sua sessão pode "
                             "usar";
    // The expected reasons are in the order in which the window lists them, and the comparison
    // includes that order.
    QTest::newRow("subordinate and group")
        << "Reposição mensal do financeiro"
        << QStringList{"CARLA DIAS SOUZA, solicitante, é da sua equipe",
                       "O material é da família ESCRITÓRIO, grupo PAPELARIA, que você confirma",
                       empresa1};
    QTest::newRow("redirected") << "Redirecionada por Bruno para Ana"
                                << QStringList{"Redirecionada para você por APROVADOR2 em %R",
                                               empresa1};
    QTest::newRow("closed batch") << ""
                                  << QStringList{"CARLA DIAS SOUZA, solicitante, é da sua equipe",
                                                 "Lote fechado por SOLICITANTE1 em %F", empresa1};
    // This row is in the queue only through the substitution, so the reasons speak of the absent
    // approver's team and groups, and the company line names both users.
    QTest::newRow("as a substitute")
        << "Troca preventiva"
        << QStringList{"Em nome de APROVADOR2, que o indicou como substituto de %J",
                       "FERNANDA GOMES REIS, solicitante, é da equipe de APROVADOR2",
                       "O material é da família MANUTENÇÃO, grupo MECÂNICA, que APROVADOR2 "
                       "confirma",
                       "Empresa 1 - Kolva Indústria Metalúrgica Ltda, que você e APROVADOR2 "
                       "podem usar"};
}

void tst_Aprovacao::reasonsOfTheFocusedRow() {
    QFETCH(QString, observacao);
    QFETCH(QStringList, motivos);
    // The substitution is stored for all four rows, and must not add a reason to the three that
    // are in the queue in the user's own right.
    brunoAusente();
    Tela tela;
    tela.focaliza(rotuloDe(observacao));
    QStringList vistos;
    // Collects the lines while the window is open and then closes it. Without that window the list
    // stays empty, and the last comparison fails.
    QTimer::singleShot(0, this, [&] {
        auto* m = qobject_cast<TF_MotivosFila*>(QApplication::activeModalWidget());
        if (!m)
            return;
        for (int i = 0; i < m->lstMotivos->count(); ++i)
            vistos << m->lstMotivos->item(i)->text();
        m->close();
    });
    QCOMPARE(tela->MotivosFila1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_M));
    tela->MotivosFila1->trigger();
    const QString redirecionamento = m_session->scratch().scalar(
        "SELECT to_char(data_redirecionamento, 'DD/MM/YYYY HH24:MI') FROM "
        "kolva_mat.solicitacao_compra WHERE observacao = 'Redirecionada por Bruno para Ana'");
    const QString fechamento = m_session->scratch().scalar(
        "SELECT to_char(data_fechamento, 'DD/MM/YYYY HH24:MI') FROM kolva_mat.solicitacao_lote "
        "WHERE id_solicitacao_lote = 11");
    const QString janela = QDate::currentDate().toString("dd/MM/yyyy") + " a " +
                           QDate::currentDate().addDays(1).toString("dd/MM/yyyy");
    // The placeholders stand for moments that the database or the calendar decides, so they can be
    // filled in only now. For the substitution the text runs from today to tomorrow, the window
    // brunoAusente stores.
    for (QString& m : motivos)
        m.replace("%R", redirecionamento).replace("%F", fechamento).replace("%J", janela);
    QCOMPARE(vistos, motivos);
}

void tst_Aprovacao::detailsReadTheFocusedRowWhole_data() {
    QTest::addColumn<QString>("observacao"); // of a single requisition; empty: batch 11
    QTest::newRow("subordinate") << "Reposição mensal do financeiro";
    QTest::newRow("redirected") << "Redirecionada por Bruno para Ana";
    QTest::newRow("closed batch") << "";
    QTest::newRow("as a substitute") << "Troca preventiva";
}

// The list carries only what the grid shows; the form gets the focused row with every
// column, the list's with the same values.
void tst_Aprovacao::detailsReadTheFocusedRowWhole() {
    QFETCH(QString, observacao);
    brunoAusente();
    Tela tela;
    tela.focaliza(rotuloDe(observacao));
    // Proves that the queue's own query lacks the remark, so finding it later means that the row
    // was read again in full.
    QVERIFY(tela.fila().findField("OBSERVACAO") == nullptr);
    QStringList diferentes;
    QString texto;
    int colunas = 0;
    // Stands in for the detail form and receives the row it would be given. Each column of the
    // list is looked up by name in that row and compared as text; the names that differ are
    // collected, so a failure says which they are.
    const auto abre = [&](kolva::db::Query& linha) {
        colunas = linha.fieldCount();
        for (int i = 0; i < tela.fila().fieldCount(); ++i) {
            const QString nome = tela.fila().field(i).name();
            if (linha.fieldByName(nome).asString() != tela.fila().field(i).asString())
                diferentes << nome;
        }
        // Picks a column with a known value for each kind: the user who closed the batch, or the
        // remark of a single requisition.
        texto = linha.fieldByName(observacao.isEmpty() ? "USUARIO_FECHAMENTO" : "OBSERVACAO")
                    .asString();
    };
    tela->AbreDetalheSolicitacao = abre;
    tela->AbreDetalheLote = abre;
    tela->b_detalhe->click();
    QCOMPARE(m_services->shownTexts(), QStringList());
    // A fixed count, so adding or removing a column in the full-row statement means changing this
    // number as well.
    QCOMPARE(colunas, 51); // with VERSAO, NIVEL and VALOR_ESTIMADO
    QCOMPARE(diferentes, QStringList());
    QCOMPARE(texto, observacao.isEmpty() ? QString("SOLICITANTE1") : observacao);
}

void tst_Aprovacao::detailsOfARowThatLeftTheQueue() {
    Tela tela;
    const QString rotulo = tela.primeiras(1, false).value(0);
    QVERIFY(!rotulo.isEmpty());
    tela.fila().setRow(tela.linhaDe(rotulo));
    // Another approver's decision is written directly while the screen still lists the row as
    // pending.
    KOLVA_DB(m_session->scratch().db().execute(
        QString("UPDATE kolva_mat.solicitacao_compra SET aprovado = 'S', autorizante = "
                "'APROVADOR2', data_aprovacao = localtimestamp(0) WHERE numero_solicitacao = %1 "
                "AND ano_solicitacao = %2")
            .arg(rotulo.section('/', 0, 0), rotulo.section('/', 1, 1))));
    bool aberto = false;
    // Only records the call: the detail form must not open for a row that is no longer waiting.
    tela->AbreDetalheSolicitacao = [&aberto](kolva::db::Query&) { aberto = true; };
    QString texto;
    respondeErro(&texto);
    tela->b_detalhe->click();
    // The row is looked for again when details are asked for, and its absence is told through the
    // error form.
    QTRY_VERIFY(!texto.isEmpty());
    QVERIFY(!aberto);
    QVERIFY2(texto.contains("não está mais na sua fila"), qPrintable(texto));
}

void tst_Aprovacao::substituteAndReasonTextsInEveryLanguage_data() {
    QTest::addColumn<int>("idioma");
    QTest::addColumn<QString>("botao");
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("coluna");
    QTest::addColumn<QString>("motivo");
    QTest::addColumn<QString>("dialogo");
    QTest::newRow("Portuguese") << int(kolva::ui::Portuguese) << "&Substitutos..."
                                << "Por que está na minha fila?"
                                << "Em nome de"
                                << "O material é da família A, grupo B, que você confirma"
                                << "&Encerra agora";
    QTest::newRow("Spanish") << int(kolva::ui::Spanish) << "&Sustitutos..."
                             << "¿Por qué está en mi cola?"
                             << "En nombre de"
                             << "El material es de la familia A, grupo B, que usted confirma"
                             << "&Terminar ahora";
    QTest::newRow("English") << int(kolva::ui::English) << "&Substitutes..."
                             << "Why is this in my queue?"
                             << "On behalf of"
                             << "The material is of family A, group B, which you confirm"
                             << "&End now";
}

void tst_Aprovacao::substituteAndReasonTextsInEveryLanguage() {
    QFETCH(int, idioma);
    QFETCH(QString, botao);
    QFETCH(QString, menu);
    QFETCH(QString, coluna);
    QFETCH(QString, motivo);
    QFETCH(QString, dialogo);
    // Texts are gathered first and compared only after Portuguese is back, so a failing comparison
    // does not leave another language behind.
    QString vistos[5];
    {
        // Opened in Portuguese; the captions follow the language changed under it.
        Tela tela;
        // Changed while the screen is open, so the captions read next are right only if the screen
        // translates itself again.
        kolva::ui::setLanguage(idioma);
        vistos[0] = tela->b_substitutos->text();
        vistos[1] = tela->MotivosFila1->text();
        vistos[2] = tela.grade()
                        .model()
                        ->headerData(tela.grade().columnIndex("cxEM_NOME_DE"), Qt::Horizontal)
                        .toString();
        // Built after the change, unlike the screen, so its caption shows the language in force at
        // creation.
        TF_SubstitutosAprovacao d;
        vistos[4] = d.btnEncerra->text();
    }
    // Made without a window or a row: the kind of reason and its parts are enough to word the
    // sentence.
    vistos[3] = TF_MotivosFila::texto("grupo", "A", "B", "");
    kolva::ui::setLanguage(kolva::ui::Portuguese);
    QCOMPARE(vistos[0], botao);
    QCOMPARE(vistos[1], menu);
    QCOMPARE(vistos[2], coluna);
    QCOMPARE(vistos[3], motivo);
    QCOMPARE(vistos[4], dialogo);
}

void tst_Aprovacao::rejectionReason_data() {
    QTest::addColumn<bool>("obrigatorio");
    QTest::addColumn<QString>("motivo");
    QTest::addColumn<QString>("gravado"); // APROVADO and the reason in the history; "" none
    QTest::addColumn<QStringList>("mensagens");
    // The surrounding blanks are dropped before the reason is stored.
    QTest::newRow("required and given") << true << "  Preço acima do contrato  "
                                        << "N|Preço acima do contrato" << QStringList();
    // A reason made only of blanks counts as missing. The expected text is empty because no
    // decision reaches the history at all, unlike "N|" below, which is a decision without a
    // reason.
    QTest::newRow("required and missing") << true << "   "
                                          << "" << QStringList{"Informe o motivo da decisão."};
    QTest::newRow("optional and missing") << false << ""
                                          << "N|" << QStringList();
}

// "Não Aprovar" asks the reason with the password; the server keeps it with the decision.
void tst_Aprovacao::rejectionReason() {
    QFETCH(bool, obrigatorio);
    QFETCH(QString, motivo);
    QFETCH(QString, gravado);
    QFETCH(QStringList, mensagens);
    // The setting is written before the screen is opened, so it is in force for everything the
    // screen does.
    KOLVA_DB(m_session->scratch().db().execute(
        QString("UPDATE kolva.config_kolva SET motivo_reprovacao_obrigatorio = %1")
            .arg(obrigatorio ? 1 : 0)));
    Tela tela;
    const QString r = tela.primeiras(1, false).value(0);
    tela.marca(r);
    // Replaces the default reason from init; respondeSenha types it into the dialog.
    m_motivo = motivo;
    respondeSenha("Aprovador1");
    tela->B_NaoAprova->click();
    QVERIFY(m_dialogoAberto);
    QCOMPARE(m_services->shownTexts(), mensagens);
    // Joins the stored state and reason with a bar. concat treats a null reason as empty, so a
    // rejection without one reads "N|".
    QCOMPARE(m_session->scratch().scalar(
                 "SELECT concat(h.valor_novo, '|', h.motivo) FROM "
                 "kolva_mat.historico_decisao_solicitacao h WHERE h.coluna = 'APROVADO' AND "
                 "h.numero_solicitacao = " +
                 r.section('/', 0, 0) + " AND h.ano_solicitacao = " + r.section('/', 1, 1)),
             gravado);
    // Taken back after the decision: the session's next writes carry no reason.
    QCOMPARE(Data_Base().execute("SELECT kolva_mat.motivo_decisao()").stringAt(0, 0), QString());
}

void tst_Aprovacao::outroDecide(const QString& rotulo) {
    auto& dono = m_session->scratch().db();
    // The last argument, false, makes the setting hold for the session and not just for one
    // transaction, so it is still there for the update that follows.
    KOLVA_DB(dono.execute("SELECT set_config('kolva.motivo_decisao', 'Sem verba', false)"));
    KOLVA_DB(dono.execute(
        QString("UPDATE kolva_mat.solicitacao_compra SET aprovado = 'N' WHERE numero_solicitacao "
                "= %1 AND ano_solicitacao = %2")
            .arg(rotulo.section('/', 0, 0), rotulo.section('/', 1, 1))));
    // Emptied again because the scratch connection goes on being used, and its later writes should
    // not carry this reason.
    KOLVA_DB(dono.execute("SELECT set_config('kolva.motivo_decisao', '', false)"));
}

// Year and number are swapped against the label, as in the screen's other notices, and the reason
// is the one outroDecide gives.
QString tst_Aprovacao::avisoDeOutro(const QString& rotulo) {
    return "Depois que a lista foi carregada, outro usuário decidiu ou redirecionou:\r\n" +
           rotulo.section('/', 1, 1) + "/" + rotulo.section('/', 0, 0) + " (" +
           m_session->scratch().scalar("SELECT current_user") + ", motivo: Sem verba)";
}

// Each row after the first names the menu action that opens a window; an empty name means that the
// change arrives with none open.
void tst_Aprovacao::othersDecisionReachesTheQueue_data() {
    QTest::addColumn<QString>("janela"); // the user's window open when the change arrives
    QTest::newRow("no window") << QString();
    QTest::newRow("history window") << "Historico1";
    QTest::newRow("reasons window") << "MotivosFila1";
    QTest::newRow("substitutes dialog") << "Substitutos1";
}

// Another session's decision leaves the queue without a reload, named with its reason; the
// marks and the focused row stay; nothing moves while one of the user's windows is open.
void tst_Aprovacao::othersDecisionReachesTheQueue() {
    QFETCH(QString, janela);
    Tela tela;
    // The three rows have separate parts: the first is decided elsewhere, the second is marked and
    // the third has the focus. Since the first stands above them, its removal shifts the row
    // numbers, and only labels can show that mark and focus stayed where they were.
    const QStringList r = tela.primeiras(3, false);
    QCOMPARE(r.size(), 3);
    tela.marca(r[1]);
    tela.focaliza(r[2]);
    bool mudouSobAJanela = false;
    if (janela.isEmpty()) {
        outroDecide(r[0]);
    } else {
        // Runs inside the open window's event loop. The wait keeps that loop turning for 800 ms,
        // time enough for a change to come in, and only then is the queue examined and the window
        // closed.
        QTimer::singleShot(0, this, [&] {
            outroDecide(r[0]);
            QTest::qWait(800);
            mudouSobAJanela = !tela.rotulos().contains(r[0]);
            if (QWidget* aberta = QApplication::activeModalWidget())
                aberta->close();
        });
        tela->findChild<QAction*>(janela)->trigger();
    }
    // The change arrives through the event loop, so the check is repeated until the row has gone
    // or the time runs out.
    QTRY_VERIFY(!tela.rotulos().contains(r[0]));
    QVERIFY(!mudouSobAJanela);
    QCOMPARE(tela.marcados(), QStringList{r[1]});
    QCOMPARE(tela.rotulo(tela.fila().row()), r[2]);
    QCOMPARE(m_services->shownTexts(), QStringList{avisoDeOutro(r[0])});
}

void tst_Aprovacao::newPendingRowAppears() {
    Tela tela;
    const QString marcada = tela.primeiras(1, false).value(0);
    tela.marca(marcada);
    // Taken before the insert, so the comparison further down shows that exactly one row was
    // added.
    const int antes = tela.fila().recordCount();
    // Carla's paper, in Ana's queue as her subordinate's.
    KOLVA_DB(m_session->scratch().db().execute(
        "INSERT INTO kolva_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, "
        "codigo_empresa, data, origem, tipo, codigo_material, quantidade, codigo_unidade_medida, "
        "codigo_almoxarifado, codigo_funcionario, codigo_usuario, aprovado, observacao) VALUES "
        "(extract(year FROM current_date)::integer, nextval('kolva_mat.sq_solicitacao_compra'), "
        "1, localtimestamp(0) - interval '1 hour', 'P', 1, 1001, 2, 'RESMA', 1, 3, "
        "'SOLICITANTE1', 'P', 'Nova na fila')"));
    const QString nova = m_session->scratch().scalar(
        "SELECT numero_solicitacao || '/' || ano_solicitacao FROM kolva_mat.solicitacao_compra "
        "WHERE observacao = 'Nova na fila'");
    QTRY_VERIFY(tela.rotulos().contains(nova));
    QCOMPARE(tela.fila().recordCount(), antes + 1);
    // The mark survives although the queue has been read again, and no notice appears, because a
    // new requisition is nobody's decision.
    QCOMPARE(tela.marcados(), QStringList{marcada});
    QCOMPARE(m_services->shownTexts(), QStringList());
}

// A decision on a row the user may not decide (a company of no permission of hers) reaches
// the screen too: it costs one question, not a reload that would move the user's grid.
void tst_Aprovacao::rowsOfNoConcernLeaveTheQueueAlone() {
    Tela tela;
    const QString alheia = rotuloDe("Empresa sem permissão para Ana");
    // Makes sure of the premise: the row is not in this queue, so its change should have no effect
    // on it.
    QVERIFY(!tela.rotulos().contains(alheia));
    // Created after the screen has loaded, so the first reading is not counted.
    QSignalSpy lida(&tela.fila(), &kolva::db::Query::dataSetChanged);
    outroDecide(alheia);
    // That nothing happens cannot be waited for, so a fixed time is allowed in which a reload
    // would have shown up.
    QTest::qWait(800);
    QCOMPARE(lida.count(), 0);
    QCOMPARE(m_services->shownTexts(), QStringList());
}

// The user is typing a date when another's decision arrives: the queue is brought up to date
// as he last read it, and the half-typed date raises nothing.
void tst_Aprovacao::aFilterBeingTypedIsNotApplied() {
    Tela tela;
    const QString r = tela.primeiras(1, false).value(0);
    const int antes = tela.fila().recordCount();
    // The date is invalid, so applying the filter now would raise an error. The row must leave the
    // queue all the same, which shows that the refresh uses the filter of the last reading.
    tela->edtDataIniAprovacao->setText("31/02/2024");
    outroDecide(r);
    QTRY_VERIFY(!tela.rotulos().contains(r));
    QCOMPARE(tela.fila().recordCount(), antes - 1);
    QCOMPARE(m_services->shownTexts(), QStringList{avisoDeOutro(r)});
}

// The session ends under the screen (as a server restart ends it) and its owner connects
// it again: what was decided meanwhile, never notified, shows once the screen listens again.
void tst_Aprovacao::queueReadAgainAfterTheSessionCameBack() {
    Tela tela;
    const QString r = tela.primeiras(1, false).value(0);
    // The screen's own connection, as opposed to the scratch one. Its server process is ended from
    // the other side, which breaks the session without the screen taking part.
    PGconn* sessao = Data_Base().handle();
    m_session->scratch().scalar(
        QString("SELECT pg_terminate_backend(%1)").arg(PQbackendPID(sessao)));
    // Lets the screen take notice of the broken connection before the decision is made.
    QTest::qWait(300);
    outroDecide(r);
    // The decision was made while nobody was listening, so the row is still shown.
    QVERIFY(tela.rotulos().contains(r));
    // PQreset connects again within the same PGconn, so pointers to it stay valid. The new session
    // has received no notification of the decision, and the row can leave only if the screen reads
    // the queue again by itself.
    PQreset(sessao);
    QCOMPARE(PQstatus(sessao), CONNECTION_OK);
    QTRY_VERIFY(!tela.rotulos().contains(r));
    QCOMPARE(m_services->shownTexts(), QStringList{avisoDeOutro(r)});
}

// Supplies main() and the application object. The generated file is included below because the
// test class is declared in this source file and not in a header.
QTEST_MAIN(tst_Aprovacao)
#include "tst_aprovacao.moc"
