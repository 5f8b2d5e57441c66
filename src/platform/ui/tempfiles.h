#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class QIODevice;

namespace kolva::ui {

// Writes a file of the module's own into the private temporary folder and returns its path.
// A file or link already there under that name is replaced as a whole: a link is never
// followed, and a reader never sees half a file. The name must be a bare file name.
// Throws std::runtime_error with a message for the user when the file cannot be written.
QString writePrivateTempFile(const QString& fileName, const QByteArray& content);

// The same into a given folder.
QString writeFileReplacing(const QString& folder, const QString& fileName,
                           const QByteArray& content);

// Content written piece by piece, so a large file never sits whole in memory. When write
// throws, nothing replaces what was there.
using ContentWriter = std::function<void(QIODevice& out)>;
QString writePrivateTempFile(const QString& fileName, const ContentWriter& write);
QString writeFileReplacing(const QString& folder, const QString& fileName,
                           const ContentWriter& write);

} // namespace kolva::ui
