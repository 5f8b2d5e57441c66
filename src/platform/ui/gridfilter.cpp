/*
 * Sits between the grid model and its view and hides the rows that fail the column filters.
 * Columns map one to one; rows do too until a filter is set, when m_rows lists the passing query
 * rows and every row lookup goes through it. Any change to the filters, a reset or new layout of
 * the grid model, or an edit in a filtered column rebuilds that list inside a model reset. Other
 * edits are passed on row by row.
 */
#include "platform/ui/gridfilter.h"

#include "platform/db/query.h"
#include "platform/ui/gridmodel.h"

#include <QFont>

#include <algorithm>

namespace kolva::ui {

GridFilterModel::GridFilterModel(QObject* parent)
    : QAbstractProxyModel(parent) {}

// Filters belong to one grid model's columns, so they are dropped with it. The old model is
// disconnected first, or its signals would go on refiltering this one. A null model leaves an
// empty table.
void GridFilterModel::setGridModel(GridModel* model) {
    if (m_grid)
        disconnect(m_grid, nullptr, this, nullptr);
    beginResetModel();
    m_grid = model;
    QAbstractProxyModel::setSourceModel(model);
    m_filters.clear();
    m_rows.clear();
    endResetModel();
    if (!model)
        return;
    connect(model, &QAbstractItemModel::modelReset, this, &GridFilterModel::refilter);
    connect(model, &QAbstractItemModel::layoutChanged, this, &GridFilterModel::refilter);
    connect(model, &QAbstractItemModel::dataChanged, this, &GridFilterModel::sourceDataChanged);
    // Passed on unchanged, as section numbers are the same on both sides.
    connect(model, &QAbstractItemModel::headerDataChanged, this,
            &QAbstractItemModel::headerDataChanged);
}

void GridFilterModel::setFilter(int column, const ColumnFilter& filter) {
    m_filters[column] = filter;
    refilter();
}

void GridFilterModel::clearFilter(int column) {
    if (m_filters.erase(column) > 0)
        refilter();
}

void GridFilterModel::clearFilters() {
    if (m_filters.empty())
        return;
    m_filters.clear();
    refilter();
}

std::optional<ColumnFilter> GridFilterModel::filter(int column) const {
    const auto it = m_filters.find(column);
    return it == m_filters.end() ? std::nullopt : std::optional<ColumnFilter>(it->second);
}

// Filters combine with AND. exceptColumn leaves one column's filter out; -1 leaves out none, as no
// column has that number.
bool GridFilterModel::accepts(int queryRow, int exceptColumn) const {
    for (const auto& [column, filter] : m_filters) {
        if (column != exceptColumn && !matchesFilter(filter, m_grid->displayText(queryRow, column)))
            return false;
    }
    return true;
}

// Runs inside a reset because the row count and the row mapping both change at once. Rows are
// appended in ascending order, which the binary search in viewRow relies on.
void GridFilterModel::refilter() {
    beginResetModel();
    m_rows.clear();
    if (isFiltered() && m_grid) {
        // Filters on columns that went away with a reopening no longer apply.
        std::erase_if(m_filters,
                      [this](const auto& f) { return f.first >= m_grid->columnCount(); });
        const int count = m_grid->rowCount();
        // If the erasure above removed the last filter, the loop ends at once and m_rows stays
        // empty, as rows then map one to one.
        for (int row = 0; row < count && isFiltered(); ++row) {
            if (accepts(row, -1))
                m_rows.push_back(row);
        }
    }
    endResetModel();
}

// The column's own filter is left out, so its menu still offers the values it hides now: with
// filters on columns 2 and 5, the list for column 2 obeys only the one on 5.
QStringList GridFilterModel::distinctTexts(int column, bool* hasBlanks) const {
    if (hasBlanks)
        *hasBlanks = false;
    if (!m_grid || !m_grid->isLive())
        return {};
    const db::Query& q = *m_grid->query();
    const int field = m_grid->fieldIndex(column);
    std::map<QString, QVariant> values;
    for (int row = 0; row < m_grid->rowCount(); ++row) {
        if (!accepts(row, column))
            continue;
        const QString text = m_grid->displayText(row, column);
        if (text.isEmpty()) {
            if (hasBlanks)
                *hasBlanks = true;
            continue;
        }
        // Values shown alike share one entry, which sorts by the value of the first such row.
        values.try_emplace(text, q.valueAt(row, field));
    }
    std::vector<std::pair<QString, QVariant>> sorted(values.begin(), values.end());
    // Sorting by value puts 2 before 10, where their texts would put "10" first. Values that are
    // equal or cannot be ordered fall back to their texts.
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
        const auto order = QVariant::compare(a.second, b.second);
        if (order == QPartialOrdering::Less || order == QPartialOrdering::Greater)
            return order == QPartialOrdering::Less;
        return a.first.localeAwareCompare(b.first) < 0;
    });
    QStringList out;
    for (const auto& entry : sorted)
        out.append(entry.first);
    return out;
}

