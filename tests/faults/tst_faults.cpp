#include "hostlibrary.h"
#include "hostsession.h"
#include "servidor.h"
#include "testdb.h"
#include "usuariomodal.h"

#include <libpq-fe.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QDirIterator>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QUuid>
#include <QtTest>

#include <unistd.h>

using kolva::test::ConexaoDono;
using kolva::test::copiaPendentes;
using kolva::test::ScratchDatabase;
using kolva::test::Vigia;

namespace {

const QString conexaoPerdida =
    "A conexão com o banco de dados foi perdida. Feche o sistema e conecte-se novamente.";

// The 25th approval of those copies waits on an advisory lock the test holds.
const char* esperaNaVigesimaQuinta =
    "CREATE FUNCTION public.espera_na_25() RETURNS trigger LANGUAGE plpgsql AS $$ "
    "BEGIN "
    "  IF (SELECT count(*) FROM kolva_mat.solicitacao_compra "
    "       WHERE numero_solicitacao > 900000 AND aprovado = 'S') = 24 THEN "
    "    PERFORM pg_advisory_xact_lock(4242); "
    "  END IF; "
    "  RETURN NEW; "
    "END $$; "
    "CREATE TRIGGER espera_na_25 BEFORE UPDATE OF aprovado ON kolva_mat.solicitacao_compra "
    "FOR EACH ROW WHEN (NEW.aprovado = 'S' AND NEW.numero_solicitacao > 900000) "
    "EXECUTE FUNCTION public.espera_na_25()";

// What the user met while the module ran.
struct Vivido {
    QStringList errorForms;
    QStringList messages;
    QStringList windows;
    int linhasNaTela = -1; // rows of the queue when it first showed
};

} // namespace

class tst_Faults : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void backendEndsWhileTheModuleWorks_data();
    void backendEndsWhileTheModuleWorks();
    void serverFailsUnderTheModule_data();
    void serverFailsUnderTheModule();
    void passwordsNeverLeak();

private:
    HostSession::Settings settings(const QString& user, const QString& password) const;
    // Drives the screen as a user: marks every row, clicks `acao` once (none: just closes),
    // answers the password dialog with `senhas` in turn (then cancels), accepts messages and
    // closes error forms, and finally closes the screen.
    Vivido usa(HostLibrary& library, const QString& acao, QStringList senhas,
               const std::function<void()>& comDialogoAberto = {});
    // What a run that lost its connection left: one message, and of the 50 copies the
    // first `aprovadas` approved whole, the others untouched.
    static void confereFalha(const Vivido& v, ConexaoDono& dono, int aprovadas);

    std::unique_ptr<ScratchDatabase> m_scratch;
};

void tst_Faults::init() {
    KOLVA_DB(m_scratch = std::make_unique<ScratchDatabase>());
}

void tst_Faults::cleanup() {
    m_scratch.reset();
}

HostSession::Settings tst_Faults::settings(const QString& user, const QString& password) const {
    HostSession::Settings s;
    s.server = m_scratch->target();
    s.user = user;
    s.password = password;
    s.company = 3;
    return s;
}

Vivido tst_Faults::usa(HostLibrary& library, const QString& acao, QStringList senhas,
                       const std::function<void()>& comDialogoAberto) {
    Vivido v;
    bool acted = false;
    kolva::test::UsuarioModal usuario([&](QWidget* modal, const QString& name) {
        v.windows << name;
        if (name == "F_Aprovacao_Solicitacao_Novo") {
            if (v.linhasNaTela < 0)
                v.linhasNaTela = modal->findChild<QAbstractItemView*>("cxGridPrincipalDBTableView1")
                                     ->model()
                                     ->rowCount();
            if (acted || acao.isEmpty()) {
                modal->close();
                return;
            }
            acted = true;
            modal->findChild<QAbstractButton*>("b_SelecionarTodos")->click();
            usuario.clicaDepois(modal, acao);
        } else if (name == "F_Login_Confirmacao" && !senhas.isEmpty()) {
            if (comDialogoAberto)
                comDialogoAberto();
            auto* senha = modal->findChild<QLineEdit*>("Senha");
            senha->clear();
            QTest::keyClicks(senha, senhas.takeFirst());
            usuario.clicaDepois(modal, "B_OK");
        } else {
            usuario.clicaDepois(modal, "B_Cancela");
        }
    });
    library.executaConfirmaCompra(true);
    v.errorForms = usuario.formsDeErro;
    v.messages = usuario.mensagens;
    return v;
}

