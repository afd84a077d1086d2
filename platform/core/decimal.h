#pragma once

#include <QStringView>

#include <optional>
#include <string>

namespace core::decimal {

// An exact decimal number: 0.d1d2...dn x 10^pointPosition. digits has no
// leading zeros and is empty for zero.
struct Number {
    bool negative = false;
    std::string digits;
    int pointPosition = 0;

    bool isZero() const { return digits.empty(); }
};

// Plain or exponent notation with '.' ("-12.50", "1e-7", "+3"); nullopt for
// anything else. NaN and infinities are not numbers here.
std::optional<Number> parse(QStringView text);
std::optional<Number> parse(std::string_view text);

// The shortest decimal that reads back as the same double (std::to_chars);
// nullopt for NaN and infinities.
std::optional<Number> fromDouble(double value);

// The value rounded half away from zero to `places` decimals.
struct Rounded {
    bool negative = false;
    std::string integer;  // no leading zeros; "" when the integer part is 0
    std::string fraction; // exactly `places` digits

    bool isZero() const;
};
Rounded round(const Number& number, int places);

// Plain text with '.' and no exponent, without trailing fraction zeros.
std::string toPlainText(const Number& number);

} // namespace core::decimal
