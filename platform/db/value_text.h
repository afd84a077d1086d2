#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace db::value_text {

// Readers of the server's text form of a value (ISO DateStyle), each false
// when the text is not of that form.

// "YYYY-MM-DD" -> days since 30/12/1899.
bool parseDate(std::string_view text, std::int64_t& days);
// "YYYY-MM-DD HH:MM:SS[.ffffff][+zz]" -> milliseconds since 30/12/1899,
// rounded to the millisecond; a zone suffix is the session's and ignored.
bool parseTimestamp(std::string_view text, std::int64_t& msecs);
// NUMERIC text ("-123.4500") -> mantissa and scale, when it has at most 18
// significant digits.
bool parseNumeric(std::string_view text, std::int64_t& mantissa, std::int8_t& scale);

// The text of mantissa x 10^-scale with all `scale` decimals ("-123.4500").
std::string scaledToText(std::int64_t mantissa, int scale);
// 10^exponent for 0 <= exponent <= 22, exactly.
double pow10(int exponent);

} // namespace db::value_text
