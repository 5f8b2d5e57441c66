#pragma once

#include "platform/ui/gridbase.h"

#include <QStringList>

namespace kolva::ui {

// The plain data grid of the lookup dialogs: one column per query field, rebuilt at every
// opening, read-only by default. A control kind of its own, apart from GridView.
class DBGrid final : public GridBase {
    Q_OBJECT
public:
    explicit DBGrid(QWidget* parent = nullptr);

    // Fields hidden at every opening, compared without regard to case ("ROWID").
    void setHiddenFields(const QStringList& names);
    [[nodiscard]] const QStringList& hiddenFields() const { return m_hidden; }
    void setReadOnly(bool on);
    [[nodiscard]] bool isReadOnly() const;

    [[nodiscard]] int columnCount() const;
    [[nodiscard]] QString fieldNameAt(int column) const;
    // Index of the column holding the cell cursor, 0 when none does.
    [[nodiscard]] int selectedIndex() const;
    // Moves the cell cursor to a column on the current row; a hidden column passes the cursor
    // on to the next shown one (wrapping to the first).
    void setSelectedIndex(int column);

signals:
    // A column title was clicked; carries the column's field name.
    void titleClicked(const QString& fieldName);

private:
    QStringList m_hidden;
};

} // namespace kolva::ui
