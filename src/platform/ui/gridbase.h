#pragma once

#include <QTableView>

#include <vector>

namespace kolva::db {
class DataSource;
class Query;
} // namespace kolva::db

namespace kolva::ui {

class GridModel;

// What the grid view and the data grid share: a table over a data source whose current row
// is the query's cursor, both ways. Not a control kind of its own: forms meet GridView or
// DBGrid.
class GridBase : public QTableView {
    Q_OBJECT
public:
    void setDataSource(db::DataSource* source);
    [[nodiscard]] db::DataSource* dataSource() const;
    // Null while there is no data source or it has no query.
    [[nodiscard]] db::Query* query() const;
    [[nodiscard]] GridModel* gridModel() const { return m_model; }

protected:
    explicit GridBase(QWidget* parent);
    // Installs the model the view shows (the grid model itself or a proxy over it).
    void showModel(QAbstractItemModel* model);
    [[nodiscard]] virtual int queryRowAt(int viewRow) const { return viewRow; }
    [[nodiscard]] virtual int viewRowOf(int queryRow) const { return queryRow; }
    // Widths and visibility of the columns as configured, when the columns change.
    virtual void applyColumns();
    // Columns without a configured width open at the width of their title and of the
    // values of the first 1,000 rows loaded, and follow the rows at each reload until
    // someone sets their width (a user's width is kept across reloads).
    void setBestFitColumns(bool on) { m_bestFit = on; }
    // Fits the column anew unless it has a configured width or one someone set.
    void fitColumn(int column);
    // Widens the column to its title when the title no longer fits (a new caption).
    void widenToTitle(int column);
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    // Puts the view's current row on the query's row.
    void followQuery();

private:
    struct SavedColumn {
        int width;
        bool hidden;
        bool widthSet; // by someone else than the grid itself: it wins
    };
    void saveColumns();
    void restoreColumns();
    [[nodiscard]] bool widthSetFor(int column) const;
    [[nodiscard]] bool fitsItself(int column) const;
    [[nodiscard]] int bestFitWidth(int column) const;

    GridModel* m_model;
    std::vector<SavedColumn> m_saved;
    std::vector<bool> m_widthSet;
    bool m_following = false;
    bool m_bestFit = false;
    bool m_layingOut = false;
};

} // namespace kolva::ui
