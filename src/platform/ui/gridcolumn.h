#pragma once

#include <QString>
#include <QVariant>
#include <Qt>

namespace kolva::db {
class Query;
}

namespace kolva::ui {

enum class SummaryKind { None, Count, Sum };

// One column of a grid, bound to a query field by name; the field need not exist while the
// query is closed. Aggregate, so screens can describe their columns with designated
// initialisers: GridColumn{.name = "cxSelecao", .fieldName = "SELECAO", .checkBox = true}.
struct GridColumn {
    QString name{}; // component name, also used to find the column
    QString fieldName{};
    QString caption{};
    int width = 0;                // 0 keeps the view's default
    Qt::Alignment alignment = {}; // empty: numbers right, everything else left
    bool centredHeader = false;
    bool visible = true;
    bool readOnly = false;
    QString displayFormat{}; // empty: the field's own display format
    bool checkBox = false;
    QString checkedValue = QStringLiteral("1");
    QString uncheckedValue = QStringLiteral("0");
    // Posts the row as soon as the cell changes instead of when the row is left.
    bool immediatePost = false;
    SummaryKind summary = SummaryKind::None;
    QString summaryFormat{}; // empty: the column's format, or a plain number
};

// The value a user picked in a column's filter menu.
struct ColumnFilter {
    enum class Kind { Value, Blanks, NonBlanks };
    Kind kind = Kind::Value;
    QString text{}; // display text the rows must show, for Kind::Value
};

// What a grid cell shows for any row of the query, without moving its cursor: the display
// format applied, or the field's default form (as Field::displayText does for the current
// record).
[[nodiscard]] QString cellText(const db::Query& query, int row, int fieldIndex,
                               const QString& format);
// The unformatted text an editor starts with (as Field::editText).
[[nodiscard]] QString cellEditText(const db::Query& query, int row, int fieldIndex);
// Whether a check-box cell holding the value is ticked; numbers compare by value, so 1.0
// counts as "1".
[[nodiscard]] bool isCheckedValue(const QVariant& value, const QString& checkedValue);
[[nodiscard]] bool isNumericField(const db::Query& query, int fieldIndex);
[[nodiscard]] bool matchesFilter(const ColumnFilter& filter, const QString& text);

} // namespace kolva::ui
