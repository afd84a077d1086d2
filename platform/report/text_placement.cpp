/*
 * Works out which rectangles a range of characters covers inside a page item. A text on one line
 * is measured with font metrics from its baseline, condensed if it is a figure too wide for its
 * column; wrapped or broken text is laid out again line by line. The placement has to agree with
 * the way the text is drawn, or highlights would slip off their characters.
 */
#include "platform/report/text_placement.h"

#include <QTextLayout>
#include <QTextOption>

#include <algorithm>

namespace report {
namespace {

// The room left of a condensed figure, so that it stays apart from the
// figure of the column on its left.
constexpr Coord condensedGap = unitsPerMm / 2;

QList<QRectF> oneLineRects(const FontTable& fonts, const PageItem& item, int start, int length)
{
    const QFontMetricsF& metrics = fonts.metrics(item.font);
    const double advance = metrics.horizontalAdvance(item.text);
    const double scale = condensedScale(item, advance);
    // Alignment needs the width after condensing, so the scale comes first and the baseline
    // second.
    const QPointF baseline = baselinePoint(item, advance * scale, metrics);
    // Both edges are measured from the start of the text and scaled alike, so they shrink together
    // with a condensed figure.
    const double left = baseline.x() + metrics.horizontalAdvance(item.text.left(start)) * scale;
    const double right = baseline.x() + metrics.horizontalAdvance(item.text.left(start + length)) * scale;
    return {
        QRectF(left, baseline.y() - metrics.ascent(), right - left, metrics.ascent() + metrics.descent())};
}

// Lines as QPainter::drawText lays out a text in a rectangle: the width of
// the rectangle, line breaks as line separators, the block aligned
// vertically inside it.
QList<QRectF> multiLineRects(const FontTable& fonts, const PageItem& item, int start, int length)
{
    QString text = item.text;
    // QTextLayout breaks lines at the separator, not at a newline. One character replaces one, so
    // start and length still fit.
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(text, fonts.font(item.font));
    QTextOption option(Qt::Alignment(item.flags) & Qt::AlignHorizontal_Mask);
    option.setWrapMode((item.flags & Qt::TextWordWrap) ? QTextOption::WordWrap : QTextOption::ManualWrap);
    layout.setTextOption(option);
    const double leading = fonts.metrics(item.font).leading();
    double height = 0.0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(item.rect.width());
        // Leading goes above each line, the first too, and a negative one counts as none. With
        // leading 10 and line height 100, two lines lie at 10 and 120 and the total is 220.
        height += std::max(0.0, leading);
        line.setPosition(QPointF(0.0, height));
        height += line.height();
    }
    layout.endLayout();

    // The total height is known only now, so the lines were placed from 0 and are moved here as a
    // block. With bottom or centre alignment, a block taller than the rectangle starts above it.
    double top = item.rect.top();
    if (item.flags & Qt::AlignBottom)
        top = item.rect.top() + item.rect.height() - height;
    else if (item.flags & Qt::AlignVCenter)
        top = item.rect.top() + (item.rect.height() - height) / 2.0;

    QList<QRectF> rects;
    const int end = start + length;
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        // Cuts the range to this line: characters 8 to 14 over lines starting at 0 and 10 give 8
        // to 10 on the first and 10 to 14 on the second. Lines outside the range add no rectangle.
        const int from = std::max(start, line.textStart());
        const int to = std::min(end, line.textStart() + line.textLength());
        if (from >= to)
            continue;
        // cursorToX() already includes the line's horizontal alignment, so only the item's left
        // edge is added.
        const double left = line.cursorToX(from);
        const double right = line.cursorToX(to);
        rects << QRectF(item.rect.left() + left, top + line.y(), right - left, line.height());
    }
    return rects;
}

} // namespace

// The advance must be the width as drawn, after condensing. Edges are taken as left plus width and
// top plus height, because QRect::right() and bottom() lie one unit short. Centred vertically, a
// rectangle at 100 with height 600, ascent 300 and descent 100 puts the baseline at 100 + 100 +
// 300 = 500.
QPointF baselinePoint(const PageItem& item, double advance, const QFontMetricsF& metrics)
{
    const QRect& r = item.rect;
    double x = r.left();
    if (item.flags & Qt::AlignRight)
        x = r.left() + r.width() - advance;
    else if (item.flags & Qt::AlignHCenter)
        x = r.left() + (r.width() - advance) / 2.0;
    double y = r.top() + metrics.ascent();
    if (item.flags & Qt::AlignBottom)
        y = r.top() + r.height() - metrics.descent();
    else if (item.flags & Qt::AlignVCenter)
        y = r.top() + (r.height() - metrics.height()) / 2.0 + metrics.ascent();
    return {x, y};
}

double condensedScale(const PageItem& item, double advance)
{
    // Only right-aligned text without word wrap is condensed, and only when it is too wide.
    if (!(item.flags & Qt::AlignRight) || (item.flags & Qt::TextWordWrap) || advance <= item.rect.width())
        return 1.0;
    // With a gap of 50, an advance of 2400 in a width of 2000 gives 1950 / 2400 = 0.8125. A
    // rectangle narrower than the gap gives 0, not a negative scale.
    return std::max(0.0, static_cast<double>(item.rect.width() - condensedGap)) / advance;
}

bool isMultiLine(const PageItem& item)
{
    return (item.flags & Qt::TextWordWrap) || item.text.contains(QLatin1Char('\n'));
}

QList<QRectF> textRangeRects(const FontTable& fonts, const PageItem& item, int start, int length)
{
    // An empty range or one reaching past the text yields no rectangles, so callers need not check
    // it first.
    if (item.kind != ItemKind::Text || length <= 0 || start < 0 || start + length > item.text.size())
        return {};
    return isMultiLine(item) ? multiLineRects(fonts, item, start, length)
                             : oneLineRects(fonts, item, start, length);
}

} // namespace report
