#pragma once

#include "platform/ui/language.h"
#include "session/U_Datamodule_Library.h"
#include "testdb.h"

#include <memory>

namespace kolva::test {

// The library's data module on a scratch database, logged in as a demo user the way the
// module connects by itself (role, language parameters and company set after connecting).
class LibrarySession final {
public:
    explicit LibrarySession(const QString& user = "APROVADOR1",
                            const QString& password = "Aprovador1")
        : m_module(std::make_unique<TDataModule_Library>()) {
        QStringList params = m_scratch.paramsFor(user, password);
        params << "DEFAULT COMPANY=1";
        m_module->Database1.setParams(params);
        DataModule_Library = m_module.get();
    }
    ~LibrarySession() {
        DataModule_Library = nullptr;
        m_module.reset();
    }
    LibrarySession(const LibrarySession&) = delete;
    LibrarySession& operator=(const LibrarySession&) = delete;

    [[nodiscard]] ScratchDatabase& scratch() { return m_scratch; }
    [[nodiscard]] TDataModule_Library& module() { return *m_module; }

private:
    ScratchDatabase m_scratch;
    std::unique_ptr<TDataModule_Library> m_module;
};

// The session's language for one test; Portuguese again when it ends, also after a failed
// comparison.
struct IdiomaDoTeste {
    explicit IdiomaDoTeste(int idioma) { ui::setLanguage(idioma); }
    ~IdiomaDoTeste() { ui::setLanguage(ui::Portuguese); }
    IdiomaDoTeste(const IdiomaDoTeste&) = delete;
    IdiomaDoTeste& operator=(const IdiomaDoTeste&) = delete;
};

} // namespace kolva::test
