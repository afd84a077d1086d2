/*
 * Runs the sales statement against a SQL test session and checks what reaches the printed page:
 * figures, images, check marks and PDF text. The tests turn a request into a run with
 * testing::runRequest, stop if none comes back, and hand a report to report::Generator. The
 * resulting document is then read by caption and column through rowsCaptioned, or item by item.
 * Two helpers stand in the middle of that path: OpenCount listens to a query while a report is
 * generated, and LogoInputs replaces the logo the report asks for.
 */
#include "platform/db/query.h"
#include "platform/report/generator.h"
#include "platform/report/output.h"
#include "platform/report/report.h"
#include "statement/reports/analitico_report.h"
#include "statement/reports/page_furniture.h"
#include "statement/reports/report_style.h"
#include "tests/sql/sales_fixture.h"
#include "tests/statement/support/printed_rows.h"
#include "tests/statement/support/test_run.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace statement {
namespace {

using testing::PrintedRow;
using testing::rowsCaptioned;

int imagesIn(const report::Document& document)
{
    int images = 0;
    for (const report::Page& page : document.pages())
        for (const report::PageItem& item : page.items)
            images += item.kind == report::ItemKind::Image ? 1 : 0;
    return images;
}

// How many times a query opens.
class OpenCount {
public:
    // The subscription captures this, so events reach this very object and a copy would not count.
    // Keep the counter in place for as long as the query may open.
    explicit OpenCount(db::Query& query)
    {
        query.subscribe([this](const db::QueryEvent& event) {
            if (event.type == db::QueryEvent::Type::Opened)
                ++opens;
        });
    }
    int opens = 0;
};

class AnaliticoHandlers : public ::testing::Test {
protected:
    SqlTestSession session;
};

TEST_F(AnaliticoHandlers, ZeroNetGrossSaleGivesZeroPercent)
{
    // 10 UN sold for 100.00 with 5.00 of item freight, all returned on the
    // billing date for 100.00: net gross 0, net margin -5.
    SalesFixture fixture(session);
    fixture.invoice({.id = 970501});
    fixture.item(
        {.id = 970050101, .invoice = 970501, .quantity = "10", .productValue = "100", .freight = "5"});
    fixture.returned(
        {.id = 501, .item = 970050101, .date = "2031-03-10 00:00", .quantity = "10", .productValue = "100"});
    // The request has to be run after the fixture rows are in, because the run reads them from the
    // database.
    const auto run = testing::runRequest(testing::fixtureMonth());
    ASSERT_TRUE(run);
    const auto document = report::Generator(run->chosen()).generate();

    const report::ColumnTable columns = analiticoColumns();
    const auto nets = rowsCaptioned(*document, "Total Líquido:", columns);
    ASSERT_EQ(nets.size(), 1u);
    // Gross is 100 - 100 = 0, freight stays at 5 because the return carries none, so net sale and
    // margin are both 0 - 5 = -5. The percentage would divide by the zero gross, and the expected
    // result is 0 instead.
    EXPECT_EQ(nets[0].at(7), "0,000");
    EXPECT_EQ(nets[0].at(8), "5,000");
    EXPECT_EQ(nets[0].at(15), "-5,000");
    EXPECT_EQ(nets[0].at(19), "-5,000");
    EXPECT_EQ(nets[0].at(20), "0,00");
    // With style::lineMm as offset the same caption yields the line below it, which holds only the
    // percentage, in column 19.
    const std::vector<PrintedRow> percentLine{PrintedRow{{19, "0,00 %"}}};
    EXPECT_EQ(rowsCaptioned(*document, "Total Líquido:", columns, style::lineMm), percentLine);
}

TEST_F(AnaliticoHandlers, PeriodTotalsOpenOncePerRunAndNeverWithoutSales)
{
    const auto run = testing::runRequest(testing::dataMonth(session));
    ASSERT_TRUE(run);
    // Subscribing after runRequest leaves out any opening done while the run was prepared, so only
    // generation is counted.
    OpenCount summary(run->snapshot().queries().Q_ResumoProduto);
    report::Generator(run->chosen()).generate(); // two passes
    EXPECT_EQ(summary.opens, 1);
    // The counter is not reset: the second generation must open the query again, taking the total
    // from 1 to 2.
    report::Generator(run->chosen()).generate();
    EXPECT_EQ(summary.opens, 2);

    // A sales statement without rows prints the returns report, whose
    // summary opens nothing.
    Request empty = testing::dataMonth(session);
    // A product number that is expected to match no sale. The ASSERT_FALSE on sales below confirms
    // it, otherwise a count of 0 would prove nothing about the returns report.
    empty.product = 999999999;
    const auto returnsOnly = testing::runRequest(empty);
    ASSERT_TRUE(returnsOnly);
    ASSERT_FALSE(returnsOnly->snapshot().chosen().sales);
    OpenCount none(returnsOnly->snapshot().queries().Q_ResumoProduto);
    report::Generator(returnsOnly->chosen()).generate();
    EXPECT_EQ(none.opens, 0);
}

// The report's inputs with a logo of their own, for the logo's rules.
class LogoInputs : public ReportInputs {
public:
    // Everything but the logo is forwarded to the wrapped run, which is held by reference and must
    // outlive this object.
    explicit LogoInputs(ReportInputs& run) : run_(run) {}
    const Request& request() const override { return run_.request(); }
    StatementQueries& queries() override { return run_.queries(); }
    const HeaderTexts& headerTexts() const override { return run_.headerTexts(); }
    db::Query& AbrirConsulta(db::Query& query) override { return run_.AbrirConsulta(query); }
    QImage companyLogo() override
    {
        // Counted before the throw, so a failed attempt also shows up in loads.
        ++loads;
        if (fails)
            throw std::runtime_error("logotipo inválido");
        // The image is 2:1 while the expected frame is 38 by 24 mm, so the frame check below would
        // notice a frame resized to the image.
        QImage logo(40, 20, QImage::Format_RGB32);
        logo.fill(Qt::darkRed);
        return logo;
    }
    int loads = 0;
    bool fails = false;

private:
    ReportInputs& run_;
};

TEST_F(AnaliticoHandlers, LogoLoadsOnceAndAFailingLoadLeavesItOut)
{
    const auto run = testing::runRequest(testing::dataMonth(session));
    ASSERT_TRUE(run);
    for (bool fails : {false, true}) {
        // Fresh inputs and reports for each case start loads at 0 and keep the outcome of the good
        // logo from reaching the failing one.
        LogoInputs inputs(run->snapshot());
        inputs.fails = fails;
        StatementReports reports(inputs);
        report::Report& analitico = reports.salesReport(ReportType::Analitico);
        const auto first = report::Generator(analitico).generate();
        const auto second = report::Generator(analitico).generate();
        // One load serves both generations. In the failing case this also means that the exception
        // does not escape and the load is not tried again.
        EXPECT_EQ(inputs.loads, 1);
        // A good logo is printed once on each page, and the count also requires that the report
        // has no other images.
        EXPECT_EQ(imagesIn(*first), fails ? 0 : first->pageCount());
        EXPECT_EQ(imagesIn(*second), fails ? 0 : second->pageCount());
        // The component must still exist with its full frame after a failed load; only its printed
        // image is missing.
        const auto logo = analitico.find<report::Image>("imgLogotipo");
        ASSERT_NE(logo, nullptr);
        EXPECT_EQ(logo->frame().size(), QSize(report::fromMm(38), report::fromMm(24)));
    }
}

TEST_F(AnaliticoHandlers, MarksFollowTheRequest)
{
    const struct {
        int sales, value;
        bool icms;
        // Sales 0 marks the first box, 1 the second and 2 both; value 0 marks the third and 1 the
        // fourth; the last follows recoverIcms.
        bool marks[5]; // Vendas, Transferência, Gerencial, Comercial, Apurar ICMS
    } cases[] = {
        {0, 0, false, {true, false, true, false, false}},
        {1, 1, true, {false, true, false, true, true}},
        {2, 0, false, {true, true, true, false, false}},
    };
    for (const auto& c : cases) {
        Request request = testing::dataMonth(session);
        request.sales = c.sales;
        request.value = c.value;
        request.recoverIcms = c.icms;
        const auto run = testing::runRequest(request);
        ASSERT_TRUE(run);
        const auto document = report::Generator(run->chosen()).generate();
        // Marks are taken in the order of the page's items, so the boxes must be printed in the
        // order of the marks array. Bit 0 of flags tells whether a box is ticked.
        std::vector<bool> printed;
        for (const report::PageItem& item : document->page(0)->items)
            if (item.kind == report::ItemKind::Check)
                printed.push_back(item.flags & 1u);
        ASSERT_EQ(printed.size(), 5u);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(printed[static_cast<std::size_t>(i)], c.marks[i]) << i << " sales=" << c.sales;
    }
}

TEST_F(AnaliticoHandlers, PdfReadsBackTheSameFigures)
{
    const auto run = testing::runRequest(testing::dataMonth(session));
    ASSERT_TRUE(run);
    report::Report& analitico = run->chosen();
    const auto document = report::Generator(analitico).generate();
    QTemporaryDir folder;
    const QString file = folder.filePath("analitico.pdf");
    // The export receives the report, not the document generated above, so the page counts and
    // figures of two separate outputs are compared.
    EXPECT_EQ(report::exportPdf(analitico, file), document->pageCount());
    QProcess process;
    // Needs pdftotext on the path. The -layout option keeps a printed row on one text line, which
    // the matching below relies on, and the final dash sends the text to standard output.
    process.start("pdftotext", {"-layout", file, "-"});
    ASSERT_TRUE(process.waitForFinished(60000));
    const QStringList lines = QString::fromUtf8(process.readAllStandardOutput()).split('\n');

    const report::ColumnTable columns = analiticoColumns();
    for (const char* caption :
         {"Total Vendas Período:", "Total Dev./Bonificações Período:", "Total Líquido Período:"}) {
        const auto rows = rowsCaptioned(*document, caption, columns);
        ASSERT_EQ(rows.size(), 1u) << caption;
        QStringList figures;
        // Empty cells leave no text in the PDF and are skipped. Escaping keeps a dot in a figure
        // from matching any character, and cells 10 and 5,000 become a pattern that allows any run
        // of spaces between them.
        for (const auto& [column, text] : rows[0])
            if (!text.isEmpty())
                figures << QRegularExpression::escape(text);
        const QRegularExpression line(figures.join("\\s+"));
        EXPECT_EQ(lines.filter(line).size(), 1) << caption << "\n"
                                                << lines.filter("Total").join("\n").toStdString();
    }
}

} // namespace
} // namespace statement
