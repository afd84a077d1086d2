/*
 * Runs whole statements against a test database and checks both outcomes of Run::execute: a
 * Refusal, or a run whose reports can be generated. The refusal cases each spoil one part of a
 * valid month's request. The other test holds one run, lets a second succeed and a third be
 * refused, and generates the first run's report again after each to show that later runs do not
 * change it.
 */
#include "statement/run/statement_run.h"

#include "platform/db/pending_open.h"
#include "platform/report/generator.h"
#include "platform/report/report.h"
#include "statement/reports/analitico_report.h"
#include "tests/sql/sql_test_session.h"
#include "tests/statement/support/printed_rows.h"
#include "tests/statement/support/test_run.h"

#include <gtest/gtest.h>

namespace statement {
namespace {

void wait(db::PendingOpen& open)
{
    open.wait();
}

class RunTest : public ::testing::Test {
protected:
    SqlTestSession session;
};

TEST_F(RunTest, ARefusalComesBackWithTheScreensTextAndItsField)
{
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*change)(Request&);
        Refusal refusal;
    };
    using D = Refusal::Dialog;
    // Refusals about the period name no field, while those about the warehouse and the lists name
    // theirs. The code is quoted as typed, so the two blanks before 99 stay in the message, and
    // the company 1 ahead of it does not end the check.
    const Case cases[] = {
        {"unknown warehouse", [](Request& r) { r.warehouse = 999; },
         {QStringLiteral("Almoxarifado de Custo Inválido!"), D::Warning, QStringLiteral("warehouse")}},
        {"no warehouse", [](Request& r) { r.warehouse = 0; },
         {QStringLiteral("Almoxarifado de Custo Inválido!"), D::Warning, QStringLiteral("warehouse")}},
        {"no initial date", [](Request& r) { r.from.clear(); },
         {QStringLiteral("É necessário informar um período válido!"), D::Information, {}}},
        {"final before initial",
         [](Request& r) {
             r.from = QStringLiteral("02/01/2026");
             r.to = QStringLiteral("01/01/2026");
         },
         {QStringLiteral("Data Inicial não pode ser maior que Data Final!"), D::Information, {}}},
        {"no such day", [](Request& r) { r.from = QStringLiteral("31/02/2026"); },
         {QStringLiteral("Período não informado corretamente!"), D::Information, {}}},
        {"unknown company", [](Request& r) { r.companies = {QStringLiteral("1"), QStringLiteral("  99")}; },
         {QStringLiteral("Empresa (  99) não cadastrada!"), D::Error, QStringLiteral("company")}},
        {"unknown input category", [](Request& r) { r.inputCategories = {QStringLiteral("55")}; },
         {QStringLiteral("Categoria de Entrada (55) não cadastrada!"), D::Error, QStringLiteral("input-category")}},
    };
    for (const Case& c : cases) {
        // Built anew for each case, so that one case's change cannot cause the next one's refusal.
        Request request = testing::dataMonth(session);
        c.change(request);
        const Run::Result result = Run::execute(request, wait);
        ASSERT_TRUE(std::holds_alternative<Refusal>(result)) << c.what;
        EXPECT_EQ(std::get<Refusal>(result), c.refusal) << c.what;
    }
}

TEST_F(RunTest, ARunPrintsItsOwnListsWhateverRunCameAfterIt)
{
    // The product summary opens while the report generates, after the run:
    // it must read the lists of its own run, not of the latest one.
    const auto summaryOf = [](RunReports& run) {
        const auto document = report::Generator(run.chosen()).generate();
        const auto rows = testing::rowsCaptioned(*document, "Total Produtos", analiticoColumns());
        return rows.empty() ? testing::PrintedRow() : rows.front();
    };
    Request first = testing::dataMonth(session);
    first.companies = {QStringLiteral("1")};
    const auto run = testing::runRequest(first);
    ASSERT_TRUE(run);
    const testing::PrintedRow before = summaryOf(*run);
    // Without a summary row both sides of the later comparisons could be empty and equal, and the
    // test would prove nothing.
    ASSERT_FALSE(before.empty());

    Request other = first;
    other.companies = {QStringLiteral("2")};
    ASSERT_TRUE(testing::runRequest(other));
    EXPECT_EQ(summaryOf(*run), before);

    // A run refused half-way through its lists as well.
    other.companies = {QStringLiteral("3"), QStringLiteral("99")};
    ASSERT_TRUE(std::holds_alternative<Refusal>(Run::execute(other, wait)));
    EXPECT_EQ(summaryOf(*run), before);
    // The later changes were made to a copy, so first is still the request as it was run.
    EXPECT_EQ(run->snapshot().request(), first);
}

} // namespace
} // namespace statement
