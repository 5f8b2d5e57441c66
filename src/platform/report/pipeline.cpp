/*
 * Turns field values into printable text and walks records held in memory. Keys are lowered when a
 * record is appended and names when a value is read, which makes the lookup indifferent to case.
 */
#include "platform/report/pipeline.h"

#include "platform/format/formats.h"

namespace kolva::report {

QString defaultText(const QVariant& value) {
    // Without this check a null double would print as zero.
    if (value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::QDate:
        return format::dateToStr(value.toDate());
    case QMetaType::QDateTime:
        return format::dateTimeToStr(value.toDateTime());
    case QMetaType::Double:
    case QMetaType::Float:
        return format::floatToStr(value.toDouble());
    default:
        return value.toString();
    }
}

QString Pipeline::text(const QString& name) const {
    return defaultText(value(name));
}

RecordPipeline::RecordPipeline(const QList<QVariantMap>& records) {
    for (const QVariantMap& record : records)
        append(record);
}

void RecordPipeline::append(const QVariantMap& record) {
    QVariantMap lowered;
    // Keys that differ only in case fall together and the last in map order wins: of NAME and
    // name, the value of name stays.
    for (auto it = record.begin(); it != record.end(); ++it)
        lowered.insert(it.key().toLower(), it.value());
    m_records.append(lowered);
}

void RecordPipeline::next() {
    if (m_row < m_records.size())
        ++m_row;
}

QVariant RecordPipeline::value(const QString& name) const {
    // Past the end the last record stays readable, as a query's does (a summary prints it).
    if (m_records.isEmpty())
        return {};
    // With three records m_row stops at 3, and the minimum then reads index 2.
    return m_records.at(qMin(m_row, m_records.size() - 1)).value(name.toLower());
}

} // namespace kolva::report
