/*
 * Builds the elements of a band. The add functions fill in an Element of the right kind and pass
 * it to the private add, which stores it and returns a reference to the stored copy. Text elements
 * differ by which member supplies the content: static text, a field name, a callback or a system
 * variable. Callbacks are stored here without being called.
 */
#include "platform/report/band.h"

namespace kolva::report {

// Storage is a deque because appending to it leaves references to earlier elements valid; a vector
// could move them and break the references callers keep.
Element& Band::add(Element element) {
    m_elements.push_back(std::move(element));
    return m_elements.back();
}

namespace {

Element make(Element::Kind kind, const QRectF& rect) {
    Element element;
    element.kind = kind;
    element.rect = rect;
    return element;
}

Element text(const QRectF& rect, const TextStyle& style) {
    Element element = make(Element::Kind::Text, rect);
    element.style = style;
    return element;
}

} // namespace

Element& Band::addText(const QRectF& rect, const QString& value, const TextStyle& style) {
    Element element = text(rect, style);
    element.text = value;
    return add(std::move(element));
}

Element& Band::addField(const QRectF& rect, const QString& field, const TextStyle& style) {
    Element element = text(rect, style);
    element.field = field;
    return add(std::move(element));
}

Element& Band::addValue(const QRectF& rect, std::function<QString()> value,
                        const TextStyle& style) {
    Element element = text(rect, style);
    element.value = std::move(value);
    return add(std::move(element));
}

// Adjusts the element after it is stored, through the returned reference. Wrapping is switched on
// whatever the given style says, since the layouter measures the text over several lines and
// splits wrapped text between pages.
Element& Band::addMemo(const QRectF& rect, const QString& field, const TextStyle& style) {
    Element& memo = addField(rect, field, style);
    memo.style.wordWrap = true;
    memo.stretches = true;
    return memo;
}

Element& Band::addMemo(const QRectF& rect, std::function<QString()> value, const TextStyle& style) {
    Element& memo = addValue(rect, std::move(value), style);
    memo.style.wordWrap = true;
    memo.stretches = true;
    return memo;
}

Element& Band::addSystem(const QRectF& rect, SystemVariable variable, const QString& prefix,
                         const TextStyle& style) {
    // The prefix goes into the element's text; the layouter appends the variable's value once the
    // pages are counted.
    Element element = text(rect, style);
    element.text = prefix;
    element.variable = variable;
    return add(std::move(element));
}

Element& Band::addLine(const QPointF& from, const QPointF& to, double widthMm) {
    Element element = make(Element::Kind::Line, QRectF(from, to));
    element.penWidth = widthMm;
    return add(std::move(element));
}

Element& Band::addBox(const QRectF& rect, const QColor& fill, bool frame) {
    Element element = make(Element::Kind::Box, rect);
    element.fill = fill;
    element.frame = frame;
    return add(std::move(element));
}

Element& Band::addImage(const QRectF& rect, const QImage& image, ImageFit fit) {
    Element element = make(Element::Kind::Image, rect);
    element.image = image;
    element.fit = fit;
    return add(std::move(element));
}

Element& Band::addCheckBox(const QRectF& rect, std::function<bool()> checked) {
    Element element = make(Element::Kind::CheckBox, rect);
    element.checked = std::move(checked);
    return add(std::move(element));
}

} // namespace kolva::report
