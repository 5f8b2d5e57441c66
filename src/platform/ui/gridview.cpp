/*
 * Shows a grid model through a filter model, with filter menus on the column titles and a footer
 * of counts and sums. Cells are painted by a delegate in the model's colours. View rows and query
 * rows differ once a filter is on, so the filter model translates between them and the totals
 * cover just the rows it lets through. Changes in the filter model mark the totals stale, and the
 * next request for a footer text computes them again. The footer sits in a margin under the rows
 * that updateGeometries() keeps in step with its visibility.
 */
#include "platform/ui/gridview.h"

#include "platform/db/query.h"
#include "platform/format/formats.h"
#include "platform/ui/gridfilter.h"
#include "platform/ui/gridfooter.h"
#include "platform/ui/gridlocalizer.h"
#include "platform/ui/guard.h"

#include <QActionGroup>
#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <memory>
#include <stdexcept>

namespace kolva::ui {

namespace {

// Caps the values offered in a filter menu, so a column with many distinct texts does not build an
// endless menu. A value past the cap can still be set through setColumnFilter().
constexpr int maxFilterValues = 1000;

// Paints cells in the model's colours (the focused row included) rather than the style's
// selection, and draws check boxes centred, toggled by a click anywhere in the cell.
class GridDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        // With these states left in, the style would paint its own selection and focus frame over
        // the colours the model gave.
        opt.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
        if (!(opt.features & QStyleOptionViewItem::HasCheckIndicator)) {
            QStyledItemDelegate::paint(painter, opt, index);
            return;
        }
        painter->fillRect(opt.rect, opt.backgroundBrush);
        QStyle* style = opt.widget ? opt.widget->style() : QApplication::style();
        QStyleOptionViewItem check = opt;
        const int w = style->pixelMetric(QStyle::PM_IndicatorWidth, &opt, opt.widget);
        const int h = style->pixelMetric(QStyle::PM_IndicatorHeight, &opt, opt.widget);
        // Centres the box by its half size: in a cell from x 0 to 40 the centre is 20, so a box 16
        // wide starts at 12.
        check.rect = QRect(opt.rect.center().x() - w / 2, opt.rect.center().y() - h / 2, w, h);
        check.state &= ~(QStyle::State_On | QStyle::State_Off | QStyle::State_NoChange);
        check.state |= opt.checkState == Qt::Checked ? QStyle::State_On : QStyle::State_Off;
        style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &check, painter, opt.widget);
    }

    // A cell that is not checkable, as in a read-only grid, takes the default handling. The double
    // click event itself toggles nothing but counts as handled; the mouse releases around it do
    // the toggling.
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override {
        if (!(model->flags(index) & Qt::ItemIsUserCheckable))
            return QStyledItemDelegate::editorEvent(event, model, option, index);
        if (!toggles(event, option))
            return event->type() == QEvent::MouseButtonDblClick;
        const bool checked = index.data(Qt::CheckStateRole).value<Qt::CheckState>() == Qt::Checked;
        // The box is drawn from the model's value and not from this click, so a refused write
        // leaves it as it was.
        model->setData(index, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
        return true;
    }

private:
    // The release must fall inside the cell, so dragging out of it before letting go cancels the
    // click.
    static bool toggles(QEvent* event, const QStyleOptionViewItem& option) {
        if (event->type() == QEvent::MouseButtonRelease) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            return mouse->button() == Qt::LeftButton &&
                   option.rect.contains(mouse->position().toPoint());
        }
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            return key == Qt::Key_Space || key == Qt::Key_Select;
        }
        return false;
    }
};

} // namespace

GridView::GridView(QWidget* parent)
    : GridBase(parent)
    , m_filter(new GridFilterModel(this))
    , m_footer(new GridFooter(this)) {
    // The filter model gets its source before the view shows it.
    m_filter->setGridModel(gridModel());
    gridModel()->setOwnColours(true);
    showModel(m_filter);
    setItemDelegate(new GridDelegate(this));
    setBestFitColumns(true);
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    setReadOnly(false);
    horizontalHeader()->setHighlightSections(false);
    // Makes a right click on the titles emit a signal with the position instead of going to a
    // default menu.
    horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(horizontalHeader(), &QHeaderView::customContextMenuRequested, this,
            &GridView::showFilterMenu);
    // A reset or changed cells in the filter model can alter the totals; the connections after
    // these move or resize the columns on screen and so just repaint the footer.
    connect(m_filter, &QAbstractItemModel::modelReset, this, &GridView::summariesChanged);
    connect(m_filter, &QAbstractItemModel::dataChanged, this, &GridView::summariesChanged);
    const auto repaintFooter = [this] { m_footer->update(); };
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, repaintFooter);
    connect(horizontalHeader(), &QHeaderView::sectionMoved, this, repaintFooter);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, repaintFooter);
    // Stays hidden until setColumns() brings a column with a summary.
    m_footer->hide();
}

