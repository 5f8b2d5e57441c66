// kolva-relatorio-lote: writes a closed batch's closing report the way closing the batch
// does (GeraPdf), stores it in the batch row and prints the PDF's path. ./kolva demo runs it
// so the demo holds a real closing report.
//
//   KOLVA_HOST_PASSWORD=... kolva-relatorio-lote --server TARGET --user USER --lote ID
//       [--company 1] [--no-store]

#include "batch/FechamentoLote.h"
#include "batch/RelatorioFechamentoLote.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "session/U_Datamodule_Library.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFile>

#include <cstdio>
#include <stdexcept>

namespace {

// Reads the finished PDF back and stores it together with the user and time of the closing already
// in the batch row. Throws if the file cannot be read, the batch does not exist or
// gravaRelatorio() returns false.
void gravaNoLote(qlonglong id, const QString& caminho) {
    QFile f(caminho);
    // Opened before the query, so an unreadable file fails without touching the database.
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + caminho.toStdString());
    // The report belongs to the batch's stored closing.
    kolva::db::Query lote(&Data_Base());
    lote.setSql("SELECT usuario_fechamento, data_fechamento FROM kolva_mat.solicitacao_lote "
                "WHERE id_solicitacao_lote = :id");
    lote.setParam("id", id);
    lote.open();
    // Checked before the fields are read, since an unknown id gives no row to take them from.
    if (lote.isEmpty())
        throw std::runtime_error("batch " + std::to_string(id) + " does not exist");
    if (!FechamentoLote::gravaRelatorio(id, lote.fieldByName("usuario_fechamento").value(),
                                        lote.fieldByName("data_fechamento").value(), f.readAll()))
        throw std::runtime_error("batch " + std::to_string(id) + " is not closed");
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QCommandLineParser args;
    args.setApplicationDescription("Closing report of a batch, written and stored.");
    args.addHelpOption();
    args.addOptions({{"server", "libpq connection target without user or password", "target"},
                     {"user", "database user", "user"},
                     {"company", "session company", "code", "1"},
                     {"lote", "batch identifier", "id"},
                     {"no-store", "only write the PDF"}});
    // On --help or an unknown option process() ends the program itself.
    args.process(app);
    // The password comes from the environment because command line arguments show up in process
    // listings.
    const QString password = qEnvironmentVariable("KOLVA_HOST_PASSWORD");
    bool ok = false;
    // A missing --lote gives empty text, which fails to convert just as 12x does, so ok covers
    // both.
    const qlonglong id = args.value("lote").toLongLong(&ok);
    if (args.value("server").isEmpty() || args.value("user").isEmpty() || !ok) {
        std::fprintf(stderr, "kolva-relatorio-lote: --server, --user and --lote are needed\n");
        // Exit code 2 means wrong usage; failures while working give 1.
        return 2;
    }
    TDataModule_Library module;
    module.Database1.setParams({"SERVER NAME=" + args.value("server"),
                                "USER NAME=" + args.value("user"), "PASSWORD=" + password,
                                "DEFAULT COMPANY=" + args.value("company")});
    // Must be set before GeraPdf() and gravaNoLote() run, as neither is handed the module.
    DataModule_Library = &module;
    int status = 0;
    try {
        const QString caminho = RelatorioFechamentoLote::GeraPdf(id);
        if (!args.isSet("no-store"))
            gravaNoLote(id, caminho);
        // Printed only after storing has succeeded, so a script reading standard output gets no
        // path from a failed run.
        std::printf("%s\n", qPrintable(caminho));
    } catch (const kolva::db::DatabaseError& e) {
        // DatabaseError has its own handler ahead of the general one so that its technical text is
        // printed instead of what().
        std::fprintf(stderr, "kolva-relatorio-lote: %s\n", qPrintable(e.technicalText()));
        status = 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kolva-relatorio-lote: %s\n", e.what());
        status = 1;
    }
    // The module is a local object, so the global pointer is cleared before it is destroyed.
    DataModule_Library = nullptr;
    return status;
}
