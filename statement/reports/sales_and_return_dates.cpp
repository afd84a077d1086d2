/*
 * Walks the sales rows in order and slips in a row for each date that has returns but no sales.
 * first() builds the merged list, and next() and prior() move through it while keeping the sales
 * query's cursor on the current sales row. A row with salesRow -1 has no sale behind it, so
 * value() supplies its date and the header echoes and leaves the rest null. Call first() before
 * reading, and again whenever the queries change.
 */
#include "statement/reports/sales_and_return_dates.h"

#include "platform/db/query.h"

#include <algorithm>

namespace statement {
namespace {

const QString dateField = QStringLiteral("DATA_FATURAMENTO");

// The header echo columns every row of the sales statement repeats.
bool isHeaderEcho(const QString& field)
{
    return field.startsWith(QLatin1String("P_"), Qt::CaseInsensitive) ||
           field.compare(QLatin1String("USUARIO"), Qt::CaseInsensitive) == 0;
}

// The distinct values of a date column, in order.
std::vector<core::DateTime> datesOf(db::Query& query, const QString& field)
{
    std::vector<core::DateTime> dates;
    const db::Field* column = query.findField(field);
    if (!column)
        return dates;
    const int rows = query.recordCount();
    dates.reserve(static_cast<std::size_t>(rows));
    for (int row = 0; row < rows; ++row)
        dates.push_back(query.valueAt(row, column->index()).toDateTime());
    // unique drops only neighbouring duplicates, and set_difference needs sorted input, so the
    // sort comes first.
    std::sort(dates.begin(), dates.end());
    dates.erase(std::unique(dates.begin(), dates.end()), dates.end());
    return dates;
}

} // namespace

bool SalesAndReturnDates::atReturnsOnlyDate() const
{
    return !rows_.empty() && rows_[static_cast<std::size_t>(position_)].salesRow < 0;
}

core::DateTime SalesAndReturnDates::date() const
{
    return rows_.empty() ? core::DateTime() : rows_[static_cast<std::size_t>(position_)].date;
}

void SalesAndReturnDates::first()
{
    rows_.clear();
    const db::Field* salesDate = sales_.isOpen() ? sales_.findField(dateField) : nullptr;
    if (salesDate) {
        std::vector<core::DateTime> returnDates;
        if (returnDates_ && returns_.isOpen()) {
            // A filter left on would hide dates; it stays off afterwards.
            returns_.setFiltered(false);
            returnDates = datesOf(returns_, QStringLiteral("DATA_MOVIMENTO"));
        }
        // With returns on days 3, 5 and 9 and sales on 4, 5 and 5, days 3 and 9 remain, and the
        // rows become 3 (returns), 4, 5, 5, 9 (returns).
        const std::vector<core::DateTime> salesDates = datesOf(sales_, dateField);
        std::vector<core::DateTime> returnsOnly;
        std::set_difference(returnDates.begin(), returnDates.end(), salesDates.begin(), salesDates.end(),
                            std::back_inserter(returnsOnly));
        // The sales rows come in date order: each date with returns alone
        // goes before the first sale of a later date.
        auto next = returnsOnly.begin();
        const int rows = sales_.recordCount();
        rows_.reserve(static_cast<std::size_t>(rows) + returnsOnly.size());
        for (int row = 0; row < rows; ++row) {
            const core::DateTime date = sales_.valueAt(row, salesDate->index()).toDateTime();
            for (; next != returnsOnly.end() && *next < date; ++next)
                rows_.push_back({-1, *next});
            rows_.push_back({row, date});
        }
        for (; next != returnsOnly.end(); ++next)
            rows_.push_back({-1, *next});
    }
    // If the sales query is closed or has no date column, the list is empty and the walk ends at
    // once.
    eof_ = rows_.empty();
    moveTo(0);
}

void SalesAndReturnDates::next()
{
    if (eof_)
        return;
    // At the end the position stays on the last row, so its values can still be read.
    if (position_ + 1 < recordCount())
        moveTo(position_ + 1);
    else
        eof_ = true;
}

void SalesAndReturnDates::prior()
{
    eof_ = rows_.empty();
    if (position_ > 0)
        moveTo(position_ - 1);
}

void SalesAndReturnDates::moveTo(int position)
{
    position_ = position;
    if (rows_.empty())
        return;
    // Record numbers count from 1 and rows from 0. On a returns-only date the sales cursor stays
    // where it was.
    const int salesRow = rows_[static_cast<std::size_t>(position)].salesRow;
    if (salesRow >= 0)
        sales_.setRecNo(salesRow + 1);
}

int SalesAndReturnDates::fieldIndex(const QString& name) const
{
    const db::Field* field = sales_.isOpen() ? sales_.findField(name) : nullptr;
    return field ? field->index() : -1;
}

core::Variant SalesAndReturnDates::value(int field) const
{
    if (rows_.empty() || field < 0 || field >= sales_.fieldCount())
        return core::Variant::null();
    const Row& row = rows_[static_cast<std::size_t>(position_)];
    if (row.salesRow >= 0)
        return sales_.valueAt(row.salesRow, field);
    // Echo columns are the same in every sales row, so the first one serves.
    const QString& name = sales_.fieldAt(field).name();
    if (name.compare(dateField, Qt::CaseInsensitive) == 0)
        return core::Variant(row.date);
    return isHeaderEcho(name) ? sales_.valueAt(0, field) : core::Variant::null();
}

} // namespace statement
