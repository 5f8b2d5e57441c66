// Start-up of the module as the ERP client meets it: the library loaded, DBSync run on the
// client's session and the approval screen opened without waiting, until it has drawn.
// The client's own session is opened before the clock starts.
//
//   QT_QPA_PLATFORM=offscreen build/bench/bench_startup "$(database/kolvadb $DIR conninfo)"
//
// Each measurement runs in a fresh process (the library loads once per process); the first
// one also warms the file cache and the server and is not counted.

#include "benchutil.h"
#include "hostlibrary.h"
#include "hostsession.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QWidget>

#include <cstdio>
#include <vector>

namespace {

constexpr int runs = 5;

bool screenShown() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->objectName().startsWith("F_Aprovacao"))
            return true;
    return false;
}

// One start-up in this process; prints its milliseconds.
int once(const QString& server) {
    HostSession::Settings settings;
    settings.server = server;
    settings.user = qEnvironmentVariable("KOLVA_BENCH_USER", "APROVADOR1");
    settings.password = qEnvironmentVariable("KOLVA_BENCH_PASSWORD", "Aprovador1");
    HostSession session(settings);
    session.writeSessionParameters();
    QElapsedTimer t;
    t.start();
    HostLibrary library(HostLibrary::defaultPath());
    library.DBSync(session.handle());
    library.executaConfirmaCompra(false);
    while (!screenShown() && t.elapsed() < 30000)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    QApplication::processEvents(); // its first paint
    const double ms = double(t.nsecsElapsed()) / 1e6;
    const bool shown = screenShown();
    library.LibExit();
    if (!shown)
        throw std::runtime_error("the approval screen did not show");
    std::printf("%.1f\n", ms);
    return 0;
}

int measure(const QString& self, const QString& server) {
    std::vector<double> times;
    for (int i = 0; i <= runs; ++i) {
        QProcess p;
        p.start(self, {"--once", server});
        if (!p.waitForFinished(60000) || p.exitCode() != 0)
            throw std::runtime_error("a start-up failed: " +
                                     p.readAllStandardError().toStdString());
        if (i > 0)
            times.push_back(p.readAllStandardOutput().trimmed().toDouble());
    }
    const double ms = benchtiming::median(times);
    std::printf("library loaded, DBSync, screen shown (median of %d fresh processes): %.1f ms\n",
                runs, ms);
    benchtiming::row("start-up: load, DBSync, screen shown", ms, "ms", 0, "< 300 ms", ms < 300);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    return benchtiming::runReporting([&] {
        if (args.size() == 3 && args[1] == "--once")
            return once(args[2]);
        if (args.size() != 2) {
            std::fprintf(stderr, "usage: bench_startup \"host=... port=... dbname=...\"\n");
            return 2;
        }
        return measure(QCoreApplication::applicationFilePath(), args[1]);
    });
}
