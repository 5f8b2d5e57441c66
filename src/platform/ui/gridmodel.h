#pragma once

#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/ui/gridcolumn.h"
#include "platform/ui/gridstyle.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QPointer>

#include <functional>
#include <vector>

namespace kolva::ui {

// Colours of one cell, as a painting hook leaves them.
struct CellColors {
    QColor background;
    QColor text;
};

// The cell a painting hook is asked about.
struct CellInfo {
    int queryRow = -1;
    int column = -1;
    const GridColumn* gridColumn = nullptr;
    bool focused = false; // the query's current row
};

// Sets a cell's colours; starts from the grid's own (the focused row white on dark blue).
using CellPainter = std::function<void(const CellInfo&, CellColors&)>;

// The rows of a data source's query as a table. Nothing is copied: every cell is read from
// the query when the view asks for it, so a grid over a large result costs no more than
// the result itself.
class GridModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit GridModel(QObject* parent = nullptr);

    void setDataSource(db::DataSource* source);
    [[nodiscard]] db::DataSource* dataSource() const { return m_source; }
    // Null while there is no data source or it has no query.
    [[nodiscard]] db::Query* query() const;
    // Whether the query's rows are shown now (open, data source enabled).
    [[nodiscard]] bool isLive() const;

    void setColumns(std::vector<GridColumn> columns);
    [[nodiscard]] const std::vector<GridColumn>& columns() const { return m_columns; }
    [[nodiscard]] GridColumn& column(int index) { return m_columns.at(size_t(index)); }
    // By component name or, failing that, by field name; -1 when there is none.
    [[nodiscard]] int columnIndex(const QString& name) const;
    // Columns built from the query's fields at every opening (a grid without designed
    // columns); fields named in hiddenFields are hidden.
    void setAutoColumns(bool on, const QStringList& hiddenFields = {});
    // Query field index behind a column, -1 when the query has no such field.
    [[nodiscard]] int fieldIndex(int column) const;

    void setReadOnly(bool on) { m_readOnly = on; }
    [[nodiscard]] bool isReadOnly() const { return m_readOnly; }
    // Cell colours come from the model (the focused row and the hook) instead of the style.
    void setOwnColours(bool on) { m_ownColours = on; }
    [[nodiscard]] bool ownColours() const { return m_ownColours; }
    void setCellPainter(CellPainter painter) { m_painter = std::move(painter); }
    void setStyle(const GridStyle& style) { m_style = style; }
    [[nodiscard]] const GridStyle& style() const { return m_style; }
    // shownRow is the row's place on screen (from 0), which decides the even rows' tint; -1
    // takes the query row's.
    [[nodiscard]] CellColors cellColors(int queryRow, int column, int shownRow = -1) const;

    [[nodiscard]] QString displayText(int queryRow, int column) const;
    // The column's own alignment, or right for numbers and left for the rest.
    [[nodiscard]] Qt::Alignment alignment(int column) const;
    [[nodiscard]] bool isChecked(int queryRow, int column) const;
    // Moves the query to the row and writes the column's checked or unchecked value,
    // posting at once when the column asks for it. Throws what the query throws.
    void setChecked(int queryRow, int column, bool checked);
    // Writes typed text into the row's field; the row is posted when it is left, or at once.
    void setText(int queryRow, int column, const QString& text);

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] int columnCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation,
                                      int role) const override;
    [[nodiscard]] Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    // Columns were rebuilt (auto columns) or reconfigured; views apply widths and visibility.
    void columnsChanged();

private:
    void reset();
    void rebuildAutoColumns();
    void rowUpdated(int queryRow);
    void focusMoved();
    [[nodiscard]] bool editable(int column) const;

    QPointer<db::DataSource> m_source;
    std::vector<QMetaObject::Connection> m_connections;
    std::vector<GridColumn> m_columns;
    std::vector<int> m_fieldIndex;
    int m_rowCount = 0;
    int m_focused = -1;
    bool m_autoColumns = false;
    QStringList m_hiddenFields;
    bool m_readOnly = false;
    bool m_ownColours = false;
    GridStyle m_style;
    mutable CellPainter m_painter;
};

} // namespace kolva::ui
