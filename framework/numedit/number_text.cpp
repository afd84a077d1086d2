/*
 * Converts between a numeric field's text and its double value. parseNumberText reads the text,
 * and fixedNumberText writes the editing form and uses that parser to recognise a value rounded to
 * zero. displayNumberText leaves the painted form to core::formatFloat.
 */
#include "framework/numedit/number_text.h"

#include "platform/core/format.h"

namespace framework {

double parseNumberText(const QString& text, QChar decimalSeparator)
{
    // The leading zero makes empty text read as "0" and ",5" as "0.5".
    QString digits = QStringLiteral("0");
    bool separatorSeen = false;
    for (const QChar c : text) {
        if (c >= u'0' && c <= u'9') {
            digits += c;
        } else if (c == decimalSeparator && !separatorSeen) {
            digits += u'.';
            separatorSeen = true;
        }
    }
    if (separatorSeen && digits.endsWith(u'.'))
        digits += u'0';
    const double magnitude = digits.toDouble();
    // A zero magnitude is returned as +0 so "-0" never formats as "-0".
    if (magnitude == 0.0)
        return 0.0;
    return text.startsWith(u'-') ? -magnitude : magnitude;
}

QString fixedNumberText(double value, int decimals, QChar decimalSeparator)
{
    QString text = QString::number(value, 'f', decimals);
    // Drops the sign of a rounded zero: -0.004 with two places gives "-0.00", which becomes
    // "0.00".
    if (text.startsWith(u'-') && parseNumberText(text, u'.') == 0.0)
        text.remove(0, 1);
    return text.replace(u'.', decimalSeparator);
}

} // namespace framework

namespace framework {

QString displayNumberText(double value, int decimals, bool thousandsSeparators)
{
    // Two places with thousands separators give the mask "#,0.00".
    QString mask = thousandsSeparators ? QStringLiteral("#,0") : QStringLiteral("0");
    if (decimals > 0)
        mask += u'.' + QString(decimals, u'0');
    return core::formatFloat(mask, value);
}

} // namespace framework