void tst_Faults::backendEndsWhileTheModuleWorks_data() {
    QTest::addColumn<QString>("momento");
    QTest::addColumn<QString>("acao");
    QTest::addColumn<int>("aprovadas");
    // The queue's statement waits on a table lock; the backend ends while it waits.
    QTest::newRow("queue opens") << "fila" << QString() << 0;
    // 24 rows are written, each committed; the backend ends inside the 25th.
    QTest::newRow("25th of 50 rows") << "linha25"
                                     << "B_Aprova" << 24;
}

// Whatever the module was doing, the user is told once that the connection is gone, closes
// the screen, and the database holds exactly the rows committed before.
void tst_Faults::backendEndsWhileTheModuleWorks() {
    QFETCH(QString, momento);
    QFETCH(QString, acao);
    QFETCH(int, aprovadas);
    ConexaoDono dono(*m_scratch);
    // 50 rows alone in the queue of company 3.
    copiaPendentes(dono, "APROVADOR1", 3, 900001, 50);
    dono.exec(esperaNaVigesimaQuinta);

    HostSession session(settings("APROVADOR1", "Aprovador1"));
    session.writeSessionParameters();
    HostLibrary library(KOLVA_LIBRARY_PATH);
    library.DBSync(session.handle());

    ConexaoDono trava(*m_scratch);
    QString condicao = "a.wait_event_type = 'Lock'";
    const char* solta = "ROLLBACK";
    std::function<void()> comDialogoAberto;
    if (momento == "fila") {
        trava.exec("BEGIN");
        trava.exec("LOCK TABLE kolva_mat.solicitacao_compra IN ACCESS EXCLUSIVE MODE");
    } else {
        trava.exec("SELECT pg_advisory_lock(4242)");
        solta = "SELECT pg_advisory_unlock(4242)";
    }
    Vigia vigia(*m_scratch, PQbackendPID(session.handle()), condicao,
                [&trava, solta] { trava.exec(solta); });

    const Vivido v = usa(library, acao, {"Aprovador1"}, comDialogoAberto);
    library.LibExit();

    QVERIFY(vigia.encerrou());
    confereFalha(v, dono, aprovadas);
    if (!acao.isEmpty())
        QCOMPARE(v.linhasNaTela, 50);
}

void tst_Faults::confereFalha(const Vivido& v, ConexaoDono& dono, int aprovadas) {
    QCOMPARE(v.errorForms, QStringList{conexaoPerdida});
    QCOMPARE(v.messages, QStringList{}); // never "Senha e usuário não combinam !"
    const QString copias = dono.exec(
        "SELECT concat_ws('/', count(*) FILTER (WHERE aprovado = 'S' AND autorizante = "
        "'APROVADOR1' AND data_aprovacao IS NOT NULL), count(*) FILTER (WHERE aprovado = 'P' "
        "AND autorizante IS NULL AND data_aprovacao IS NULL), count(*)) "
        "FROM kolva_mat.solicitacao_compra WHERE numero_solicitacao > 900000");
    QCOMPARE(copias, QString("%1/%2/50").arg(aprovadas).arg(50 - aprovadas));
}

void tst_Faults::serverFailsUnderTheModule_data() {
    QTest::addColumn<QString>("momento");
    // A new session reads this catalog while it starts: the dialog's login waits on it once
    // the server accepted the password, and the module's session ends meanwhile.
    QTest::newRow("password check") << "senha";
    // The server stops and starts again while the password dialog is open.
    QTest::newRow("server restarted") << "reinicio";
}

