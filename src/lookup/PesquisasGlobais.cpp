/*
 * Creates the shared lookup dialogs on the application object and later destroys those it does not
 * leave to their owner. Both functions use the same Application instance, and each form is
 * registered under the name of its own variable.
 */
#include "lookup/PesquisasGlobais.h"

#include "lookup/C_PesquisaGlobal.h"
#include "lookup/C_PesquisaGlobal2.h"
#include "lookup/C_PesquisaGlobal5.h"
#include "lookup/C_PesquisaGlobal5Report.h"
#include "platform/ui/application.h"

void CriaPesquisasGlobais() {
    auto& app = kolva::ui::Application::instance();
    app.createNamed("F_PesquisaGlobal", F_PesquisaGlobal);
    app.createNamed("F_PesquisaGlobal2", F_PesquisaGlobal2);
    app.createNamed("F_PesquisaGlobal5", F_PesquisaGlobal5);
    app.createNamed("F_PesquisaGlobal5Report", F_PesquisaGlobal5Report);
}

void LiberaPesquisasGlobais() {
    auto& app = kolva::ui::Application::instance();
    app.destroyForm(F_PesquisaGlobal);
    app.destroyForm(F_PesquisaGlobal2);
    app.destroyForm(F_PesquisaGlobal5);
}
