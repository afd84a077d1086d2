// The report masks as spreadsheet number formats.

#include "framework/export/spreadsheet_format.h"

#include <gtest/gtest.h>

namespace {

TEST(SpreadsheetFormat, ShowsNumbersAsTheReportsMasksPrintThem)
{
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"#,0.000;-#,0.000", "#,##0.000;-#,##0.000"},
        {"#,0;-#,0", "#,##0;-#,##0"},
        {"#,##0", "#,##0"},
        {"#,###0.000", "#,##0.000"},
        {"0.00", "0.00"},
        {"9990.0", "###0.0"},
        // Delphi prints '%' and other characters as they stand; a
        // spreadsheet would scale the value by '%'.
        {"0.00 %", "0.00\" %\""},
        {"#,0.00 %", "#,##0.00\" %\""},
        {"R$ #,0.00", "\"R$ \"#,##0.00"},
        {"$ #,0.00", "$ #,##0.00"},
        {"'kg' 0.0", "\"kg \"0.0"},
        {"0.0\"x;y\";-0.0", "0.0\"x;y\";-0.0"},
        {"0.00E+00", "0.00E+00"},
        {"#,0.00;(#,0.00);\"zero\"", "#,##0.00;(#,##0.00);\"zero\""},
    };
    for (const auto& [mask, format] : cases)
        EXPECT_EQ(framework::spreadsheetNumberFormat(QString::fromUtf8(mask)).toStdString(), format) << mask;
}

} // namespace
