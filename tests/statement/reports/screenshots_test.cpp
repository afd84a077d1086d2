#include "platform/db/query.h"
#include "platform/report/document.h"
#include "platform/report/generator.h"
#include "platform/report/page_painter.h"
#include "platform/report/report.h"
#include "statement/reports/statement_reports.h"
#include "tests/sql/sql_test_session.h"
#include "tests/statement/reports/test_inputs.h"

#include <QDir>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace statement {
namespace {

// Writes page `page` of the document as a PNG picture at 110 dpi.
void savePage(const report::Document& document, int page, const QString& fileName)
{
    const report::Page& source = document.pages().at(static_cast<std::size_t>(page));
    const double scale = report::scaleForResolution(110);
    QImage image(static_cast<int>(source.width * scale), static_cast<int>(source.height * scale),
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    report::PagePainter(document).draw(painter, source, scale);
    painter.end();
    ASSERT_TRUE(image.save(fileName)) << fileName.toStdString();
}

// The pictures of docs/screenshots, made from the tiny demo data when
// STATEMENT_SCREENSHOTS names the folder to write them to (scripts/test
// leaves it unset).
TEST(StatementReportScreenshots, FirstAndLastPages)
{
    const QString folder = qEnvironmentVariable("STATEMENT_SCREENSHOTS");
    if (folder.isEmpty())
        GTEST_SKIP() << "STATEMENT_SCREENSHOTS not set";
    QDir().mkpath(folder);
    SqlTestSession session;
    testing::TestInputs inputs;
    StatementReports reports(inputs);
    inputs.setFilters(testing::currentMonth(session));
    // The current company's logo, as the form loads it.
    db::Query logo;
    logo.setSql(QStringLiteral(
        "SELECT LOGOTIPO FROM NORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = NORVA.PKG_NORVA.GET_EMPRESA"));
    logo.open();
    if (logo.recordCount() > 0)
        inputs.logo = QImage::fromData(logo.field("LOGOTIPO").asBlob());

    ASSERT_TRUE(inputs.run(ReportType::Analitico));
    const auto analitico = report::Generator(reports.salesReport(ReportType::Analitico)).generate();
    savePage(*analitico, 0, folder + "/analitico-primeira-pagina.png");
    savePage(*analitico, analitico->pageCount() - 1, folder + "/analitico-ultima-pagina.png");

    const struct {
        ReportType type;
        const char* sales;
        const char* returns;
    } forms[] = {{ReportType::Sintetico, "sintetico", "devolucoes-sintetico"},
                 {ReportType::SinteticoCliente, "sintetico-cliente", "devolucoes-sintetico-cliente"},
                 {ReportType::Analitico, nullptr, "devolucoes-analitico"}};
    for (const auto& form : forms) {
        inputs.setFilters(testing::currentMonth(session));
        if (form.sales) {
            ASSERT_TRUE(inputs.run(form.type));
            savePage(*report::Generator(reports.salesReport(form.type)).generate(), 0,
                     folder + "/" + form.sales + ".png");
        }
        // No sale admitted: the month's returns alone.
        StatementFilters returnsOnly = testing::currentMonth(session);
        returnsOnly.vendas = returnsOnly.transferencia = " ";
        inputs.setFilters(returnsOnly);
        ASSERT_FALSE(inputs.run(form.type));
        savePage(*report::Generator(reports.returnsReport(form.type)).generate(), 0,
                 folder + "/" + form.returns + ".png");
    }
}

} // namespace
} // namespace statement
