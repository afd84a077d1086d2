/*
 * Holds the one set of formats the module shares, created with the Brazilian values on first use.
 * setFormatSettings overwrites that object in place, so references returned earlier by
 * formatSettings show the new values.
 */
#include "platform/core/format_settings.h"

namespace core {

namespace {

FormatSettings& current()
{
    static FormatSettings settings = FormatSettings::brazilian();
    return settings;
}

} // namespace

FormatSettings FormatSettings::brazilian()
{
    FormatSettings s;
    s.shortMonthNames = {"jan", "fev", "mar", "abr", "mai", "jun", "jul", "ago", "set", "out", "nov", "dez"};
    s.longMonthNames = {"janeiro", "fevereiro", "março",    "abril",   "maio",     "junho",
                        "julho",   "agosto",    "setembro", "outubro", "novembro", "dezembro"};
    // Starts at Sunday, because the date formatter uses index 0 for it.
    s.shortDayNames = {"dom", "seg", "ter", "qua", "qui", "sex", "sáb"};
    s.longDayNames = {"domingo",      "segunda-feira", "terça-feira", "quarta-feira",
                      "quinta-feira", "sexta-feira",   "sábado"};
    return s;
}

const FormatSettings& formatSettings()
{
    return current();
}

void setFormatSettings(const FormatSettings& settings)
{
    current() = settings;
}

} // namespace core
