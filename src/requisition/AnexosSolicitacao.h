#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

// Attachments of a requisition, without any widget. What the user gave wrongly is told in a
// message and ends the action with the silent abort; nothing is stored or written then.
namespace AnexosSolicitacao {

// The largest file an attachment takes (kolva.config_kolva.tamanho_maximo_anexo, which the
// server holds too): told before the bytes are read or sent.
[[nodiscard]] qint64 tamanhoMaximo();
// The description's column holds this many characters.
inline constexpr int tamanhoDescricao = 500;
// A viewed file is read in pieces of this size, so a large one never sits whole in memory.
inline constexpr qint64 pedacoLeitura = 4 * 1024 * 1024;

struct Arquivo {
    QString nome; // without its folder
    QByteArray conteudo;
};

// The file-name part of a stored name, whichever separator ("/" or "\") it uses. A name
// that is empty, "." or "..", or holds control characters, is refused.
[[nodiscard]] QString nomeSeguro(const QString& nomeArquivo);

// The chosen file, read whole. Refused: a file that is gone or cannot be read, an empty
// one larger than tamanhoMaximo().
[[nodiscard]] Arquivo le(const QString& caminho);

// Refuses a description the column cannot hold, rather than let it be lost on the way.
void confereDescricao(const QString& descricao);

// Stores one attachment at once, on its own: the next value of the attachments' sequence,
// the requisition's key, the file, "to the supplier" set, the session's user and the
// server's date at midnight. Returns its identifier.
qlonglong insere(const QVariant& ano, const QVariant& numero, const Arquivo& arquivo);

// Writes the attachment's file into the private temporary folder under the file-name part
// of its name, replacing a file of that name; returns its path. Nothing is ever written
// outside that folder.
[[nodiscard]] QString gravaTemporario(const QVariant& id);

} // namespace AnexosSolicitacao
