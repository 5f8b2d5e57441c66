/*
 * Gathers the server, user and password for a database connection from an INI file and the
 * environment. load starts from the file, if there is one, and lets each environment variable that
 * is set replace its value. Gaps are not an error at that stage: the result may be incomplete, and
 * a caller about to connect uses complete or requireComplete to find out. paramLines turns the
 * values into the "NAME=value" lines a connection takes.
 */
#include "session/ConnectionSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <stdexcept>

namespace {

// An empty KOLVA_CONFIG counts as unset and leads to the default path.
QString settingsPath() {
    const QString path = qEnvironmentVariable("KOLVA_CONFIG");
    return path.isEmpty() ? QDir::homePath() + "/.config/kolva/aprovacao.ini" : path;
}

// Qt reads unquoted commas as a list and "@Type(...)" as another type, which would leave
// the setting silently empty; a NUL would cut it where libpq reads it.
QString texto(const QSettings& file, const QString& key, const QString& path) {
    // A missing key gives an empty string, not an exception, since the environment may still
    // supply the value.
    const QVariant value = file.value(key);
    if (!value.isValid())
        return {};
    const auto type = value.typeId();
    if (type != QMetaType::QString && type != QMetaType::QByteArray)
        throw std::runtime_error(("O valor de " + key + " no arquivo de configuração " + path +
                                  " não é um texto simples: escreva-o entre aspas duplas.")
                                     .toStdString());
    const QString text = value.toString();
    if (text.contains(QChar(0)))
        throw std::runtime_error(("O valor de " + key + " no arquivo de configuração " + path +
                                  " contém um caractere nulo.")
                                     .toStdString());
    return text;
}

} // namespace

ConnectionSettings ConnectionSettings::fromFile(const QString& path) {
    // Tested before the values are read. Mode 0640 is refused through ReadGroup, while 0600
    // passes.
    const auto perms = QFile::permissions(path);
    if (perms & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther))
        throw std::runtime_error(
            ("O arquivo de configuração " + path +
             " pode ser lido por outros usuários; restrinja-o ao dono (chmod 600).")
                .toStdString());
    QSettings file(path, QSettings::IniFormat);
    file.beginGroup("conexao");
    ConnectionSettings s;
    s.serverName = texto(file, "server_name", path);
    s.userName = texto(file, "user_name", path);
    s.password = texto(file, "password", path);
    return s;
}

ConnectionSettings ConnectionSettings::load() {
    const QString path = settingsPath();
    // An existing file is read, and may be refused, even when the environment supplies all three
    // values. Without a file the environment alone can be enough.
    ConnectionSettings s = QFileInfo::exists(path) ? fromFile(path) : ConnectionSettings{};
    // The environment wins over the file, so one run can point elsewhere.
    if (qEnvironmentVariableIsSet("KOLVA_SERVER_NAME"))
        s.serverName = qEnvironmentVariable("KOLVA_SERVER_NAME");
    // A variable that is set but empty also counts, and blanks the value from the file.
    if (qEnvironmentVariableIsSet("KOLVA_USER_NAME"))
        s.userName = qEnvironmentVariable("KOLVA_USER_NAME");
    if (qEnvironmentVariableIsSet("KOLVA_PASSWORD"))
        s.password = qEnvironmentVariable("KOLVA_PASSWORD");
    return s;
}

QStringList ConnectionSettings::paramLines() const {
    return {"SERVER NAME=" + serverName, "USER NAME=" + userName, "PASSWORD=" + password};
}

bool ConnectionSettings::complete() const {
    return !serverName.isEmpty() && !userName.isEmpty() && !password.isEmpty();
}

void ConnectionSettings::requireComplete() const {
    if (complete())
        return;
    // The gaps are collected before throwing, so one message names them together instead of one
    // per attempt.
    QStringList missing;
    if (serverName.isEmpty())
        missing << "servidor (KOLVA_SERVER_NAME ou server_name)";
    if (userName.isEmpty())
        missing << "usuário (KOLVA_USER_NAME ou user_name)";
    if (password.isEmpty())
        missing << "senha (KOLVA_PASSWORD ou password)";
    throw std::runtime_error(
        ("Sem a sessão do sistema, o módulo só se conecta ao banco de dados com a configuração "
         "de conexão, e nela falta: " +
         missing.join("; ") + ". Informe-a no ambiente ou no arquivo " + settingsPath() +
         " (grupo [conexao]).")
            .toStdString());
}
