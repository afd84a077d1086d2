/*
 * Parses decimal text into digits and a point position, rounds such numbers digit by digit and
 * writes them as plain text. A double is first printed in its shortest form and then parsed like
 * other text, so a half is judged on the digits as printed. parse leaves its result normalized,
 * without zeros at either end, and round works from the point position to find which digits stay.
 */
#include "platform/core/decimal.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace core::decimal {

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Dropping a leading zero moves the point, dropping a trailing one does not: 0.05 arrives as "005"
// with position 1 and leaves as "5" with position -1. When all digits are zero the number is
// reset, sign included, so "-0" reads as plain zero.
void normalize(Number& n)
{
    const auto firstNonZero = n.digits.find_first_not_of('0');
    if (firstNonZero == std::string::npos) {
        n = Number{};
        return;
    }
    n.digits.erase(0, firstNonZero);
    n.pointPosition -= static_cast<int>(firstNonZero);
    n.digits.erase(n.digits.find_last_not_of('0') + 1);
}

} // namespace

std::optional<Number> parse(std::string_view text)
{
    std::size_t i = 0;
    Number n;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        n.negative = text[i] == '-';
        ++i;
    }
    bool sawDigit = false;
    bool sawPoint = false;
    int pointPosition = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (isDigit(c)) {
            n.digits.push_back(c);
            sawDigit = true;
            // Only digits ahead of the point move it; those after it just extend the digit string.
            if (!sawPoint)
                ++pointPosition;
        } else if (c == '.' && !sawPoint) {
            sawPoint = true;
        } else {
            break;
        }
    }
    if (!sawDigit)
        return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        int exponent = 0;
        // std::from_chars takes a minus sign but no plus, so the plus is skipped by hand.
        if (i < text.size() && text[i] == '+')
            ++i;
        const auto [end, ec] = std::from_chars(text.data() + i, text.data() + text.size(), exponent);
        if (ec != std::errc() || end == text.data() + i)
            return std::nullopt;
        i = static_cast<std::size_t>(end - text.data());
        // Bounds the exponent so that the point position stays far from integer overflow and
        // round() cannot be asked for an enormous run of zeros.
        if (exponent > 100000 || exponent < -100000)
            return std::nullopt;
        pointPosition += exponent;
    }
    if (i != text.size())
        return std::nullopt;
    n.pointPosition = pointPosition;
    const bool negative = n.negative;
    normalize(n);
    if (!n.isZero())
        n.negative = negative;
    return n;
}

std::optional<Number> parse(QStringView text)
{
    const QByteArray latin = text.trimmed().toLatin1();
    return parse(std::string_view(latin.constData(), static_cast<std::size_t>(latin.size())));
}

std::optional<Number> fromDouble(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    // The shortest form of a double needs at most 24 characters. It may carry an exponent, which
    // parse understands.
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc())
        return std::nullopt;
    return parse(std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
}

bool Rounded::isZero() const
{
    return integer.empty() && fraction.find_first_not_of('0') == std::string::npos;
}

Rounded round(const Number& number, int places)
{
    Rounded r;
    r.negative = number.negative;
    // The digits of round(|value| * 10^places), as text.
    const int keep = number.pointPosition + places;
    std::string scaled;
    // 1.00005 at 4 places keeps 5 digits: "10000" is followed by a 5 and becomes "10001". With
    // keep at 0 the first digit alone decides, so 0.00006 becomes one unit; below 0 the value is
    // under a tenth of a unit and the text stays empty, which means zero.
    if (keep >= 0) {
        scaled = number.digits.substr(
            0, std::min<std::size_t>(number.digits.size(), static_cast<std::size_t>(keep)));
        scaled.resize(static_cast<std::size_t>(keep), '0');
        const bool roundUp = static_cast<std::size_t>(keep) < number.digits.size() &&
                             number.digits[static_cast<std::size_t>(keep)] >= '5';
        if (roundUp) {
            int i = keep - 1;
            for (; i >= 0; --i) {
                if (scaled[static_cast<std::size_t>(i)] == '9') {
                    scaled[static_cast<std::size_t>(i)] = '0';
                } else {
                    ++scaled[static_cast<std::size_t>(i)];
                    break;
                }
            }
            // The carry ran through nines only: 9.99996 at 4 places goes from "99999" to "00000"
            // and needs the 1 in front to become 10.0000.
            if (i < 0)
                scaled.insert(scaled.begin(), '1');
        }
    }
    // Pads so that the split below finds all the fraction digits: one unit at 4 places is "0001".
    if (scaled.size() < static_cast<std::size_t>(places))
        scaled.insert(0, static_cast<std::size_t>(places) - scaled.size(), '0');
    const std::size_t integerLength = scaled.size() - static_cast<std::size_t>(places);
    r.integer = scaled.substr(0, integerLength);
    r.fraction = scaled.substr(integerLength);
    const auto firstNonZero = r.integer.find_first_not_of('0');
    r.integer.erase(0, firstNonZero == std::string::npos ? r.integer.size() : firstNonZero);
    // A small negative value that rounds to zero loses its sign, so no "-0" appears.
    if (r.isZero())
        r.negative = false;
    return r;
}

std::string toPlainText(const Number& number)
{
    if (number.isZero())
        return "0";
    // Asks for exactly as many places as the number has, so round() drops nothing here and only
    // lays out the digits.
    const int places = std::max(0, static_cast<int>(number.digits.size()) - number.pointPosition);
    Rounded r = round(number, places);
    std::string text = r.negative ? "-" : "";
    text += r.integer.empty() ? "0" : r.integer;
    if (!r.fraction.empty())
        text += "." + r.fraction;
    return text;
}

} // namespace core::decimal
