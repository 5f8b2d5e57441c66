/*
 * Sets up a one-cell-selection grid over the model's automatic columns and translates between
 * column numbers, field names and the cell cursor. Read-only state is stored in the model, while
 * the view's edit triggers are switched along with it.
 */
#include "platform/ui/dbgrid.h"

#include "platform/ui/gridmodel.h"

#include <QHeaderView>

namespace kolva::ui {

DBGrid::DBGrid(QWidget* parent)
    : GridBase(parent) {
    showModel(gridModel());
    gridModel()->setAutoColumns(true);
    setSelectionBehavior(SelectItems);
    setSelectionMode(SingleSelection);
    setReadOnly(true);
    horizontalHeader()->setSectionsClickable(true);
    // sectionClicked passes the logical index, which is the model column even if sections have
    // been moved.
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { emit titleClicked(fieldNameAt(column)); });
}

void DBGrid::setHiddenFields(const QStringList& names) {
    m_hidden = names;
    gridModel()->setAutoColumns(true, names);
}

void DBGrid::setReadOnly(bool on) {
    gridModel()->setReadOnly(on);
    setEditTriggers(on ? NoEditTriggers : DoubleClicked | EditKeyPressed | AnyKeyPressed);
}

bool DBGrid::isReadOnly() const {
    return gridModel()->isReadOnly();
}

int DBGrid::columnCount() const {
    return gridModel()->columnCount();
}

QString DBGrid::fieldNameAt(int column) const {
    const auto& columns = gridModel()->columns();
    // The sign is tested first because -1 cast to size_t would become a huge index.
    return column >= 0 && size_t(column) < columns.size() ? columns[size_t(column)].fieldName
                                                          : QString();
}

int DBGrid::selectedIndex() const {
    return currentIndex().isValid() ? currentIndex().column() : 0;
}

void DBGrid::setSelectedIndex(int column) {
    const int count = columnCount();
    if (count == 0 || model()->rowCount() == 0)
        return;
    column = qBound(0, column, count - 1);
    // With 4 columns of which 3 and 0 are hidden, a request for 3 goes to 0 and then stops at 1.
    // The step limit ends the search when all are hidden.
    for (int step = 0; step < count && isColumnHidden(column); ++step)
        column = (column + 1) % count;
    const int row = currentIndex().isValid() ? currentIndex().row() : 0;
    setCurrentIndex(model()->index(row, column));
}

} // namespace kolva::ui
