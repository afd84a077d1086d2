// Every drill line of every form, on the current month of the tiny demo
// data: the items behind it, summed here into the statement's rows, give the
// figures the line printed, to the last printed digit.

#include "platform/db/query.h"
#include "platform/report/document.h"
#include "platform/report/generator.h"
#include "platform/report/report.h"
#include "statement/drill/drill_items.h"
#include "statement/drill/item_sums.h"
#include "statement/reports/analitico_report.h"
#include "statement/reports/returns_reports.h"
#include "statement/reports/sintetico_reports.h"
#include "statement/reports/totals/totals_accumulator.h"
#include "tests/sql/sql_test_session.h"
#include "tests/statement/support/test_run.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <map>
#include <set>

namespace statement {
namespace {

// The sales and the returns reports share the same types, so it takes the sales flag as well to
// tell the forms apart. The name serves in messages only.
struct Form {
    ReportType type;
    bool sales;
    const char* name;
};

const Form forms[] = {
    {ReportType::Analitico, true, "PPR_ResultadoVenda"},
    {ReportType::Sintetico, true, "PPR_ResultadoVendaSintetico"},
    {ReportType::SinteticoCliente, true, "PPR_ResultadoVendaSinteticoCliente"},
    {ReportType::Analitico, false, "ppReportDevAnalitico"},
    {ReportType::Sintetico, false, "ppReportDevSintetico"},
    {ReportType::SinteticoCliente, false, "ppReportDevSinteticoCliente"},
};

// The report's columns: every table of a report stands under them.
report::ColumnTable tableOf(const Form& form)
{
    // Asked first, as the type alone would lead to the sales' columns.
    if (!form.sales)
        return devolucaoReportColumns(form.type);
    if (form.type == ReportType::Analitico)
        return analiticoColumns();
    return sinteticoColumns(form.type == ReportType::Sintetico ? SinteticoForm::Produto
                                                               : SinteticoForm::Cliente);
}

// A printed amount column and the items' column it sums ("" for the profit,
// net sale less cost).
const std::map<QString, QString> itemColumnOf = {
    {"QUANTIDADE", "QUANTIDADE"},
    {"PESO", "PESO"},
    {"VENDA_BRUTA", "VENDA_BRUTA"},
    {"FRETE", "FRETE"},
    {"COMISSAO", "COMISSAO"},
    {"ICMS", "ICMS"},
    {"PIS_COFINS", "PIS_COFINS"},
    {"STIPI", "STIPI"},
    {"DESCONTO", "DESCONTO"},
    {"DESPESAS_ACESSORIAS", "DESPESAS_ACESSORIAS"},
    {"TOTAL_VENDA_LIQUIDA", "VENDA_LIQUIDA"},
    {"CUSTO_TOTAL", "CUSTO_TOTAL"},
    {"LUCRO_TOTAL", ""},
    {"APURACAO", ""},
};

// The columns a statement row rounds to 3 decimals once its items are summed.
const QStringList roundedByTheRow = {"COMISSAO", "VENDA_LIQUIDA", "CUSTO_TOTAL"};

// "1.234,567" / "-0,50" as an exact decimal, with the decimals it shows.
std::pair<core::Decimal, int> readPrinted(QString text)
{
    // Without the thousands dots the comma's place gives the decimals: "1.234,567" becomes
    // "1234,567", 8 characters with the comma at index 4, so 8 - 4 - 1 = 3. A text without a comma
    // has 0 decimals.
    text.remove(QLatin1Char('.'));
    const int comma = static_cast<int>(text.indexOf(QLatin1Char(',')));
    const int decimals = comma < 0 ? 0 : static_cast<int>(text.size()) - comma - 1;
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    return {core::Variant(text).toDecimal(), decimals};
}

// The texts of a drill line under each column of the report's table.
std::map<int, QString> printedLine(const report::Page& page, const QRect& area,
                                   const report::ColumnTable& table)
{
    const report::Coord margin = report::fromMm(6.35);
    std::map<int, QString> line;
    for (const report::PageItem& item : page.items) {
        // Texts within 1 mm of the area's top belong to its line; the rest of the page is passed
        // over.
        if (item.kind != report::ItemKind::Text || std::abs(item.rect.top() - area.top()) > report::fromMm(1))
            continue;
        for (int c = 1; c <= table.size(); ++c) {
            // One unit of tolerance, because the margin and the column's left edge are converted
            // from millimetres separately and each may be rounded. Columns count from 1.
            if (std::abs(item.rect.left() - margin - report::fromMm(table.column(c).leftMm)) <= 1)
                line[c] = item.text;
        }
    }
    return line;
}

// Sums up all reports of the test. The counts show that something was compared, since a run
// without lines would have no mismatches either.
struct Tally {
    int lines = 0;
    int amounts = 0;
    int items = 0;
    QStringList mismatches;
};

class DrillReconciliation : public ::testing::Test {
protected:
    SqlTestSession session;

    // Checks every drill line of the report the request makes.
    void checkReport(const Form& form, Request request, Tally& tally)
    {
        request.form = static_cast<int>(form.type);
        // Asks for the returns report. The check of the snapshot below confirms that the run
        // really chose the kind the form expects.
        if (!form.sales)
            request.sales = -1;
        const std::unique_ptr<RunReports> run = testing::runRequest(request);
        ASSERT_TRUE(run);
        ASSERT_EQ(run->snapshot().chosen().sales, form.sales) << form.name;
        const auto document = report::Generator(run->chosen()).generate();
        const report::ColumnTable table = tableOf(form);
        for (int p = 0; p < document->pageCount(); ++p) {
            // Holds the page while its areas are walked through, as page below is only a reference
            // to it.
            const std::shared_ptr<const report::Page> read = document->page(p);
            const report::Page& page = *read;
            for (const report::DrillArea& area : page.drillAreas) {
                ASSERT_TRUE(area.key.canConvert<DrillLine>());
                checkLine(*run, area.key.value<DrillLine>(), printedLine(page, area.rect, table), table,
                          QStringLiteral("%1 break %2 by date %3 page %4")
                              .arg(form.name)
                              .arg(request.breakBy)
                              .arg(request.groupByDate)
                              .arg(p + 1),
                          tally);
            }
        }
    }

