#pragma once

#include "platform/report/text_shaper.h"

#include <QCache>
#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QString>

#include <memory>
#include <vector>

namespace report {

// A font as a report component asks for it. The default family is a
// TrueType font shipped with the system so that PDF output embeds real text.
struct FontStyle {
    QString family = QStringLiteral("DejaVu Sans");
    double pointSize = 8.0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QColor color = Qt::black;

    bool operator==(const FontStyle& other) const = default;
};

// The fonts of one page document, each with a QFont sized in document units
// (hundredths of a millimetre as pixels), its metrics and its text shaper,
// built once: layout and drawing never create a QFont per item nor shape a
// repeated text again.
class FontTable {
public:
    // Index of a font style in the table, added when new.
    quint16 intern(const FontStyle& style);

    const FontStyle& style(quint16 index) const { return entries_[index]->style; }
    const QFont& font(quint16 index) const { return entries_[index]->font; }
    const QFontMetricsF& metrics(quint16 index) const { return entries_[index]->metrics; }
    // The shaper is a cache: it changes while a const document is drawn.
    TextShaper& shaper(quint16 index) const { return entries_[index]->shaper; }
    // The height of the text word-wrapped in width, as
    // QFontMetricsF::boundingRect measures it (flags as for drawText); a
    // text that stays on one line is measured without laying it out, and
    // the height of a longer one is kept for the next row that repeats it.
    double wrappedHeight(quint16 index, int width, int flags, const QString& text) const;
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        explicit Entry(const FontStyle& s);
        FontStyle style;
        QFont font;
        QFontMetricsF metrics;
        TextShaper shaper;
        // Heights of texts that wrap, by width, flags and text.
        QCache<QString, double> wrappedHeights;
    };
    std::vector<std::unique_ptr<Entry>> entries_;
};

} // namespace report
