#include "platform/report/page_painter.h"

#include "platform/report/document.h"

#include <QPainter>

namespace report {
namespace {

// The baseline point of a one-line text aligned inside its rectangle, with
// the font's metrics in document units.
QPointF baselinePoint(const PageItem& item, const QFontMetricsF& metrics)
{
    const QRect& r = item.rect;
    double x = r.left();
    const double advance =
        (item.flags & (Qt::AlignRight | Qt::AlignHCenter)) ? metrics.horizontalAdvance(item.text) : 0.0;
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

} // namespace

void PagePainter::draw(QPainter& painter, const Page& page, double scale) const
{
    draw(painter, page, scale, QRectF(0, 0, page.width, page.height));
}

void PagePainter::draw(QPainter& painter, const Page& page, double scale, const QRectF& clip) const
{
    painter.save();
    painter.scale(scale, scale);
    const FontTable& fonts = document_.fonts();
    int currentFont = -1;
    QPen pen(Qt::black);
    for (const PageItem& item : page.items) {
        if (!clip.intersects(QRectF(item.rect).adjusted(-1, -1, 1, 1)))
            continue;
        switch (item.kind) {
        case ItemKind::Text: {
            if (item.text.isEmpty())
                break;
            if (currentFont != item.font) {
                currentFont = item.font;
                painter.setFont(fonts.font(item.font));
                painter.setPen(fonts.style(item.font).color);
            }
            if ((item.flags & Qt::TextWordWrap) || item.text.contains(QLatin1Char('\n')))
                painter.drawText(QRectF(item.rect), static_cast<int>(item.flags), item.text);
            else
                painter.drawText(baselinePoint(item, fonts.metrics(item.font)), item.text);
            break;
        }
        case ItemKind::Line:
        case ItemKind::Box:
        case ItemKind::Check: {
            pen.setWidthF(item.penWidth);
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            const QRectF r(item.rect);
            if (item.kind == ItemKind::Line) {
                painter.drawLine(r.topLeft(), QPointF(r.left() + r.width(), r.top() + r.height()));
            } else {
                painter.drawRect(r);
                if (item.kind == ItemKind::Check && item.flags != 0) {
                    // A tick drawn inside the square.
                    const QPointF points[3] = {{r.left() + r.width() * 0.2, r.top() + r.height() * 0.55},
                                               {r.left() + r.width() * 0.42, r.top() + r.height() * 0.8},
                                               {r.left() + r.width() * 0.82, r.top() + r.height() * 0.22}};
                    painter.drawPolyline(points, 3);
                }
            }
            currentFont = -1; // the pen changed
            break;
        }
        case ItemKind::Image:
            painter.drawImage(QRectF(item.rect), document_.images().at(item.image));
            break;
        }
    }
    painter.restore();
}

} // namespace report
