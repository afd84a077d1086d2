#pragma once

#include <QString>
#include <QStringView>

#include <compare>
#include <optional>

namespace core {

// Fixed-point money: an integer count of ten-thousandths. Values from
// floating point and results of multiplication and division round half away
// from zero at the fourth decimal place, on the decimal value the user sees
// (1.00005 -> 1.0001).
class Currency {
public:
    static constexpr qint64 Scale = 10000;

    constexpr Currency() = default;
    static constexpr Currency fromScaled(qint64 scaled) { return Currency(scaled); }
    static Currency fromDouble(double value);
    // Plain decimal text with '.' ("-12.34567" rounds to -12.3457); nullopt
    // when the text is no number or does not fit.
    static std::optional<Currency> fromDecimalText(QStringView text);

    constexpr qint64 scaled() const { return scaled_; }
    double toDouble() const;
    QString toDecimalText() const; // "-12.3457", "5" (no trailing zeros)

    // Arithmetic throws core::Error when the result leaves the 64-bit range.
    Currency operator-() const { return Currency(subtract(0, scaled_)); }
    Currency operator+(Currency other) const { return Currency(add(scaled_, other.scaled_)); }
    Currency operator-(Currency other) const { return Currency(subtract(scaled_, other.scaled_)); }
    Currency operator*(Currency other) const;
    Currency operator/(Currency other) const; // throws core::Error on division by zero
    Currency& operator+=(Currency other)
    {
        scaled_ = add(scaled_, other.scaled_);
        return *this;
    }
    Currency& operator-=(Currency other)
    {
        scaled_ = subtract(scaled_, other.scaled_);
        return *this;
    }

    friend constexpr auto operator<=>(Currency a, Currency b) = default;

private:
    constexpr explicit Currency(qint64 scaled) : scaled_(scaled) {}
    static qint64 add(qint64 a, qint64 b)
    {
        qint64 sum = 0;
        if (__builtin_add_overflow(a, b, &sum))
            outOfRange();
        return sum;
    }
    static qint64 subtract(qint64 a, qint64 b)
    {
        qint64 difference = 0;
        if (__builtin_sub_overflow(a, b, &difference))
            outOfRange();
        return difference;
    }
    [[noreturn]] static void outOfRange();
    qint64 scaled_ = 0;
};

} // namespace core
