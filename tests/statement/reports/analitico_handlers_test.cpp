#include "platform/report/generator.h"
#include "platform/report/output.h"
#include "platform/report/report.h"
#include "statement/reports/analitico_report.h"
#include "statement/reports/report_style.h"
#include "statement/reports/statement_reports.h"
#include "tests/sql/sales_fixture.h"
#include "tests/statement/reports/printed_rows.h"
#include "tests/statement/reports/test_inputs.h"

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

class AnaliticoHandlers : public ::testing::Test {
protected:
    SqlTestSession session;
    testing::TestInputs inputs;
    StatementReports reports{inputs};
    report::Report& analitico = reports.salesReport(ReportType::Analitico);

    void raise(const QString& bandName)
    {
        report::Band* band = analitico.findBand(bandName);
        ASSERT_NE(band, nullptr);
        band->beforePrint(*band);
    }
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
    inputs.setFilters(SalesFixture::filters());
    ASSERT_TRUE(inputs.run(ReportType::Analitico));
    const auto document = report::Generator(analitico).generate();

    const report::ColumnTable columns = analiticoColumns();
    const auto nets = rowsCaptioned(*document, "Total Líquido:", columns);
    ASSERT_EQ(nets.size(), 1u);
    EXPECT_EQ(nets[0].at(7), "0,000");
    EXPECT_EQ(nets[0].at(8), "5,000");
    EXPECT_EQ(nets[0].at(15), "-5,000");
    EXPECT_EQ(nets[0].at(19), "-5,000");
    EXPECT_EQ(nets[0].at(20), "0,00");
    const std::vector<PrintedRow> percentLine{PrintedRow{{19, "0,00 %"}}};
    EXPECT_EQ(rowsCaptioned(*document, "Total Líquido:", columns, style::lineMm), percentLine);
}

TEST_F(AnaliticoHandlers, PeriodTotalsOpenOncePerRunAndNeverWithoutSales)
{
    inputs.setFilters(testing::currentMonth(session));
    ASSERT_TRUE(inputs.run(ReportType::Analitico));
    inputs.opened.clear();
    report::Generator(analitico).generate(); // two passes
    EXPECT_EQ(inputs.opened, QStringList{"Q_ResumoProduto"});
    report::Generator(analitico).generate();
    EXPECT_EQ(inputs.opened, (QStringList{"Q_ResumoProduto", "Q_ResumoProduto"}));

    // A sales statement without rows: the summary opens nothing.
    StatementFilters empty = testing::currentMonth(session);
    empty.produto = 999999999;
    inputs.setFilters(empty);
    EXPECT_FALSE(inputs.run(ReportType::Analitico));
    inputs.opened.clear();
    analitico.beforePrint(analitico);
    raise("ppSummaryBand1");
    EXPECT_TRUE(inputs.opened.isEmpty());
}

TEST_F(AnaliticoHandlers, LogoLoadsOnceAndAFailingLoadLeavesItOut)
{
    inputs.setFilters(testing::currentMonth(session));
    ASSERT_TRUE(inputs.run(ReportType::Analitico));
    const auto first = report::Generator(analitico).generate();
    const auto second = report::Generator(analitico).generate();
    EXPECT_EQ(inputs.logoLoads, 1);
    EXPECT_EQ(imagesIn(*first), first->pageCount());
    EXPECT_EQ(imagesIn(*second), second->pageCount());
    const auto logo = analitico.find<report::Image>("ppImage1");
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->frame().size(), QSize(report::fromMm(38), report::fromMm(24)));

    testing::TestInputs failing;
    failing.logoFails = true;
    failing.setFilters(inputs.filterValues);
    StatementReports others(failing);
    ASSERT_TRUE(failing.run(ReportType::Analitico));
    report::Report& other = others.salesReport(ReportType::Analitico);
    EXPECT_EQ(imagesIn(*report::Generator(other).generate()), 0);
    report::Generator(other).generate();
    EXPECT_EQ(failing.logoLoads, 1);
}

TEST_F(AnaliticoHandlers, MarksFollowThePanel)
{
    inputs.setFilters(testing::currentMonth(session));
    ASSERT_TRUE(inputs.run(ReportType::Analitico));
    const auto checked = [&](const char* name) {
        return analitico.find<report::CheckBox>(name)->isChecked();
    };
    const struct {
        int vendas, opcaoValor;
        bool icms;
        bool marks[5]; // Vendas, Transferência, Gerencial, Comercial, Apurar ICMS
    } cases[] = {
        {0, 0, false, {true, false, true, false, false}},
        {1, 1, true, {false, true, false, true, true}},
        {2, 0, false, {true, true, true, false, false}},
        {-1, 1, false, {true, true, false, true, false}}, // no choice: the sales marks stay
    };
    for (const auto& c : cases) {
        inputs.options.vendas = c.vendas;
        inputs.options.opcaoValor = c.opcaoValor;
        inputs.options.recuperaIcms = c.icms;
        const auto document = report::Generator(analitico).generate();
        const char* names[] = {"myCheckBoxVendas", "myCheckBoxTransferencia", "cbValorGerencial",
                               "cbValorComercial", "cbApurarICMS"};
        std::vector<bool> printed;
        for (const report::PageItem& item : document->pages().front().items)
            if (item.kind == report::ItemKind::Check)
                printed.push_back(item.flags & 1u);
        ASSERT_EQ(printed.size(), 5u);
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(checked(names[i]), c.marks[i]) << names[i] << " vendas=" << c.vendas;
            EXPECT_EQ(printed[static_cast<std::size_t>(i)], c.marks[i]) << names[i];
        }
    }
}

TEST_F(AnaliticoHandlers, PdfReadsBackTheSameFigures)
{
    inputs.setFilters(testing::currentMonth(session));
    ASSERT_TRUE(inputs.run(ReportType::Analitico));
    const auto document = report::Generator(analitico).generate();
    QTemporaryDir folder;
    const QString file = folder.filePath("analitico.pdf");
    EXPECT_EQ(report::exportPdf(analitico, file), document->pageCount());
    QProcess process;
    process.start("pdftotext", {"-layout", file, "-"});
    ASSERT_TRUE(process.waitForFinished(60000));
    const QStringList lines = QString::fromUtf8(process.readAllStandardOutput()).split('\n');

    const report::ColumnTable columns = analiticoColumns();
    for (const char* caption :
         {"Total Vendas Período:", "Total Dev./Bonificações Período:", "Total Líquido Período:"}) {
        const auto rows = rowsCaptioned(*document, caption, columns);
        ASSERT_EQ(rows.size(), 1u) << caption;
        QStringList figures;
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
