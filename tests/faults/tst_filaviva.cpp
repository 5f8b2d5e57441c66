#include "hostlibrary.h"
#include "hostsession.h"
#include "servidor.h"
#include "testdb.h"
#include "usuariomodal.h"

#include <libpq-fe.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QtTest>

using kolva::test::ConexaoDono;
using kolva::test::ScratchDatabase;

namespace {

QWidget* janelaAberta(const QString& nome) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == nome && w->isVisible())
            return w;
    return nullptr;
}

QAbstractItemView* gradeDaFila() {
    QWidget* tela = janelaAberta("F_Aprovacao_Solicitacao_Novo");
    return tela ? tela->findChild<QAbstractItemView*>("cxGridPrincipalDBTableView1") : nullptr;
}

// What a grid row shows in the column titled `titulo`.
QString texto(QAbstractItemView* grade, int linha, const QString& titulo) {
    QAbstractItemModel* m = grade->model();
    for (int c = 0; c < m->columnCount(); ++c)
        if (m->headerData(c, Qt::Horizontal).toString() == titulo)
            return m->index(linha, c).data().toString();
    return {};
}

// The first row "Detalhes" should open: a batch, or a single requisition other than `outra`.
int linhaParaAbrir(QAbstractItemView* grade, bool lote, const QString& outra) {
    for (int r = 0; r < grade->model()->rowCount(); ++r)
        if ((texto(grade, r, "Origem") == "Lote") == lote &&
            texto(grade, r, "Nº Solicitação") != outra)
            return r;
    return -1;
}

// Ana's session as the ERP client opens it, handed to the loaded module.
struct ModuloNoHost {
    ModuloNoHost(const QString& servidor, int empresa)
        : session(HostSession::Settings{.server = servidor,
                                        .user = "APROVADOR1",
                                        .password = "Aprovador1",
                                        .company = empresa})
        , library(KOLVA_LIBRARY_PATH) {
        session.writeSessionParameters();
        library.DBSync(session.handle());
    }
    HostSession session;
    HostLibrary library;
};

} // namespace

// The module through the real host, its forms open over the approval screen while another
// session decides a row of the queue: nothing moves under the form; once it closes the
// row leaves the queue and the user is told who decided it and why.
class tst_FilaViva : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void formOpenWhenAnotherDecides_data();
    void formOpenWhenAnotherDecides();
    void serverRestartedUnderTheScreen();

private:
    std::unique_ptr<ScratchDatabase> m_scratch;
};

void tst_FilaViva::init() {
    KOLVA_DB(m_scratch = std::make_unique<ScratchDatabase>());
}

void tst_FilaViva::cleanup() {
    m_scratch.reset();
}

void tst_FilaViva::formOpenWhenAnotherDecides_data() {
    QTest::addColumn<bool>("lote"); // the focused row "Detalhes" opens
    QTest::addColumn<QString>("formulario");
    QTest::newRow("requisition form") << false << "F_Detalhe_Solicitacao_Compra_Usuario";
    QTest::newRow("batch form") << true << "F_SolicitacaoCompraLoteDetalhe";
}