GridView::~GridView() = default;

void GridView::setColumns(std::vector<GridColumn> columns) {
    // Filters are held by column number, so they must go before the columns change, or a filter
    // would fall on whichever column now has that number.
    m_filter->clearFilters();
    gridModel()->setColumns(std::move(columns));
    m_footer->setVisible(hasSummaries());
    updateGeometries();
}

const std::vector<GridColumn>& GridView::columns() const {
    return gridModel()->columns();
}

int GridView::columnIndex(const QString& name) const {
    return gridModel()->columnIndex(name);
}

void GridView::setColumnVisible(const QString& name, bool visible) {
    const int column = columnIndex(name);
    if (column < 0)
        throw std::out_of_range(
            QStringLiteral("Coluna '%1' não encontrada").arg(name).toStdString());
    // The flag is kept in the column as well as in the view, so the two agree when the columns are
    // next applied.
    gridModel()->column(column).visible = visible;
    setColumnHidden(column, !visible);
    if (visible)
        fitColumn(column);
    m_footer->update();
}

// An unknown name is ignored here, whereas setColumnVisible() throws.
void GridView::setColumnCaption(const QString& name, const QString& caption) {
    const int column = columnIndex(name);
    if (column < 0)
        return;
    gridModel()->column(column).caption = caption;
    // The caption is written through a plain reference, which the model cannot notice, so the
    // header is told by hand.
    emit gridModel()->headerDataChanged(Qt::Horizontal, column, column);
    widenToTitle(column);
}

void GridView::setReadOnly(bool on) {
    gridModel()->setReadOnly(on);
    // The model already refuses edits through flags(); dropping the triggers as well keeps keys
    // and double clicks from trying to open an editor.
    setEditTriggers(on ? NoEditTriggers : DoubleClicked | EditKeyPressed | AnyKeyPressed);
    viewport()->update();
}

bool GridView::isReadOnly() const {
    return gridModel()->isReadOnly();
}

void GridView::setCellPainter(CellPainter painter) {
    gridModel()->setCellPainter(std::move(painter));
    viewport()->update();
}

void GridView::setGridStyle(const GridStyle& style) {
    gridModel()->setStyle(style);
    if (!style.font.family().isEmpty()) {
        setFont(style.font);
        horizontalHeader()->setFont(style.font);
        // Must follow setFont(), since the metrics are those of the new font: a height of 15 gives
        // rows of 21 pixels.
        verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    }
    // Only the titles' background: the rest of the header keeps the desktop's look.
    horizontalHeader()->setStyleSheet(
        style.header.isValid()
            ? QStringLiteral("QHeaderView::section { background-color: %1; border: none;"
                             " border-right: 1px solid gray; border-bottom: 1px solid gray;"
                             " padding: 2px 4px; }")
                  .arg(style.header.name())
            : QString());
    applyColumns();
    viewport()->update();
}

void GridView::setColumnFilter(const QString& column, const ColumnFilter& filter) {
    if (const int index = columnIndex(column); index >= 0)
        m_filter->setFilter(index, filter);
}

void GridView::clearColumnFilter(const QString& column) {
    if (const int index = columnIndex(column); index >= 0)
        m_filter->clearFilter(index);
}

void GridView::clearFilters() {
    m_filter->clearFilters();
}

bool GridView::isFiltered() const {
    return m_filter->isFiltered();
}

