#pragma once

#include "framework/export/xlsx_workbook.h"
#include "platform/core/format_settings.h"
#include "platform/core/variant.h"
#include "platform/db/field.h"

#include <QRegularExpression>

namespace framework {

// The cell a field's value becomes by the field's type: floating-point and
// NUMERIC fields give numbers, integer fields integers, date and date-time
// fields dates, any other field its display text. A null gives an empty cell.
SheetCell typedCell(db::FieldType type, const core::Variant& value);

// Reads the cell a value's text stands for under the workstation's formats:
// a number when it reads as one with the decimal separator (sign and
// exponent allowed, no thousands separators: "0012" is 12, "5.102" under a
// decimal comma stays text), else a date when it reads as day/month/year
// with the date separator, optionally followed by hh:nn[:ss], else the text
// itself. Blank text gives an empty cell.
class TextCellReader {
public:
    explicit TextCellReader(const core::FormatSettings& settings = core::formatSettings());

    SheetCell operator()(const QString& text) const;

private:
    QChar decimalSeparator_;
    QRegularExpression number_;
    QRegularExpression date_;
};

} // namespace framework
