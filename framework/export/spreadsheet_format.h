#pragma once

#include <QString>

namespace framework {

// The spreadsheet number format that shows numbers as a FormatFloat mask of
// the module prints them (platform/core/format.h): "#,0.000;-#,0.000"
// becomes "#,##0.000;-#,##0.000", "0.00 %" becomes `0.00" %"` (a percent
// sign the mask prints as it stands, which in a spreadsheet format would
// multiply the value by 100). Sections, digit placeholders ('9' read as
// '#'), the decimal point, thousands grouping and exponents carry over;
// every other character and quoted text become literal text, in quotes
// unless all of it shows as it stands ("-", "(", "R$ "). An empty mask
// gives an empty format (the spreadsheet's General).
QString spreadsheetNumberFormat(const QString& mask);

} // namespace framework
