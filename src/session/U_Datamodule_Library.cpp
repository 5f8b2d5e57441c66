/*
 * Owns the database connection and prepares each session on it. The constructor installs the two
 * connection hooks and gives the connection its starting parameters; settings that cannot be used
 * are remembered as text instead of stopping construction. Before connecting, confereConfiguracao
 * checks the parameters as they then stand. After connecting, the session receives its role, its
 * formats, its lock wait limit and its company, in that order.
 */
#include "session/U_Datamodule_Library.h"

#include "platform/db/query.h"
#include "platform/format/formats.h"
#include "platform/ui/application.h"
#include "platform/ui/gridlocalizer.h"
#include "platform/ui/language.h"
#include "session/ConnectionSettings.h"

#include <QCoreApplication>

#include <stdexcept>

TDataModule_Library* DataModule_Library = nullptr;

kolva::db::Database& Data_Base() {
    if (!DataModule_Library)
        throw std::runtime_error("Data_Base: the library's data module does not exist");
    return DataModule_Library->Database1;
}

TDataModule_Library::TDataModule_Library(QObject* owner)
    : QObject(owner) {
    setObjectName("DataModule_Library");
    Database1.setBeforeConnect([this](kolva::db::Database& db) { confereConfiguracao(db); });
    Database1.setAfterConnect([this](kolva::db::Database& db) { Database1AfterConnect(db); });
    try {
        Database1.setParams(designTimeParams());
    } catch (const std::exception& error) {
        // Unusable settings only matter if the module ever connects by itself; the host's
        // connection normally arrives through DBSync first.
        m_settingsError = QString::fromUtf8(error.what());
        // With no server, user or password here, confereConfiguracao finds the parameters
        // incomplete and raises the stored message, unless they are supplied in the meantime.
        Database1.setParams({"DEFAULT COMPANY=1"});
    }
    DataModuleCreate();
}

QStringList TDataModule_Library::designTimeParams() {
    QStringList params = ConnectionSettings::load().paramLines();
    params << "NET PROTOCOL=TNS"
           << "OPEN MODE=READ/WRITE"
           << "DEFAULT COMPANY=1";
    return params;
}

void TDataModule_Library::confereConfiguracao(const kolva::db::Database& db) const {
    // Built from the connection's present parameters, not from the file, so values set after
    // construction count.
    const ConnectionSettings atuais{db.param("SERVER NAME"), db.param("USER NAME"),
                                    db.param("PASSWORD")};
    // Parameters given since then make the refused file irrelevant.
    if (!atuais.complete() && !m_settingsError.isEmpty())
        throw std::runtime_error(
            ("O módulo não se conecta ao banco de dados sem a sessão do sistema. " +
             m_settingsError)
                .toStdString());
    atuais.requireComplete();
}

void LimitaEsperaBloqueio(kolva::db::Database& db) {
    db.execute("CALL kolva.limita_espera_bloqueio()");
}

void TDataModule_Library::setActiveLanguage(int language) {
    // A number outside 1 to 3 falls back to 1: both 0 and 4 select Portuguese.
    m_language = (language >= 1 && language <= 3) ? language : 1;
    kolva::ui::setLanguage(m_language);
}

void TDataModule_Library::DataModuleCreate() {
    const QString file = QCoreApplication::applicationDirPath() + "/traducaodevexpress.ini";
    try {
        kolva::ui::GridLocalizer::load(file);
    } catch (const std::exception& error) {
        // A file that exists but cannot be read is reported; the module is made all the same.
        kolva::ui::Application::instance().handleException(error);
    }
}

void TDataModule_Library::Database1AfterConnect(kolva::db::Database& sender) {
    // The server checks role membership itself; there is no role password to send.
    kolva::db::Query role(&sender);
    // The role comes first so that the calls below run with its rights.
    role.setSql("SET ROLE KOLVA_USER");
    role.exec();

    kolva::db::Query nls(&sender);
    nls.setSql("CALL KOLVA.SET_NLS_PARAMETERS()");
    nls.exec();
    LimitaEsperaBloqueio(sender);

    bool ok = false;
    QString text = sender.param("DEFAULT COMPANY").trimmed();
    text.replace(kolva::format::settings().decimalSeparator, '.');
    double empresa = text.toDouble(&ok);
    if (!ok)
        empresa = 1;
    kolva::db::Query company(&sender);
    company.setSql("CALL PKG_KOLVA.SET_EMPRESA(:empresa)");
    company.setParam("empresa", empresa);
    company.exec();
}
