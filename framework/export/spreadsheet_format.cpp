/*
 * Turns a display mask into a spreadsheet number format one section at a time, joining the results
 * with ';'. Each section is scanned once from left to right, and pending literal text is flushed
 * before a placeholder, point or exponent is written, so the output keeps the order of the mask.
 * Integer placeholders are held back, because a later ',' can still change how they are grouped,
 * and go in at the end where the first of them stood.
 */
#include "framework/export/spreadsheet_format.h"

#include "platform/core/number_mask.h"

#include <QStringList>

#include <algorithm>

namespace framework {
namespace {

// Characters a spreadsheet format shows as they stand, without quotes.
bool showsAsItStands(QChar c)
{
    return QStringView(u"$-+/():!^&'~{}<>= ").contains(c);
}

// The integer placeholders of a section, grouped by thousands as a
// spreadsheet writes it when the mask has a ','.
QString integerDigits(const QString& digits, bool grouped)
{
    if (!grouped)
        return digits;
    // Only the zeros count here, since the fixed prefix supplies the '#' places: "#0" gives
    // "#,##0", "##" gives "#,###" and "000" gives "#,000".
    const auto zeros = digits.count(u'0');
    if (zeros <= 1)
        return QStringLiteral("#,##") + (zeros == 1 ? u'0' : u'#');
    return QStringLiteral("#,") + QString(zeros, u'0');
}

QString convertSection(QStringView section)
{
    QString result;
    QString literal;         // literal text not yet written
    QString digits;          // the integer part's placeholders
    qsizetype digitsAt = -1; // where they go
    bool grouped = false;
    bool afterPoint = false;
    const auto writeLiteral = [&] {
        if (literal.isEmpty())
            return;
        // One character outside the list puts the whole run in quotes, so in " %" the space is
        // quoted along with the percent sign.
        if (std::all_of(literal.cbegin(), literal.cend(), showsAsItStands)) {
            result += literal;
            literal.clear();
            return;
        }
        // A double quote cannot stand inside quoted text: it is escaped.
        const QStringList pieces = literal.split(u'"');
        // The text a"b comes out as "a"\""b"; empty pieces write nothing, so a lone quote is just
        // \".
        for (qsizetype piece = 0; piece < pieces.size(); ++piece) {
            if (piece > 0)
                result += QStringLiteral("\\\"");
            if (!pieces[piece].isEmpty())
                result += u'"' + pieces[piece] + u'"';
        }
        literal.clear();
    };
    const QList<core::MaskChar> chars = core::maskChars(section);
    for (qsizetype i = 0; i < chars.size(); ++i) {
        const auto [c, quoted] = chars[i];
        if (quoted) {
            literal += c;
        } else if (c == u',') {
            grouped = true;
        } else if (core::isMaskPlaceholder(c)) {
            writeLiteral();
            const QChar placeholder = c == u'9' ? u'#' : c;
            if (afterPoint) {
                result += placeholder;
            } else {
                // The literal before the first digit is already in the result, so this offset
                // falls just behind it.
                if (digitsAt < 0)
                    digitsAt = result.size();
                digits += placeholder;
            }
        } else if (c == u'.') {
            writeLiteral();
            afterPoint = true;
            result += c;
        } else if ((c == u'E' || c == u'e') && i + 1 < chars.size() && !chars[i + 1].quoted &&
                   (chars[i + 1].c == u'+' || chars[i + 1].c == u'-')) {
            writeLiteral();
            // Sends the exponent's digits straight to the result instead of the held-back integer
            // part: "0E+00" stays "0E+00".
            afterPoint = true;
            result += u'E';
            result += chars[++i].c;
        } else {
            literal += c;
        }
    }
    writeLiteral();
    // For "#,0.000" the result is ".000" and the digits are "#0", so "#,##0" goes in at 0 and
    // gives "#,##0.000".
    if (digitsAt >= 0)
        result.insert(digitsAt, integerDigits(digits, grouped));
    return result;
}

} // namespace

QString spreadsheetNumberFormat(const QString& mask)
{
    if (mask.isEmpty())
        return {};
    QStringList sections;
    for (const QStringView section : core::maskSections(mask))
        sections << convertSection(section);
    return sections.join(u';');
}

} // namespace framework
