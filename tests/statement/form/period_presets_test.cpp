/*
 * Checks the date range each period preset gives for a stated day, and the captions of the preset
 * menu. The day is passed to periodOf() as an argument, so the results do not depend on when the
 * tests run. The expected ranges are written out in a table instead of being computed, which keeps
 * the calendar arithmetic under test out of the test itself.
 */
#include "statement/form/period_presets.h"

#include <gtest/gtest.h>

namespace statement {
namespace {

QDate d(int year, int month, int day)
{
    return QDate(year, month, day);
}

TEST(PeriodPresets, EachPresetsDatesOnTheDaysThatMatter)
{
    using P = PeriodPreset;
    struct Case {
        P preset;
        QDate today;
        Period period;
    };
    // The presets for this month, this year and the last twelve months end on the day itself,
    // those for last month and last year on the last day of that period. On 15 January 2026 the
    // twelve months start on 1 February 2025, because January 2026 is already the twelfth.
    const Case cases[] = {
        {P::Today, d(2026, 12, 15), {d(2026, 12, 15), d(2026, 12, 15)}},
        {P::ThisMonth, d(2026, 12, 15), {d(2026, 12, 1), d(2026, 12, 15)}},
        {P::ThisMonth, d(2026, 12, 1), {d(2026, 12, 1), d(2026, 12, 1)}},
        {P::LastMonth, d(2026, 12, 15), {d(2026, 11, 1), d(2026, 11, 30)}},
        // January: December of the year before.
        {P::LastMonth, d(2026, 1, 31), {d(2025, 12, 1), d(2025, 12, 31)}},
        // February of a leap year, and of a common one.
        {P::LastMonth, d(2024, 3, 31), {d(2024, 2, 1), d(2024, 2, 29)}},
        {P::LastMonth, d(2026, 3, 1), {d(2026, 2, 1), d(2026, 2, 28)}},
        {P::ThisYear, d(2026, 12, 15), {d(2026, 1, 1), d(2026, 12, 15)}},
        {P::ThisYear, d(2026, 1, 1), {d(2026, 1, 1), d(2026, 1, 1)}},
        {P::LastYear, d(2026, 1, 1), {d(2025, 1, 1), d(2025, 12, 31)}},
        {P::LastYear, d(2025, 2, 28), {d(2024, 1, 1), d(2024, 12, 31)}},
        // Twelve calendar months, this one included.
        {P::Last12Months, d(2026, 12, 15), {d(2026, 1, 1), d(2026, 12, 15)}},
        {P::Last12Months, d(2026, 1, 15), {d(2025, 2, 1), d(2026, 1, 15)}},
        {P::Last12Months, d(2024, 2, 29), {d(2023, 3, 1), d(2024, 2, 29)}},
        {P::Last12Months, d(2025, 2, 28), {d(2024, 3, 1), d(2025, 2, 28)}},
    };
    for (const Case& c : cases) {
        const Period period = periodOf(c.preset, c.today);
        // The message gives the preset as its number in the enum, followed by the day and the
        // range that came out.
        EXPECT_EQ(period, c.period) << static_cast<int>(c.preset) << " on "
                                    << c.today.toString(Qt::ISODate).toStdString() << ": "
                                    << period.from.toString(Qt::ISODate).toStdString() << " to "
                                    << period.to.toString(Qt::ISODate).toStdString();
    }
}

// Also fixes the order of the menu. The "&" that marks a mnemonic is removed first, so moving a
// mnemonic to another letter does not fail this test.
TEST(PeriodPresets, TheMenuListsEveryPresetOnceWithItsCaption)
{
    QStringList captions;
    for (const PeriodPresetItem& item : periodPresets())
        captions << QString::fromUtf8(item.caption).remove(u'&');
    EXPECT_EQ(captions, (QStringList{"Hoje", "Este mês", "Mês anterior", "Este ano", "Ano anterior",
                                     "Últimos 12 meses"}));
}

} // namespace
} // namespace statement
