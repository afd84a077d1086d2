#pragma once

#include <QList>
#include <QStringView>

namespace core {

// How a number mask reads, shared by the formatting of numbers (FormatFloat)
// and its translation into a spreadsheet's number format: sections split
// by ';' (positive; negative; zero), text between '...' or "..." shown as
// it stands, and the digit placeholders '0', '#' and '9'.

// One character of a mask section; `quoted` when it stood between quotes.
// The quotes themselves are not characters of the section.
struct MaskChar {
    QChar c;
    bool quoted = false;
};

// The mask's ';' sections; a ';' between quotes does not split.
QList<QStringView> maskSections(QStringView mask);

// The section's characters, its quotes taken out.
QList<MaskChar> maskChars(QStringView section);

inline bool isMaskPlaceholder(QChar c)
{
    return c == u'0' || c == u'#' || c == u'9';
}

} // namespace core
