#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace kolva::report {

// The records a report prints, one detail band per record, read front to back.
class Pipeline {
public:
    virtual ~Pipeline() = default;

    // Around one run of the report: a data set bound to screens can keep them still.
    virtual void beginRead() {}
    virtual void endRead() {}
    virtual void first() = 0;
    virtual void next() = 0;
    [[nodiscard]] virtual bool eof() const = 0;
    // Value of a field of the current record; names are matched without regard to case.
    [[nodiscard]] virtual QVariant value(const QString& name) const = 0;
    // The text a report prints for the field when the element gives no format of its own.
    [[nodiscard]] virtual QString text(const QString& name) const;
};

// Records held in memory, for reports that build their rows themselves.
class RecordPipeline final : public Pipeline {
public:
    RecordPipeline() = default;
    explicit RecordPipeline(const QList<QVariantMap>& records);

    void append(const QVariantMap& record);
    [[nodiscard]] int count() const { return int(m_records.size()); }

    void first() override { m_row = 0; }
    void next() override;
    [[nodiscard]] bool eof() const override { return m_row >= m_records.size(); }
    [[nodiscard]] QVariant value(const QString& name) const override;

private:
    QList<QVariantMap> m_records; // keys in lower case
    qsizetype m_row = 0;
};

// The default text form of a value: dates and numbers in the session's notation.
[[nodiscard]] QString defaultText(const QVariant& value);

} // namespace kolva::report
