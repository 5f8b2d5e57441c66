// kolva-host: the ERP client stand-in. Opens its own database session, hands it to the
// approval module and opens the approval screen, exactly as the client does.

#include "hostlibrary.h"
#include "hostsession.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCommandLineParser>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

QString passwordFrom(const QString& file) {
    if (file.isEmpty())
        return qEnvironmentVariable("KOLVA_HOST_PASSWORD");
    const auto perms = QFile::permissions(file);
    if (perms & (QFile::ReadGroup | QFile::ReadOther))
        throw HostError("the password file may be read by others: chmod 600 it");
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        throw HostError("cannot read the password file");
    return QString::fromUtf8(f.readLine()).trimmed();
}

HostSession::Settings settingsFrom(const QCommandLineParser& args) {
    HostSession::Settings s;
    s.server = args.value("server");
    s.user = args.value("user");
    s.password = passwordFrom(args.value("password-file"));
    s.company = args.value("company").toInt();
    s.language = args.value("language").toInt();
    s.timeZone = args.value("time-zone");
    if (s.server.isEmpty() || s.user.isEmpty())
        throw HostError(
            "--server and --user (or KOLVA_HOST_SERVER and KOLVA_HOST_USER) are needed");
    return s;
}

bool saveGrab(QWidget* window, const QString& file) {
    const bool saved = window && window->isVisible() && window->grab().save(file);
    if (saved)
        std::printf("screenshot: %s\n", qPrintable(QFileInfo(file).absoluteFilePath()));
    else
        std::fprintf(stderr, "kolva-host: no window to take a picture of for %s\n",
                     qPrintable(file));
    return saved;
}

// Opens a modal window the way `open` does (returning when it has closed) and grabs it
// once it has drawn, then closes it.
void grabModal(const QString& file, const std::function<void()>& open) {
    QTimer::singleShot(1000, [file] {
        QWidget* form = QApplication::activeModalWidget();
        saveGrab(form, file);
        if (form)
            form->close();
    });
    open();
}

// The first grid row whose column captioned `caption` satisfies `wanted`; -1 when none does.
int firstRow(QAbstractItemView* grid, const QString& caption,
             const std::function<bool(const QString&)>& wanted) {
    QAbstractItemModel* rows = grid ? grid->model() : nullptr;
    for (int c = 0; rows && c < rows->columnCount(); ++c)
        if (rows->headerData(c, Qt::Horizontal).toString() == caption)
            for (int r = 0; r < rows->rowCount(); ++r)
                if (wanted(rows->index(r, c).data().toString())) {
                    grid->setCurrentIndex(rows->index(r, c));
                    return r;
                }
    return -1;
}

// "Detalhes" on the approval screen's first single requisition (or first batch), as a user
// would open it.
void detailScreenshot(QWidget* screen, const QString& file, bool batch) {
    auto* grid = screen->findChild<QAbstractItemView*>("cxGridPrincipalDBTableView1");
    auto* details = screen->findChild<QAbstractButton*>("b_detalhe");
    if (details && firstRow(grid, "Origem", [batch](const QString& origem) {
                       return (origem == "Lote") == batch;
                   }) >= 0) {
        grabModal(file, [details] { details->click(); });
        return;
    }
    std::fprintf(stderr, "kolva-host: no %s to open in detail\n",
                 batch ? "batch" : "single requisition");
}

// The substitutes dialog, and the reasons window of the first row held for an absent
// approver (else of the first row).
void substitutesScreenshot(QWidget* screen, const QString& file) {
    if (auto* button = screen->findChild<QAbstractButton*>("b_substitutos"))
        grabModal(file, [button] { button->click(); });
}

void reasonsScreenshot(QWidget* screen, const QString& file) {
    auto* grid = screen->findChild<QAbstractItemView*>("cxGridPrincipalDBTableView1");
    auto* reasons = screen->findChild<QAction*>("MotivosFila1");
    if (firstRow(grid, "Em nome de", [](const QString& v) { return !v.isEmpty(); }) < 0)
        firstRow(grid, "Em nome de", [](const QString&) { return true; });
    if (reasons)
        grabModal(file, [reasons] { reasons->trigger(); });
}

QWidget* shownScreen() {
    QWidget* screen = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && (!screen || w->objectName().startsWith("F_Aprovacao")))
            screen = w;
    return screen;
}

