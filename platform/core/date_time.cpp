/*
 * Converts between a fractional day count and Qt's dates and times, mostly by way of whole
 * milliseconds since the origin. toMSecs rounds the fraction to a millisecond, floorDiv separates
 * the day from the time of day, and fromMSecs builds the day count again. Before the origin the
 * fraction still runs forward through the day, so both directions treat its sign separately from
 * that of the whole days.
 */
#include "platform/core/date_time.h"

#include "platform/core/error.h"

#include <cmath>

namespace core {

namespace {

constexpr qint64 MSecsPerDay = 86400000;

QDate origin()
{
    return QDate(1899, 12, 30);
}

// The largest day count whose milliseconds, time of day included, fit in a
// 64-bit integer (about 292 million years either side of the origin).
constexpr double MaxDays = 106751991166.0;

// Integer division truncates towards zero, which would put a moment before the origin on the day
// after its own. For -64800000 ms the quotient 0 is lowered to -1, leaving 21600000 ms, 06:00 on
// 29/12/1899.
qint64 floorDiv(qint64 a, qint64 b)
{
    qint64 q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

} // namespace

DateTime DateTime::fromDate(int year, int month, int day)
{
    return fromQDate(QDate(year, month, day));
}

DateTime DateTime::fromDateTime(int year, int month, int day, int hour, int minute, int second, int msec)
{
    const qint64 dayNumber = origin().daysTo(QDate(year, month, day));
    const qint64 timeMs = ((hour * 60LL + minute) * 60LL + second) * 1000LL + msec;
    return fromMSecs(dayNumber * MSecsPerDay + timeMs);
}

DateTime DateTime::fromQDate(const QDate& date)
{
    return DateTime(static_cast<double>(origin().daysTo(date)));
}

DateTime DateTime::fromQDateTime(const QDateTime& dateTime)
{
    const qint64 dayNumber = origin().daysTo(dateTime.date());
    return fromMSecs(dayNumber * MSecsPerDay + dateTime.time().msecsSinceStartOfDay());
}

DateTime DateTime::now()
{
    return fromQDateTime(QDateTime::currentDateTime());
}

DateTime DateTime::today()
{
    return fromQDate(QDate::currentDate());
}

bool DateTime::isValid() const
{
    return std::fabs(days_) <= MaxDays; // false for NaN
}

qint64 DateTime::toMSecs() const
{
    if (!isValid())
        throw Error(QStringLiteral("Valor de data e hora fora do intervalo: %1").arg(days_));
    const double whole = std::trunc(days_);
    // The fraction counts as positive even when the day count is negative: -1.25 gives -86400000 +
    // 21600000. A fraction that rounds up to a full day carries into the next day.
    const qint64 time = std::llround(std::fabs(days_ - whole) * MSecsPerDay);
    return static_cast<qint64>(whole) * MSecsPerDay + time;
}

DateTime DateTime::fromMSecs(qint64 msecs)
{
    const qint64 day = floorDiv(msecs, MSecsPerDay);
    const double time = static_cast<double>(msecs - day * MSecsPerDay) / MSecsPerDay;
    // Mirrors toMSecs: day -1 with time 0.25 is stored as -1.25, not -0.75.
    return DateTime(day >= 0 ? static_cast<double>(day) + time : static_cast<double>(day) - time);
}

QDate DateTime::toQDate() const
{
    return origin().addDays(floorDiv(toMSecs(), MSecsPerDay));
}

QTime DateTime::toQTime() const
{
    const qint64 ms = toMSecs();
    return QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms - floorDiv(ms, MSecsPerDay) * MSecsPerDay));
}

QDateTime DateTime::toQDateTime() const
{
    return QDateTime(toQDate(), toQTime());
}

bool DateTime::hasTime() const
{
    return toMSecs() % MSecsPerDay != 0;
}

DateTime DateTime::datePart() const
{
    return fromMSecs(floorDiv(toMSecs(), MSecsPerDay) * MSecsPerDay);
}

double DateTime::timePart() const
{
    const qint64 ms = toMSecs();
    return static_cast<double>(ms - floorDiv(ms, MSecsPerDay) * MSecsPerDay) / MSecsPerDay;
}

} // namespace core
