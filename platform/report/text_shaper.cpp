#include "platform/report/text_shaper.h"

#include <QFontMetricsF>
#include <QTextLayout>

#include <algorithm>
#include <memory>
#include <vector>

namespace report {
namespace {

// Characters of numbers, dates and times: those worth putting together
// without shaping, when the font shapes them on their own.
constexpr char16_t numberCharacters[] = u" 0123456789.,-+()%/:";

// Characters kept by the cache of shaped texts (about 25 bytes each).
constexpr qsizetype cachedCharacters = 32768;

} // namespace

TextShaper::TextShaper(QFont font) : font_(std::move(font)), cache_(cachedCharacters) {}

ShapedText TextShaper::layOut(const QString& text) const
{
    ShapedText shaped;
    QTextLayout layout(text, font_);
    layout.setCacheEnabled(true); // else glyphRuns() shapes the text again
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    if (!line.isValid())
        return shaped;
    // QTextLayout places the first baseline at the line's ascent.
    const QPointF baseline(0, line.ascent());
    for (QGlyphRun run : layout.glyphRuns()) {
        QList<QPointF> positions = run.positions();
        for (QPointF& position : positions)
            position -= baseline;
        run.setPositions(positions);
        shaped.runs.push_back(std::move(run));
    }
    shaped.advance = QFontMetricsF(font_).horizontalAdvance(text);
    return shaped;
}

bool TextShaper::isPlainLine(const QString& text)
{
    return std::none_of(text.begin(), text.end(), [](QChar c) {
        return c.unicode() < 0x20 || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
    });
}

bool TextShaper::staysOnOneLine(const QString& text, double width)
{
    if (text.isEmpty() || text.front().isSpace() || text.back().isSpace())
        return false;
    const ShapedText& shaped = shape(text);
    return shaped.advance <= width && shaped.runs.size() == 1 && shaped.runs.front().rawFont() == rawFont_ &&
           shaped.runs.front().flags() == QGlyphRun::GlyphRunFlags();
}

void TextShaper::findIndependentCharacters()
{
    checked_ = true;
    // Alone, each character must be one glyph of the font itself (the one
    // the digit zero comes from, not a fallback font) at the origin.
    const ShapedText zero = layOut(QStringLiteral("0"));
    if (zero.runs.size() != 1)
        return;
    rawFont_ = zero.runs.front().rawFont();
    std::vector<char16_t> found;
    for (char16_t c : numberCharacters) {
        if (c == 0)
            break;
        const ShapedText alone = layOut(QString(QChar(c)));
        if (alone.runs.size() != 1 || alone.runs.front().rawFont() != rawFont_ ||
            alone.runs.front().glyphIndexes().size() != 1 ||
            alone.runs.front().positions().front() != QPointF())
            continue;
        independent_[c] = Glyph{alone.runs.front().glyphIndexes().front(), alone.advance};
        found.push_back(c);
    }
    // In every pair, each keeps its glyph and the second one starts where
    // the first one's advance ends (no kerning, no ligature).
    std::vector<char16_t> paired;
    for (char16_t first : found) {
        for (char16_t second : found) {
            const Glyph& a = independent_[first];
            const Glyph& b = independent_[second];
            const ShapedText pair = layOut(QString(QChar(first)) + QChar(second));
            const bool apart = pair.runs.size() == 1 && pair.runs.front().rawFont() == rawFont_ &&
                               pair.runs.front().glyphIndexes() == QList<quint32>{a.index, b.index} &&
                               pair.runs.front().positions() == QList<QPointF>{{0, 0}, {a.advance, 0}} &&
                               pair.advance == a.advance + b.advance;
            if (!apart) {
                paired.push_back(first);
                paired.push_back(second);
            }
        }
    }
    for (char16_t c : paired)
        independent_[c] = Glyph{};
    // The composed run carries what QTextLayout sets on a run of this font
    // (underline and the like).
    composed_.runs = {zero.runs.front()};
}

bool TextShaper::compose(const QString& text)
{
    if (!checked_)
        findIndependentCharacters();
    if (composed_.runs.isEmpty() || text.isEmpty())
        return false;
    for (QChar c : text) {
        if (c.unicode() >= independent_.size() || independent_[c.unicode()].index == 0)
            return false;
    }
    QList<quint32> glyphs;
    QList<QPointF> positions;
    glyphs.reserve(text.size());
    positions.reserve(text.size());
    double x = 0.0;
    for (QChar c : text) {
        const Glyph& glyph = independent_[c.unicode()];
        glyphs.push_back(glyph.index);
        positions.push_back(QPointF(x, 0));
        x += glyph.advance;
    }
    QGlyphRun& run = composed_.runs.front();
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    composed_.advance = x;
    return true;
}

const ShapedText& TextShaper::shape(const QString& text)
{
    if (compose(text))
        return composed_;
    if (const ShapedText* cached = cache_.object(text))
        return *cached;
    auto shaped = std::make_unique<ShapedText>(layOut(text));
    const qsizetype cost = std::max<qsizetype>(1, text.size());
    if (cost > cache_.maxCost()) {
        uncached_ = std::move(*shaped);
        return uncached_;
    }
    ShapedText* kept = shaped.release();
    cache_.insert(text, kept, cost);
    return *kept;
}

} // namespace report
