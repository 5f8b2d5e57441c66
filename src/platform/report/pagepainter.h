#pragma once

#include "platform/report/layout.h"

class QPainter;

namespace kolva::report {

// The paint pass: draws one laid-out page. The painter's origin is the paper's top left and
// its unit the layout's dot (see textmetrics.h).
void paintPage(QPainter& painter, const Page& page);

} // namespace kolva::report
