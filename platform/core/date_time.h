#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <compare>

namespace core {

// A point in time counted in days since 30/12/1899 00:00, the time of day
// being the fraction (6 h = 0.25). Negative values count days before the
// origin; their fraction is still the time of day (-1.25 = 29/12/1899 06:00).
// Conversions resolve to the millisecond.
class DateTime {
public:
    constexpr DateTime() = default;
    constexpr explicit DateTime(double days) : days_(days) {}

    static DateTime fromDate(int year, int month, int day);
    static DateTime fromDateTime(int year, int month, int day, int hour, int minute, int second = 0,
                                 int msec = 0);
    static DateTime fromQDate(const QDate& date);
    static DateTime fromQDateTime(const QDateTime& dateTime); // local wall-clock fields
    static DateTime now();                                    // the workstation's local clock
    static DateTime today();                                  // now() without the time of day

    constexpr double days() const { return days_; }
    // A day count that stands for a moment: finite and within about 1e11
    // days of the origin. Conversions of any other value throw core::Error.
    bool isValid() const;
    QDate toQDate() const;
    QTime toQTime() const;
    QDateTime toQDateTime() const; // local time

    // Milliseconds since the origin, the exact value conversions work on.
    qint64 toMSecs() const;
    static DateTime fromMSecs(qint64 msecs);

    bool hasTime() const;      // a time of day other than 00:00:00.000
    DateTime datePart() const; // the same day at 00:00
    double timePart() const;   // fraction of the day, 0 <= t < 1

    friend constexpr auto operator<=>(DateTime a, DateTime b) = default;

private:
    double days_ = 0.0;
};

} // namespace core
