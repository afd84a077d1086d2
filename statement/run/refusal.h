#pragma once

#include <QString>

namespace statement {

// A run refused before it opened anything: the screen's own text, how the
// screen shows it, and the request field it concerns (the field the screen
// puts the focus on; empty for none). The screen shows it as the panel
// always did; the command line prints it.
struct Refusal {
    enum class Dialog {
        Information, // information dialog, OK button
        Error,       // error dialog, OK button
        Warning,     // message box titled "Atenção" with the warning icon
    };

    QString text;
    Dialog dialog = Dialog::Information;
    QString field;

    friend bool operator==(const Refusal&, const Refusal&) = default;
};

} // namespace statement
