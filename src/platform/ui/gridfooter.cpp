/*
 * Paints the summary boxes under a grid view and answers tooltips over them. It stores no column
 * data: places come from the view's header and texts from the view at each paint or hover, so a
 * change in either shows only after a repaint.
 */
#include "platform/ui/gridfooter.h"

#include "platform/ui/gridmodel.h"
#include "platform/ui/gridview.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

namespace kolva::ui {

namespace {

const QColor footerBackground(212, 208, 200);

} // namespace

GridFooter::GridFooter(GridView* view)
    : QWidget(view)
    , m_view(view) {
    setObjectName(QStringLiteral("footer"));
}

QSize GridFooter::sizeHint() const {
    return {0, fontMetrics().height() + 8};
}

// The header's positions already have scrolling taken off, so the footer's left edge has to line
// up with the header's.
QRect GridFooter::cellRect(int column) const {
    const QHeaderView* header = m_view->horizontalHeader();
    return QRect(header->sectionViewportPosition(column), 0, header->sectionSize(column), height());
}

int GridFooter::columnAt(int x) const {
    return m_view->horizontalHeader()->logicalIndexAt(x);
}

void GridFooter::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), footerBackground);
    painter.setPen(Qt::black);
    const GridModel& model = *m_view->gridModel();
    for (int column = 0; column < model.columnCount(); ++column) {
        if (m_view->isColumnHidden(column) ||
            model.columns()[size_t(column)].summary == SummaryKind::None)
            continue;
        // For a column at x 100, 80 wide, the box starts at 102 and is 75 wide; the pen adds one
        // pixel, leaving two free on either side.
        const QRect cell = cellRect(column).adjusted(2, 2, -3, -2);
        painter.drawRect(cell);
        painter.drawText(cell.adjusted(3, 0, -3, 0), int(model.alignment(column)),
                         m_view->footerText(column));
    }
}

bool GridFooter::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    auto* help = static_cast<QHelpEvent*>(event);
    const int column = columnAt(help->pos().x());
    // Beyond the last column the index is -1; the empty tip then hides a tooltip still on screen.
    const QString tip = column >= 0 ? m_view->footerToolTip(column) : QString();
    if (tip.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(), tip, this);
    return true;
}

} // namespace kolva::ui
