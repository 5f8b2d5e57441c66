/*
 * Lays a report out into pages in one pass over its pipeline. Bands are resolved into blocks, with
 * data texts read and memos measured, and the blocks are placed at m_y, which moves down the page
 * until m_limit forces a new one. Items are relative to their block until put shifts them to paper
 * coordinates. Resolving reads the pipeline's current record, so it has to happen before the
 * pipeline moves on. Page numbers are filled in last, when the number of pages is known.
 */
#include "platform/report/layouter.h"

#include "platform/format/formats.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"
#include "platform/report/textmetrics.h"

#include <QCoreApplication>

#include <limits>

namespace kolva::report {

namespace {

// As m_pageTop, this stops place from breaking or splitting while headers and footers go in; a
// break there would call startPage and finishPage again from within themselves.
constexpr double kNoBreak = std::numeric_limits<double>::infinity();

// Ends the pipeline's read even when a band's callback throws.
class ReadGuard final {
public:
    // The pipeline may be null, for a report without data.
    explicit ReadGuard(Pipeline* pipeline)
        : m_pipeline(pipeline) {
        if (m_pipeline)
            m_pipeline->beginRead();
    }
    ~ReadGuard() {
        if (m_pipeline)
            m_pipeline->endRead();
    }
    // A copy would end the same read twice.
    ReadGuard(const ReadGuard&) = delete;
    ReadGuard& operator=(const ReadGuard&) = delete;

private:
    Pipeline* m_pipeline;
};

// An item that merely touches the cut does not cross it.
bool crosses(const PageItem& item, double cut) {
    return item.rect.top() < cut && item.rect.bottom() > cut;
}

// The parts of an item above and below a cut; the lower one from the top of the next page.
std::pair<PageItem, PageItem> cutItem(const PageItem& item, double cut) {
    const QRectF& r = item.rect;
    PageItem top = item;
    PageItem bottom = item;
    top.rect.setBottom(cut);
    // A box from 10 to 50 cut at 30 leaves 10 to 30 on this page and 0 to 20 on the next.
    bottom.rect = QRectF(r.left(), 0, r.width(), r.bottom() - cut);
    if (item.kind == PageItem::Kind::Text) {
        TextSplit parts = splitText(item.style, r.width(), item.text, cut - r.top());
        top.text = parts.head;
        bottom.text = parts.rest;
        // The remaining text may need more height than the remaining rectangle has, so the lower
        // part grows to fit it.
        bottom.rect.setHeight(
            qMax(bottom.rect.height(), textHeight(item.style, r.width(), bottom.text)));
    }
    return {std::move(top), std::move(bottom)};
}

PageItem::Kind itemKind(Element::Kind kind) {
    switch (kind) {
    case Element::Kind::Line:
        return PageItem::Kind::Line;
    case Element::Kind::Box:
        return PageItem::Kind::Box;
    case Element::Kind::Image:
        return PageItem::Kind::Image;
    case Element::Kind::CheckBox:
        return PageItem::Kind::CheckBox;
    case Element::Kind::Text:
        break;
    }
    return PageItem::Kind::Text;
}

QString variableText(SystemVariable variable, int page, int pages, const QDateTime& time) {
    switch (variable) {
    case SystemVariable::PageNumber:
        return QString::number(page);
    case SystemVariable::PageCount:
        return QString::number(pages);
    case SystemVariable::PageOfPages:
        return QCoreApplication::translate("kolva::report::Report", "Página %1 de %2")
            .arg(page)
            .arg(pages);
    case SystemVariable::PrintDate:
        return format::formatDateTime(QStringLiteral("dd/mm/yyyy"), time);
    case SystemVariable::PrintDateTime:
        return format::formatDateTime(QStringLiteral("dd/mm/yyyy hh:nn"), time);
    }
    return {};
}

} // namespace

// The print time is fixed here, so the pages agree on it however long the layout takes. The body
// is the paper less its margins: 210 x 297 with 10 mm margins runs from 10 to 200 across and 10 to
// 287 down.
Layouter::Layouter(const Report& report, QDateTime printTime)
    : m_report(report)
    , m_pipeline(report.pipeline())
    , m_printTime(std::move(printTime)) {
    m_layout.paperSize = report.paperSize();
    const QMarginsF& m = report.margins();
    m_layout.body =
        QRectF(QPointF(m.left(), m.top()), QPointF(m_layout.paperSize.width() - m.right(),
                                                   m_layout.paperSize.height() - m.bottom()));
}

Layout Layouter::run() {
    const ReadGuard guard(m_pipeline);
    if (m_pipeline)
        m_pipeline->first();
    // Runs with the pipeline on its first record and before any band is resolved, so what it
    // prepares is in place for the first page.
    if (m_report.beforePrint)
        m_report.beforePrint();
    startPage();
    if (m_pipeline)
        readRecords();
    else
        readOnce();
    place(m_report.summary(), BandKind::Summary);
    finishPage();
    fillVariables();
    return std::move(m_layout);
}

void Layouter::readRecords() {
    const int levels = int(m_report.groups().size());
    int level = 0;
    while (!m_pipeline->eof()) {
        // Resolved before the headers are placed because they need its height to reserve room for
        // it.
        const Block detail = resolve(m_report.detail(), BandKind::Detail);
        placeGroupHeaders(level, detail.height);
        place(detail);
        // Footers read the group's last record, so they are resolved before moving on.
        std::vector<Block> footers;
        // Every footer is resolved for every record, printed or not, so a footer callback that
        // cleared a total would lose it early.
        for (const Group& group : m_report.groups())
            footers.push_back(resolve(group.footer, BandKind::GroupFooter));
        // The keys must be taken before next(), to compare the two records.
        const QVariantList keys = groupKeys();
        m_pipeline->next();
        // The outermost group that changed. With two groups, 1 closes and reopens the inner one, 0
        // does so for both, and 2 means neither changed. At the end of the data 0 closes them all.
        level = m_pipeline->eof() ? 0 : changedLevel(keys);
        // Inner footers come first, so groups close in the reverse of the order they opened.
        for (int i = levels - 1; i >= level; --i)
            place(footers[size_t(i)]);
    }
}

void Layouter::readOnce() {
    placeGroupHeaders(0, 0);
    place(m_report.detail(), BandKind::Detail);
    for (auto it = m_report.groups().rbegin(); it != m_report.groups().rend(); ++it)
        place(it->footer, BandKind::GroupFooter);
}

void Layouter::placeGroupHeaders(int from, double reserve) {
    // A header keeps the first record of its group on its page.
    const auto& groups = m_report.groups();
    for (int i = from; i < int(groups.size()); ++i)
        place(resolve(groups[size_t(i)].header, BandKind::GroupHeader), reserve);
}

// One key per group in the order of groups(), outermost first; a key callback takes precedence
// over the field.
QVariantList Layouter::groupKeys() const {
    QVariantList keys;
    for (const Group& group : m_report.groups())
        keys.append(group.key ? group.key() : m_pipeline->value(group.field));
    return keys;
}

// Stops at the first difference, since a change in an outer group also ends the groups inside it.
// Returns the number of groups when the keys are equal.
int Layouter::changedLevel(const QVariantList& before) const {
    const QVariantList now = groupKeys();
    for (int i = 0; i < now.size(); ++i) {
        if (now.at(i) != before.at(i))
            return i;
    }
    return int(now.size());
}

void Layouter::place(const Band& band, BandKind kind) {
    if (!band.isEmpty())
        place(resolve(band, kind));
}

// The reserve is room that must remain below the block: with 12 mm left, a header of 8 and a
// reserve of 6 goes to the next page.
void Layouter::place(const Block& block, double reserve) {
    if (block.items.empty() && block.height <= 0)
        return;
    // On a fresh page m_y equals m_pageTop and no break is made; otherwise a block too tall for a
    // page would start new pages without end.
    if (m_y + block.height + reserve > m_limit && m_y > m_pageTop) {
        finishPage();
        startPage();
    }
    // A band taller than a whole page goes on over the next ones.
    if (m_y + block.height > m_limit && m_pageTop != kNoBreak) {
        auto [head, rest] = split(block, m_limit - m_y);
        // Goes on only if the split made progress; a block that cannot be divided is put down
        // whole. The rest is placed by the same rules and may be split again.
        if (!head.items.empty() && rest.height < block.height) {
            put(head);
            finishPage();
            startPage();
            place(rest);
            return;
        }
    }
    put(block);
}

void Layouter::put(const Block& block) {
    Page& page = m_layout.pages.back();
    const QPointF origin(m_layout.body.left(), m_y);
    for (PageItem item : block.items) {
        item.rect.translate(origin);
        page.items.push_back(std::move(item));
    }
    m_y += block.height;
}

std::pair<Layouter::Block, Layouter::Block> Layouter::split(const Block& block, double room) const {
    // Cut between two lines of every memo that crosses the cut, so none is drawn in halves.
    double cut = room;
    // With 50 mm of room and a memo starting at 10, if the lines that fit take 36 mm, the cut
    // rises to 46. It can only move up, so the head still fits.
    for (const PageItem& item : block.items) {
        if (crosses(item, room) && item.kind == PageItem::Kind::Text && item.style.wordWrap) {
            const TextSplit parts =
                splitText(item.style, item.rect.width(), item.text, room - item.rect.top());
            cut = qMin(cut, item.rect.top() + parts.headHeight);
        }
    }
    Block head{.items = {}, .height = cut};
    Block rest{.items = {}, .height = block.height - cut};
    for (const PageItem& item : block.items) {
        const QRectF& r = item.rect;
        // An image is not cut: it stays whole on the page where it starts.
        if (r.bottom() <= cut || (r.top() < cut && item.kind == PageItem::Kind::Image)) {
            head.items.push_back(item);
        } else if (r.top() >= cut || (item.kind == PageItem::Kind::Text && !item.style.wordWrap)) {
            PageItem moved = item;
            // Items below the cut keep their distance from it, so with a cut at 46 one at 50 goes
            // to 4. An unwrapped text that crosses the cut moves whole to the top.
            moved.rect.translate(0, -qMin(cut, r.top()));
            rest.items.push_back(std::move(moved));
        } else {
            auto [top, bottom] = cutItem(item, cut);
            rest.height = qMax(rest.height, bottom.rect.bottom());
            head.items.push_back(std::move(top));
            rest.items.push_back(std::move(bottom));
        }
    }
    return {std::move(head), std::move(rest)};
}

void Layouter::startPage() {
    m_layout.pages.emplace_back();
    m_y = m_layout.body.top();
    // Keeps the page footer's height free at the bottom.
    m_limit = m_layout.body.bottom() - m_report.pageFooter().height();
    m_pageTop = kNoBreak; // the headers go in whatever their height
    place(m_report.pageHeader(), BandKind::PageHeader);
    if (m_layout.pages.size() == 1)
        place(m_report.title(), BandKind::Title);
    place(m_report.columnHeader(), BandKind::ColumnHeader);
    // Set after the headers, so place can tell a page that has no content yet.
    m_pageTop = m_y;
}

void Layouter::finishPage() {
    const Band& footer = m_report.pageFooter();
    if (footer.isEmpty())
        return;
    // Jumps to the footer's fixed place at the bottom. Content placed after this needs startPage
    // first, which resets m_y and m_pageTop.
    m_y = m_layout.body.bottom() - footer.height();
    m_pageTop = kNoBreak;
    place(footer, BandKind::PageFooter);
}

void Layouter::fillVariables() {
    const int pages = m_layout.pageCount();
    for (int i = 0; i < pages; ++i) {
        for (PageItem& item : m_layout.pages[size_t(i)].items) {
            // Appended, because the text already holds the prefix.
            if (item.variable)
                item.text += variableText(*item.variable, i + 1, pages, m_printTime);
        }
    }
}

Layouter::Block Layouter::resolve(const Band& band, BandKind kind) const {
    Block block;
    double growth = 0;
    for (const Element& element : band.elements()) {
        PageItem item = resolve(element, kind);
        if (element.stretches) {
            const double needed = textHeight(item.style, item.rect.width(), item.text);
            // The band grows by the largest shortfall, not their sum: memos of 5 mm needing 12 and
            // 8 give a growth of 7.
            growth = qMax(growth, needed - item.rect.height());
            item.rect.setHeight(qMax(item.rect.height(), needed));
        }
        block.items.push_back(std::move(item));
    }
    // A second pass, because the growth is known only after every memo is measured. Items and
    // elements share their indexes.
    for (size_t i = 0; i < block.items.size(); ++i) {
        const Element& element = band.elements()[i];
        QRectF& rect = block.items[i].rect;
        if (element.stretchWithBand)
            rect.setBottom(rect.bottom() + growth);
        if (element.shiftWithBand)
            rect.translate(0, growth);
    }
    block.height = band.height() + growth;
    return block;
}

PageItem Layouter::resolve(const Element& element, BandKind kind) const {
    PageItem item;
    item.kind = itemKind(element.kind);
    item.band = kind;
    item.rect = element.rect;
    item.text = element.text;
    item.style = element.style;
    item.penWidth = element.penWidth;
    item.penColor = element.penColor;
    item.fill = element.fill;
    item.frame = element.frame;
    item.image = element.image;
    item.fit = element.fit;
    // An empty callback means unchecked; calling it would throw.
    item.checked = element.checked && element.checked();
    item.variable = element.variable;
    // A system variable keeps just its prefix for now, and takes precedence over a field or
    // callback on the same element.
    if (element.kind == Element::Kind::Text && !element.variable)
        item.text += dataText(element);
    return item;
}

// A callback comes before a field, and an element with neither adds nothing to its static text.
QString Layouter::dataText(const Element& element) const {
    if (element.value)
        return element.value();
    if (element.field.isEmpty())
        return {};
    if (!m_pipeline)
        throw ReportError(
            QCoreApplication::translate("kolva::report::Report",
                                        "O relatório usa o campo %1, que os dados não têm.")
                .arg(element.field));
    if (element.displayFormat.isEmpty())
        return m_pipeline->text(element.field);
    const QVariant value = m_pipeline->value(element.field);
    if (value.isNull())
        return {};
    if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime)
        return format::formatDateTime(element.displayFormat, value.toDateTime());
    // Whatever is not a date is formatted as a number, so a display format on a field of
    // non-numeric text prints as zero.
    return format::formatFloat(element.displayFormat, value.toDouble());
}

} // namespace kolva::report
