#include "platform/report/font.h"

#include "platform/report/units.h"

namespace report {
namespace {

QFont makeFont(const FontSpec &spec)
{
    QFont font(spec.family);
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(pointsToUnits(spec.pointSize)))));
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
    font.setUnderline(spec.underline);
    // Metrics must not depend on the screen: no hinting at these large
    // pixel sizes, and kerning the same on every device.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

} // namespace

FontTable::Entry::Entry(const FontSpec &s) : spec(s), font(makeFont(s)), metrics(font) {}

quint16 FontTable::intern(const FontSpec &spec)
{
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i]->spec == spec)
            return static_cast<quint16>(i);
    }
    entries_.push_back(std::make_unique<Entry>(spec));
    return static_cast<quint16>(entries_.size() - 1);
}

} // namespace report
