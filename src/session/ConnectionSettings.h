#pragma once

#include <QStringList>

// Server, user and password the module uses when it has to connect by itself. They come
// from the environment (KOLVA_SERVER_NAME, KOLVA_USER_NAME, KOLVA_PASSWORD) or from the file
// named by KOLVA_CONFIG (default ~/.config/kolva/aprovacao.ini, group [conexao], keys
// server_name, user_name, password), which must be readable by its owner only.
// Never logged, shown or written anywhere.
struct ConnectionSettings {
    QString serverName;
    QString userName;
    QString password;

    // Throws std::runtime_error for a settings file others can read.
    [[nodiscard]] static ConnectionSettings load();
    // The [conexao] group of one settings file, without the environment; same check, and
    // throws std::runtime_error for a value that is not plain text.
    [[nodiscard]] static ConnectionSettings fromFile(const QString& path);
    // "SERVER NAME", "USER NAME" and "PASSWORD" lines for the parameter list.
    [[nodiscard]] QStringList paramLines() const;
    [[nodiscard]] bool complete() const;
    // Throws std::runtime_error naming what is missing and where to give it, unless all
    // three are given.
    void requireComplete() const;
};
