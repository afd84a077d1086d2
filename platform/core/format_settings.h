#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

namespace core {

// The module-wide number and date formats (Brazilian by default): decimal
// comma, thousands point, short date "dd/mm/yyyy". Masks and text
// conversions of Variant use them.
struct FormatSettings {
    QChar decimalSeparator = QLatin1Char(',');
    QChar thousandSeparator = QLatin1Char('.');
    QChar dateSeparator = QLatin1Char('/');
    QChar timeSeparator = QLatin1Char(':');
    QString shortDateFormat = QStringLiteral("dd/mm/yyyy");
    QString longTimeFormat = QStringLiteral("hh:nn:ss");
    QStringList shortMonthNames; // 12 entries; "jan", "fev", ...
    QStringList longMonthNames;  // "janeiro", ...
    QStringList shortDayNames;   // 7 entries from Sunday; "dom", ...
    QStringList longDayNames;    // "domingo", ...

    static FormatSettings brazilian();
};

const FormatSettings& formatSettings();
void setFormatSettings(const FormatSettings& settings);

} // namespace core
