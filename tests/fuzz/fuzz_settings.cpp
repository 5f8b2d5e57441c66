// The settings file: any bytes give the three settings as written or a clear error, never a
// crash and never a value silently emptied or cut.
#include "fuzzcheck.h"
#include "session/ConnectionSettings.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <stdexcept>

namespace {

const QString& caminho() {
    static const QTemporaryDir pasta;
    static const QString path = pasta.path() + "/aprovacao.ini";
    return path;
}

void grava(const uint8_t* data, size_t size) {
    QFile file(caminho());
    FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate), file.errorString());
    file.write(reinterpret_cast<const char*>(data), qint64(size));
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
}

// What the file holds for a key, by Qt's own reading, before anything becomes a string.
bool temValor(const QVariant& bruto) {
    if (!bruto.isValid())
        return false;
    if (bruto.typeId() == QMetaType::QStringList)
        return !bruto.toStringList().join(QString()).isEmpty();
    if (bruto.typeId() == QMetaType::QString || bruto.typeId() == QMetaType::QByteArray)
        return !bruto.toString().isEmpty();
    return true;
}

void verifica(const QString& chave, const QString& lido) {
    QSettings file(caminho(), QSettings::IniFormat);
    const QVariant bruto = file.value("conexao/" + chave);
    FUZZ_CHECK(lido.isEmpty() || bruto.isValid(), chave + " read from nowhere");
    FUZZ_CHECK(!temValor(bruto) || !lido.isEmpty(), chave + " silently emptied");
    FUZZ_CHECK(!lido.contains(QChar(0)), chave + " would be cut at a NUL");
    if (bruto.typeId() == QMetaType::QString)
        FUZZ_CHECK(lido == bruto.toString(), chave + " changed");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    grava(data, size);
    try {
        const ConnectionSettings s = ConnectionSettings::fromFile(caminho());
        verifica("server_name", s.serverName);
        verifica("user_name", s.userName);
        verifica("password", s.password);
    } catch (const std::runtime_error& error) {
        const QString why = QString::fromUtf8(error.what());
        FUZZ_CHECK(why.contains(caminho()), "an error that does not name the file: " + why);
    }
    return 0;
}