int GridFilterModel::queryRow(int viewRow) const {
    if (viewRow < 0 || viewRow >= rowCount())
        return -1;
    return isFiltered() ? m_rows[size_t(viewRow)] : viewRow;
}

// With m_rows holding 2, 5 and 9, query row 5 is view row 1; for row 6 the search stops at 9,
// which is not equal, so the result is -1.
int GridFilterModel::viewRow(int queryRow) const {
    if (!m_grid || queryRow < 0 || queryRow >= m_grid->rowCount())
        return -1;
    if (!isFiltered())
        return queryRow;
    const auto it = std::lower_bound(m_rows.begin(), m_rows.end(), queryRow);
    return it != m_rows.end() && *it == queryRow ? int(it - m_rows.begin()) : -1;
}

void GridFilterModel::sourceDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                        const QList<int>& roles) {
    if (isFiltered()) {
        // An edited value may move the row in or out of the filter.
        for (int column = topLeft.column(); column <= bottomRight.column(); ++column) {
            if (m_filters.contains(column)) {
                // The reset makes views read everything again, so no dataChanged is needed after
                // it.
                refilter();
                return;
            }
        }
    }
    // Hidden rows are skipped: with m_rows holding 2, 5 and 9, a change to query rows 4 to 6 is
    // reported for view row 1 alone.
    for (int row = topLeft.row(); row <= bottomRight.row(); ++row) {
        const int shown = viewRow(row);
        if (shown >= 0)
            emit dataChanged(index(shown, topLeft.column()), index(shown, bottomRight.column()),
                             roles);
    }
}

QModelIndex GridFilterModel::index(int row, int column, const QModelIndex& parent) const {
    if (parent.isValid() || row < 0 || column < 0 || row >= rowCount() || column >= columnCount())
        return QModelIndex();
    return createIndex(row, column);
}

QModelIndex GridFilterModel::parent(const QModelIndex&) const {
    return QModelIndex();
}

int GridFilterModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() || !m_grid)
        return 0;
    return isFiltered() ? int(m_rows.size()) : m_grid->rowCount();
}

int GridFilterModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() || !m_grid ? 0 : m_grid->columnCount();
}

QModelIndex GridFilterModel::mapToSource(const QModelIndex& proxyIndex) const {
    if (!proxyIndex.isValid() || !m_grid)
        return QModelIndex();
    return m_grid->index(queryRow(proxyIndex.row()), proxyIndex.column());
}

// A filtered-out row comes back from viewRow as -1, which index turns into an invalid index.
QModelIndex GridFilterModel::mapFromSource(const QModelIndex& sourceIndex) const {
    if (!sourceIndex.isValid())
        return QModelIndex();
    return index(viewRow(sourceIndex.row()), sourceIndex.column());
}

QVariant GridFilterModel::data(const QModelIndex& index, int role) const {
    const bool colour = role == Qt::BackgroundRole || role == Qt::ForegroundRole;
    if (!colour || !m_grid || !m_grid->ownColours())
        return QAbstractProxyModel::data(index, role);
    if (!index.isValid() || !m_grid->isLive() || index.row() >= rowCount())
        return QVariant();
    // Needs both rows: the query row for the values, the view row for the tint. Query row 5 shown
    // at view row 1 is tinted as row 1, which the base class's mapping to the source would lose.
    const CellColors colors =
        m_grid->cellColors(queryRow(index.row()), index.column(), index.row());
    return role == Qt::BackgroundRole ? colors.background : colors.text;
}

QVariant GridFilterModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // A filtered column's title is shown in italics, as the only hint that rows are hidden.
    if (orientation == Qt::Horizontal && role == Qt::FontRole && m_filters.contains(section)) {
        QFont font = m_grid->style().font.family().isEmpty() ? QFont() : m_grid->style().font;
        font.setItalic(true);
        return font;
    }
    // Asked of the grid model directly, since the base class finds the section through row 0 and
    // would lose the titles when a filter hides every row.
    return m_grid ? m_grid->headerData(section, orientation, role) : QVariant();
}

} // namespace kolva::ui