// On a cluster of the test's own: the user is told once, nothing is written, and the module
// works again on the client's next session.
void tst_Faults::serverFailsUnderTheModule() {
    QFETCH(QString, momento);
    std::unique_ptr<kolva::test::ClusterProprio> cluster;
    try {
        cluster = std::make_unique<kolva::test::ClusterProprio>();
    } catch (const std::exception& e) {
        QFAIL(e.what());
    }
    const auto conecta = [&] {
        return std::make_unique<ConexaoDono>(cluster->target(), cluster->senhaDono());
    };
    copiaPendentes(*conecta(), "APROVADOR1", 3, 900001, 50);
    HostSession::Settings s = settings("APROVADOR1", "Aprovador1");
    s.server = cluster->target();

    Vivido v;
    {
        HostSession session(s);
        session.writeSessionParameters();
        HostLibrary library(KOLVA_LIBRARY_PATH);
        library.DBSync(session.handle());
        std::unique_ptr<ConexaoDono> trava = conecta();
        std::unique_ptr<Vigia> vigia;
        std::function<void()> comDialogoAberto = [&] { cluster->reinicia(); };
        if (momento == "senha") {
            vigia = std::make_unique<Vigia>(
                conecta(), PQbackendPID(session.handle()),
                "EXISTS (SELECT 1 FROM pg_locks l WHERE NOT l.granted AND l.relation = "
                "'pg_catalog.pg_db_role_setting'::regclass)",
                [&trava] { trava->exec("ROLLBACK"); });
            comDialogoAberto = [&trava] {
                trava->exec("BEGIN");
                trava->exec("LOCK TABLE pg_catalog.pg_db_role_setting IN ACCESS EXCLUSIVE MODE");
            };
        }
        v = usa(library, "B_Aprova", {"Aprovador1"}, comDialogoAberto);
        library.LibExit();
        if (vigia)
            QVERIFY(vigia->encerrou());
    }
    confereFalha(v, *conecta(), 0);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(v.linhasNaTela, 50);

    HostSession depois(s);
    depois.writeSessionParameters();
    HostLibrary library(KOLVA_LIBRARY_PATH);
    library.DBSync(depois.handle());
    const Vivido denovo = usa(library, QString(), {});
    library.LibExit();
    QCOMPARE(denovo.errorForms, QStringList{});
    QCOMPARE(denovo.linhasNaTela, 50);
}

