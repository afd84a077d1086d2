#pragma once

#include "platform/report/query_pipeline.h"

namespace statement {

// A returns statement as its tables print it and its totals gather it: the
// row of a bonus shipment (TIPO_DEVOLUCAO other than "D") shows no profit of
// its own (profit, unit profit and margin read 0), as the analytic returns
// statement gives it: a bonus has no net sale, and the cost of the goods
// given away is printed once, on the "Custo das Bonificações:" line under
// the returns total. The synthetic returns statements deliver that cost as
// a negative profit of the row (APURACAO), which their exports keep.
class ReturnsPipeline : public report::QueryPipeline {
public:
    using QueryPipeline::QueryPipeline;

    core::Variant value(int field) const override;

private:
    bool isBonusProfit(int field) const;
};

} // namespace statement