    void checkLine(RunReports& run, const DrillLine& line, const std::map<int, QString>& printed,
                   const report::ColumnTable& table, const QString& where, Tally& tally)
    {
        db::Query items;
        openDrillItems(items, run.snapshot(), line);
        // The items summed into the statement's rows, each row rounded as
        // the table prints it.
        std::map<QString, std::map<QString, core::Decimal>> rows;
        std::set<QString> bonusRows; // bonus shipments print no profit
        for (items.first(); !items.eof(); items.next()) {
            // Items are grouped by statement row because the rounding is done on each row. Two
            // rows of 1.0004 print as 1.000 each and add up to 2.000, while their unrounded sum,
            // 2.0008, would round to 2.001.
            const QString key = items.field("LINHA_DEMONSTRATIVO").asString();
            auto& row = rows[key];
            // Looked up with findField because the column may be absent; then no row counts as
            // bonus.
            if (const db::Field* type = items.findField("TIPO_DEVOLUCAO"); type && type->asString() != "D")
                bonusRows.insert(key);
            for (const auto& [column, itemColumn] : itemColumnOf) {
                // The profit has no item column of its own and is worked out later from net sale
                // and cost.
                if (!itemColumn.isEmpty())
                    row[itemColumn] += items.field(itemColumn).value().toDecimal();
            }
            ++tally.items;
        }
        ++tally.lines;
        // The same sums from the module, as the window shows them.
        for (const AmountCheck& check : checkAmounts(sumItems(items, *line.table), line)) {
            // Mismatches are collected rather than failing at once, so one run lists them for this
            // way of summing and for the one below.
            if (!check.agrees())
                tally.mismatches << QStringLiteral("%1 %2 %3 (window): items %4, printed %5")
                                        .arg(where, line.caption, check.amount->caption, check.sum,
                                             check.printed);
        }
        for (const auto& [column, text] : printed) {
            const QString field = table.column(column).field;
            // A column outside the map and a cell without text have nothing to compare.
            const auto itemColumn = itemColumnOf.find(field);
            if (itemColumn == itemColumnOf.end() || text.isEmpty())
                continue;
            const auto [printedValue, decimals] = readPrinted(text);
            // The decimals to which each row's figure is rounded before it is added; a negative
            // number means no rounding. Each field of itemColumnOf must be a known figure, as the
            // result is dereferenced directly.
            const int rowDecimals = line.table->rowDecimals[static_cast<std::size_t>(*figureOfField(field))];
            core::Decimal sum;
            for (auto& [key, row] : rows) {
                // Must come before the profit is taken: 10.0004 less 4.0006 is 10.000 - 4.001 =
                // 5.999 from rounded figures, but 6.000 if only the difference were rounded. The
                // rows are changed in place for each printed column, which does no harm because
                // rounding a second time changes nothing.
                for (const QString& rounded : roundedByTheRow)
                    row[rounded] = row[rounded].roundedTo(3);
                core::Decimal value;
                // The profit is 0 for a bonus row, and also for a row with zero net sale if the
                // table says so. With net sale 0 and cost 5 that flag decides between 0 and -5.
                if (itemColumn->second.isEmpty())
                    value = bonusRows.count(key) ||
                                    (line.table->profitZeroWithoutNetSale && row["VENDA_LIQUIDA"].isZero())
                                ? core::Decimal()
                                : row["VENDA_LIQUIDA"] - row["CUSTO_TOTAL"];
                else
                    value = row[itemColumn->second];
                sum += rowDecimals >= 0 ? value.roundedTo(rowDecimals) : value;
            }
            ++tally.amounts;
            // Compared at the decimals the cell shows: a sum of 12.3456 agrees with "12,35".
            if (!(sum.roundedTo(decimals) == printedValue))
                tally.mismatches << QStringLiteral("%1 %2 column %3: items %4, printed %5")
                                        .arg(where, line.caption, field, core::Variant(sum).toString(), text);
        }
    }
};

TEST_F(DrillReconciliation, EveryLineOfEveryFormAgreesWithItsItems)
{
    const Request month = testing::dataMonth(session);
    Tally tally;
    for (const Form& form : forms) {
        for (bool grouped : {false, true}) {
            // Only the analytic sales report is run with the breaks 0 to 3, the others with 0
            // alone. That makes 4 + 5 = 9 reports, and 18 with and without grouping by date.
            for (int breakBy = 0; breakBy < (form.type == ReportType::Analitico && form.sales ? 4 : 1);
                 ++breakBy) {
                Request request = month;
                request.groupByDate = grouped;
                request.breakBy = breakBy;
                checkReport(form, request, tally);
            }
        }
    }
    std::cout << "drill reconciliation: " << tally.lines << " lines, " << tally.amounts
              << " printed amounts, " << tally.items << " items, " << tally.mismatches.size()
              << " mismatches\n";
    // Guards against data so thin that the comparison would pass with hardly anything compared.
    EXPECT_GT(tally.lines, 100);
    // Shows the first 30 mismatches at most; the line printed above gives their full number.
    EXPECT_TRUE(tally.mismatches.isEmpty()) << tally.mismatches.mid(0, 30).join("\n").toStdString();
}

} // namespace
} // namespace statement
