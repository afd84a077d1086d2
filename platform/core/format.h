#pragma once

#include "platform/core/currency.h"
#include "platform/core/date_time.h"
#include "platform/core/decimal_value.h"
#include "platform/core/format_settings.h"

#include <QString>
#include <QStringView>

namespace core {

// Number masks with the rules of Delphi's FormatFloat:
//  - up to three sections "positive;negative;zero" (an empty section falls
//    back to the first; the negative section prints no sign of its own);
//  - '0' digit or zero, '#' digit or nothing, '9' read like '#';
//  - '.' the decimal point, any ',' before it turns on thousands grouping;
//  - "..." or '...' literal text; any other character ('%', ' ', '-') is
//    copied where it stands;
//  - rounding half away from zero on the decimal value (1.0005 with three
//    places gives 1,001); a value that rounds to zero takes the zero section,
//    or the first section without a sign.
// Output uses the separators of formatSettings() (or of the given settings).
QString formatFloat(const QString& mask, double value);
QString formatFloat(const QString& mask, double value, const FormatSettings& settings);
// The same on exact decimal text ("-1234.5678", as NUMERIC columns deliver
// it), so a database decimal rounds on its exact value.
QString formatFloat(const QString& mask, QStringView decimalText);
QString formatFloat(const QString& mask, QStringView decimalText, const FormatSettings& settings);
QString formatFloat(const QString& mask, Currency value);
// The same on an exact decimal (no mask: its plain text with the decimal
// separator).
QString formatFloat(const QString& mask, const Decimal& value);

// The most decimals a number mask prints (those of its first section):
// 3 for "#,0.000;-#,0.000", 0 for "#,##0".
int maskDecimals(const QString& mask);

// Shortest text that reads back as the same double, with the decimal
// separator of the settings and no grouping ("1234,5", "0,1", "1E20").
QString floatToString(double value);
QString floatToString(double value, const FormatSettings& settings);
// Shortest round-trip decimal text with '.' and no exponent ("1234.5"); the
// form sent to the database.
QString floatToDecimalText(double value);

// Date masks with the rules of Delphi's FormatDateTime: d dd ddd dddd ddddd,
// m mm mmm mmmm, yy yyyy, h hh, n nn, s ss, z zzz, am/pm, c, t, tt, '/' and
// ':' (the settings' separators), "..." and '...' literals ("m" right after
// an hour means minutes).
QString formatDateTime(const QString& mask, DateTime value);
QString formatDateTime(const QString& mask, DateTime value, const FormatSettings& settings);

// The text of a date under the settings: the short date, followed by the long
// time when the value has a time of day ("15/12/2026", "15/12/2026 10:30:00").
QString dateTimeToString(DateTime value);
QString dateTimeToString(DateTime value, const FormatSettings& settings);

} // namespace core
