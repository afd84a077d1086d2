/*
 * Prints numbers through a mask, working on decimal digits and not on binary fractions. Doubles,
 * decimal text, Currency and Decimal values become a decimal::Number; format picks the mask
 * section, scan measures it, decimal::round rounds the number to its decimals, and apply writes
 * the digits into the pattern. Without a mask, or for a double that is not finite, the value takes
 * a plain text form instead. floatToString and floatToDecimalText convert a double with no mask at
 * all.
 */
#include "platform/core/decimal.h"
#include "platform/core/format.h"
#include "platform/core/number_mask.h"

#include <QList>

#include <cmath>
#include <cstdio>

namespace core {

namespace {

// What a section asks of the number.
struct SectionLayout {
    int integerPlaceholders = 0;
    int minIntegerDigits = 0;
    int maxDecimals = 0;
    // Position of the last 0 after the point: 2 for "0.#0#", whose maxDecimals is 3.
    int minDecimals = 0;
    bool thousands = false;
};

// Only unquoted characters count. "#,##0.0##" gives 4 integer placeholders, at least 1 integer
// digit, between 1 and 3 decimals, and grouping.
SectionLayout scan(QStringView section)
{
    SectionLayout layout;
    bool afterPoint = false;
    int firstZero = -1;
    for (const auto [c, quoted] : maskChars(section)) {
        if (quoted)
            continue;
        if (c == QLatin1Char('.')) {
            afterPoint = true;
        } else if (c == QLatin1Char(',')) {
            if (!afterPoint)
                layout.thousands = true;
        } else if (isMaskPlaceholder(c)) {
            if (afterPoint) {
                ++layout.maxDecimals;
                if (c == QLatin1Char('0'))
                    layout.minDecimals = layout.maxDecimals;
            } else {
                if (c == QLatin1Char('0') && firstZero < 0)
                    firstZero = layout.integerPlaceholders;
                ++layout.integerPlaceholders;
            }
        }
    }
    if (firstZero >= 0)
        layout.minIntegerDigits = layout.integerPlaceholders - firstZero;
    return layout;
}

// Writes the rounded number into the section's pattern.
QString apply(QStringView section, const SectionLayout& layout, const decimal::Rounded& number, bool withSign,
              const FormatSettings& settings)
{
    QString integer =
        QString::fromLatin1(number.integer.data(), static_cast<qsizetype>(number.integer.size()));
    if (integer.size() < layout.minIntegerDigits)
        integer = integer.rightJustified(layout.minIntegerDigits, QLatin1Char('0'));
    QString fraction =
        QString::fromLatin1(number.fraction.data(), static_cast<qsizetype>(number.fraction.size()));
    while (fraction.size() > layout.minDecimals && fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);

    QString out;
    if (withSign)
        out += QLatin1Char('-');
    // Digits that have no placeholder of their own; negative when the mask has more integer
    // placeholders than the number has digits.
    const qsizetype extra = integer.size() - layout.integerPlaceholders;
    auto emitIntegerDigit = [&](qsizetype index) {
        out += integer[index];
        // The digits still to come decide the separator: in 1234567 it follows the 1 and the 4,
        // with 6 and 3 left.
        const qsizetype remaining = integer.size() - 1 - index;
        if (layout.thousands && remaining > 0 && remaining % 3 == 0)
            out += settings.thousandSeparator;
    };
    auto emitIntegerDigitsBefore = [&](qsizetype end) {
        for (qsizetype i = 0; i < end; ++i)
            emitIntegerDigit(i);
    };

    int integerIndex = 0;
    int decimalIndex = 0;
    bool afterPoint = false;
    for (const auto [c, quoted] : maskChars(section)) {
        if (quoted) {
            out += c;
        } else if (c == QLatin1Char('.')) {
            if (afterPoint)
                continue;
            // A mask such as ".00" has no integer placeholder to carry the digits, so they all go
            // out before the point.
            if (layout.integerPlaceholders == 0)
                emitIntegerDigitsBefore(integer.size());
            afterPoint = true;
            // Leaves the separator out when no decimals remain, so 5 under "0.##" prints without a
            // dangling comma.
            if (!fraction.isEmpty())
                out += settings.decimalSeparator;
        } else if (c == QLatin1Char(',')) {
            continue;
        } else if (isMaskPlaceholder(c)) {
            if (afterPoint) {
                if (decimalIndex < fraction.size())
                    out += fraction[decimalIndex];
                ++decimalIndex;
            } else {
                // The first placeholder also brings out the surplus digits: 1234567 under "#,##0"
                // has extra 3, so 123 goes first and the four placeholders take 4567. For 5, extra
                // is -3 and the first three placeholders print nothing.
                if (integerIndex == 0 && extra > 0)
                    emitIntegerDigitsBefore(extra);
                const qsizetype index = extra + integerIndex;
                if (index >= 0)
                    emitIntegerDigit(index);
                ++integerIndex;
            }
        } else {
            out += c;
        }
    }
    return out;
}

QString format(const QString& mask, const decimal::Number& number, const FormatSettings& settings)
{
    const QList<QStringView> sections = maskSections(mask);
    auto sectionAt = [&](int index) -> QStringView {
        return index < sections.size() && !sections[index].isEmpty() ? sections[index] : QStringView();
    };

    int index = number.isZero() ? 2 : number.negative ? 1 : 0;
    QStringView section = sectionAt(index);
    // Falling back resets the index to 0, so a negative value without a section of its own gets
    // its minus sign below.
    if (section.isNull()) {
        index = 0;
        section = sections.first();
    }
    SectionLayout layout = scan(section);
    decimal::Rounded rounded = decimal::round(number, layout.maxDecimals);
    if (rounded.isZero() && index != 2) {
        // A value that rounds to zero prints as zero: the zero section, or
        // the first section without a sign.
        index = sectionAt(2).isNull() ? 0 : 2;
        section = index == 2 ? sectionAt(2) : sections.first();
        layout = scan(section);
        // Rounds the original number again, not the rounded one, because the new section can have
        // a different count of decimals.
        rounded = decimal::round(number, layout.maxDecimals);
        rounded.negative = false;
    }
    // Only the first section gets an automatic sign: -5 prints as -5,00 under "0.00" but as (5,00)
    // under "0.00;(0.00)".
    const bool withSign = rounded.negative && index == 0;
    return apply(section, layout, rounded, withSign, settings);
}

QString nonFinite(double value)
{
    // NaN is tested first because it compares false with 0 and would otherwise print as INF.
    return std::isnan(value) ? QStringLiteral("NAN")
           : value < 0       ? QStringLiteral("-INF")
                             : QStringLiteral("INF");
}

} // namespace

QString formatFloat(const QString& mask, double value, const FormatSettings& settings)
{
    const auto number = decimal::fromDouble(value);
    if (!number)
        return nonFinite(value);
    if (mask.isEmpty())
        return floatToString(value, settings);
    return format(mask, *number, settings);
}

QString formatFloat(const QString& mask, double value)
{
    return formatFloat(mask, value, formatSettings());
}

QString formatFloat(const QString& mask, QStringView decimalText, const FormatSettings& settings)
{
    const auto number = decimal::parse(decimalText);
    // Text that does not parse comes back trimmed but otherwise unchanged, with no mask applied.
    if (!number)
        return decimalText.trimmed().toString();
    if (mask.isEmpty()) {
        QString plain = QString::fromStdString(decimal::toPlainText(*number));
        return plain.replace(QLatin1Char('.'), settings.decimalSeparator);
    }
    return format(mask, *number, settings);
}

QString formatFloat(const QString& mask, QStringView decimalText)
{
    return formatFloat(mask, decimalText, formatSettings());
}

QString formatFloat(const QString& mask, Currency value)
{
    return formatFloat(mask, Decimal::fromCurrency(value));
}

QString formatFloat(const QString& mask, const Decimal& value)
{
    const FormatSettings& settings = formatSettings();
    if (mask.isEmpty())
        return value.toText().replace(QLatin1Char('.'), settings.decimalSeparator);
    return format(mask, value.toNumber(), settings);
}

int maskDecimals(const QString& mask)
{
    // maskSections gives at least one section, even for an empty mask, so front() has something to
    // read.
    return scan(maskSections(mask).front()).maxDecimals;
}

QString floatToString(double value, const FormatSettings& settings)
{
    if (!std::isfinite(value))
        return nonFinite(value);
    if (value == 0)
        value = 0; // a negative zero shows no sign
    // Fifteen significant digits, as the usual float-to-text conversion of
    // the original platform: 0.1 + 0.2 prints as 0,3.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.15G", value);
    QString text = QString::fromLatin1(buffer);
    QString exponent;
    const qsizetype e = text.indexOf(QLatin1Char('E'));
    if (e >= 0) {
        // The exponent is set apart so that trimming zeros cannot touch it. Its plus sign and
        // padding zeros go: 1E+20 becomes 1E20 and 1E-05 becomes 1E-5.
        exponent = text.mid(e);
        text.truncate(e);
        exponent.replace(QLatin1String("E+"), QLatin1String("E"));
        while (exponent.size() > 2 && exponent.startsWith(QLatin1String("E0")))
            exponent.remove(1, 1);
        exponent.replace(QLatin1String("E-0"), QLatin1String("E-"));
    }
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    text.replace(QLatin1Char('.'), settings.decimalSeparator);
    return text + exponent;
}

QString floatToString(double value)
{
    return floatToString(value, formatSettings());
}

QString floatToDecimalText(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-Infinity") : QStringLiteral("Infinity");
    // The dereference relies on the two returns above, which leave only finite values.
    return QString::fromStdString(decimal::toPlainText(*decimal::fromDouble(value)));
}

} // namespace core
