#pragma once

#include <QDate>

namespace statement {

// A billing period, both days included.
struct Period {
    QDate from;
    QDate to;

    friend bool operator==(const Period&, const Period&) = default;
};

} // namespace statement
