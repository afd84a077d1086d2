#pragma once

#include <QChar>
#include <QString>

namespace framework {

// The number a numeric field's text stands for. Only the digits and the
// first decimal separator count; everything else (blanks, thousands
// separators, letters, a minus sign after the first character) is skipped.
// The value is negative when the text begins with '-' and holds a non-zero
// digit string; empty text, a lone minus and "-0" read as 0.
double parseNumberText(const QString& text, QChar decimalSeparator);

// The value in fixed notation with `decimals` places and no thousands
// separators ("1234,50"), as the field holds it while being edited.
QString fixedNumberText(double value, int decimals, QChar decimalSeparator);

// The value with `decimals` places, with thousands separators when asked
// ("1.234,50"), as the field paints it while it does not have the focus.
QString displayNumberText(double value, int decimals, bool thousandsSeparators);

} // namespace framework
