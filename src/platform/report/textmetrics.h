#pragma once

#include "platform/report/band.h"

#include <QFont>

namespace kolva::report {

// Layout and painting share one resolution so that a text measured while placing bands
// wraps the same way when it is drawn: 720 dots an inch, ten dots a point.
inline constexpr double kDotsPerInch = 720.0;
inline constexpr double kDotsPerMm = kDotsPerInch / 25.4;

[[nodiscard]] QFont fontFor(const TextStyle& style);
[[nodiscard]] int textFlags(const TextStyle& style);
// Height in millimetres the text takes in a column of the given width.
[[nodiscard]] double textHeight(const TextStyle& style, double widthMm, const QString& text);

// Cuts a wrapped text after its last whole line within the height: the lines that fit and
// the rest, for a memo that goes on over the next page.
struct TextSplit {
    QString head;
    QString rest;
    double headHeight = 0; // mm the head's lines take
};
[[nodiscard]] TextSplit splitText(const TextStyle& style, double widthMm, const QString& text,
                                  double heightMm);

} // namespace kolva::report
