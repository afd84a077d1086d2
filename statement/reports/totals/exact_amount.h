#pragma once

#include "platform/core/currency.h"

#include <QString>

namespace db {
class Query;
}

namespace statement {

// A statement figure read exactly (to twelve decimal places) from its
// decimal text, so that the net totals subtract and divide the database's
// decimals rather than their nearest doubles before the result is stored,
// rounded half away from zero, into a currency variable of four decimals.
class ExactAmount {
public:
    ExactAmount() = default;
    // "-1234.5678", also with an exponent; throws core::Error for no number.
    static ExactAmount fromDecimalText(const QString& text);
    // Field `name` of the query's current row; 0 when the query has no
    // current row (an empty set) or the field is null. A missing field is
    // an error (db::DatabaseError).
    static ExactAmount field(db::Query& query, const QString& name);
    static ExactAmount fromCurrency(core::Currency value);

    ExactAmount operator+(ExactAmount other) const { return ExactAmount(scaled_ + other.scaled_); }
    ExactAmount operator-(ExactAmount other) const { return ExactAmount(scaled_ - other.scaled_); }
    bool isZero() const { return scaled_ == 0; }

    core::Currency toCurrency() const;
    // This divided by divisor, rounded to four places; 0 for a zero divisor.
    core::Currency dividedBy(ExactAmount divisor) const;

private:
    __extension__ typedef __int128 Scaled;
    explicit ExactAmount(Scaled scaled) : scaled_(scaled) {}
    Scaled scaled_ = 0;
};

} // namespace statement