// Builds the menu without showing it; the parent owns it unless the caller deletes it first. If
// the filter in force is not among the entries, for instance a value beyond the cap, none is
// ticked.
QMenu* GridView::createFilterMenu(int column, QWidget* parent) {
    auto* menu = new QMenu(GridLocalizer::text(GridText::FilterMenu), parent);
    auto* group = new QActionGroup(menu);
    const std::optional<ColumnFilter> current = m_filter->filter(column);
    const auto add = [&](const QString& text, std::optional<ColumnFilter> filter) {
        QAction* action = menu->addAction(text);
        action->setCheckable(true);
        action->setActionGroup(group);
        // The first test makes the rest valid: once both sides are known to hold a filter, current
        // can be dereferenced. When neither holds one, the entry that clears the filter is ticked.
        action->setChecked(
            current.has_value() == filter.has_value() &&
            (!filter || (filter->kind == current->kind && filter->text == current->text)));
        // Column and filter are captured by value because the action fires long after this
        // function has returned.
        connect(action, &QAction::triggered, this, [this, column, filter] {
            if (filter)
                m_filter->setFilter(column, *filter);
            else
                m_filter->clearFilter(column);
        });
    };
    bool hasBlanks = false;
    const QStringList values = m_filter->distinctTexts(column, &hasBlanks);
    add(GridLocalizer::text(GridText::FilterAll), std::nullopt);
    if (hasBlanks) {
        add(GridLocalizer::text(GridText::FilterBlanks),
            ColumnFilter{ColumnFilter::Kind::Blanks, {}});
        add(GridLocalizer::text(GridText::FilterNonBlanks),
            ColumnFilter{ColumnFilter::Kind::NonBlanks, {}});
    }
    menu->addSeparator();
    for (int i = 0; i < values.size() && i < maxFilterValues; ++i)
        add(values[i], ColumnFilter{ColumnFilter::Kind::Value, values[i]});
    return menu;
}

void GridView::showFilterMenu(const QPoint& pos) {
    const int column = horizontalHeader()->logicalIndexAt(pos);
    if (column < 0 || !gridModel()->isLive())
        return;
    // exec() blocks until the menu closes, and the unique_ptr then deletes it; otherwise one menu
    // per right click would pile up as children of the grid.
    const std::unique_ptr<QMenu> menu(createFilterMenu(column, this));
    menu->exec(horizontalHeader()->mapToGlobal(pos));
}

// Query row numbers in view order: if the filter lets through query rows 0, 3 and 7, the result is
// 0, 3, 7.
std::vector<int> GridView::visibleRows() const {
    std::vector<int> rows;
    const int count = m_filter->rowCount();
    rows.reserve(size_t(count));
    for (int i = 0; i < count; ++i)
        rows.push_back(m_filter->queryRow(i));
    return rows;
}

int GridView::visibleRowCount() const {
    return m_filter->rowCount();
}

// Walks a list taken beforehand, so a visit that changes the filter does not disturb the loop,
// though later numbers still describe the rows as they were at the start.
void GridView::forEachVisibleRow(const std::function<void(int)>& visit) const {
    for (const int row : visibleRows())
        visit(row);
}

int GridView::queryRowAt(int viewRow) const {
    return m_filter->queryRow(viewRow);
}

int GridView::viewRowOf(int queryRow) const {
    return m_filter->viewRow(queryRow);
}

bool GridView::hasSummaries() const {
    for (const GridColumn& c : columns()) {
        if (c.summary != SummaryKind::None)
            return true;
    }
    return false;
}

// Only marks the totals stale, so a burst of changes costs one computation when a footer text is
// next asked for.
void GridView::summariesChanged() {
    m_summariesDirty = true;
    m_footer->update();
}

namespace {

// A count uses its own summary format or plain digits, never the column's display format, which is
// meant for values. A sum tries the summary format, the column's format and the field's in turn,
// then prints an integer field without decimals and others as a plain float.
QString summaryText(const GridColumn& column, const db::Field* field, double value) {
    if (column.summary == SummaryKind::Count)
        return column.summaryFormat.isEmpty() ? QString::number(qlonglong(value))
                                              : format::formatFloat(column.summaryFormat, value);
    QString fmt = column.summaryFormat.isEmpty() ? column.displayFormat : column.summaryFormat;
    if (fmt.isEmpty() && field)
        fmt = field->displayFormat;
    if (!fmt.isEmpty())
        return format::formatFloat(fmt, value);
    if (field && field->type() == db::FieldType::Integer)
        return QString::number(qlonglong(value));
    return format::floatToStr(value);
}

} // namespace

