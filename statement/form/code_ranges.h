#pragma once

namespace statement {

// The largest code each kind of code column of the ERP's database holds. A
// code typed beyond its column's range names nothing: it is not looked up
// (the database would refuse to compare it with the column) and reads as an
// unknown code, with the screen's usual answer to one.
inline constexpr double kLargestIntegerCode = 2147483647; // integer columns (warehouse, agent, customer, ...)
inline constexpr double kLargestCfop = 9999;              // NUMERIC(4) of the CFOP
inline constexpr double kNoLargestCode = 0;               // a text column of digits (products)

// Whether `code` may stand in a column whose largest code is `largest`.
inline bool withinCodeColumn(double code, double largest)
{
    return largest == kNoLargestCode || (code >= -largest && code <= largest);
}

} // namespace statement