// Runs the event loop until a window is on show (or hidden again), then until what showing
// it queued has run (layouts, the grid's deferred work).
class ExposeWait final : public QObject {
public:
    void run(QWindow* window) {
        window->installEventFilter(this);
        connect(window, &QWindow::visibleChanged, this, [this](bool on) {
            if (!on)
                settle();
        });
        if (window->isExposed())
            settle();
        m_loop.exec();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed())
            settle();
        return false;
    }

private:
    void settle() { QTimer::singleShot(0, &m_loop, &QEventLoop::quit); }

    QEventLoop m_loop;
};

// Without a display nobody can close the screen: a picture of it once it is really on
// show, then every window closed. Called after the screen was opened, so no start-up,
// however slow, can outrun it.
struct Pictures {
    QString screen, detail, batch, substitutes, reasons;
};

bool saveScreenshot(const Pictures& files) {
    QPointer<QWidget> screen = shownScreen();
    // Wide enough for every column an approver reads, up to the estimated value.
    if (screen)
        screen->resize(qMax(screen->width(), 1880), qMax(screen->height(), 640));
    if (screen && screen->windowHandle())
        ExposeWait().run(screen->windowHandle());
    const bool saved = saveGrab(screen, files.screen);
    if (saved && !files.detail.isEmpty())
        detailScreenshot(screen, files.detail, false);
    if (saved && screen && !files.batch.isEmpty())
        detailScreenshot(screen, files.batch, true);
    if (saved && screen && !files.reasons.isEmpty())
        reasonsScreenshot(screen, files.reasons);
    if (saved && screen && !files.substitutes.isEmpty())
        substitutesScreenshot(screen, files.substitutes);
    for (QWidget* w : QApplication::topLevelWidgets())
        w->close();
    return saved;
}

int run(const QCommandLineParser& args) {
    HostSession session(settingsFrom(args));
    session.writeSessionParameters();
    const QString path = args.isSet("library") ? args.value("library") : HostLibrary::defaultPath();
    HostLibrary library(path);
    library.DBSync(session.handle());
    const bool screenshot = args.isSet("screenshot");
    const bool modal = !args.isSet("no-modal") && !screenshot;
    for (int i = 0; i < qMax(1, args.value("calls").toInt()); ++i)
        library.executaConfirmaCompra(modal);
    if (screenshot) {
        const bool saved =
            saveScreenshot({args.value("screenshot"), args.value("screenshot-detail"),
                            args.value("screenshot-lote"), args.value("screenshot-substitutos"),
                            args.value("screenshot-motivos")});
        library.LibExit();
        return saved ? 0 : 1;
    }
    // A screen opened without waiting lives until the user closes the last window.
    const auto widgets = QApplication::topLevelWidgets();
    if (!modal &&
        std::any_of(widgets.begin(), widgets.end(), [](QWidget* w) { return w->isVisible(); }))
        QApplication::exec();
    library.LibExit();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("kolva-host");
    QCommandLineParser args;
    args.setApplicationDescription("Opens the purchase-requisition approval screen.");
    args.addHelpOption();
    args.addOptions({
        {"server", "libpq connection target without user or password.", "target",
         qEnvironmentVariable("KOLVA_HOST_SERVER")},
        {"user", "Database user (upper case).", "name", qEnvironmentVariable("KOLVA_HOST_USER")},
        {"password-file", "File (mode 600) with the password; else KOLVA_HOST_PASSWORD.", "file"},
        {"company", "Session company.", "code", "1"},
        {"language", "1 Portuguese, 2 Spanish, 3 English.", "n", "1"},
        {"no-modal", "Open the screen without waiting for it."},
        {"calls", "How many times to open the screen.", "n", "1"},
        {"library", "Path of libkolva_aprovacao.so.", "path"},
        {"time-zone", "Session time zone (to try the clock check).", "zone"},
        {"screenshot", "Open the screen, save a picture of it to the file and exit.", "file"},
        {"screenshot-detail",
         "With --screenshot: also a picture of the first single requisition's details.", "file"},
        {"screenshot-substitutos", "With --screenshot: also a picture of the substitutes dialog.",
         "file"},
        {"screenshot-motivos",
         "With --screenshot: also a picture of why the first row held for an absent approver is "
         "in the queue.",
         "file"},
        {"screenshot-lote", "With --screenshot: also a picture of the first batch's details.",
         "file"},
    });
    args.process(app);
    try {
        return run(args);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kolva-host: %s\n", e.what());
        return 1;
    }
}
