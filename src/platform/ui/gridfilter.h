#pragma once

#include "platform/ui/gridcolumn.h"

#include <QAbstractProxyModel>

#include <map>
#include <optional>
#include <vector>

namespace kolva::ui {

class GridModel;

// The rows a grid shows after the user's column filters, in query order. Without a filter
// it maps rows one to one and holds nothing; with one it holds only the numbers of the rows
// that pass (QSortFilterProxyModel keeps two maps over every source row even unfiltered).
class GridFilterModel final : public QAbstractProxyModel {
    Q_OBJECT
public:
    explicit GridFilterModel(QObject* parent = nullptr);

    void setGridModel(GridModel* model);
    [[nodiscard]] GridModel* gridModel() const { return m_grid; }

    void setFilter(int column, const ColumnFilter& filter);
    void clearFilter(int column);
    void clearFilters();
    [[nodiscard]] bool isFiltered() const { return !m_filters.empty(); }
    [[nodiscard]] std::optional<ColumnFilter> filter(int column) const;
    // Distinct display texts of a column over the rows the other filters let through, in
    // value order; blanks left out.
    [[nodiscard]] QStringList distinctTexts(int column, bool* hasBlanks = nullptr) const;

    // Query row shown at a view row, and back (-1 when the row is filtered out).
    [[nodiscard]] int queryRow(int viewRow) const;
    [[nodiscard]] int viewRow(int queryRow) const;

    [[nodiscard]] QModelIndex index(int row, int column,
                                    const QModelIndex& parent = {}) const override;
    [[nodiscard]] QModelIndex parent(const QModelIndex& child) const override;
    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] int columnCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QModelIndex mapToSource(const QModelIndex& proxyIndex) const override;
    [[nodiscard]] QModelIndex mapFromSource(const QModelIndex& sourceIndex) const override;
    // Colours follow the rows as shown: a filtered view still tints every second row.
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation,
                                      int role) const override;

private:
    void refilter();
    void sourceDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                           const QList<int>& roles);
    [[nodiscard]] bool accepts(int queryRow, int exceptColumn) const;

    GridModel* m_grid = nullptr;
    std::map<int, ColumnFilter> m_filters;
    std::vector<int> m_rows; // used only while filtered
};

} // namespace kolva::ui
