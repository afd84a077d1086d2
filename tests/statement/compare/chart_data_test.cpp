/*
 * Checks the figures behind the chart page against what the same run prints. The first two tests
 * run one form with charts on, read ChartData from the run's snapshot, generate the document from
 * that run and compare the bars, formatted in the report's own masks, with the printed cells. The
 * last test compares whole documents made with and without charts, to show that the charts add one
 * page at the end and leave the rest alone. Since texts are compared, a bar may differ from its
 * row only beyond the last printed digit.
 */
#include "statement/reports/chart_data.h"

#include "platform/core/format.h"
#include "platform/report/generator.h"
#include "statement/reports/report_style.h"
#include "statement/reports/sintetico_reports.h"
#include "tests/sql/sql_test_session.h"
#include "tests/statement/support/printed_rows.h"
#include "tests/statement/support/test_run.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace statement {
namespace {

using testing::PrintedRow;

// Captions are matched by exact equality with this position, so it must come from the same
// millimetres as the page layout; with another figure no customer would be found.
const report::Coord margin = report::fromMm(6.35);

// The customers whose sales the by-customer report printed, in print
// order: the text beside each "Cliente:" caption at the left margin, up to
// the returns' title (whose customers follow under the same caption).
QStringList printedCustomers(const report::Document& document)
{
    QStringList customers;
    for (const report::Page& page : document.pages()) {
        for (const report::PageItem& caption : page.items) {
            // Returns from both loops, so later pages are not read either. Without this stop the
            // returns' customers would join the list and its length would no longer tell how many
            // sales totals to keep.
            if (caption.text == QStringLiteral("Devoluções / Bonificações"))
                return customers;
            if (caption.kind != report::ItemKind::Text || caption.text != QLatin1String("Cliente:") ||
                caption.rect.left() != margin)
                continue;
            // The name is an item of its own, found by the caption's exact top and a greater left.
            // Any other text to the right on that line would be taken as a customer too.
            for (const report::PageItem& item : page.items) {
                if (item.kind == report::ItemKind::Text && item.rect.top() == caption.rect.top() &&
                    item.rect.left() > caption.rect.left())
                    customers << item.text;
            }
        }
    }
    return customers;
}

class ChartFigures : public ::testing::Test {
protected:
    SqlTestSession session;

