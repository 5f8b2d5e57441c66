#include "platform/ui/gridbase.h"

#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/ui/gridmodel.h"
#include "platform/ui/guard.h"

#include <QHeaderView>
#include <QScopedValueRollback>

namespace kolva::ui {

GridBase::GridBase(QWidget* parent)
    : QTableView(parent)
    , m_model(new GridModel(this)) {
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    setWordWrap(false);
    // Check-box columns are narrower than the style's minimum.
    horizontalHeader()->setMinimumSectionSize(8);
}

void GridBase::showModel(QAbstractItemModel* model) {
    // Saved before the view's own reset handling forgets the sizes the user dragged.
    connect(model, &QAbstractItemModel::modelAboutToBeReset, this, &GridBase::saveColumns);
    setModel(model);
    // Connected after the view's own reset handling, so the columns exist here.
    connect(model, &QAbstractItemModel::modelReset, this, [this] {
        restoreColumns();
        followQuery();
    });
    connect(m_model, &GridModel::columnsChanged, this, &GridBase::applyColumns);
}

void GridBase::setDataSource(db::DataSource* source) {
    if (db::DataSource* old = m_model->dataSource())
        disconnect(old, nullptr, this, nullptr);
    m_model->setDataSource(source);
    if (source)
        connect(source, &db::DataSource::scrolled, this, &GridBase::followQuery);
}

db::DataSource* GridBase::dataSource() const {
    return m_model->dataSource();
}

db::Query* GridBase::query() const {
    return m_model->query();
}

void GridBase::applyColumns() {
    const auto& columns = m_model->columns();
    for (int i = 0; i < int(columns.size()) && i < model()->columnCount(); ++i) {
        setColumnHidden(i, !columns[size_t(i)].visible);
        const int width = columns[size_t(i)].width;
        setColumnWidth(i, width > 0 ? width : horizontalHeader()->defaultSectionSize());
    }
}

void GridBase::saveColumns() {
    m_saved.clear();
    // The header, not the model: a proxy may already report the columns to come.
    for (int i = 0; i < horizontalHeader()->count(); ++i)
        m_saved.push_back({columnWidth(i), isColumnHidden(i)});
}

void GridBase::restoreColumns() {
    if (int(m_saved.size()) != model()->columnCount()) {
        applyColumns();
        return;
    }
    for (int i = 0; i < int(m_saved.size()); ++i) {
        setColumnWidth(i, m_saved[size_t(i)].width);
        setColumnHidden(i, m_saved[size_t(i)].hidden);
    }
}

void GridBase::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    db::Query* q = query();
    if (m_following || !current.isValid() || !q || !m_model->isLive())
        return;
    const int row = queryRowAt(current.row());
    if (row < 0 || row == q->row())
        return;
    // Leaving a row posts its edit, which may be refused: the view then stays where the
    // query stayed.
    if (!runGuarded([&] { q->setRow(row); }))
        followQuery();
}

void GridBase::followQuery() {
    const db::Query* q = query();
    const int row = q && m_model->isLive() ? viewRowOf(q->row()) : -1;
    QScopedValueRollback following(m_following, true);
    if (row < 0) {
        selectionModel()->clear();
        return;
    }
    int column = currentIndex().isValid() ? currentIndex().column() : 0;
    while (column < model()->columnCount() - 1 && isColumnHidden(column))
        ++column;
    const QModelIndex target = model()->index(row, column);
    if (target != currentIndex())
        setCurrentIndex(target);
    scrollTo(target);
}

} // namespace kolva::ui
