/*
 * Checks how the dates of a comparison follow from the report's own period, and how a whole
 * request becomes the one for the compared period. A table of periods covers month ends, the turn
 * of the year and leap years, and further cases must give nothing back.
 */
#include "statement/compare/compared_period.h"

#include <gtest/gtest.h>

namespace statement {
namespace {

QDate day(const char* text)
{
    return QDate::fromString(QLatin1String(text), QStringLiteral("dd/MM/yyyy"));
}

TEST(ComparedPeriod, DatesOfEachComparison)
{
    // PreviousPeriod keeps the number of days: the 15 days from 01/01/2031 give 17/12/2030 to
    // 31/12/2030. LastYear moves each end by itself, so the length can change: 01/02/2032 to
    // 29/02/2032 has 29 days, its counterpart 28.
    const struct {
        Comparison comparison;
        const char* from;
        const char* to;
        const char* comparedFrom;
        const char* comparedTo;
    } cases[] = {
        // As many days, ending the day before: March's 31 days.
        {Comparison::PreviousPeriod, "01/03/2031", "31/03/2031", "29/01/2031", "28/02/2031"},
        {Comparison::PreviousPeriod, "10/03/2031", "10/03/2031", "09/03/2031", "09/03/2031"},
        {Comparison::PreviousPeriod, "01/01/2031", "15/01/2031", "17/12/2030", "31/12/2030"},
        {Comparison::PreviousPeriod, "01/03/2032", "31/03/2032", "30/01/2032", "29/02/2032"},
        // Each date a year earlier; 29 February becomes 28 February.
        {Comparison::LastYear, "10/03/2031", "20/03/2031", "10/03/2030", "20/03/2030"},
        {Comparison::LastYear, "29/02/2032", "31/03/2032", "28/02/2031", "31/03/2031"},
        {Comparison::LastYear, "01/02/2032", "29/02/2032", "01/02/2031", "28/02/2031"},
    };
    for (const auto& c : cases) {
        const std::optional<Period> compared = comparedPeriod(c.comparison, {day(c.from), day(c.to)});
        ASSERT_TRUE(compared) << c.from;
        EXPECT_EQ(compared->from, day(c.comparedFrom)) << c.from;
        EXPECT_EQ(compared->to, day(c.comparedTo)) << c.from;
    }
}

TEST(ComparedPeriod, NoneWithoutAComparisonOrAPeriod)
{
    // Three ways to have nothing to compare: no comparison chosen, a start after the end, and an
    // invalid date.
    EXPECT_FALSE(comparedPeriod(Comparison::None, {day("01/03/2031"), day("31/03/2031")}));
    EXPECT_FALSE(comparedPeriod(Comparison::PreviousPeriod, {day("31/03/2031"), day("01/03/2031")}));
    EXPECT_FALSE(comparedPeriod(Comparison::LastYear, {QDate(), day("01/03/2031")}));
}

TEST(ComparedRequest, TheSameFiltersOverTheComparedPeriod)
{
    Request request;
    request.form = static_cast<int>(ReportType::SinteticoCliente);
    request.from = QStringLiteral("01/03/2031");
    request.to = QStringLiteral("31/03/2031");
    request.companies = {QStringLiteral("97")};
    request.warehouse = 1;
    request.sales = 2;
    request.compare = static_cast<int>(Comparison::PreviousPeriod);
    request.charts = true;

    const std::optional<Request> compared = comparedRequest(request);
    ASSERT_TRUE(compared);
    // Starting from a copy makes the equality cover the filters too. Comparison and charts are
    // cleared, so the compared period is run as a plain statement.
    Request expected = request;
    expected.from = QStringLiteral("29/01/2031");
    expected.to = QStringLiteral("28/02/2031");
    expected.compare = 0;
    expected.charts = false;
    EXPECT_EQ(*compared, expected);

    // Each request below differs from the accepted one in a single field, so that field alone
    // causes the refusal.
    Request analytic = request;
    analytic.form = static_cast<int>(ReportType::Analitico);
    EXPECT_FALSE(comparedRequest(analytic));
    Request none = request;
    none.compare = 0;
    EXPECT_FALSE(comparedRequest(none));
    Request blank = request;
    blank.to.clear();
    EXPECT_FALSE(comparedRequest(blank));
}

} // namespace
} // namespace statement
