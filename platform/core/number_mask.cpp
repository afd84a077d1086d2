/*
 * Splits number masks in one pass from left to right that remembers the open quote character; a
 * null quote means plain mask text. Sections are views into the mask, which must outlive them.
 */
#include "platform/core/number_mask.h"

namespace core {
namespace {

bool isQuote(QChar c)
{
    return c == u'"' || c == u'\'';
}

} // namespace

QList<QStringView> maskSections(QStringView mask)
{
    QList<QStringView> sections;
    qsizetype start = 0;
    QChar quote;
    for (qsizetype i = 0; i < mask.size(); ++i) {
        const QChar c = mask[i];
        if (!quote.isNull()) {
            // Only the character that opened the text closes it, so an apostrophe can stand
            // between double quotes.
            if (c == quote)
                quote = QChar();
        } else if (isQuote(c)) {
            quote = c;
        } else if (c == u';') {
            sections.append(mask.mid(start, i - start));
            start = i + 1;
        }
    }
    // The last piece is added even when empty: "0;" gives "0" and an empty section.
    sections.append(mask.mid(start));
    return sections;
}

QList<MaskChar> maskChars(QStringView section)
{
    QList<MaskChar> chars;
    chars.reserve(section.size());
    QChar quote;
    for (const QChar c : section) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                chars.append({c, true});
        } else if (isQuote(c)) {
            quote = c;
        } else {
            chars.append({c, false});
        }
    }
    return chars;
}

} // namespace core
