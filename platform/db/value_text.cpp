/*
 * Reads the server's text for dates, timestamps and NUMERIC values into integers, and writes
 * scaled integers back as text. The timestamp reader hands its first ten characters to the date
 * reader and adds the time of day to the days it gets. Each reader sets its result only once the
 * whole text has passed, so a refused text leaves the caller's variable as it was.
 */
#include "platform/db/value_text.h"

#include <cstring>

namespace db::value_text {

namespace {

constexpr std::int64_t MSecsPerDay = 86400000;
constexpr int DaysFrom1899To1970 = 25569;

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's method).
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d)
{
    // Years run from March here, so January and February count in the year before and a leap day
    // comes last in its year.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Day of that March-based year: 1 March gives 0, 29 February gives 337 + 29 - 1 = 365.
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 400 years have 146097 days. For 1970-01-01, era 4 gives 584388 and doe is 135080, which add
    // up to 719468, hence day 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// The number written by `count` ASCII digits at `at`, or -1.
int digitsAt(std::string_view s, std::size_t at, std::size_t count)
{
    if (at + count > s.size())
        return -1;
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        // A character below '0' wraps to a large unsigned value, so one comparison refuses both
        // sides of the range.
        const unsigned digit = static_cast<unsigned>(s[i] - '0');
        if (digit > 9)
            return -1;
        value = value * 10 + static_cast<int>(digit);
    }
    return value;
}

} // namespace

// Consecutive rows often share a date, so the last conversion is remembered.
bool parseDate(std::string_view s, std::int64_t& days)
{
    thread_local char lastText[10] = {};
    thread_local std::int64_t lastDays = 0;
    // Checking the dashes first also keeps the zeroed initial lastText from ever matching. Texts
    // of another length, such as "infinity" or a date with a BC suffix, end here.
    if (s.size() != 10 || s[4] != '-' || s[7] != '-')
        return false;
    if (std::memcmp(s.data(), lastText, 10) == 0) {
        days = lastDays;
        return true;
    }
    const int y = digitsAt(s, 0, 4);
    const int m = digitsAt(s, 5, 2);
    const int d = digitsAt(s, 8, 2);
    if (y < 0 || m < 1 || m > 12 || d < 1 || d > 31)
        return false;
    days = daysFromCivil(y, static_cast<unsigned>(m), static_cast<unsigned>(d)) + DaysFrom1899To1970;
    std::memcpy(lastText, s.data(), 10);
    lastDays = days;
    return true;
}

bool parseTimestamp(std::string_view s, std::int64_t& msecs)
{
    std::int64_t days = 0;
    if (s.size() < 19 || s[10] != ' ' || s[13] != ':' || s[16] != ':' || !parseDate(s.substr(0, 10), days))
        return false;
    const int h = digitsAt(s, 11, 2);
    const int mi = digitsAt(s, 14, 2);
    const int sec = digitsAt(s, 17, 2);
    // The first ten characters of a BC timestamp look like an ordinary date, so the suffix has to
    // be searched for.
    if (h < 0 || mi < 0 || sec < 0 || s.find("BC", 19) != std::string_view::npos)
        return false;
    std::int64_t micros = 0;
    std::size_t i = 19;
    if (i < s.size() && s[i] == '.') {
        int digits = 0;
        // Digits past the sixth are dropped and missing ones filled with zeros: ".5" becomes
        // 500000 microseconds.
        for (++i; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i, ++digits)
            if (digits < 6)
                micros = micros * 10 + (s[i] - '0');
        for (; digits < 6; ++digits)
            micros *= 10;
    }
    // Rounding may carry into the next second: 999500 microseconds become 1000 milliseconds.
    msecs = days * MSecsPerDay + ((h * 60LL + mi) * 60LL + sec) * 1000LL + (micros + 500) / 1000;
    return true;
}

// "-123.4500" gives mantissa -1234500 and scale 4, trailing zeros kept. "NaN" is refused at its
// first letter.
bool parseNumeric(std::string_view s, std::int64_t& mantissa, std::int8_t& scale)
{
    std::size_t i = 0;
    const bool negative = !s.empty() && s[0] == '-';
    if (negative)
        ++i;
    std::int64_t value = 0;
    int significant = 0;
    int decimals = 0;
    bool point = false;
    bool anyDigit = false;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (c < '0' || c > '9')
            return false;
        anyDigit = true;
        if (point)
            ++decimals;
        // Leading zeros are free: "0.0012" has two significant digits, mantissa 12 and scale 4.
        if (significant > 0 || c != '0')
            ++significant;
        // Tested before the multiplication, so value stays within 18 digits and cannot overflow;
        // 127 is the largest scale an int8_t holds.
        if (significant > 18 || decimals > 127)
            return false;
        value = value * 10 + (c - '0');
    }
    if (!anyDigit)
        return false;
    mantissa = negative ? -value : value;
    scale = static_cast<std::int8_t>(decimals);
    return true;
}

std::string scaledToText(std::int64_t mantissa, int scale)
{
    // At most 18 digits: the magnitude always fits.
    std::string digits = std::to_string(mantissa < 0 ? -mantissa : mantissa);
    if (scale > 0) {
        // Pads so that a digit stands before the point: mantissa 5 with scale 2 becomes "005",
        // then "0.05".
        if (digits.size() <= static_cast<std::size_t>(scale))
            digits.insert(0, static_cast<std::size_t>(scale) - digits.size() + 1, '0');
        digits.insert(digits.size() - static_cast<std::size_t>(scale), 1, '.');
    }
    return mantissa < 0 ? "-" + digits : digits;
}

double pow10(int exponent)
{
    static const double table[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    // The exponent is the index itself, so callers must keep it in range.
    return table[exponent];
}

} // namespace db::value_text
