#pragma once

#include <QCache>
#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QRawFont>
#include <QString>

#include <array>

namespace report {

// A one-line text shaped in one font: its glyph runs, placed from the left
// end of the baseline, and its advance (QFontMetricsF::horizontalAdvance).
struct ShapedText {
    QList<QGlyphRun> runs;
    double advance = 0.0;
};

// Shapes the one-line texts of one font into glyph runs, as QPainter's
// drawText would, but each distinct text once: a report repeats its
// headings, captions and keys on every page, and drawing glyph runs skips
// Qt's itemizing and shaping on every device (the PDF still maps the glyphs
// back to their characters, so its text stays searchable).
//
// Numbers repeat little, so texts made only of characters that shape on
// their own in this font (digits and separators, checked pair by pair on
// first use: no kerning, no ligature, no fallback font) are put together
// glyph by glyph instead of being shaped or kept.
//
// Not thread-safe: one shaper belongs to one document's painting.
class TextShaper {
public:
    explicit TextShaper(QFont font);

    // The text shaped on one line (no line breaks). The reference stays
    // valid until the next call.
    const ShapedText& shape(const QString& text);

    // Whether word wrapping in width leaves the text as the one line shape()
    // gives: it fits, no spaces at its ends to drop, every glyph left to
    // right from the font itself (so the line is as high as the font).
    bool staysOnOneLine(const QString& text, double width);

    // Shapes the text with QTextLayout, bypassing every cache.
    ShapedText layOut(const QString& text) const;

    // A text that QPainter draws as one line of glyphs: no control
    // characters (line breaks, tabs) nor line or paragraph separators.
    static bool isPlainLine(const QString& text);

private:
    struct Glyph {
        quint32 index = 0; // 0: the character does not shape on its own
        double advance = 0.0;
    };

    void findIndependentCharacters();
    bool compose(const QString& text);

    QFont font_;
    QRawFont rawFont_;
    bool checked_ = false;
    std::array<Glyph, 128> independent_{};
    ShapedText composed_; // the last text put together
    // Shaped texts by text, the least recently used dropped first; the cost
    // is the glyph count.
    QCache<QString, ShapedText> cache_;
    ShapedText uncached_; // a text too long for the cache
};

} // namespace report
