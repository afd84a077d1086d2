/*
 * Turns a preset and a day into a pair of dates and supplies the menu's choices; it reads no
 * clock, so the result depends only on the `today` it is given.
 */
#include "statement/form/period_presets.h"

namespace statement {
namespace {

QDate firstOfMonth(QDate date)
{
    return QDate(date.year(), date.month(), 1);
}

} // namespace

Period periodOf(PeriodPreset preset, QDate today)
{
    switch (preset) {
    case PeriodPreset::Today:
        return {today, today};
    case PeriodPreset::ThisMonth:
        return {firstOfMonth(today), today};
    case PeriodPreset::LastMonth: {
        const QDate first = firstOfMonth(today).addMonths(-1);
        // The length comes from the month itself: for 15 March 2024, `first` is 1 February and 28
        // days more give 29 February.
        return {first, first.addDays(first.daysInMonth() - 1)};
    }
    case PeriodPreset::ThisYear:
        return {QDate(today.year(), 1, 1), today};
    case PeriodPreset::LastYear:
        return {QDate(today.year() - 1, 1, 1), QDate(today.year() - 1, 12, 31)};
    case PeriodPreset::Last12Months:
        // Eleven months back plus the current one: 15 March 2024 gives 1 April 2023 to 15 March
        // 2024.
        return {firstOfMonth(today).addMonths(-11), today};
    }
    return {today, today};
}

const std::vector<PeriodPresetItem>& periodPresets()
{
    static const std::vector<PeriodPresetItem> presets{
        {PeriodPreset::Today, "&Hoje"},
        {PeriodPreset::ThisMonth, "&Este mês"},
        {PeriodPreset::LastMonth, "&Mês anterior"},
        {PeriodPreset::ThisYear, "Este &ano"},
        {PeriodPreset::LastYear, "Ano a&nterior"},
        {PeriodPreset::Last12Months, "Últimos &12 meses"},
    };
    return presets;
}

} // namespace statement
