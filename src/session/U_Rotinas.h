#pragma once

#include <QDateTime>
#include <QImage>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <optional>

namespace kolva::db {
class Query;
}

// Questions every screen asks the database, each on the module's one connection through a
// temporary query that is freed on every path.

// The session parameter rows the host wrote, as "NAME=value" lines (CR LF after each);
// the rows are deleted as they are read.
[[nodiscard]] QString LeParametrosSessao();
[[nodiscard]] QDateTime DataHoraServidor();

[[nodiscard]] QString NomeEmpresa(double empresa);
[[nodiscard]] std::optional<QImage> LogotipoEmpresa();
[[nodiscard]] QString UsuarioBanco();
// Names must be plain identifiers (the table may carry its schema); the key and any value the
// extra condition names as a parameter (":empresa") travel bound, never as statement text.
[[nodiscard]] QVariant BuscaValorCampo(const QString& tabela, const QString& campo,
                                       const QString& campoChave, const QString& condicao,
                                       const QVariant& valorChave,
                                       const QVariantMap& valoresCondicao = {});
[[nodiscard]] QVariant ValorConfiguracao(const QString& campo);
[[nodiscard]] QVariant EmpresaAtual();
[[nodiscard]] double ProximoValorSequencia(const QString& sequencia);
[[nodiscard]] bool MaterialEstaBloqueado(double material);
[[nodiscard]] bool RegistroAlterado(const kolva::db::Query* query);

class QWidget;
// Switches a container's input controls on or off: edit boxes become read-only (they stay
// readable), the other kinds are disabled; labels and panels stay as they are.
void HabilitaControles(QWidget* container, bool enable);
