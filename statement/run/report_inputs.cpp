/*
 * Maps a header kind to its caption string, with the product lines' caption for any kind not named
 * in the switch.
 */
#include "statement/run/report_inputs.h"

namespace statement {

const QString& HeaderTexts::text(HeaderText which) const
{
    // The cast shares one switch; the other overload writes nothing.
    return const_cast<HeaderTexts*>(this)->text(which);
}

QString& HeaderTexts::text(HeaderText which)
{
    switch (which) {
    case HeaderText::Companies:
        return companies;
    case HeaderText::OutputCategories:
        return outputCategories;
    case HeaderText::InputCategories:
        return inputCategories;
    default:
        break;
    }
    return lines;
}

} // namespace statement
