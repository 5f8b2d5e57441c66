// The requisition form on a large ERP: opened by "Detalhes" on the approval screen (on the
// row it reads whole first, timed apart) against the raw libpq run of every statement the
// form sent, the stock statement alone, and the peak
// memory of adding and viewing a large attachment.
//
// Run it on the cluster bench_screen describes (the generated ERP; its setup SQL is not
// needed here):
//
//   QT_QPA_PLATFORM=offscreen build/bench/bench_detalhe "$(database/kolvadb $DIR conninfo)"
//
// APROVADOR1's first single requisition in the queue is opened (KOLVA_BENCH_USER /
// KOLVA_BENCH_PASSWORD override the user). The attachment (KOLVA_BENCH_ANEXO_MB, 50 by
// default) is added to a pending requisition the user records for it (attachments are their
// requisition's owner's), and both are removed again afterwards.

#include "approval/U_Aprovacao_Solicitacao_Novo.h"
#include "benchsession.h"
#include "benchutil.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "requisition/AnexosSolicitacao.h"
#include "requisition/U_Detalhe_Solicitacao_Compra_Usuario.h"

#include <QApplication>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <vector>

using benchsession::Login;
using benchsession::memoryNow;
using benchsession::Session;
using benchtiming::median;
using benchtiming::millis;
using kolva::ui::Application;

namespace {

constexpr int runs = 7;

struct Statement {
    QString sql;
    QVariantList values;
};

bool isTransactionControl(const QString& sql) {
    static const QStringList words{"BEGIN", "COMMIT", "ROLLBACK", "SAVEPOINT", "RELEASE"};
    const QString first = sql.trimmed().section(' ', 0, 0).toUpper();
    return words.contains(first);
}

// The approval screen with its queue on the first single requisition.
class Screen final {
public:
    Screen() {
        Application::instance().createForm(F_Aprovacao_Solicitacao_Novo);
        F_Aprovacao_Solicitacao_Novo->AbreDetalheSolicitacao = VisualizaSolicitacao;
        F_Aprovacao_Solicitacao_Novo->show();
        QApplication::processEvents();
        kolva::db::Query& fila = F_Aprovacao_Solicitacao_Novo->Q_Aguardando;
        for (fila.first(); !fila.eof(); fila.next())
            if (fila.fieldByName("origem").asString() != "L")
                return;
        throw std::runtime_error("the queue holds no single requisition");
    }
    ~Screen() { Application::instance().destroyForm(F_Aprovacao_Solicitacao_Novo); }
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    [[nodiscard]] kolva::db::Query& fila() const {
        return F_Aprovacao_Solicitacao_Novo->Q_Aguardando;
    }

    // What "Detalhes" does first: the focused row read whole (on the plan the server keeps
    // after the first read).
    [[nodiscard]] kolva::db::Query& linha() const {
        return F_Aprovacao_Solicitacao_Novo->abreLinhaDaFila();
    }

