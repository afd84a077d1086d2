#include "platform/report/font.h"

#include "platform/report/units.h"

namespace report {
namespace {

QFont makeFont(const FontStyle& style)
{
    QFont font(style.family);
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(pointsToUnits(style.pointSize)))));
    font.setBold(style.bold);
    font.setItalic(style.italic);
    font.setUnderline(style.underline);
    // Metrics must not depend on the screen: no hinting at these large
    // pixel sizes, and kerning the same on every device.
    font.setHintingPreference(QFont::PreferNoHinting);
    // Any letter spacing makes the text shaper leave ligatures out, so "fi"
    // stays two letters that a PDF reader finds and copies as typed (one
    // unit of QFont's 1/64 fixed point: no visible change).
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1.0 / 64);
    return font;
}

// Wrapped texts whose height a font keeps (a product's description, a
// customer's name: a report repeats a few hundred of them).
constexpr qsizetype keptWrappedHeights = 4096;

} // namespace

FontTable::Entry::Entry(const FontStyle& s)
    : style(s), font(makeFont(s)), metrics(font), shaper(font), wrappedHeights(keptWrappedHeights)
{}

quint16 FontTable::intern(const FontStyle& style)
{
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i]->style == style)
            return static_cast<quint16>(i);
    }
    entries_.push_back(std::make_unique<Entry>(style));
    return static_cast<quint16>(entries_.size() - 1);
}

double FontTable::wrappedHeight(quint16 index, int width, int flags, const QString& text) const
{
    if (TextShaper::isPlainLine(text) && shaper(index).staysOnOneLine(text, width))
        return metrics(index).height();
    Entry& entry = *entries_[index];
    const QString key =
        QString::number(width) + QLatin1Char(' ') + QString::number(flags) + QLatin1Char(' ') + text;
    if (const double* height = entry.wrappedHeights.object(key))
        return *height;
    const double height =
        entry.metrics.boundingRect(QRectF(0, 0, width, 1e7), flags | Qt::TextWordWrap, text).height();
    entry.wrappedHeights.insert(key, new double(height));
    return height;
}

} // namespace report
