/*
 * Runs comparison reports over a small set of fixture sales and checks them against plain runs of
 * the two periods. SetUp gives March 2031 two products and February one, so rows with both sides
 * and rows with one side occur; a test may add returns and bonus goods before its first run. A run
 * is then printed and read back by column number, or its comparison is taken directly or written
 * as CSV. The expected changes are worked out here from the plain statements' printed cells.
 */
#include "platform/core/format.h"
#include "platform/report/generator.h"
#include "statement/batch/comparison_csv.h"
#include "statement/compare/comparison_report.h"
#include "statement/compare/comparison_table.h"
#include "statement/reports/report_style.h"
#include "statement/reports/sintetico_reports.h"
#include "tests/sql/sales_fixture.h"
#include "tests/statement/support/printed_rows.h"
#include "tests/statement/support/test_run.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace statement {
namespace {

using testing::PrintedRow;

// Pairs the type a request needs with the form that gives the plain report's columns, so that one
// loop can run and read both reports.
struct FormCase {
    ReportType type;
    SinteticoForm form;
};

const FormCase forms[] = {{ReportType::Sintetico, SinteticoForm::Produto},
                          {ReportType::SinteticoCliente, SinteticoForm::Cliente}};

// A printed number ("1.234,567") as a decimal.
core::Decimal printed(const QString& text)
{
    // The thousands dots go before the comma becomes a point, or that point would be removed too.
    // A text that gives no number throws at value(), so a misread cell ends the test instead of
    // counting as zero.
    QString plain = text;
    plain.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
    return core::Decimal::fromText(plain).value();
}

QString cell(const PrintedRow& row, int column)
{
    // A column without text has no entry in the row. It reads as an empty string here, which lets
    // the tests compare empty sides with QString().
    const auto found = row.find(column);
    return found == row.end() ? QString() : found->second;
}

class ComparisonRun : public ::testing::Test {
protected:
    SqlTestSession session;
    // Built on the session, so it must be declared after it: members are constructed in this order
    // and destroyed in reverse.
    SalesFixture fixture{session};

    void SetUp() override
    {
        // March 2031 sells both products, February only the first.
        fixture.invoice({.id = 970701, .date = "2031-03-10 00:00"});
        fixture.item(
            {.id = 970070101, .invoice = 970701, .quantity = "10", .productValue = "100", .freight = "5"});
        fixture.item({.id = 970070102,
                      .invoice = 970701,
                      .product = 970002,
                      .quantity = "2",
                      .weight = "4",
                      .productValue = "80"});
        // 10 February lies in 29/01/2031 to 28/02/2031, the 31 days that PreviousPeriod gives for
        // March.
        fixture.invoice({.id = 970702, .date = "2031-02-10 00:00"});
        fixture.item(
            {.id = 970070201, .invoice = 970702, .quantity = "8", .productValue = "90", .icms = "7"});
        // Both costs are dated before the two invoices, so they are in place for either month.
        fixture.cost("970001", "2031-01-01", "4.5");
        fixture.cost("970002", "2031-01-01", "3");
    }

    // March also takes a return and gives goods away as bonus.
    void addReturnsAndBonus()
    {
        // Both this return and the bonus invoice below are dated in March. February must stay
        // without them, because the test expects its returns total to be empty and its bonus cost
        // to be 0.
        fixture.returned({.id = 803,
                          .item = 970070101,
                          .date = "2031-03-15 00:00",
                          .quantity = "1",
                          .productValue = "10",
                          .icmsCost = "1.20"});
        fixture.order(970703, 97001, 970001, "15", "0");
        fixture.invoice({.id = 970703, .date = "2031-03-20 00:00", .category = 9703, .order = "970703"});
        fixture.item({.id = 970070301,
                      .invoice = 970703,
                      .quantity = "3",
                      .weight = "3.6",
                      .productValue = "45",
                      .icmsCost = "5.40",
                      .cfop = "5910"});
    }

