#include "platform/report/page_painter.h"

#include "platform/report/document.h"
#include "platform/report/text_placement.h"

#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>

#include <algorithm>

namespace report {
namespace {

// Consecutive one-line texts of one font drawn as one glyph run: on a PDF
// every drawing call writes a text object and the painter's state of its
// own, which cost more than the glyphs of a short number.
class TextBatch {
public:
    TextBatch(QPainter& painter, const FontTable& fonts) : painter_(painter), fonts_(fonts) {}

    void add(const PageItem& item, const ShapedText& shaped)
    {
        const QPointF origin = baselinePoint(item, shaped.advance, fonts_.metrics(item.font));
        for (const QGlyphRun& run : shaped.runs) {
            if (item.font != font_ || run.rawFont() != rawFont_ || glyphs_.size() >= maxGlyphs)
                flush();
            font_ = item.font;
            rawFont_ = run.rawFont();
            glyphs_.append(run.glyphIndexes());
            for (const QPointF& position : run.positions())
                positions_.push_back(origin + position);
        }
    }

    void flush()
    {
        if (glyphs_.isEmpty())
            return;
        {
            QGlyphRun run;
            run.setRawFont(rawFont_);
            run.setGlyphIndexes(glyphs_);
            run.setPositions(positions_);
            painter_.setPen(fonts_.style(static_cast<quint16>(font_)).color);
            painter_.drawGlyphRun(QPointF(), run);
        }
        // Not shared any more: the lists keep their capacity.
        glyphs_.clear();
        positions_.clear();
    }

private:
    // Enough for a page of figures in one call, and a bound on the memory.
    static constexpr qsizetype maxGlyphs = 4096;

    QPainter& painter_;
    const FontTable& fonts_;
    int font_ = -1;
    QRawFont rawFont_;
    QList<quint32> glyphs_;
    QList<QPointF> positions_;
};

// Texts drawn by QPainter::drawText, shaped each time: several lines,
// decorated fonts (a glyph run's underline is not placed as drawText's) and
// condensed figures.
void drawText(QPainter& painter, const PageItem& item, const FontTable& fonts)
{
    painter.setFont(fonts.font(item.font));
    painter.setPen(fonts.style(item.font).color);
    if (isMultiLine(item)) {
        painter.drawText(QRectF(item.rect), static_cast<int>(item.flags), item.text);
        return;
    }
    const QFontMetricsF& metrics = fonts.metrics(item.font);
    const double advance = metrics.horizontalAdvance(item.text);
    const double scale = condensedScale(item, advance);
    if (scale == 1.0) {
        painter.drawText(baselinePoint(item, advance, metrics), item.text);
        return;
    }
    painter.save();
    painter.translate(baselinePoint(item, advance * scale, metrics));
    painter.scale(scale, 1.0);
    painter.drawText(QPointF(), item.text);
    painter.restore();
}

// Whether the text is drawn from its font's shaper: a one-line text, or a
// word-wrapped one that stays on one line whole inside its frame (as
// drawText would lay it out, and then with nothing to clip), in a font
// without decorations.
bool drawnFromCache(const PageItem& item, const FontTable& fonts)
{
    const QFont& font = fonts.font(item.font);
    if (font.underline() || font.strikeOut() || font.overline() || !TextShaper::isPlainLine(item.text))
        return false;
    if (!(item.flags & Qt::TextWordWrap))
        return true;
    constexpr quint32 alignments = Qt::AlignLeft | Qt::AlignRight | Qt::AlignHCenter | Qt::AlignTop |
                                   Qt::AlignBottom | Qt::AlignVCenter | Qt::TextWordWrap;
    return (item.flags & ~alignments) == 0 && fonts.metrics(item.font).height() <= item.rect.height() &&
           fonts.shaper(item.font).staysOnOneLine(item.text, item.rect.width());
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
    TextBatch texts(painter, fonts);
    QPen pen(Qt::black);
    for (const PageItem& item : page.items) {
        if (!clip.intersects(QRectF(item.rect).normalized().adjusted(-1, -1, 1, 1)))
            continue;
        if (item.kind == ItemKind::Text) {
            if (item.text.isEmpty())
                continue;
            if (drawnFromCache(item, fonts)) {
                const ShapedText& shaped = fonts.shaper(item.font).shape(item.text);
                if (condensedScale(item, shaped.advance) == 1.0) {
                    texts.add(item, shaped);
                    continue;
                }
            }
        }
        // Everything else is drawn in page order after the texts before it.
        texts.flush();
        switch (item.kind) {
        case ItemKind::Text:
            drawText(painter, item, fonts);
            break;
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
            break;
        }
        case ItemKind::Image:
            painter.drawImage(QRectF(item.rect), document_.images().at(item.image));
            break;
        case ItemKind::Fill:
            painter.fillRect(QRectF(item.rect), QColor::fromRgba(item.color));
            break;
        }
    }
    texts.flush();
    painter.restore();
}

} // namespace report