void tst_FilaViva::formOpenWhenAnotherDecides() {
    QFETCH(bool, lote);
    QFETCH(QString, formulario);
    ConexaoDono dono(*m_scratch);
    // Ana's own queue, without the demo's substitution.
    dono.exec("DELETE FROM kolva_mat.substituicao_aprovador");
    const QString decidida = dono.exec(
        "SELECT numero_solicitacao FROM kolva_mat.solicitacao_compra s WHERE aprovado = 'P' AND "
        "origem <> 'L' AND codigo_empresa = 1 AND kolva_mat.na_fila_de('APROVADOR1', s) ORDER BY "
        "ano_solicitacao, numero_solicitacao LIMIT 1");
    QVERIFY(!decidida.isEmpty());

    ModuloNoHost modulo(m_scratch->target(), 1);
    HostLibrary& library = modulo.library;

    int antes = -1;
    int sobOFormulario = -1;
    int depois = -1;
    bool abriu = false;
    QElapsedTimer prazo;
    prazo.start();
    kolva::test::UsuarioModal usuario([&](QWidget* janela, const QString& nome) {
        if (nome == "F_Aprovacao_Solicitacao_Novo") {
            QAbstractItemView* grade = gradeDaFila();
            if (antes < 0) {
                antes = grade->model()->rowCount();
                const int linha = linhaParaAbrir(grade, lote, decidida);
                QVERIFY(linha >= 0);
                grade->setCurrentIndex(grade->model()->index(linha, 1));
                usuario.clicaDepois(janela, "b_detalhe");
            } else if ((abriu && grade->model()->rowCount() == antes - 1) ||
                       prazo.hasExpired(20000)) {
                depois = grade->model()->rowCount();
                janela->close();
            }
        } else if (nome == formulario) {
            if (abriu)
                return;
            abriu = true;
            dono.exec("SELECT set_config('kolva.motivo_decisao', 'Sem verba', false)");
            dono.exec("UPDATE kolva_mat.solicitacao_compra SET aprovado = 'N' WHERE "
                      "numero_solicitacao = $1 AND origem <> 'L'",
                      {decidida});
            QTest::qWait(800);
            sobOFormulario = gradeDaFila()->model()->rowCount();
            janela->close();
        } else {
            janela->close();
        }
    });
    library.executaConfirmaCompra(true);
    usuario.para();
    library.LibExit();

    QVERIFY(abriu);
    QCOMPARE(usuario.formsDeErro, QStringList());
    QCOMPARE(sobOFormulario, antes);
    QCOMPARE(depois, antes - 1);
    QCOMPARE(usuario.mensagens.size(), 1);
    QVERIFY2(usuario.mensagens.value(0).contains("/" + decidida + " (") &&
                 usuario.mensagens.value(0).contains("motivo: Sem verba"),
             qPrintable(usuario.mensagens.value(0)));
}

// The server restarts while the screen is open and the ERP client connects its session again:
// the screen says nothing of the loss, listens again and reads its whole queue, so a
// decision taken while nobody listened shows.
void tst_FilaViva::serverRestartedUnderTheScreen() {
    std::unique_ptr<kolva::test::ClusterProprio> cluster;
    try {
        cluster = std::make_unique<kolva::test::ClusterProprio>();
    } catch (const std::exception& e) {
        QFAIL(e.what());
    }
    const auto conecta = [&] {
        return std::make_unique<ConexaoDono>(cluster->target(), cluster->senhaDono());
    };
    // 20 rows alone in the queue of company 3.
    kolva::test::copiaPendentes(*conecta(), "APROVADOR1", 3, 900001, 20);
    ModuloNoHost modulo(cluster->target(), 3);
    HostLibrary& library = modulo.library;
    HostSession& session = modulo.session;

    int antes = -1;
    int depois = -1;
    QElapsedTimer prazo;
    prazo.start();
    kolva::test::UsuarioModal usuario([&](QWidget* janela, const QString& nome) {
        if (nome != "F_Aprovacao_Solicitacao_Novo") {
            janela->close();
            return;
        }
        QAbstractItemView* grade = gradeDaFila();
        if (antes < 0) {
            antes = grade->model()->rowCount();
            cluster->reinicia();
            QTest::qWait(300);
            auto dono = conecta();
            dono->exec("SELECT set_config('kolva.motivo_decisao', 'Sem verba', false)");
            dono->exec("UPDATE kolva_mat.solicitacao_compra SET aprovado = 'N' WHERE "
                       "numero_solicitacao = 900001");
            // What the ERP client does when it finds its session gone.
            PQreset(session.handle());
        } else if (grade->model()->rowCount() == antes - 1 || prazo.hasExpired(20000)) {
            depois = grade->model()->rowCount();
            janela->close();
        }
    });
    library.executaConfirmaCompra(true);
    usuario.para();
    library.LibExit();

    QCOMPARE(PQstatus(session.handle()), CONNECTION_OK);
    QCOMPARE(usuario.formsDeErro, QStringList());
    QCOMPARE(antes, 20);
    QCOMPARE(depois, 19);
    QCOMPARE(usuario.mensagens.size(), 1);
    QVERIFY2(usuario.mensagens.value(0).contains("/900001 (") &&
                 usuario.mensagens.value(0).contains("motivo: Sem verba"),
             qPrintable(usuario.mensagens.value(0)));
}

QTEST_MAIN(tst_FilaViva)
#include "tst_filaviva.moc"
