#pragma once

#include "statement/period.h"

#include <QDate>
#include <QString>

#include <vector>

namespace statement {

// The periods the panel offers beside its date fields (an addition of ours
// to the screen): each fills "Data Inicial" and "Data Final" from today's
// date.
enum class PeriodPreset {
    Today,        // "Hoje": today alone
    ThisMonth,    // "Este mês": the first of this month to today
    LastMonth,    // "Mês anterior": the whole previous month
    ThisYear,     // "Este ano": 1 January to today
    LastYear,     // "Ano anterior": the whole previous year
    Last12Months, // "Últimos 12 meses": the first of the month 11 months back to today
};

// The preset's period on `today`.
Period periodOf(PeriodPreset preset, QDate today);

// The presets in the order the menu lists them, with their captions.
struct PeriodPresetItem {
    PeriodPreset preset;
    const char* caption;
};
const std::vector<PeriodPresetItem>& periodPresets();

} // namespace statement
