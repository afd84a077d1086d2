/*
 * Pins down the text that the core formatting functions give for numbers and dates with Brazilian
 * separators. Two tables of masks feed parameterised tests, one case per row, so a new mask needs
 * only a new row. The separate tests cover what the tables cannot express: exact decimal text,
 * Currency and Decimal values, non-finite numbers, forms without a mask and the limits of the date
 * range. Nothing here needs a database or a window.
 */
#include "platform/core/format.h"

#include "platform/core/error.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// A mask has up to three sections, for positive, negative and zero values. The section is settled
// after rounding: -0.001 under "#,0.00;(#,0.00);'zero'" rounds to zero and gives "zero", not
// "(0,00)". An empty negative section falls back to the first one with a minus sign, so -5 gives
// "-5,00".
struct MaskCase {
    const char* mask;
    double value;
    const char* expected;
};

// The masks the statement's reports and screens use, with Brazilian
// separators: positive, negative, zero, values that round to zero, rounding
// half away from zero on the decimal value, grouping and literals.
const MaskCase maskCases[] = {
    {"#,0;-#,0", 1234.5, "1.235"},
    {"#,0;-#,0", -1234.5, "-1.235"},
    {"#,0;-#,0", 0, "0"},
    {"#,0;-#,0", -0.4, "0"},
    {"#,0;-#,0", 999.5, "1.000"},
    {"#,0.000;-#,0.000", 1234.5678, "1.234,568"},
    {"#,0.000;-#,0.000", -1.0005, "-1,001"},
    {"#,0.000;-#,0.000", -0.0004, "0,000"},
    {"#,0.000;-#,0.000", 0, "0,000"},
    {"#,0.00;-#,0.00", 1234567.891, "1.234.567,89"},
    {"#,0.00;-#,0.00", -0.005, "-0,01"},
    {"#,0.00;-#,0.00", 0.004999, "0,00"},
    {"#,##0.000", 1.0005, "1,001"},
    {"#,##0.000", -1.0005, "-1,001"},
    {"#,##0.000", 1234, "1.234,000"},
    {"#,##0.000", -0.0001, "0,000"},
    {"#,##0.00", 2.675, "2,68"},
    {"#,##0.00", -2.675, "-2,68"},
    {"#,##0.00", 0.5, "0,50"},
    {"#,###0.000", 12345.6789, "12.345,679"},
    {"#,###0.000", 0, "0,000"},
    {"#,##0", 1234567, "1.234.567"},
    {"#,##0", 0.5, "1"},
    {"#,##0", -0.5, "-1"},
    {"#,##0", -999999.5, "-1.000.000"},
    {"0.00 %", 12.345, "12,35 %"},
    {"0.00 %", -3.2, "-3,20 %"},
    {"0.00 %", 0, "0,00 %"},
    {"09", 5, "05"},
    {"09", 12, "12"},
    {"09", 123, "123"},
    {"\"R$ \"#,##0.00", 1234.5, "R$ 1.234,50"},
    {"#,0.00;(#,0.00);'zero'", -5, "(5,00)"},
    {"#,0.00;(#,0.00);'zero'", 0, "zero"},
    {"#,0.00;(#,0.00);'zero'", -0.001, "zero"},
    {"#,0.00;;'zero'", -5, "-5,00"},
    {"0.##", 1, "1"},
    {"0.##", 1.5, "1,5"},
    {"#.##", 0.25, ",25"},
    {"#,##0;-#,##0;'-'", 0, "-"},
    {"'positivo';'negativo'", -3, "negativo"},
    {"000", 7, "007"},
    {"#,0", 1e15, "1.000.000.000.000.000"},
};

class MaskTest : public ::testing::TestWithParam<MaskCase> {};

// The double nearest to 2.675 lies slightly below it, yet "2,68" is expected: rounding has to work
// on the short decimal text of the number, not on its binary value.
TEST_P(MaskTest, FormatsLikeDelphi)
{
    const MaskCase& c = GetParam();
    EXPECT_EQ(core::formatFloat(QString::fromUtf8(c.mask), c.value).toStdString(), c.expected)
        << "mask " << c.mask << " value " << c.value;
}

INSTANTIATE_TEST_SUITE_P(Masks, MaskTest, ::testing::ValuesIn(maskCases));

TEST(FormatFloat, RoundsExactDecimalTextBeyondDoublePrecision)
{
    // Nineteen digits are more than a double can hold, so this overload takes the number as text
    // and must round it without converting it.
    EXPECT_EQ(core::formatFloat("#,##0.00", u"1234567890123456.785"), "1.234.567.890.123.456,79");
    // Half a thousandth rounds away from zero and keeps its sign; the slightly smaller value on
    // the next line rounds to zero and loses it.
    EXPECT_EQ(core::formatFloat("#,0.000;-#,0.000", u"-0.0005"), "-0,001");
    EXPECT_EQ(core::formatFloat("#,0.000;-#,0.000", u"-0.00049"), "0,000");
}

TEST(FormatFloat, CurrencyAndDecimalUseTheirExactValue)
{
    // Currency counts in ten-thousandths, so 10005 is 1.0005 and rounds up to 1,001.
    EXPECT_EQ(core::formatFloat("#,##0.000", core::Currency::fromScaled(10005)), "1,001");
    // Rounding half away from zero on the exact value.
    EXPECT_EQ(core::formatFloat("#,0.00", *core::Decimal::fromText(u"7.745")), "7,75");
    EXPECT_EQ(core::formatFloat("#,0.00;-#,0.00", *core::Decimal::fromText(u"-1234567.005")),
              "-1.234.567,01");
    // An empty mask gives the shortest form: the trailing zero of -0.50 goes.
    EXPECT_EQ(core::formatFloat("", *core::Decimal::fromText(u"-0.50")), "-0,5");
}

