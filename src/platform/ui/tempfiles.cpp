/*
 * Replaces a file as a whole by filling a temporary sibling and renaming it over the target. The
 * byte-array and private-folder forms all end in the writeFileReplacing that takes a
 * ContentWriter, which checks the name, opens the temporary, lets the callback fill it and renames
 * it. Until the rename succeeds, a failure at any step leaves the old target as it was.
 */
#include "platform/ui/tempfiles.h"

#include "platform/ui/services.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace kolva::ui {

namespace {

// Both values go into one arg call, so a "%2" inside the path is not taken for the second
// placeholder.
[[noreturn]] void fail(const QString& path, const QString& reason) {
    throw std::runtime_error(
        QCoreApplication::translate("kolva::ui::Services",
                                    "Não foi possível gravar o arquivo \"%1\": %2")
            .arg(QDir::toNativeSeparators(path), reason)
            .toStdString());
}

} // namespace

QString writeFileReplacing(const QString& folder, const QString& fileName,
                           const ContentWriter& write) {
    if (fileName.isEmpty() || fileName == "." || fileName == ".." || fileName.contains('/') ||
        fileName.contains('\\'))
        throw std::invalid_argument("writeFileReplacing: not a bare file name");
    const QString path = QDir(folder).absoluteFilePath(fileName);
    // Written beside the target under a fresh name, then renamed over it: rename replaces
    // a link itself instead of writing through it.
    QTemporaryFile temporary(QDir(folder).absoluteFilePath("." + fileName + ".XXXXXX"));
    if (!temporary.open())
        fail(path, temporary.errorString());
    write(temporary);
    // A callback may simply stop after a short write, so the error state is checked here; flush
    // pushes out buffered bytes so that a full disk shows before the rename.
    if (temporary.error() != QFileDevice::NoError || !temporary.flush())
        fail(path, temporary.errorString());
    temporary.close();
    if (std::rename(QFile::encodeName(temporary.fileName()).constData(),
                    QFile::encodeName(path).constData()) != 0)
        fail(path, QString::fromLocal8Bit(std::strerror(errno)));
    // Up to here each exit lets the destructor delete the temporary; once renamed, it is the
    // target and must stay.
    temporary.setAutoRemove(false);
    return path;
}

QString writeFileReplacing(const QString& folder, const QString& fileName,
                           const QByteArray& content) {
    return writeFileReplacing(folder, fileName, [&](QIODevice& out) { out.write(content); });
}

QString writePrivateTempFile(const QString& fileName, const ContentWriter& write) {
    return writeFileReplacing(services().privateTempFolder(), fileName, write);
}

QString writePrivateTempFile(const QString& fileName, const QByteArray& content) {
    return writeFileReplacing(services().privateTempFolder(), fileName, content);
}

} // namespace kolva::ui
