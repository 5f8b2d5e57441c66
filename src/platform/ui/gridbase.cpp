#include "platform/ui/gridbase.h"

#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/ui/gridmodel.h"
#include "platform/ui/guard.h"

#include <QAbstractItemDelegate>
#include <QHeaderView>
#include <QScopedValueRollback>

#include <algorithm>
#include <array>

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
    // A width set from outside (a user's drag) is kept; hiding and showing are no such thing.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int column, int before, int after) {
                if (m_layingOut || before == 0 || after == 0)
                    return;
                if (size_t(column) >= m_widthSet.size())
                    m_widthSet.resize(size_t(column) + 1, false);
                m_widthSet[size_t(column)] = true;
            });
}

void GridBase::showModel(QAbstractItemModel* model) {
    // Saved before the view's own reset handling forgets the sizes the user dragged; the
    // header's own resizing until the restore is not theirs.
    connect(model, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        saveColumns();
        m_layingOut = true;
    });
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
    m_widthSet.assign(columns.size(), false);
    QScopedValueRollback layingOut(m_layingOut, true);
    for (int i = 0; i < int(columns.size()) && i < model()->columnCount(); ++i) {
        setColumnHidden(i, !columns[size_t(i)].visible);
        const int width = columns[size_t(i)].width;
        // A given width never clips the column's title.
        if (width > 0)
            setColumnWidth(i, columns[size_t(i)].caption.isEmpty()
                                  ? width
                                  : std::max(width, horizontalHeader()->sectionSizeHint(i)));
        else if (m_bestFit)
            setColumnWidth(i, bestFitWidth(i));
        else
            setColumnWidth(i, horizontalHeader()->defaultSectionSize());
    }
}

void GridBase::saveColumns() {
    m_saved.clear();
    // The header, not the model: a proxy may already report the columns to come.
    for (int i = 0; i < horizontalHeader()->count(); ++i)
        m_saved.push_back({columnWidth(i), isColumnHidden(i), widthSetFor(i)});
}

void GridBase::restoreColumns() {
    m_layingOut = false;
    if (int(m_saved.size()) != model()->columnCount()) {
        applyColumns();
        return;
    }
    QScopedValueRollback layingOut(m_layingOut, true);
    m_widthSet.assign(m_saved.size(), false);
    for (int i = 0; i < int(m_saved.size()); ++i) {
        const SavedColumn& saved = m_saved[size_t(i)];
        m_widthSet[size_t(i)] = saved.widthSet;
        setColumnHidden(i, saved.hidden);
        // A hidden column is fitted when it is shown.
        setColumnWidth(i, !saved.hidden && fitsItself(i) ? bestFitWidth(i) : saved.width);
    }
}

void GridBase::fitColumn(int column) {
    if (!fitsItself(column))
        return;
    QScopedValueRollback layingOut(m_layingOut, true);
    setColumnWidth(column, bestFitWidth(column));
}

void GridBase::widenToTitle(int column) {
    const int title = horizontalHeader()->sectionSizeHint(column);
    if (isColumnHidden(column) || columnWidth(column) >= title)
        return;
    QScopedValueRollback layingOut(m_layingOut, true);
    setColumnWidth(column, title);
}

bool GridBase::widthSetFor(int column) const {
    return column >= 0 && size_t(column) < m_widthSet.size() && m_widthSet[size_t(column)];
}

bool GridBase::fitsItself(int column) const {
    const auto& columns = m_model->columns();
    return m_bestFit && column >= 0 && size_t(column) < columns.size() &&
           columns[size_t(column)].width <= 0 && !widthSetFor(column);
}

namespace {

// Text widths as the sum of the characters' advances, remembered per character: far cheaper
// than laying every value out, and as wide or a little wider (kerning takes away).
class TextWidths final {
public:
    explicit TextWidths(const QFontMetrics& metrics)
        : m_metrics(metrics) {
        m_latin1.fill(-1);
    }
    [[nodiscard]] int of(const QString& text) {
        int width = 0;
        for (const QChar c : text)
            width += advance(c);
        return width;
    }

private:
    int advance(QChar c) {
        if (c.unicode() >= m_latin1.size())
            return m_metrics.horizontalAdvance(c);
        int& known = m_latin1[c.unicode()];
        if (known < 0)
            known = m_metrics.horizontalAdvance(c);
        return known;
    }

    const QFontMetrics& m_metrics;
    std::array<int, 256> m_latin1;
};

} // namespace

int GridBase::bestFitWidth(int column) const {
    const int title = horizontalHeader()->sectionSizeHint(column);
    // The first rows stand for the rest, as in Qt's own fitting: measuring every row of a
    // large query took longer than fetching it.
    constexpr int sampledRows = 1000;
    const int rows = m_model->isLive() ? std::min(m_model->rowCount(), sampledRows) : 0;
    if (rows == 0)
        return title;
    const QFontMetrics metrics = fontMetrics();
    TextWidths widths(metrics);
    int widestRow = 0;
    int widest = 0;
    if (!m_model->columns()[size_t(column)].checkBox) {
        for (int row = 0; row < rows; ++row) {
            const int w = widths.of(m_model->displayText(row, column));
            if (w > widest) {
                widest = w;
                widestRow = row;
            }
        }
    }
    // The delegate sizes the widest cell with its margins; the estimate's excess over that
    // cell's laid-out text is kept, as the other values were only estimated.
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QModelIndex index = m_model->index(widestRow, column);
    const int excess =
        std::max(0, widest - metrics.horizontalAdvance(m_model->displayText(widestRow, column)));
    const int cell = itemDelegateForIndex(index)->sizeHint(option, index).width() + excess;
    return std::max(title, cell + (showGrid() ? 1 : 0));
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