namespace {

// Where the server writes its log: the cluster's folder, as the cluster tool keeps it.
QString logDoServidor() {
    const QString dir = qEnvironmentVariable("KOLVA_TEST_CLUSTER");
    QFile location(dir + "/location");
    const QString home = location.open(QIODevice::ReadOnly)
                             ? QString::fromUtf8(location.readAll()).trimmed()
                             : dir + "/cluster";
    return home + "/server.log";
}

QByteArray conteudo(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every file under a folder, one after the other.
QByteArray arquivosSob(const QString& folder) {
    QByteArray all;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        all += conteudo(it.next());
    return all;
}

// Sends this process's standard output and error to a file until destroyed.
class SaidaCapturada final {
public:
    explicit SaidaCapturada(const QString& path) {
        fflush(stdout);
        fflush(stderr);
        m_out = dup(1);
        m_err = dup(2);
        m_file = fopen(path.toLocal8Bit().constData(), "w");
        dup2(fileno(m_file), 1);
        dup2(fileno(m_file), 2);
    }
    ~SaidaCapturada() {
        fflush(stdout);
        fflush(stderr);
        dup2(m_out, 1);
        dup2(m_err, 2);
        close(m_out);
        close(m_err);
        fclose(m_file);
    }
    SaidaCapturada(const SaidaCapturada&) = delete;
    SaidaCapturada& operator=(const SaidaCapturada&) = delete;

private:
    int m_out = -1;
    int m_err = -1;
    FILE* m_file = nullptr;
};

} // namespace

// A user types a wrong and then the right password into the confirmation dialog; with every
// statement and connection logged, neither password shows up in the server's log, the session
// rows, the private temporary folder or what the host printed.
void tst_Faults::passwordsNeverLeak() {
    const QString marca = QUuid::createUuid().toString(QUuid::Id128).left(12).toUpper();
    const QString role = "SIGILO_" + marca;
    const QString certa = "Certa-" + marca + "-qz";
    const QString errada = "Errada-" + marca + "-qz";

    ConexaoDono dono(*m_scratch);
    dono.exec(qPrintable(dono.exec("SELECT format('CREATE ROLE %I LOGIN PASSWORD %L IN ROLE "
                                   "kolva_user', $1::text, $2::text)",
                                   {role, dono.verificador(role, certa)})));
    auto semRole = qScopeGuard([&] {
        try {
            dono.exec(qPrintable("DROP ROLE \"" + role + "\""));
        } catch (...) {
            // A role left behind dies with the throwaway cluster.
        }
    });
    copiaPendentes(dono, "APROVADOR1", 3, 900001, 50);
    // The new login takes APROVADOR1's place: companies, employee and families.
    for (const char* sql : {"UPDATE kolva.usuario_empresa SET usuario = $1 WHERE usuario = "
                            "'APROVADOR1'",
                            "UPDATE kolva_rh.funcionario SET username = $1 WHERE username = "
                            "'APROVADOR1'",
                            "UPDATE kolva_mat.grupo_usuario SET usuario = $1 WHERE usuario = "
                            "'APROVADOR1'"})
        dono.exec(sql, {role});
    dono.exec(qPrintable(
        dono.exec("SELECT format('ALTER DATABASE %I SET log_statement = ''all''', $1::text)",
                  {m_scratch->name()})));

    QTemporaryDir temp;
    qputenv("TMPDIR", temp.path().toLocal8Bit());
    auto semTmp = qScopeGuard([] { qunsetenv("TMPDIR"); });
    const QString saida = temp.filePath("host-output.txt");
    QByteArray sessao;
    QByteArray pastaTemporaria;
    Vivido v;
    {
        SaidaCapturada captura(saida);
        HostSession session(settings(role, certa));
        session.writeSessionParameters();
        HostLibrary library(KOLVA_LIBRARY_PATH);
        library.DBSync(session.handle());
        v = usa(library, "B_Aprova", {errada, certa}, [&] {
            sessao += dono.exec("SELECT string_agg(d::text, ' ') FROM kolva.kolva_session_data d")
                          .toUtf8();
        });
        pastaTemporaria = arquivosSob(temp.path());
        library.LibExit();
    }
    sessao += dono.exec("SELECT string_agg(d::text, ' ') FROM kolva.kolva_session_data d").toUtf8();
    const QByteArray log = conteudo(logDoServidor());

    QCOMPARE(v.messages, QStringList{"Senha e usuário não combinam !"});
    QCOMPARE(v.errorForms, QStringList{});
    QCOMPARE(v.linhasNaTela, 50);
    QCOMPARE(m_scratch->scalar("SELECT count(*) FROM kolva_mat.solicitacao_compra WHERE "
                               "aprovado = 'S' AND autorizante = '" +
                               role + "'"),
             QString("50"));
    // The log did record this run: the module's statements and the dialog's logins.
    QVERIFY(log.contains("INSERT INTO kolva.kolva_session"));
    QVERIFY(log.count(("connection authorized: user=" + role).toUtf8()) >= 2);
    const QList<std::pair<const char*, QByteArray>> lugares{{"server log", log},
                                                            {"session rows", sessao},
                                                            {"temporary folder", pastaTemporaria},
                                                            {"host output", conteudo(saida)}};
    for (const auto& [lugar, texto] : lugares)
        for (const QString& senha : {certa, errada})
            QVERIFY2(!texto.contains(senha.toUtf8()), lugar);
}

QTEST_MAIN(tst_Faults)
#include "tst_faults.moc"
