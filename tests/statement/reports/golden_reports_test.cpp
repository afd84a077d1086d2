#include "platform/report/generator.h"
#include "platform/report/report.h"
#include "statement/reports/statement_reports.h"
#include "tests/statement/reports/document_dump.h"
#include "tests/sql/sql_test_session.h"
#include "tests/statement/support/test_run.h"
#include "tests/statement/reports/totals_fixture.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

// The six reports of the cases of totals_fixture.h as text dumps, checked
// in under golden/. After an intended change of what a report prints,
// scripts/update-golden writes them anew (STATEMENT_GOLDEN_UPDATE set);
// `git diff` then shows what changed.
namespace statement {
namespace {

struct Golden {
    ReportType type;
    bool sales;
    const char* file;
};

const Golden goldens[] = {
    {ReportType::Analitico, true, "PPR_ResultadoVenda.txt"},
    {ReportType::Sintetico, true, "PPR_ResultadoVendaSintetico.txt"},
    {ReportType::SinteticoCliente, true, "PPR_ResultadoVendaSinteticoCliente.txt"},
    {ReportType::Analitico, false, "ppReportDevAnalitico.txt"},
    {ReportType::Sintetico, false, "ppReportDevSintetico.txt"},
    {ReportType::SinteticoCliente, false, "ppReportDevSinteticoCliente.txt"},
};

TEST(GoldenReports, EachReportOfTheCasesPrintsAsCheckedIn)
{
    SqlTestSession session;
    SalesFixture fixture(session);
    testing::addTotalsCases(fixture);
    const bool update = qEnvironmentVariableIsSet("STATEMENT_GOLDEN_UPDATE");
    const QDir folder(QStringLiteral(GOLDEN_DIR));

    for (const Golden& golden : goldens) {
        SCOPED_TRACE(golden.file);
        Request request = testing::fixtureMonth(); // by date: the analytic report's date rows too
        request.form = static_cast<int>(golden.type);
        if (!golden.sales)
            request.sales = -1;
        const auto run = testing::runRequest(request);
        ASSERT_TRUE(run);
        ASSERT_EQ(run->snapshot().chosen().sales, golden.sales);
        const QString dump = testing::dumpDocument(*report::Generator(run->chosen()).generate());

        QFile file(folder.filePath(QString::fromLatin1(golden.file)));
        if (update) {
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(dump.toUtf8());
            continue;
        }
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "no " << file.fileName().toStdString()
                                                    << ": run scripts/update-golden";
        EXPECT_EQ(QString::fromUtf8(file.readAll()).toStdString(), dump.toStdString())
            << "the report prints differently from " << file.fileName().toStdString()
            << "; if that is intended, run scripts/update-golden and check the diff";
    }
}

} // namespace
} // namespace statement
