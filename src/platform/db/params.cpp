/*
 * Keeps the named parameters of a statement and hands their values over in binding order. The list
 * is rebuilt when the SQL changes, filled by name without regard to case, and read when the
 * statement runs.
 */
#include "platform/db/params.h"

#include "platform/db/errors.h"

#include <QFile>

#include <stdexcept>

namespace kolva::db {

void Param::loadFromFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(
            QStringLiteral("Não foi possível abrir o arquivo %1").arg(path).toStdString());
    setValue(file.readAll());
}

// References and pointers obtained from the list earlier are invalid after this, since the vector
// is replaced.
void ParamList::rebuild(const QStringList& names) {
    std::vector<Param> next;
    next.reserve(size_t(names.size()));
    for (const QString& name : names) {
        if (Param* old = find(name))
            next.push_back(*old);
        else
            next.emplace_back(name);
    }
    m_params = std::move(next);
}

Param* ParamList::find(const QString& name) {
    for (Param& p : m_params) {
        if (p.name().compare(name, Qt::CaseInsensitive) == 0)
            return &p;
    }
    return nullptr;
}

Param& ParamList::byName(const QString& name) {
    if (Param* p = find(name))
        return *p;
    throw UsageError(QStringLiteral("Parameter '%1' not found").arg(name));
}

QVariantList ParamList::values(const QStringList& names) {
    QVariantList out;
    out.reserve(names.size());
    for (const QString& name : names) {
        const Param& p = byName(name);
        // Bound is not the same as non-null: a parameter set by clear() passes as null, one never
        // assigned throws.
        if (!p.isBound())
            throw UsageError(QStringLiteral("No value for parameter '%1'").arg(name));
        out.append(p.value());
    }
    return out;
}

} // namespace kolva::db