void GridView::computeSummaries() const {
    const GridModel& model = *gridModel();
    const auto& cols = model.columns();
    // One entry per column, empty by default, so columns without a summary or without a field give
    // an empty text.
    m_summaries.assign(cols.size(), QString());
    // Cleared before the early return, so a grid that is not live also keeps its empty result
    // instead of computing again on each call.
    m_summariesDirty = false;
    if (!model.isLive())
        return;
    const db::Query& q = *model.query();
    const std::vector<int> rows = visibleRows();
    for (size_t c = 0; c < cols.size(); ++c) {
        const int field = model.fieldIndex(int(c));
        if (cols[c].summary == SummaryKind::None || field < 0)
            continue;
        double total = 0;
        for (const int row : rows) {
            const QVariant v = q.valueAt(row, field);
            // Nulls count for neither kind: values 10, null and 5 give a sum of 15 and a count of
            // 2. A column with nothing but nulls totals 0.
            if (!v.isNull())
                total += cols[c].summary == SummaryKind::Count ? 1.0 : v.toDouble();
        }
        m_summaries[c] = summaryText(cols[c], &q.field(field), total);
    }
}

QString GridView::footerText(int column) const {
    // The size test also catches columns added or removed without a signal from the filter model.
    if (m_summariesDirty || m_summaries.size() != columns().size())
        computeSummaries();
    return column >= 0 && size_t(column) < m_summaries.size() ? m_summaries[size_t(column)]
                                                              : QString();
}

QString GridView::footerText(const QString& column) const {
    // An unknown name becomes column -1, for which the other overload returns an empty text.
    return footerText(columnIndex(column));
}

// Joins the label and the footer text, as in a label followed by ": 15"; a column without a
// summary gets no tooltip.
QString GridView::footerToolTip(int column) const {
    if (column < 0 || size_t(column) >= columns().size())
        return QString();
    const SummaryKind kind = columns()[size_t(column)].summary;
    if (kind == SummaryKind::None)
        return QString();
    const GridText label =
        kind == SummaryKind::Count ? GridText::SummaryCount : GridText::SummarySum;
    return GridLocalizer::text(label) + QStringLiteral(": ") + footerText(column);
}

// The base call comes first because it settles the header margins that are read back below.
void GridView::updateGeometries() {
    GridBase::updateGeometries();
    // QTableView sets the margins for its headers only; the footer takes a band under the
    // rows, above the horizontal scroll bar.
    const int height = m_footer->isVisibleTo(this) ? m_footer->sizeHint().height() : 0;
    const QMargins m = viewportMargins();
    // Setting margins lays the viewport out again, so it is done only on a real change.
    if (m.bottom() != height)
        setViewportMargins(m.left(), m.top(), m.right(), height);
    // Read after the margins are set, when the viewport has given up the band. QRect's bottom is
    // the last row of pixels inside, so a viewport from 20 with height 100 ends at 119 and the
    // footer starts at 120.
    const QRect area = viewport()->geometry();
    m_footer->setGeometry(area.left(), area.bottom() + 1, area.width(), height);
}

// The base paints first, so the text lands on top of the empty grid, 8 pixels below the upper
// edge.
void GridView::paintEvent(QPaintEvent* event) {
    GridBase::paintEvent(event);
    if (model()->rowCount() > 0)
        return;
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::PlaceholderText));
    painter.drawText(viewport()->rect().adjusted(0, 8, 0, 0), Qt::AlignHCenter | Qt::AlignTop,
                     GridLocalizer::text(GridText::NoData));
}

void GridView::setDoubleClickHandler(std::function<void()> handler) {
    m_doubleClick = std::move(handler);
}

void GridView::setContextMenuHandler(std::function<void(const QPoint&)> handler) {
    m_contextMenu = std::move(handler);
}

// The base goes first and may open an editor; the handler is then skipped, so one double click
// does not both edit a cell and run the screen's action. Clicks beside the cells are ignored too.
void GridView::mouseDoubleClickEvent(QMouseEvent* event) {
    GridBase::mouseDoubleClickEvent(event);
    if (m_doubleClick && indexAt(event->position().toPoint()).isValid() &&
        !isPersistentEditorOpen(currentIndex()))
        runGuarded(m_doubleClick);
}

// A handler replaces the default treatment entirely; an empty one restores it.
void GridView::contextMenuEvent(QContextMenuEvent* event) {
    if (!m_contextMenu) {
        GridBase::contextMenuEvent(event);
        return;
    }
    const QPoint pos = event->globalPos();
    runGuarded([&] { m_contextMenu(pos); });
}

} // namespace kolva::ui
