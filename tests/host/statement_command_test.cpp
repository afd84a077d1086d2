// erp-host --statement on the tiny demo data: the refusals of the screen
// with its texts, usage errors, and the three files of one run.
#include "tests/framework/export/xlsx_reader.h"
#include "tests/host/host_process.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class StatementCommandTest : public ::testing::Test {
protected:
    QString path(const char* name) const { return folder.filePath(QString::fromLatin1(name)); }

    HostRun statement(const QStringList& options) const
    {
        return runHost(QStringList{QStringLiteral("--statement")} + options);
    }

    QTemporaryDir folder;
};

struct Refusal {
    QStringList options;
    int exitCode;
    const char* text; // on stderr
};

TEST_F(StatementCommandTest, RefusalsPrintTheScreensTextsAndWriteNothing)
{
    const QString year[] = {QStringLiteral("--from"), QStringLiteral("01/01/2026"), QStringLiteral("--to"),
                            QStringLiteral("31/12/2026")};
    const QStringList period(std::begin(year), std::end(year));
    const Refusal refusals[] = {
        {{"--warehouse", "999"}, 1, "Almoxarifado de Custo Inválido!"},
        {{"--warehouse", "0"}, 1, "Informe o Almoxarifado de Custo!"},
        {{"--warehouse", "1", "--from", "31/12/2026", "--to", "01/01/2026"},
         1,
         "Data Inicial não pode ser maior que Data Final!"},
        {{"--warehouse", "1", "--from", "31/02/2026"}, 1, "Período não informado corretamente!"},
        {QStringList{"--warehouse", "1", "--company", "1", "--company", "999"} + period, 1,
         "Empresa (999) não cadastrada!"},
        {QStringList{"--warehouse", "1", "--line", "999"} + period, 1, "Linha (999) não cadastrada!"},
        {QStringList{"--warehouse", "1", "--output-category", "999"} + period, 1,
         "Categoria de Saída (999) não cadastrada!"},
        {QStringList{"--warehouse", "1", "--input-category", "999"} + period, 1,
         "Categoria de Entrada (999) não cadastrada!"},
        // The agent's code is looked up as the screen does; one out of the
        // column's range is the database's error, about the digits typed.
        {QStringList{"--warehouse", "1", "--agent", "99999999999999999"} + period, 1,
         "\"100000000000000000\" is out of range for type integer"},
        {{"--warehouse", "1", "--network"}, 1, "--network needs --customer"},
        {{"--from", "01/01/2026"}, 2, "--warehouse"},
        {{"--warehouse", "1", "--form", "mensal"}, 2, "--form must be one of"},
        {{"--warehouse", "x1"}, 2, "--warehouse must be a whole number"},
    };
    for (const Refusal& refusal : refusals) {
        const HostRun run =
            statement(refusal.options + QStringList{QStringLiteral("--csv"), path("out.csv")});
        const std::string context =
            refusal.options.join(u' ').toStdString() + "\n" + run.errors.toStdString();
        EXPECT_EQ(run.exitCode, refusal.exitCode) << context;
        EXPECT_TRUE(run.errors.contains(QString::fromUtf8(refusal.text))) << context;
        EXPECT_FALSE(QFile::exists(path("out.csv"))) << context;
    }

    const HostRun noOutput = statement({QStringLiteral("--warehouse"), QStringLiteral("1")});
    EXPECT_EQ(noOutput.exitCode, 2);
    EXPECT_TRUE(noOutput.errors.contains(QStringLiteral("--pdf"))) << noOutput.errors.toStdString();
}

TEST_F(StatementCommandTest, HelpListsEveryStatementOption)
{
    const HostRun run = runHost({QStringLiteral("--help")});
    EXPECT_EQ(run.exitCode, 0);
    for (const char* option :
         {"--statement",       "--conninfo",       "--form",          "--from",     "--to",
          "--warehouse",       "--company",        "--agent",         "--customer", "--network",
          "--order",           "--line",           "--product",       "--cfop",     "--state",
          "--output-category", "--input-category", "--group-by-date", "--value",    "--sales",
          "--break",           "--recover-icms",   "--pdf",           "--xlsx",     "--csv"}) {
        EXPECT_TRUE(run.output.contains(QString::fromLatin1(option))) << option;
    }
}

TEST_F(StatementCommandTest, OneRunWritesTheReportTheWorkbookAndTheCsvOfTheSameRows)
{
    const HostRun run =
        statement({"--form", "cliente", "--warehouse", "1", "--from", "01/01/2026", "--to", "31/12/2026",
                   "--value", "comercial", "--sales", "ambos", "--pdf", path("statement.pdf"), "--xlsx",
                   path("statement.xlsx"), "--csv", path("statement.csv")});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_TRUE(run.errors.contains(QStringLiteral("running the statement"))) << run.errors.toStdString();

    const QString text = pdfText(path("statement.pdf"));
    // The by-customer form: its customer totals.
    EXPECT_TRUE(text.contains(QStringLiteral("Total Cliente:"))) << text.left(2000).toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("VEN066")));

    QFile csv(path("statement.csv"));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(csv.readAll()).split(u'\n', Qt::SkipEmptyParts);
    const XlsxContents sheet = readXlsx(path("statement.xlsx"));
    ASSERT_TRUE(sheet.error.isEmpty()) << sheet.error.toStdString();
    ASSERT_GT(lines.size(), 1);
    ASSERT_EQ(lines.size(), sheet.rows.size());

    const QStringList header = lines.first().split(u';');
    ASSERT_EQ(header.size(), sheet.rows.at(0).toArray().size());
    static const QRegularExpression decimal(QStringLiteral("^-?\\d+(\\.\\d+)?$"));
    static const QRegularExpression isoDate(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}(T\\d{2}:\\d{2}:\\d{2})?$"));
    int numbers = 0;
    for (qsizetype row = 1; row < lines.size(); ++row) {
        const QStringList fields = lines[row].split(u';');
        ASSERT_EQ(fields.size(), header.size()) << lines[row].toStdString();
        for (int column = 0; column < fields.size(); ++column) {
            const QString type = sheet.type(static_cast<int>(row), column);
            const QString& field = fields[column];
            const std::string where = header[column].toStdString() + " = " + field.toStdString();
            if (sheet.value(static_cast<int>(row), column).isNull()) {
                EXPECT_TRUE(field.isEmpty()) << where;
            } else if (type == QStringLiteral("n")) {
                // The exact decimal text; the workbook holds the nearest double.
                EXPECT_TRUE(decimal.match(field).hasMatch()) << where;
                EXPECT_DOUBLE_EQ(field.toDouble(), sheet.value(static_cast<int>(row), column).toDouble())
                    << where;
                ++numbers;
            } else if (type == QStringLiteral("d")) {
                EXPECT_TRUE(isoDate.match(field).hasMatch()) << where;
            } else {
                EXPECT_EQ(field, sheet.value(static_cast<int>(row), column).toVariant().toString()) << where;
            }
        }
    }
    EXPECT_GT(numbers, 0);
}

TEST_F(StatementCommandTest, AConnectionThatFailsIsTheDatabasesMessage)
{
    const HostRun run = statement(
        {"--conninfo", "dbname=no_such_database_here", "--warehouse", "1", "--csv", path("out.csv")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.errors.contains(QStringLiteral("no_such_database_here"))) << run.errors.toStdString();
}

} // namespace
