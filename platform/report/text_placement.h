#pragma once

// Where the page painter puts a text item's characters, shared by the
// painter and by what marks parts of a text on the page (find highlights).

#include "platform/report/document.h"

#include <QFontMetricsF>
#include <QList>
#include <QPointF>
#include <QRectF>

namespace report {

// The baseline point of a one-line text of the given advance aligned inside
// its rectangle, with the font's metrics in document units.
QPointF baselinePoint(const PageItem& item, double advance, const QFontMetricsF& metrics);

// The horizontal scale of a one-line right-aligned text: a figure wider than
// its frame (a large total in a narrow column) is condensed to the frame
// less half a millimetre instead of running into the column on its left;
// any other text keeps its width.
double condensedScale(const PageItem& item, double advance);

// Whether the text is laid out in lines inside its rectangle (word wrap or
// line breaks) rather than drawn as one line from its baseline.
bool isMultiLine(const PageItem& item);

// The rectangles, in document units, that the characters [start, start +
// length) of a text item cover where the painter draws them: one per line
// the range touches.
QList<QRectF> textRangeRects(const FontTable& fonts, const PageItem& item, int start, int length);

} // namespace report
