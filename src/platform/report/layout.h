#pragma once

#include "platform/report/band.h"

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <vector>

namespace kolva::report {

enum class BandKind {
    Title,
    PageHeader,
    ColumnHeader,
    GroupHeader,
    Detail,
    GroupFooter,
    Summary,
    PageFooter
};

// One thing placed on a page, ready to draw: rectangles in millimetres from the paper's top
// left, texts final (data and page numbers filled in).
struct PageItem {
    enum class Kind { Text, Line, Box, Image, CheckBox };

    Kind kind = Kind::Text;
    BandKind band = BandKind::Detail;
    QRectF rect;
    QString text;
    TextStyle style;
    double penWidth = 0.2;
    QColor penColor = Qt::black;
    QColor fill;
    bool frame = true;
    QImage image;
    ImageFit fit = ImageFit::Stretch;
    bool checked = false;
    // A page number or print date; text holds what is printed before it.
    std::optional<SystemVariable> variable;
};

struct Page {
    std::vector<PageItem> items;
};

// The result of the layout pass: what each page holds.
struct Layout {
    QSizeF paperSize; // mm, as oriented
    QRectF body;      // inside the margins, mm
    std::vector<Page> pages;

    [[nodiscard]] int pageCount() const { return int(pages.size()); }
};

} // namespace kolva::report
