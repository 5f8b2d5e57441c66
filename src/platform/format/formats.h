#pragma once

#include <QChar>
#include <QDateTime>
#include <QString>

// Process-wide text forms of numbers and dates, in the notation the ERP's screens use
// ("###,##0.00", "dd/mm/yyyy hh:nn").
namespace kolva::format {

struct Settings {
    QChar decimalSeparator;
    QChar thousandSeparator;
    QString shortDateFormat = QStringLiteral("dd/mm/yyyy");
    QString longTimeFormat = QStringLiteral("hh:nn:ss");
};

// Starts with the separators of the user's locale.
Settings& settings();

[[nodiscard]] QString formatFloat(const QString& format, double value);
[[nodiscard]] QString formatDateTime(const QString& format, const QDateTime& value);
[[nodiscard]] QString qtDateFormat(const QString& format);

[[nodiscard]] QString floatToStr(double value);
[[nodiscard]] QString dateToStr(const QDate& value);
// Date and time; the time part only when it is not midnight.
[[nodiscard]] QString dateTimeToStr(const QDateTime& value);
// Reads the short date format; throws std::invalid_argument on text that is no date.
[[nodiscard]] QDate strToDate(const QString& text);

} // namespace kolva::format
