#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace kolva::db {

// A named statement parameter. Unassigned parameters are an error when the statement runs.
class Param final {
public:
    explicit Param(QString name)
        : m_name(std::move(name)) {}

    [[nodiscard]] const QString& name() const { return m_name; }
    [[nodiscard]] const QVariant& value() const { return m_value; }
    [[nodiscard]] bool isBound() const { return m_bound; }
    void setValue(const QVariant& value) {
        m_value = value;
        m_bound = true;
    }
    void clear() { setValue(QVariant()); }
    // Reads a whole file as the parameter's bytes.
    void loadFromFile(const QString& path);

private:
    QString m_name;
    QVariant m_value;
    bool m_bound = false;
};

class ParamList final {
public:
    // Keeps the values of names that stay.
    void rebuild(const QStringList& names);
    [[nodiscard]] int count() const { return int(m_params.size()); }
    [[nodiscard]] Param& at(int i) { return m_params.at(size_t(i)); }
    [[nodiscard]] Param* find(const QString& name);
    // Throws when the statement has no such parameter.
    [[nodiscard]] Param& byName(const QString& name);
    // Values in the order of the names, for binding.
    [[nodiscard]] QVariantList values(const QStringList& names);

private:
    std::vector<Param> m_params;
};

} // namespace kolva::db