    static Request request(ReportType type, Comparison comparison, const char* from = "01/03/2031",
                           const char* to = "31/03/2031")
    {
        // The fixture's month supplies the remaining filters; form, comparison and dates are
        // replaced. With Comparison::None this gives the plain statement of any period.
        Request request = testing::fixtureMonth();
        request.form = static_cast<int>(type);
        request.compare = static_cast<int>(comparison);
        request.from = QLatin1String(from);
        request.to = QLatin1String(to);
        return request;
    }

    static std::unique_ptr<report::Document> generate(RunReports& run)
    {
        return report::Generator(run.chosen()).generate();
    }
};

TEST_F(ComparisonRun, EachSideIsItsPeriodsOwnStatementAndTheChangesAreExact)
{
    // Added before the first run, as the compared run and the two plain ones must see the same
    // sales.
    addReturnsAndBonus();
    for (const FormCase& form : forms) {
        const auto compared = testing::runRequest(request(form.type, Comparison::PreviousPeriod));
        ASSERT_TRUE(compared && compared->comparison());
        const auto march = testing::runRequest(request(form.type, Comparison::None));
        // The dates are written out here, while the compared run has to find them from March by
        // itself.
        const auto february =
            testing::runRequest(request(form.type, Comparison::None, "29/01/2031", "28/02/2031"));
        const auto comparisonDocument = generate(*compared);
        const auto marchDocument = generate(*march);
        const auto februaryDocument = generate(*february);

        // The two reports number their columns differently: net sale is column 4 for March and 7
        // for February in the comparison, but column 15 in a plain statement.
        const report::ColumnTable columns = comparisonColumns();
        const report::ColumnTable synthetic = sinteticoColumns(form.form);
        // Products and every total row the synthetic report prints.
        QStringList captions = {QStringLiteral("970001"),
                                QStringLiteral("970002"),
                                QStringLiteral("Total Geral:"),
                                QStringLiteral("Total Devoluções/Bonificações:"),
                                QStringLiteral("Custo das Bonificações:"),
                                QStringLiteral("Total Líquido:")};
        // Only the by-customer form prints this total.
        if (form.type == ReportType::SinteticoCliente)
            captions << QStringLiteral("Total Cliente:");
        for (const QString& caption : captions) {
            SCOPED_TRACE(caption.toStdString() +
                         (form.type == ReportType::Sintetico ? " sintetico" : " cliente"));
            const auto rows = testing::rowsCaptioned(*comparisonDocument, caption, columns);
            const auto current = testing::rowsCaptioned(*marchDocument, caption, synthetic);
            const auto other = testing::rowsCaptioned(*februaryDocument, caption, synthetic);
            // The first line of a caption is the sales' (the returns print
            // products and customers too).
            ASSERT_EQ(rows.size(), 1u);
            // March has every caption in the list. February may lack one, which is handled further
            // down.
            ASSERT_FALSE(current.empty());
            const PrintedRow& row = rows[0];
            // This row has no net sale or margin, so it leaves the loop before the checks that
            // read them.
            if (caption == QStringLiteral("Custo das Bonificações:")) {
                // A profit alone; February gave nothing away, so its side is 0.
                EXPECT_TRUE(other.empty());
                EXPECT_EQ(cell(row, 5), cell(current[0], 19));
                EXPECT_EQ(cell(row, 8), QStringLiteral("0,000"));
                // Against a side of 0 the change is March's whole figure.
                EXPECT_EQ(cell(row, 12), cell(current[0], 19));
                continue;
            }
            // Net sale (15), profit (19) and margin (20) of each period.
            EXPECT_EQ(cell(row, 4), cell(current[0], 15));
            EXPECT_EQ(cell(row, 5), cell(current[0], 19));
            EXPECT_EQ(cell(row, 6), cell(current[0], 20));
            if (other.empty()) {
                // 970002 was neither sold nor returned in February: its side
                // is empty.
                EXPECT_TRUE(caption == QStringLiteral("970002") ||
                            caption == QStringLiteral("Total Devoluções/Bonificações:"));
                // Columns 7 to 9 are February's side and 10 to 14 the changes. They stay empty
                // rather than 0, since there is no February figure to subtract.
                for (int column = 7; column <= 14; ++column)
                    EXPECT_EQ(cell(row, column), QString()) << column;
                continue;
            }
            EXPECT_EQ(cell(row, 7), cell(other[0], 15));
            EXPECT_EQ(cell(row, 8), cell(other[0], 19));
            EXPECT_EQ(cell(row, 9), cell(other[0], 20));
            // The changes, from the printed figures of both statements.
            const core::Decimal netChange = printed(cell(current[0], 15)) - printed(cell(other[0], 15));
            const core::Decimal profitChange = printed(cell(current[0], 19)) - printed(cell(other[0], 19));
            EXPECT_EQ(cell(row, 10), core::formatFloat(style::valor, netChange));
            // The change as a percentage of the other period's net sale. shiftedLeft(2) multiplies
            // by 100 before the division: 100 against 80 is a change of 20, and 2000 / 80 gives
            // 25.
            EXPECT_EQ(cell(row, 11), core::formatFloat(style::preco, netChange.shiftedLeft(2).dividedBy(
                                                                         printed(cell(other[0], 15)))));
            EXPECT_EQ(cell(row, 12), core::formatFloat(style::valor, profitChange));
            // The margin changes in points, the plain difference of two percentages: 20 against 25
            // gives -5.
            EXPECT_EQ(cell(row, 14), core::formatFloat(style::preco, printed(cell(current[0], 20)) -
                                                                         printed(cell(other[0], 20))));
        }
    }
}

TEST_F(ComparisonRun, AYearWithoutSalesLeavesTheOtherSideEmpty)
{
    // LastYear leads to March 2030, for which the fixture has no invoice.
    const auto compared = testing::runRequest(request(ReportType::Sintetico, Comparison::LastYear));
    ASSERT_TRUE(compared && compared->comparison());
    const PeriodComparison& comparison = compared->comparison()->comparison();
    EXPECT_EQ(comparison.other.from, QDate(2030, 3, 1));
    // A product sold in either period gets one row; here both rows come from March.
    ASSERT_EQ(comparison.rows.size(), 2u);
    const auto document = generate(*compared);
    for (const char* caption : {"970001", "970002", "Total Geral:", "Total Líquido:"}) {
        const auto rows = testing::rowsCaptioned(*document, QString::fromUtf8(caption), comparisonColumns());
        ASSERT_EQ(rows.size(), 1u) << caption;
        EXPECT_FALSE(cell(rows[0], 4).isEmpty()) << caption;
        // The other period's three figures and the five changes, which must be empty in the total
        // rows as well as in the products'.
        for (int column = 7; column <= 14; ++column)
            EXPECT_EQ(cell(rows[0], column), QString()) << caption << " " << column;
    }
}

TEST_F(ComparisonRun, TheFilesCarryTheComparedColumns)
{
    const auto compared = testing::runRequest(request(ReportType::Sintetico, Comparison::PreviousPeriod));
    ASSERT_TRUE(compared && compared->comparison());
    QBuffer csv;
    csv.open(QIODevice::WriteOnly);
    writeComparisonCsv(compared->comparison()->comparison(), csv);
    const QStringList lines = QString::fromUtf8(csv.data()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The header and one line for each of the two products. Skipping empty parts keeps a closing
    // line break from counting as a line.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], comparisonFields(false).join(QLatin1Char(';')));
    // 970002, sold in March alone: its other side and changes are empty.
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("970002;PRODUTO KG;KG;")));
    // Eight closing semicolons mean that the last eight fields are empty: three figures of the
    // other period and five changes.
    EXPECT_TRUE(lines[2].endsWith(QStringLiteral(";;;;;;;;")));
    // 970001 was sold in both months, so its last field holds a value.
    EXPECT_FALSE(lines[1].endsWith(QLatin1Char(';')));
}

} // namespace
} // namespace statement
