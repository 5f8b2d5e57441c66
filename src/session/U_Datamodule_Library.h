#pragma once

#include "platform/db/database.h"

#include <QObject>
#include <QString>

// The module's one database connection, its session parameters and the user-interface
// language switch.
class TDataModule_Library final : public QObject {
    Q_OBJECT
public:
    explicit TDataModule_Library(QObject* owner = nullptr);

    // "Data_Base": every query of every form runs on it.
    kolva::db::Database Database1;

    // 1 Portuguese, 2 Spanish, 3 English.
    [[nodiscard]] int activeLanguage() const { return m_language; }
    void setActiveLanguage(int language);

    void Database1AfterConnect(kolva::db::Database& sender);
    // Loads the grid's own texts from the file beside the host's executable, when there.
    void DataModuleCreate();

    // Parameters the connection starts with before the host hands its session over.
    [[nodiscard]] static QStringList designTimeParams();

private:
    // Refuses a connection of its own that the settings do not fully describe.
    void confereConfiguracao(const kolva::db::Database& db) const;

    int m_language = 1;
    // Why the settings were refused, told when the module has to connect by itself.
    QString m_settingsError;
};

extern TDataModule_Library* DataModule_Library;

// Database1 of the data module; throws when the library has not been loaded.
[[nodiscard]] kolva::db::Database& Data_Base();

// The module's session waits for another session's lock only as long as the configuration
// says (kolva.config_kolva.tempo_espera_bloqueio): the host's session when it is adopted,
// the module's own when it connects.
void LimitaEsperaBloqueio(kolva::db::Database& db);