    std::unique_ptr<RunReports> run(ReportType type)
    {
        Request request = testing::dataMonth(session);
        request.form = static_cast<int>(type);
        request.charts = true;
        return testing::runRequest(request);
    }
};

TEST_F(ChartFigures, TheCustomersBarsAreTheirPrintedTotals)
{
    const auto customers = run(ReportType::SinteticoCliente);
    ASSERT_TRUE(customers);
    const ChartData data = ChartData::read(customers->snapshot(), ReportType::SinteticoCliente);
    const auto document = report::Generator(customers->chosen()).generate();
    const report::ColumnTable columns = sinteticoColumns(SinteticoForm::Cliente);
    const QStringList names = printedCustomers(*document);
    // The sales' "Total Cliente:" rows come first, then the returns'.
    auto totals = testing::rowsCaptioned(*document, QStringLiteral("Total Cliente:"), columns);
    // The same captions read at an offset of one line height: column 19 there holds the margin
    // belonging to the profit that column 19 of totals holds.
    auto margins =
        testing::rowsCaptioned(*document, QStringLiteral("Total Cliente:"), columns, style::lineMm);
    ASSERT_GE(totals.size(), static_cast<std::size_t>(names.size()));
    // Cut to one entry per customer name, so that entry i of names, totals and margins is the same
    // customer. With 20 names and 26 total rows, the last 6 rows are the returns' and go.
    totals.resize(static_cast<std::size_t>(names.size()));
    margins.resize(static_cast<std::size_t>(names.size()));
    // With a single customer the check of neighbouring bars below would never run.
    ASSERT_GT(names.size(), 1);
    EXPECT_TRUE(data.namesCustomers);
    // Fewer customers than rankingSize get a bar each; more of them get exactly rankingSize bars.
    EXPECT_EQ(data.customers.size(), std::min<std::size_t>(ChartData::rankingSize, totals.size()));
    for (std::size_t bar = 0; bar < data.customers.size(); ++bar) {
        const ChartBar& customer = data.customers[bar];
        SCOPED_TRACE(customer.label.toStdString());
        // A label that was not printed gives -1, which the cast turns into the largest size_t; the
        // assertion below then stops the test before it is used as an index.
        const auto printed = static_cast<std::size_t>(names.indexOf(customer.label));
        ASSERT_LT(printed, totals.size());
        EXPECT_EQ(core::formatFloat(style::valor, customer.profit), totals[printed].at(19));
        ASSERT_TRUE(customer.margin);
        EXPECT_EQ(core::formatFloat(style::percentualLinha, *customer.margin), margins[printed].at(19));
        // Bars run from the largest profit down. Equal neighbours are allowed, as only a negative
        // difference fails.
        if (bar > 0) {
            EXPECT_FALSE((data.customers[bar - 1].profit - customer.profit).isNegative());
        }
    }
    // No customer left out had a larger profit than the last bar.
    for (const PrintedRow& total : totals) {
        const QString profit = total.at(19);
        bool shown = false;
        // Matched by printed text: a customer left out with the same printed profit as some bar
        // counts as shown, which is no breach of the ranking.
        for (const ChartBar& customer : data.customers)
            shown = shown || core::formatFloat(style::valor, customer.profit) == profit;
        if (!shown) {
            // The dots go first: "1.234,567" becomes "1234,567" and then "1234.567". In the other
            // order the new decimal point would be removed as well.
            QString plain = profit;
            plain.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
            EXPECT_FALSE((data.customers.back().profit - *core::Decimal::fromText(plain)).isNegative())
                << profit.toStdString();
        }
    }
}

TEST_F(ChartFigures, TheProductBarsAreTheirPrintedRowsAndTheParetoSumsToTheWhole)
{
    const auto products = run(ReportType::Sintetico);
    ASSERT_TRUE(products);
    const ChartData data = ChartData::read(products->snapshot(), ReportType::Sintetico);

    const auto document = report::Generator(products->chosen()).generate();
    const report::ColumnTable columns = sinteticoColumns(SinteticoForm::Produto);
    EXPECT_FALSE(data.namesCustomers);
    EXPECT_TRUE(data.customers.empty());
    ASSERT_FALSE(data.products.empty());
    for (const ChartBar& product : data.products) {
        SCOPED_TRACE(product.label.toStdString());
        // The label is the code, " - " and more text; the code alone is the caption of the printed
        // row.
        const QString code = product.label.section(QStringLiteral(" - "), 0, 0);
        const auto rows = testing::rowsCaptioned(*document, code, columns);
        // A product sold in one unit prints one row: its bar is that row.
        if (rows.size() == 1) {
            EXPECT_EQ(core::formatFloat(style::valor, product.profit), rows[0].at(19));
        }
    }
    // The whole net sale is the report's "Total Geral:".
    const auto total = testing::rowsCaptioned(*document, QStringLiteral("Total Geral:"), columns);
    ASSERT_EQ(total.size(), 1u);
    EXPECT_EQ(core::formatFloat(style::valor, data.netSale), total[0].at(15));
    ASSERT_FALSE(data.pareto.empty());
    for (std::size_t bar = 1; bar < data.pareto.size(); ++bar)
        EXPECT_FALSE((data.pareto[bar - 1].netSale - data.pareto[bar].netSale).isNegative());
    // The last bar reaches the whole sale only if every product has a bar; with more products than
    // paretoSize it need not come to 100. The rounding to 10 decimals absorbs quotients such as
    // 1/3, which have no finite decimal form.
    if (data.productCount <= static_cast<int>(ChartData::paretoSize)) {
        EXPECT_EQ(data.pareto.back().cumulativePercent.roundedTo(10), core::Decimal::fromInteger(100));
    }
}

TEST_F(ChartFigures, TheChartPageIsTheReportsLastPage)
{
    for (ReportType type : {ReportType::Analitico, ReportType::Sintetico, ReportType::SinteticoCliente}) {
        Request request = testing::dataMonth(session);
        request.form = static_cast<int>(type);
        const auto without = testing::runRequest(request);
        // The same request with this one field changed, so a difference between the two documents
        // comes from the charts.
        request.charts = true;
        const auto with = testing::runRequest(request);
        ASSERT_TRUE(without && with);
        const auto plain = report::Generator(without->chosen()).generate();
        const auto charted = report::Generator(with->chosen()).generate();
        ASSERT_EQ(charted->pageCount(), plain->pageCount() + 1);
        // Every page before it is the report without charts, text for text
        // (but for the issue time, which the two runs may print a minute
        // apart).
        const auto stable = [](QStringList texts) {
            // Anchored at both ends: a text that is wholly a date and time, such as "10/03/2031
            // 08:15", is replaced, while a date inside a longer text is still compared.
            static const QRegularExpression issued(QStringLiteral("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d$"));
            for (QString& text : texts)
                text.replace(issued, QStringLiteral("<emissão>"));
            return texts;
        };
        for (int page = 0; page < plain->pageCount(); ++page)
            EXPECT_EQ(stable(plain->pageTexts(page)), stable(charted->pageTexts(page))) << page;
        const QStringList last = charted->pageTexts(charted->pageCount() - 1);
        EXPECT_TRUE(last.contains(QStringLiteral("Os 15 produtos de maior lucro")));
        EXPECT_TRUE(last.contains(QStringLiteral("Os 15 clientes de maior lucro")));
        EXPECT_FALSE(last.contains(QStringLiteral("Comissão"))) << "no column headings on the chart page";
        // Copied, because the pointer that page() returns is a temporary and may be the page's
        // last owner.
        const std::vector<report::PageItem> items = charted->page(charted->pageCount() - 1)->items;
        // The titles alone would satisfy the checks above; a Fill item shows that something was
        // drawn as well.
        EXPECT_TRUE(std::any_of(items.begin(), items.end(), [](const report::PageItem& item) {
            return item.kind == report::ItemKind::Fill;
        }));
    }
}

} // namespace
} // namespace statement
