#pragma once

#include "platform/core/date_time.h"
#include "platform/report/pipeline.h"

#include <vector>

namespace db {
class Query;
}

namespace statement {

// The analytic report's rows: the sales statement's rows and, when the
// sales are grouped by billing date, one row for each movement date of the
// returns statement on which nothing was sold, in date order, so that those
// returns print under their own date too. Such a row carries only its date
// (DATA_FATURAMENTO) and the header echo columns (P_..., USUARIO) of the
// sales statement; the sales rows move the sales statement's own cursor, as
// the report's handlers read it.
class SalesAndReturnDates : public report::DataPipeline {
public:
    SalesAndReturnDates(db::Query& sales, db::Query& returns) : sales_(sales), returns_(returns) {}

    // Whether the dates with returns alone are visited (read at first()).
    void setReturnDates(bool visit) { returnDates_ = visit; }
    // The current row is a date with returns alone.
    bool atReturnsOnlyDate() const;
    core::DateTime date() const;

    // Reads both statements again (the returns statement without its
    // filter), so every pass sees their current rows.
    void first() override;
    void next() override;
    void prior() override;
    bool eof() const override { return eof_; }
    int recordCount() const override { return static_cast<int>(rows_.size()); }

    int fieldIndex(const QString& name) const override;
    core::Variant value(int field) const override;

private:
    struct Row {
        int salesRow; // 0-based, -1 for a date with returns alone
        core::DateTime date;
    };

    void moveTo(int position);

    db::Query& sales_;
    db::Query& returns_;
    bool returnDates_ = false;
    std::vector<Row> rows_;
    int position_ = 0;
    bool eof_ = true;
};

} // namespace statement
