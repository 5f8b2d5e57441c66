#pragma once

#include <QString>

#include <exception>

// The server's refusals in the session's language. A rule of the server refuses with its
// Portuguese text and a key in the message's detail ("recusa:<key>"); the key names the
// text's template, whose values are read back from the Portuguese text and put into the
// translated one. The fixed texts the server's error patterns give are translated as they
// stand. Anything unknown stays as the server wrote it.
namespace RecusaServidor {

// The user's text for an error whose database wording is `texto`.
[[nodiscard]] QString traduz(const std::exception& erro, const QString& texto);

} // namespace RecusaServidor
