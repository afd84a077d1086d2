#include "platform/core/abort.h"
#include "platform/core/currency.h"
#include "platform/core/date_time.h"
#include "platform/core/decimal_value.h"
#include "platform/core/error.h"
#include "platform/core/variant.h"

#include <gtest/gtest.h>

#include <ctime>
#include <limits>

namespace {

using core::Currency;
using core::DateTime;
using core::Decimal;
using core::Variant;

Decimal dec(const char* text)
{
    return *Decimal::fromText(QString::fromLatin1(text));
}

TEST(DateTime, CountsDaysFromTheOriginWithTimeAsFraction)
{
    EXPECT_EQ(DateTime::fromDate(1899, 12, 30).days(), 0.0);
    EXPECT_EQ(DateTime::fromDateTime(2000, 1, 1, 6, 0).days(), 36526.25);
    EXPECT_EQ(DateTime::fromDateTime(1899, 12, 29, 6, 0).days(), -1.25);
    EXPECT_EQ(DateTime(-1.25).toQDateTime(), QDateTime(QDate(1899, 12, 29), QTime(6, 0)));
    const auto value = DateTime::fromDateTime(2026, 12, 15, 23, 59, 59, 999);
    EXPECT_EQ(value.toQDateTime(), QDateTime(QDate(2026, 12, 15), QTime(23, 59, 59, 999)));
    EXPECT_EQ(value.datePart(), DateTime::fromDate(2026, 12, 15));
    EXPECT_TRUE(value.hasTime());
    EXPECT_FALSE(value.datePart().hasTime());
    // The last moment of a day as the statement's period filter computes it.
    EXPECT_EQ((DateTime::fromDate(2026, 12, 15).days() + 0.99999 < DateTime::fromDate(2026, 12, 16).days()),
              true);
}

TEST(Currency, RoundsHalfAwayFromZeroAtFourPlaces)
{
    EXPECT_EQ(Currency::fromDouble(1.00005).scaled(), 10001);
    EXPECT_EQ(Currency::fromDouble(-1.00005).scaled(), -10001);
    EXPECT_EQ(Currency::fromDouble(0.1 + 0.2).scaled(), 3000);
    EXPECT_EQ((Currency::fromScaled(10001) * Currency::fromDouble(1.5)).scaled(), 15002);
    EXPECT_EQ((Currency::fromScaled(-10001) * Currency::fromDouble(1.5)).scaled(), -15002);
    EXPECT_EQ((Currency::fromDouble(1) / Currency::fromDouble(3)).toDecimalText(), "0.3333");
    EXPECT_EQ((Currency::fromDouble(2) / Currency::fromDouble(3)).toDecimalText(), "0.6667");
    EXPECT_EQ(Currency::fromDecimalText(u"-12.34567")->toDecimalText(), "-12.3457");
    EXPECT_FALSE(Currency::fromDecimalText(u"abc").has_value());
    EXPECT_THROW(Currency::fromDouble(1) / Currency(), core::Error);
}

TEST(Variant, ReadsDatesAsWrittenInAnyTimeZone)
{
    // São Paulo skipped midnight when daylight saving began on 04/11/2018.
    const QByteArray zone = qgetenv("TZ");
    qputenv("TZ", "America/Sao_Paulo");
    tzset();
    const double day = DateTime::fromDate(2018, 11, 4).days();
    for (const char* text : {"04/11/2018", "2018-11-04", "2018-11-04T00:00:00", "2018-11-04 00:00:00.000"})
        EXPECT_EQ(Variant(text).toDateTime().days(), day) << text;
    EXPECT_EQ(Variant("2018-11-04T00:30:00").toDateTime(), DateTime::fromDateTime(2018, 11, 4, 0, 30));
    if (zone.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", zone);
    tzset();
}

TEST(Currency, ArithmeticBeyondTheRangeThrows)
{
    const Currency largest = Currency::fromScaled(std::numeric_limits<qint64>::max());
    const Currency smallest = Currency::fromScaled(std::numeric_limits<qint64>::min());
    const Currency tiny = Currency::fromScaled(1);
    EXPECT_THROW(largest + tiny, core::Error);
    EXPECT_THROW(smallest - tiny, core::Error);
    EXPECT_THROW(-smallest, core::Error);
    Currency sum = largest;
    EXPECT_THROW(sum += tiny, core::Error);
    EXPECT_EQ(sum, largest); // left as it was
    Currency difference = smallest;
    EXPECT_THROW(difference -= tiny, core::Error);
    EXPECT_EQ((largest - tiny + tiny), largest);
    EXPECT_THROW(Variant(std::numeric_limits<qint64>::max() / 1000).toCurrency(), core::Error);
    EXPECT_EQ(Variant(922337203685477LL).toCurrency().scaled(), 9223372036854770000LL);
}

TEST(Decimal, AddsExactlyWhereDoublesDrift)
{
    // 0.1 added ten times is 1 exactly; in doubles 0.9999999999999999.
    Decimal sum;
    for (int i = 0; i < 10; ++i)
        sum += dec("0.1");
    EXPECT_EQ(sum, Decimal::fromInteger(1));
    EXPECT_EQ(sum.toText(), "1");
    EXPECT_EQ((dec("4.88") + dec("1.73") + dec("1.135")).toText(), "7.745");
    EXPECT_EQ((dec("-12.50") - dec("0.005")).toText(), "-12.505");
    EXPECT_EQ(dec("1e-7").toText(), "0.0000001");
    EXPECT_EQ(dec("12345678901234567890.123456789").toText(), "12345678901234567890.123456789");
    EXPECT_EQ(Decimal::fromScaled(-5, 3).toText(), "-0.005");
    EXPECT_EQ(Decimal::fromDouble(0.1 + 0.2)->toText(), "0.30000000000000004");
    EXPECT_FALSE(Decimal::fromText(u"1,5").has_value());
    EXPECT_FALSE(Decimal::fromDouble(std::numeric_limits<double>::infinity()).has_value());
    EXPECT_THROW(dec("99999999999999999999999999999999999999") + dec("1"), core::Error);
}

TEST(Decimal, ConvertsAndDividesKeepingExactDigits)
{
    EXPECT_EQ(dec("7.745").toDouble(), 7.745);
    EXPECT_EQ(dec("2.00005").toCurrency().scaled(), 20001);
    EXPECT_EQ(dec("-2.00005").toCurrency().scaled(), -20001);
    // Out of the currency's range, however many digits: an error, never an
    // overflow while scaling.
    EXPECT_THROW(dec("108e33").toCurrency(), core::Error);
    EXPECT_THROW(dec("-922337203685477.5809").toCurrency(), core::Error);
    EXPECT_EQ(dec("-922337203685477.5808").toCurrency().scaled(), std::numeric_limits<qint64>::min());
    EXPECT_EQ(dec("100000000000000000000e-10").toCurrency().scaled(), 100000000000000LL);
    EXPECT_EQ(dec("-2.5").toInt64(), -3);
    // Cut, not rounded: 2/3 keeps eighteen exact sixes, so a mask rounds it up.
    EXPECT_EQ(dec("2").dividedBy(3).toText(), "0.666666666666666666");
    EXPECT_EQ(dec("4.847").dividedBy(2), dec("2.4235"));
    EXPECT_EQ(dec("-1").dividedBy(3).toText(), "-0.333333333333333333");
    EXPECT_THROW(dec("1").dividedBy(0), core::Error);
    EXPECT_EQ(dec("1.50"), dec("1.5"));
    EXPECT_FALSE(dec("1.5") == dec("1.05"));
}

TEST(Decimal, DividesByADecimalKeepingExactDigitsRoundsAndShifts)
{
    struct Case {
        const char* dividend;
        const char* divisor;
        const char* quotient;
    };
    const Case cases[] = {
        {"2", "3", "0.666666666666666666"},
        {"-317.55", "7", "-45.364285714285714285"},
        {"1", "-8", "-0.125"},
        // A quotient that a mask rounds at its fourth decimal keeps the digit
        // that decides it, whatever the scales of the operands.
        {"1.2345", "1", "1.2345"},
        {"12.3449999999999999999", "10", "1.2344999999999999999"},
        {"0.000000000000000001", "1000", "0"},
        {"99999999999999999999999999999999999999", "99999999999999999999999999999999999999", "1"},
        // No room in 38 digits for eighteen decimals: fewer are kept.
        {"12345678901234567890123456", "7", "1763668414462081127160493.7142857142857"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dec(c.dividend).dividedBy(dec(c.divisor)).toText().toStdString(), c.quotient) << c.dividend << " / " << c.divisor;
    EXPECT_THROW(dec("1").dividedBy(dec("0.00")), core::Error);
    EXPECT_THROW(dec("99999999999999999999999999999999999999").dividedBy(dec("0.1")), core::Error);

    EXPECT_EQ(dec("2.0005").roundedTo(3).toText(), "2.001");
    EXPECT_EQ(dec("-2.0005").roundedTo(3).toText(), "-2.001");
    EXPECT_EQ(dec("2.00049").roundedTo(3).toText(), "2");
    EXPECT_EQ(dec("7.5").roundedTo(0).toText(), "8");
    EXPECT_EQ(dec("7.5").roundedTo(3).toText(), "7.5");

    EXPECT_EQ(dec("0.125").shiftedLeft(2).toText(), "12.5");
    EXPECT_EQ(dec("-3").shiftedLeft(2).toText(), "-300");
    EXPECT_THROW(dec("99999999999999999999999999999999999999").shiftedLeft(1), core::Error);
}

TEST(Decimal, DividesByADecimalToACurrencyRoundedHalfAwayFromZero)
{
    struct Case {
        const char* dividend;
        const char* divisor;
        qint64 scaled; // the currency's value x 10^4
    };
    const Case cases[] = {
        {"10", "3", 33333},
        {"-20", "3", -66667},
        {"1", "-8", -1250},
        {"-1", "-8", 1250},
        {"0.00005", "1", 1},
        {"-0.00005", "1", -1},
        {"0.000049999", "1", 0},
        {"12.34", "56.78", 2173},
        {"12345.6789", "0.0001", 1234567890000},
        // More decimals in the dividend than a currency keeps: the digits cut
        // off decide.
        {"0.12345", "1", 1235},
        {"0.123449999999999999999999", "1", 1234},
        {"1.00000000000000000000000000000000005", "2", 5000},
        // Mantissas of 38 digits keep the long division inside 128 bits.
        {"99999999999999999999999999999999999999", "99999999999999999999999999999999999999", 10000},
        {"1", "99999999999999999999999999999999999999", 0},
        {"0", "7", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dec(c.dividend).dividedToCurrency(dec(c.divisor)).scaled(), c.scaled)
            << c.dividend << " / " << c.divisor;
    EXPECT_THROW(dec("1").dividedToCurrency(dec("0.000")), core::Error);
    EXPECT_THROW(dec("1").dividedToCurrency(dec("0.0000000000000000000000000003")), core::Error);
    EXPECT_THROW(dec("922337203685477.5808").dividedToCurrency(dec("1")), core::Error);
    EXPECT_EQ(dec("922337203685477.5807").dividedToCurrency(dec("1")).scaled(),
              std::numeric_limits<qint64>::max());
}

TEST(Variant, TextUnderTheModuleFormat)
{
    EXPECT_EQ(Variant(1234.5).toString(), "1234,5");
    EXPECT_EQ(Variant(42).toString(), "42");
    EXPECT_EQ(Variant(Currency::fromScaled(12345)).toString(), "1,2345");
    EXPECT_EQ(Variant(DateTime::fromDate(2026, 12, 15)).toString(), "15/12/2026");
    EXPECT_EQ(Variant(DateTime::fromDateTime(2026, 12, 15, 8, 5, 9)).toString(), "15/12/2026 08:05:09");
    EXPECT_EQ(Variant::null().toString(), "");
    EXPECT_EQ(Variant().toString(), "");
    EXPECT_EQ(Variant("texto").toString(), "texto");
    EXPECT_EQ(Variant(dec("-1234.500")).toString(), "-1234,5");
}

TEST(Variant, KindsAsTheDatabaseRoutinesTellThemApart)
{
    EXPECT_EQ(Variant(1).kind(), Variant::Kind::Integer);
    EXPECT_EQ(Variant(1LL).kind(), Variant::Kind::Int64);
    EXPECT_EQ(Variant(1.0).kind(), Variant::Kind::Double);
    EXPECT_EQ(Variant(true).kind(), Variant::Kind::Boolean);
    EXPECT_EQ(Variant(QStringLiteral("a")).kind(), Variant::Kind::UString);
    EXPECT_EQ(Variant("a").kind(), Variant::Kind::UString);
    EXPECT_EQ(Variant::smallInt(1).kind(), Variant::Kind::SmallInt);
    EXPECT_EQ(Variant::byte(1).kind(), Variant::Kind::Byte);
    EXPECT_EQ(Variant::single(1).kind(), Variant::Kind::Single);
    EXPECT_EQ(Variant::oleStr("a").kind(), Variant::Kind::OleStr);
    EXPECT_EQ(Variant::ansiString("a").kind(), Variant::Kind::String);
    EXPECT_EQ(Variant(DateTime()).kind(), Variant::Kind::Date);
    EXPECT_TRUE(Variant::null().isNull());
    EXPECT_TRUE(Variant().isEmpty());
}

TEST(Variant, Conversions)
{
    EXPECT_EQ(Variant("1,5").toDouble(), 1.5);
    EXPECT_EQ(Variant("2.5").toDouble(), 2.5);
    EXPECT_EQ(Variant(2.5).toInt(), 3);
    EXPECT_EQ(Variant(-2.5).toInt(), -3);
    EXPECT_EQ(Variant().toDouble(), 0.0);
    EXPECT_THROW(Variant::null().toDouble(), core::Error);
    EXPECT_THROW(Variant("abc").toDouble(), core::Error);
    EXPECT_EQ(Variant("15/12/2026").toDateTime(), DateTime::fromDate(2026, 12, 15));
    EXPECT_EQ(Variant("15/12/2026 10:30").toDateTime(), DateTime::fromDateTime(2026, 12, 15, 10, 30));
    EXPECT_THROW(Variant("31/02/2026").toDateTime(), core::Error);
    EXPECT_EQ(Variant("1,23456").toCurrency().scaled(), 12346);
    EXPECT_EQ(Variant(dec("2.5")).toInt(), 3);
    EXPECT_EQ(Variant(dec("2.5")).toDouble(), 2.5);
    EXPECT_EQ(Variant("1,005").toDecimal(), dec("1.005"));
    EXPECT_EQ(Variant(0.1).toDecimal(), dec("0.1"));
    EXPECT_EQ(Variant::single(0.1f).toDecimal(), dec("0.1"));
    EXPECT_EQ(Variant(Currency::fromScaled(12345)).toDecimal(), dec("1.2345"));
    EXPECT_THROW(Variant::null().toDecimal(), core::Error);
}

TEST(Variant, EqualityAcrossKinds)
{
    EXPECT_EQ(Variant(2), Variant(2.0));
    EXPECT_EQ(Variant(2), Variant(2LL));
    EXPECT_EQ(Variant(Currency::fromScaled(15000)), Variant(1.5));
    EXPECT_FALSE(Variant(2) == Variant("2"));
    EXPECT_EQ(Variant::null(), Variant::null());
    EXPECT_FALSE(Variant::null() == Variant());
    EXPECT_EQ(Variant(DateTime::fromDate(2026, 1, 1)), Variant(DateTime::fromDate(2026, 1, 1)));
    // Values without a date compare without throwing.
    EXPECT_EQ(Variant(DateTime(1e300)), Variant(DateTime(1e300)));
    EXPECT_FALSE(Variant(DateTime(1e300)) == Variant(DateTime::fromDate(2026, 1, 1)));
    // Decimals compare exactly, and with a double as the double they read as.
    EXPECT_EQ(Variant(dec("2.50")), Variant(Currency::fromScaled(25000)));
    EXPECT_EQ(Variant(dec("2")), Variant(2));
    EXPECT_EQ(Variant(dec("0.1")), Variant(0.1));
    EXPECT_FALSE(Variant(dec("0.3")) == Variant(0.1 + 0.2));
}

TEST(Variant, QtRoundTrip)
{
    EXPECT_EQ(Variant::fromQVariant(Variant(7).toQVariant()), Variant(7));
    EXPECT_EQ(Variant::fromQVariant(QVariant(QStringLiteral("x"))).toString(), "x");
    EXPECT_FALSE(Variant::null().toQVariant().isValid());
    const auto when = DateTime::fromDateTime(2026, 3, 4, 5, 6, 7);
    EXPECT_EQ(Variant::fromQVariant(Variant(when).toQVariant()).toDateTime(), when);
}

TEST(Abort, IsItsOwnExceptionType)
{
    EXPECT_THROW(core::abort(), core::Abort);
}

} // namespace
