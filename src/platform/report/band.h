#pragma once

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>

#include <deque>
#include <functional>
#include <optional>

namespace kolva::report {

struct TextStyle {
    QString family = QStringLiteral("Arial");
    double pointSize = 8;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    bool wordWrap = false;
    QColor color = Qt::black;
};

enum class SystemVariable { PageNumber, PageCount, PageOfPages, PrintDate, PrintDateTime };

enum class ImageFit { Stretch, KeepAspect };

// One thing drawn in a band. Positions and sizes in millimetres from the band's top left; a
// line runs from the rectangle's top left to its bottom right.
struct Element {
    enum class Kind { Text, Line, Box, Image, CheckBox };

    Kind kind = Kind::Text;
    QRectF rect;
    // Static text; for a data or system text, the text printed before the value.
    QString text;
    // Data text: a field of the report's pipeline, or a callback giving the whole text.
    QString field;
    std::function<QString()> value;
    // Numbers through formatFloat, dates through formatDateTime; empty for the pipeline's text.
    QString displayFormat;
    std::optional<SystemVariable> variable;
    TextStyle style;
    // The band grows so the whole text fits (a memo).
    bool stretches = false;
    // Grows by as much as its band grew (frames and lines beside a memo).
    bool stretchWithBand = false;
    // Moves down by as much as its band grew (a rule under a row with a memo).
    bool shiftWithBand = false;
    double penWidth = 0.2; // mm
    QColor penColor = Qt::black;
    QColor fill;       // no fill when invalid
    bool frame = true; // a box's outline
    QImage image;
    ImageFit fit = ImageFit::Stretch;
    std::function<bool()> checked;
};

// A horizontal strip of a page. Elements live as long as the band, so a caller may keep the
// reference an add* function returns and adjust it.
class Band final {
public:
    explicit Band(double height = 0)
        : m_height(height) {}

    [[nodiscard]] double height() const { return m_height; }
    void setHeight(double mm) { m_height = mm; }
    [[nodiscard]] bool isEmpty() const { return m_height <= 0 && m_elements.empty(); }
    [[nodiscard]] const std::deque<Element>& elements() const { return m_elements; }

    Element& addText(const QRectF& rect, const QString& text, const TextStyle& style = {});
    Element& addField(const QRectF& rect, const QString& field, const TextStyle& style = {});
    Element& addValue(const QRectF& rect, std::function<QString()> value,
                      const TextStyle& style = {});
    // A wrapping text from a field that makes the band as tall as it needs.
    Element& addMemo(const QRectF& rect, const QString& field, const TextStyle& style = {});
    Element& addMemo(const QRectF& rect, std::function<QString()> value,
                     const TextStyle& style = {});
    Element& addSystem(const QRectF& rect, SystemVariable variable, const QString& prefix = {},
                       const TextStyle& style = {});
    Element& addLine(const QPointF& from, const QPointF& to, double widthMm = 0.2);
    Element& addBox(const QRectF& rect, const QColor& fill = {}, bool frame = true);
    Element& addImage(const QRectF& rect, const QImage& image, ImageFit fit = ImageFit::Stretch);
    Element& addCheckBox(const QRectF& rect, std::function<bool()> checked);

private:
    Element& add(Element element);

    double m_height;
    std::deque<Element> m_elements;
};

} // namespace kolva::report
