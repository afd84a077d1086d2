#pragma once

#include "platform/report/font.h"

#include <QString>

// The display masks and fonts shared by the statement's six reports.
namespace statement::style {

// Masks of the report engine's float formatting; "%" and blanks are literal.
inline const QString quantidade = QStringLiteral("#,0;-#,0");
inline const QString valor = QStringLiteral("#,0.000;-#,0.000"); // weight, money, unit values
inline const QString preco = QStringLiteral("#,0.00;-#,0.00");   // price, margin percentage column
inline const QString lucroUnitario = QStringLiteral("#,##0.000");
inline const QString percentualLinha = QStringLiteral("0.00 %"); // the margin line under column 19
inline const QString dataHora = QStringLiteral("dd/mm/yyyy hh:nn");

inline report::FontStyle font(double pointSize, bool bold = false)
{
    report::FontStyle fontStyle;
    fontStyle.pointSize = pointSize;
    fontStyle.bold = bold;
    return fontStyle;
}

// The column tables: values, their headings and the total rows.
inline report::FontStyle tableFont()
{
    return font(6.0);
}
inline report::FontStyle headingFont()
{
    return font(6.0, true);
}
constexpr double lineMm = 3.0;

} // namespace statement::style
