/*
 * Gives a host program its entry points: attaching the library, handing over an open PostgreSQL
 * connection, running the approval screen and shutting down. LibraryDBSync and
 * LibraryExecutaConfirmaCompra attach first if that has not happened, and g_attached makes a
 * repeated attach or exit do nothing. LibraryExit has to run while the host's connection is still
 * open, because the screens it frees release their statements on it.
 */
#include "library/LibraryEntry.h"

#include "approval/U_Aprovacao_Solicitacao_Novo.h"
#include "approval/U_HomologacaoFornecedoresBRCJustificativa.h"
#include "batch/U_SolicitacaoCompraLoteDetalhe.h"
#include "errors/U_Erro.h"
#include "lookup/PesquisasGlobais.h"
#include "platform/format/formats.h"
#include "platform/ui/application.h"
#include "platform/ui/services.h"
#include "requisition/U_Detalhe_Solicitacao_Compra_Usuario.h"
#include "session/U_Datamodule_Library.h"
#include "session/U_Rotinas.h"

#include <libpq-fe.h>

#include <QApplication>

#include <stdexcept>

using kolva::ui::Application;

namespace {

bool g_attached = false;

// Text that is not a whole number gives 1: " 2 " gives 2, "abc" gives 1.
int languageOf(const QString& value) {
    bool ok = false;
    const int language = value.trimmed().toInt(&ok);
    return ok ? language : 1;
}

} // namespace

void LibraryAttach() {
    if (g_attached)
        return;
    // The cast fails both when no application object exists and when it is a plain
    // QCoreApplication, which cannot show widgets.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        throw std::runtime_error("kolva_aprovacao: the host must create its QApplication "
                                 "before it loads the library");
    auto& app = Application::instance();
    CriaPesquisasGlobais();
    app.createNamed("F_Erro", F_Erro);
    app.createNamed("DataModule_Library", DataModule_Library);
    kolva::format::settings().shortDateFormat = "dd/mm/yyyy";
    // Set last, so that after an exception in a step above the next call attaches again.
    g_attached = true;
}

bool LibraryAttached() {
    return g_attached;
}

void LibraryDBSync(pg_conn* handle) {
    LibraryAttach();
    // Checked before Database1 is closed, so a bad handle leaves the session in use as it was.
    if (!handle || PQstatus(handle) != CONNECTION_OK)
        throw std::invalid_argument("DBSync: the database handle is not an open connection");
    Application::instance().setExceptionHandler(
        [](const std::exception& error) { F_Erro->Translate(error); });
    kolva::db::Database& db = DataModule_Library->Database1;
    db.close();
    // The handle is adopted twice: LeParametrosSessao runs with it in place, and the parameters it
    // returns are set while the database holds no handle.
    db.adopt(handle);
    const QString params = LeParametrosSessao();
    db.adopt(nullptr);
    db.setParamsText(params);
    db.adopt(handle);
    LimitaEsperaBloqueio(db);
    DataModule_Library->setActiveLanguage(languageOf(db.param("LANGUAGE")));
}

// The difference counts in both directions and the limit itself still passes: with the server at
// 10:00, a local 13:00 is accepted and 13:00:01 is not.
bool RelogiosConferem(const QDateTime& servidor, const QDateTime& local) {
    const qint64 limit = 3 * 60 * 60 * 1000; // 0.125 day
    return qAbs(servidor.msecsTo(local)) <= limit;
}

void LibraryExecutaConfirmaCompra(bool modal) {
    LibraryAttach();
    auto& app = Application::instance();
    app.createForm(F_Aprovacao_Solicitacao_Novo);
    F_Aprovacao_Solicitacao_Novo->AbreDetalheSolicitacao = VisualizaSolicitacao;
    F_Aprovacao_Solicitacao_Novo->AbreDetalheLote = VisualizaLote;
    try {
        // One justification dialog per call; the previous one goes, so calls do not pile up.
        app.destroyForm(F_HomologacaoFornecedoresBRCJustificativa);
        app.createForm(F_HomologacaoFornecedoresBRCJustificativa);
        // This way skips the clock check and returns with the screen still alive, so it is not
        // destroyed below as it is after a modal run.
        if (!modal) {
            F_Aprovacao_Solicitacao_Novo->show();
            // A screen opened without waiting comes to the front, where the user's keys go.
            F_Aprovacao_Solicitacao_Novo->activateWindow();
            return;
        }
        if (RelogiosConferem(DataHoraServidor(), QDateTime::currentDateTime()))
            F_Aprovacao_Solicitacao_Novo->exec();
        else
            kolva::ui::services().message(
                kolva::ui::MessageKind::Warning,
                "Data/hora do servidor é muito diferente do computador local.");
    } catch (...) {
        app.destroyForm(F_Aprovacao_Solicitacao_Novo);
        throw;
    }
    app.destroyForm(F_Aprovacao_Solicitacao_Novo);
}

void LibraryExit() {
    if (!g_attached)
        return;
    auto& app = Application::instance();
    // The handler uses F_Erro, so it is removed before that form is released.
    app.setExceptionHandler(nullptr);
    LiberaPesquisasGlobais();
    app.release("F_Erro");
    // Screens still open hold statements prepared on the host's session: they go while the
    // session is still ours to deallocate them on.
    app.freeAllExcept("DataModule_Library");
    app.release("DataModule_Library");
    g_attached = false;
}
