/*
 * Writes a period comparison as semicolon-separated UTF-8 lines: an optional byte order mark, the
 * field names, then one line per row, with csvText formatting each value.
 */
#include "statement/batch/comparison_csv.h"

#include "statement/batch/csv_file.h"
#include "statement/compare/comparison_table.h"

#include <QIODevice>

namespace statement {
namespace {

QString csvText(const core::Variant& value, const CsvFormat& format)
{
    if (value.isNullOrEmpty())
        return QString();
    // Decimals do not go through csvField; only the point is swapped. A text of 12.50 becomes
    // 12,50 when decimalPoint is a comma, which cannot clash with the ';' separator.
    if (value.kind() == core::Variant::Kind::Decimal)
        return value.toDecimal().toText().replace(u'.', format.decimalPoint);
    return csvField(value.toString());
}

} // namespace

void writeComparisonCsv(const PeriodComparison& comparison, QIODevice& output, const CsvFormat& format)
{
    if (format.byteOrderMark)
        output.write("\xEF\xBB\xBF");
    output.write(comparisonFields(comparison.byCustomer).join(u';').toUtf8() + '\n');
    for (const std::vector<core::Variant>& row : comparisonRows(comparison)) {
        QStringList fields;
        for (const core::Variant& value : row)
            fields << csvText(value, format);
        output.write(fields.join(u';').toUtf8() + '\n');
    }
}

} // namespace statement