TEST(FormatFloat, MaskDecimalsAreThoseOfTheFirstSection)
{
    EXPECT_EQ(core::maskDecimals("#,0.000;-#,0.000"), 3);
    EXPECT_EQ(core::maskDecimals("#,##0"), 0);
    EXPECT_EQ(core::maskDecimals("0.00 %"), 2);
    // An optional # counts like a 0, which makes two decimals; the ".00" inside the quotes is
    // literal text and is not counted.
    EXPECT_EQ(core::maskDecimals("#,0.0#\"R$.00\""), 2);
    EXPECT_EQ(core::maskDecimals(""), 0);
}

TEST(FormatFloat, NonFiniteValues)
{
    // Values that are not finite ignore the mask and give a fixed word, with the sign kept for
    // infinity.
    EXPECT_EQ(core::formatFloat("#,##0.00", std::numeric_limits<double>::quiet_NaN()), "NAN");
    EXPECT_EQ(core::formatFloat("#,##0.00", -std::numeric_limits<double>::infinity()), "-INF");
}

TEST(FloatToText, ShortestAndDisplayForms)
{
    EXPECT_EQ(core::floatToDecimalText(0.1), "0.1");
    EXPECT_EQ(core::floatToDecimalText(-1234.5), "-1234.5");
    EXPECT_EQ(core::floatToDecimalText(1e20), "100000000000000000000");
    EXPECT_EQ(core::floatToDecimalText(1.5e-7), "0.00000015");
    // The sum is slightly more than 0.3 as a double; the display form rounds that noise away and
    // uses a comma, while floatToDecimalText writes a point.
    EXPECT_EQ(core::floatToString(0.1 + 0.2), "0,3");
    EXPECT_EQ(core::floatToString(1234.5), "1234,5");
    EXPECT_EQ(core::floatToString(-2), "-2");
    // Negative zero must not show a minus sign, here or with an empty mask.
    EXPECT_EQ(core::floatToString(-0.0), "0");
    EXPECT_EQ(core::formatFloat(QString(), -0.0), "0");
}

struct DateMaskCase {
    const char* mask;
    const char* expected;
};

// "mm" means the month except right after the hours: in "hh:mm" it gives the minutes, 07, and not
// the month, 01. "nn" always means minutes.
const DateMaskCase dateMaskCases[] = {
    {"dd/mm/yyyy", "05/01/2026"},
    {"dd/mm/yyyy hh:nn", "05/01/2026 09:07"},
    {"d/m/yy", "5/1/26"},
    {"hh:mm", "09:07"},
    {"hh:nn:ss.zzz", "09:07:03.042"},
    {"dddd, d 'de' mmmm", "segunda-feira, 5 de janeiro"},
    {"ddd mmm", "seg jan"},
    {"h:nn am/pm", "9:07 am"},
    {"c", "05/01/2026 09:07:03"},
    {"ddddd", "05/01/2026"},
};

class DateMaskTest : public ::testing::TestWithParam<DateMaskCase> {};

TEST_P(DateMaskTest, FormatsLikeDelphi)
{
    // Day, month, hour, minute, second and millisecond all differ, so a mask that picked the wrong
    // part would show. Being small, they also show where zeros are padded.
    const auto value = core::DateTime::fromDateTime(2026, 1, 5, 9, 7, 3, 42);
    EXPECT_EQ(core::formatDateTime(QString::fromUtf8(GetParam().mask), value).toStdString(),
              GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(DateMasks, DateMaskTest, ::testing::ValuesIn(dateMaskCases));

TEST(FormatDateTime, RefusesValuesWithoutADate)
{
    // Besides the non-finite values, day counts of 1.1e11 and beyond are refused on either side;
    // the checks after the loop accept 1e11, so the limit lies between the two.
    const double refused[] = {std::numeric_limits<double>::quiet_NaN(),
                              std::numeric_limits<double>::infinity(),
                              -std::numeric_limits<double>::infinity(),
                              1.1e11,
                              -1.1e11,
                              1e300};
    for (const double days : refused) {
        EXPECT_THROW(core::formatDateTime(QStringLiteral("dd/mm/yyyy"), core::DateTime(days)), core::Error)
            << days;
        EXPECT_THROW(core::dateTimeToString(core::DateTime(days)), core::Error) << days;
    }
    // The far ends that still have a date.
    EXPECT_EQ(core::formatDateTime(QStringLiteral("hh:nn"), core::DateTime(1e11 + 0.5)), "12:00");
    // In a negative value the fraction still counts forward from midnight: -0.25 is 06:00, not
    // 18:00.
    EXPECT_EQ(core::formatDateTime(QStringLiteral("hh:nn"), core::DateTime(-1e11 - 0.25)), "06:00");
}

// A value made from a date alone shows no 00:00:00, while one with a time shows the seconds even
// when they are zero.
TEST(DateTimeToString, ShowsTheTimeOnlyWhenThereIsOne)
{
    EXPECT_EQ(core::dateTimeToString(core::DateTime::fromDate(2026, 12, 15)), "15/12/2026");
    EXPECT_EQ(core::dateTimeToString(core::DateTime::fromDateTime(2026, 12, 15, 14, 30)),
              "15/12/2026 14:30:00");
}

} // namespace