    // Then the form on that row: created, shown (its show handler runs every statement of
    // its own) and, once the modal loop runs, closed.
    void detalhes() const {
        QTimer::singleShot(0, [] {
            if (F_Detalhe_Solicitacao_Compra_Usuario)
                F_Detalhe_Solicitacao_Compra_Usuario->close();
        });
        VisualizaSolicitacao(F_Aprovacao_Solicitacao_Novo->Q_Linha);
    }
};

std::vector<Statement> capture(const Screen& screen) {
    std::vector<Statement> sent;
    Data_Base().setStatementObserver([&](const QString& sql, const QVariantList& values) {
        if (!isTransactionControl(sql))
            sent.push_back({sql, values});
    });
    screen.detalhes();
    Data_Base().setStatementObserver(nullptr);
    return sent;
}

double rawRun(const std::vector<Statement>& statements) {
    return millis([&] {
        for (const Statement& s : statements)
            benchsession::rawExec(Data_Base().handle(), s.sql, s.values);
    });
}

void formFigures(const Screen& screen) {
    std::vector<double> rowReads;
    for (int i = 0; i <= runs; ++i) // the first read plans for the values
        rowReads.push_back(millis([&] { (void)screen.linha(); }));
    rowReads.erase(rowReads.begin());
    const std::vector<Statement> sent = capture(screen); // also warms the caches
    std::vector<double> form, raw, stock;
    const Statement* stockStatement = nullptr;
    for (const Statement& s : sent)
        if (s.sql.contains("estoque_atual_almoxarifado", Qt::CaseInsensitive))
            stockStatement = &s;
    for (int i = 0; i < runs; ++i) {
        form.push_back(millis([&] { screen.detalhes(); }));
        raw.push_back(rawRun(sent));
        if (stockStatement)
            stock.push_back(rawRun({*stockStatement}));
    }
    // What the widgets alone cost: the part no statement explains.
    std::vector<double> widgets;
    for (int i = 0; i < runs; ++i)
        widgets.push_back(millis([&] {
            Application::instance().createForm(F_Detalhe_Solicitacao_Compra_Usuario);
            Application::instance().destroyForm(F_Detalhe_Solicitacao_Compra_Usuario);
        }));
    const double f = median(form), r = median(raw);
    std::printf("\nrequisition form by \"Detalhes\" (median of %d; %zu statements sent)\n", runs,
                sent.size());
    std::printf("  %-40s %9.1f ms\n", "raw libpq, the same statements", r);
    std::printf("  %-40s %9.1f ms  %.2fx  target <= 2x: %s\n", "form created, shown, closed", f,
                f / r, f <= 2 * r ? "met" : "MISSED");
    std::printf("  %-40s %9.1f ms\n", "of which creating and freeing the form", median(widgets));
    std::printf("  %-40s %9.1f ms\n", "before it, the row read whole", median(rowReads));
    benchtiming::info("  the row Detalhes reads whole, before the form", median(rowReads), "ms", 0);
    benchtiming::row("requisition form by Detalhes vs its statements", f, "ms", f / r, "<= 2x",
                     f <= 2 * r);
    if (stockStatement) {
        const double s = median(stock);
        std::printf("  %-40s %9.1f ms  target < 20 ms: %s\n", "stock statement alone (raw)", s,
                    s < 20 ? "met" : "MISSED");
        benchtiming::row("stock statement of the form", s, "ms", 0, "< 20 ms", s < 20);
    } else {
        std::printf("  the stock statement was not sent: no material on the row?\n");
    }
}

QString largeFile(const QTemporaryDir& dir, qint64 bytes) {
    const QString path = dir.filePath("anexo-grande.bin");
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write the attachment file");
    std::vector<quint32> block(1 << 18); // 1 MiB, incompressible
    for (qint64 written = 0; written < bytes; written += qint64(block.size() * 4)) {
        QRandomGenerator::global()->fillRange(block.data(), block.size());
        f.write(reinterpret_cast<const char*>(block.data()),
                std::min<qint64>(qint64(block.size() * 4), bytes - written));
    }
    return path;
}

// Peak RSS above the RSS before the step, in MiB.
template <typename F> double peakMiB(F&& step) {
    const double before = memoryNow().rssKb;
    if (!benchsession::resetPeak())
        throw std::runtime_error("cannot reset the peak RSS (/proc/self/clear_refs)");
    step();
    return (memoryNow().peakRssKb - before) / 1024;
}

void attachmentFigures(int megabytes) {
    QTemporaryDir dir;
    const QString path = largeFile(dir, qint64(megabytes) << 20);
    kolva::db::Query propria(&Data_Base());
    propria.setSql({"INSERT INTO kolva_mat.solicitacao_compra (ano_solicitacao, "
                    "numero_solicitacao, codigo_empresa, codigo_material, quantidade, aprovado, "
                    "observacao)",
                    "VALUES (CAST(extract(year FROM current_date) AS integer), "
                    "nextval('kolva_mat.sq_solicitacao_compra'), 1, 1001, 1, 'P', "
                    "'bench: attachment')",
                    "RETURNING ano_solicitacao, numero_solicitacao"});
    propria.open();
    const QVariant ano = propria.field(0).value();
    const QVariant numero = propria.field(1).value();
    qlonglong id = 0;
    double addMs = 0, viewMs = 0;
    const double add = peakMiB([&] {
        addMs = millis(
            [&] { id = AnexosSolicitacao::insere(ano, numero, AnexosSolicitacao::le(path)); });
    });
    QString written;
    const double view = peakMiB(
        [&] { viewMs = millis([&] { written = AnexosSolicitacao::gravaTemporario(id); }); });
    Data_Base().execute("DELETE FROM kolva_mat.solicitacao_compra WHERE ano_solicitacao = $1 AND "
                        "numero_solicitacao = $2",
                        {ano, numero});
    const bool same = QFileInfo(written).size() == QFileInfo(path).size();
    QFile::remove(written);
    std::printf("\nattachment of %d MiB (peak RSS above the RSS before each step)\n", megabytes);
    std::printf("  %-40s %7.1f MiB  %.2fx  %7.1f ms  target <= 3x: %s\n", "read and stored", add,
                add / megabytes, addMs, add <= 3.0 * megabytes ? "met" : "MISSED");
    std::printf("  %-40s %7.1f MiB  %.2fx  %7.1f ms  target <= 3x: %s%s\n",
                "read back into the temporary folder", view, view / megabytes, viewMs,
                view <= 3.0 * megabytes ? "met" : "MISSED", same ? "" : "  (SIZE DIFFERS)");
    benchtiming::row("attachment of 50 MiB added: peak memory", add, "MiB", add / megabytes,
                     "<= 3x the file", add <= 3.0 * megabytes);
    benchtiming::row("attachment of 50 MiB viewed: peak memory", view, "MiB", view / megabytes,
                     "<= 3x the file", view <= 3.0 * megabytes && same);
}

QString lastError;

int bench(const QStringList& args) {
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: bench_detalhe \"host=... port=... dbname=...\"\n");
        return 2;
    }
    Application::instance().setExceptionHandler(
        [](const std::exception& e) { lastError = QString::fromUtf8(e.what()); });
    const Login login{args.at(1), qEnvironmentVariable("KOLVA_BENCH_USER", "APROVADOR1"),
                      qEnvironmentVariable("KOLVA_BENCH_PASSWORD", "Aprovador1")};
    Session session(login);
    {
        Screen screen;
        formFigures(screen);
        attachmentFigures(qEnvironmentVariableIntValue("KOLVA_BENCH_ANEXO_MB") > 0
                              ? qEnvironmentVariableIntValue("KOLVA_BENCH_ANEXO_MB")
                              : 50);
    }
    Application::instance().setExceptionHandler(nullptr);
    if (!lastError.isEmpty())
        std::printf("\na handler failed on the way: %s\n", qPrintable(lastError));
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    return benchtiming::runReporting([&] { return bench(app.arguments()); });
}
