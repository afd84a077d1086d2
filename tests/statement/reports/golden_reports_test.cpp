#include "platform/report/generator.h"
#include "platform/report/report.h"
#include "statement/reports/statement_reports.h"
#include "tests/sql/sql_test_session.h"
#include "tests/statement/reports/document_dump.h"
#include "tests/statement/reports/totals_fixture.h"
#include "tests/statement/support/test_run.h"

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
        ASSERT_TRUE(file.open(QIODevice::ReadOnly))
            << "no " << file.fileName().toStdString() << ": run scripts/update-golden";
        EXPECT_EQ(QString::fromUtf8(file.readAll()).toStdString(), dump.toStdString())
            << "the report prints differently from " << file.fileName().toStdString()
            << "; if that is intended, run scripts/update-golden and check the diff";
    }
}

QString contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The worked example of the net rows in docs/statement-reports.md quotes
// the analytic golden page: each of its lines, caption and figures in
// order, is a line of that page, so the example cannot drift from what the
// report prints.
TEST(GoldenReports, TheNetRowExampleOfTheDocsIsTheGoldenPage)
{
    const QString docs = contentsOf(QStringLiteral(DOCS_DIR "/statement-reports.md"));
    const qsizetype begin = docs.indexOf(QStringLiteral("<!-- net-row-example -->"));
    const qsizetype end = docs.indexOf(QStringLiteral("<!-- /net-row-example -->"));
    ASSERT_TRUE(begin >= 0 && end > begin) << "no example in the docs";
    const QStringList page =
        contentsOf(QStringLiteral(GOLDEN_DIR "/PPR_ResultadoVenda.txt")).split(QLatin1Char('\n'));
    int lines = 0;
    for (const QString& row : docs.mid(begin, end - begin).split(QLatin1Char('\n'))) {
        QStringList cells = row.split(QLatin1Char('|'));
        if (cells.size() < 3 || !cells[1].trimmed().endsWith(QLatin1Char(':')))
            continue; // the heading and its rule
        ++lines;
        QStringList wanted;
        for (const QString& cell : cells.mid(1))
            if (!cell.trimmed().isEmpty())
                wanted << cell.trimmed();
        SCOPED_TRACE(wanted.join(u' ').toStdString());
        // The page's line of that caption on page 2, with those figures in
        // that order among its cells.
        bool found = false;
        bool onPage2 = false;
        for (const QString& line : page) {
            onPage2 = onPage2 || line.startsWith(QStringLiteral("=== página 2"));
            if (!onPage2 || !line.contains(QStringLiteral(":") + wanted.front()))
                continue;
            qsizetype at = 0;
            found = true;
            for (const QString& figure : wanted) {
                at = line.indexOf(QLatin1Char(':') + figure, at);
                if (at < 0) {
                    found = false;
                    break;
                }
            }
            if (found)
                break;
        }
        EXPECT_TRUE(found) << "not a line of the golden page";
    }
    EXPECT_EQ(lines, 4);
}

} // namespace
} // namespace statement
