#pragma once

#include "platform/ui/gridbase.h"
#include "platform/ui/gridcolumn.h"
#include "platform/ui/gridmodel.h"

#include <functional>
#include <vector>

class QMenu;

namespace kolva::ui {

class GridFilterModel;
class GridFooter;

// The grid table view of the ERP's screens: designed columns bound to a query's fields,
// check-box columns, per-cell colours from a hook, footer summaries, and column filters the
// user picks from a column title's menu. The query's current row is the focused row.
class GridView final : public GridBase {
    Q_OBJECT
public:
    explicit GridView(QWidget* parent = nullptr);
    ~GridView() override;

    void setColumns(std::vector<GridColumn> columns);
    [[nodiscard]] const std::vector<GridColumn>& columns() const;
    // By component name, or failing that by field name; -1 when there is none.
    [[nodiscard]] int columnIndex(const QString& name) const;
    // Throws std::out_of_range for an unknown column.
    void setColumnVisible(const QString& name, bool visible);
    // A new title (another language) for the column; the column widens when it no longer
    // fits. An unknown column is ignored.
    void setColumnCaption(const QString& name, const QString& caption);

    void setReadOnly(bool on);
    [[nodiscard]] bool isReadOnly() const;
    void setCellPainter(CellPainter painter);
    void setGridStyle(const GridStyle& style);

    // Column filters; a filter on a column that is not there is ignored.
    void setColumnFilter(const QString& column, const ColumnFilter& filter);
    void clearColumnFilter(const QString& column);
    void clearFilters();
    [[nodiscard]] bool isFiltered() const;
    // The menu a column title offers: "(Todos)", the blanks entries when there are blank
    // cells, then the column's distinct values. Choosing an entry filters; owned by parent.
    [[nodiscard]] QMenu* createFilterMenu(int column, QWidget* parent);

    // Query rows of the rows shown, in display order.
    [[nodiscard]] std::vector<int> visibleRows() const;
    [[nodiscard]] int visibleRowCount() const;
    // Calls visit with each shown row's query row, in display order; the rows are taken
    // before the first call, so a visit that changes what the filters let through still
    // reaches every row that was shown.
    void forEachVisibleRow(const std::function<void(int queryRow)>& visit) const;

    // The footer's text for a column (empty when it has no summary), over the rows shown.
    [[nodiscard]] QString footerText(int column) const;
    [[nodiscard]] QString footerText(const QString& column) const;
    [[nodiscard]] QString footerToolTip(int column) const;
    [[nodiscard]] GridFooter* footer() const { return m_footer; }

    // Handlers run guarded: a double click on a row, a context menu request (global position).
    void setDoubleClickHandler(std::function<void()> handler);
    void setContextMenuHandler(std::function<void(const QPoint&)> handler);

protected:
    [[nodiscard]] int queryRowAt(int viewRow) const override;
    [[nodiscard]] int viewRowOf(int queryRow) const override;
    void updateGeometries() override;
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void computeSummaries() const;
    void summariesChanged();
    void showFilterMenu(const QPoint& pos);
    [[nodiscard]] bool hasSummaries() const;

    GridFilterModel* m_filter;
    GridFooter* m_footer;
    mutable std::vector<QString> m_summaries;
    mutable bool m_summariesDirty = true;
    std::function<void()> m_doubleClick;
    std::function<void(const QPoint&)> m_contextMenu;
};

} // namespace kolva::ui
