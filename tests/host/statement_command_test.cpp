// erp-host --statement on the tiny demo data: the refusals of the screen
// with its texts, usage errors, the three files of one run, and what never
// lies about them: failed writes, special files, interruptions, a
// synchronisation that fails, passwords; the same statement on a hot
// standby.
#include "tests/framework/export/xlsx_reader.h"
#include "tests/host/host_process.h"
#include "tests/support/fifo_reader.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/pg_test_connection.h"
#include "tests/support/scratch_files.h"
#include "tests/support/standby.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/stat.h>

namespace {

const QStringList kYear = {QStringLiteral("--from"), QStringLiteral("01/01/2026"), QStringLiteral("--to"),
                           QStringLiteral("31/12/2026")};

class StatementCommandTest : public ::testing::Test {
protected:
    QString path(const char* name) const { return folder.filePath(QString::fromLatin1(name)); }

    HostRun statement(const QStringList& options, const std::function<void(QProcess&)>& prepare = {},
                      int seconds = 120) const
    {
        return runHost(QStringList{QStringLiteral("--statement")} + options, prepare, seconds);
    }

    // Every entry of the folder, hidden ones included.
    QStringList entries() const { return testsupport::folderEntries(folder.path()); }

    // The sales rows the run reported ("statement open: N sales rows").
    static int salesRows(const HostRun& run)
    {
        static const QRegularExpression rows(QStringLiteral("statement open: (\\d+) sales rows"));
        const QRegularExpressionMatch match = rows.match(run.errors);
        return match.hasMatch() ? match.captured(1).toInt() : -1;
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
        // A code beyond its column's range names nothing: the screen's
        // answer to an unknown code, not a database error.
        {{"--warehouse", "999999999999999999"}, 1, "Almoxarifado de Custo Inválido!"},
        {QStringList{"--warehouse", "1", "--company", "1", "--company", "999999999999999999"} + period, 1,
         "Empresa (999999999999999999) não cadastrada!"},
        // A date is the whole value, not its first ten characters.
        {{"--warehouse", "1", "--from", "01/01/20261"}, 2, "--from must be a date"},
        {{"--warehouse", "1", "--to", "31/12/2026xyz"}, 2, "--to must be a date"},
        {{"--warehouse", "1", "--from", "01/01/\n2026"}, 2, "--from must be a date"},
        // An empty date is no date, not the server's day.
        {{"--warehouse", "1", "--from", ""}, 2, "--from must be a date"},
        {{"--warehouse", "1", "--to", " "}, 2, "--to must be a date"},
        // Two outputs in one file: the last would silently win.
        {QStringList{"--warehouse", "1", "--xlsx", path("same.xlsx"), "--csv", path("same.xlsx")}, 2,
         "--xlsx and --csv name the same file"},
        {{"--warehouse", "1", "--pdf", "/dev/stdout", "--xlsx", "-"},
         2,
         "--pdf and --xlsx name the same file"},
        {QStringList{"--warehouse", "1", "--csv-excel", path("same.xlsx"), "--xlsx", path("same.xlsx")}, 2,
         "--xlsx and --csv-excel name the same file"},
        {{"--warehouse", "1", "--network"}, 2, "--network needs --customer"},
        {{"--from", "01/01/2026"}, 2, "--warehouse"},
        {{"--warehouse", "1", "--form", "mensal"}, 2, "--form must be one of"},
        {{"--warehouse", "x1"}, 2, "--warehouse must be a whole number"},
    };
    for (const Refusal& refusal : refusals) {
        // The case's own --csv, given last, wins over the default one.
        const HostRun run =
            statement(QStringList{QStringLiteral("--csv"), path("out.csv")} + refusal.options);
        const std::string context =
            refusal.options.join(u' ').toStdString() + "\n" + run.errors.toStdString();
        EXPECT_EQ(run.exitCode, refusal.exitCode) << context;
        EXPECT_TRUE(run.errors.contains(QString::fromUtf8(refusal.text))) << context;
        EXPECT_FALSE(QFile::exists(path("out.csv"))) << context;
        EXPECT_FALSE(QFile::exists(path("same.xlsx"))) << context;
    }

    const HostRun noOutput = statement({QStringLiteral("--warehouse"), QStringLiteral("1")});
    EXPECT_EQ(noOutput.exitCode, 2);
    EXPECT_TRUE(noOutput.errors.contains(QStringLiteral("--pdf"))) << noOutput.errors.toStdString();
}

TEST_F(StatementCommandTest, HelpListsEveryStatementOptionAndCheckNeedsNoDatabase)
{
    const HostRun host = runHost({QStringLiteral("--help")});
    EXPECT_EQ(host.exitCode, 0);
    for (const char* option : {"--statement", "--conninfo", "--company"})
        EXPECT_TRUE(host.output.contains(QString::fromLatin1(option))) << option;

    // The statement's options are the module's: no database is needed to
    // list or check them.
    const auto noDatabase = [](QProcess& process) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("PGHOST"), QStringLiteral("/nonexistent"));
        process.setProcessEnvironment(environment);
    };
    const HostRun help = statement({QStringLiteral("--help")}, noDatabase);
    EXPECT_EQ(help.exitCode, 0) << help.errors.toStdString();
    EXPECT_TRUE(help.output.contains(QStringLiteral("erp-host --statement"))) << help.output.toStdString();
    for (const char* option : {"--form",
                               "--from",
                               "--to",
                               "--warehouse",
                               "--company",
                               "--agent",
                               "--customer",
                               "--network",
                               "--order",
                               "--line",
                               "--product",
                               "--cfop",
                               "--state",
                               "--output-category",
                               "--input-category",
                               "--group-by-date",
                               "--value",
                               "--sales",
                               "--break",
                               "--recover-icms",
                               "--pdf",
                               "--xlsx",
                               "--csv",
                               "--check"}) {
        EXPECT_TRUE(help.output.contains(QString::fromLatin1(option))) << option;
    }
    EXPECT_TRUE(help.output.contains(QStringLiteral("--csv-excel")));
    // A scheduled job tells "nothing to report" by its status.
    EXPECT_TRUE(help.output.contains(QStringLiteral("3 neither sales nor returns")))
        << help.output.toStdString();
    const std::pair<QStringList, int> checks[] = {
        {{"--warehouse", "1", "--pdf", "a.pdf", "--check"}, 0},
        {{"--form", "mensal", "--warehouse", "1", "--pdf", "a.pdf", "--check"}, 2},
    };
    for (const auto& [options, exitCode] : checks) {
        const HostRun run = statement(options, noDatabase);
        EXPECT_EQ(run.exitCode, exitCode) << options.join(u' ').toStdString() << run.errors.toStdString();
        EXPECT_FALSE(run.errors.contains(QStringLiteral("connect"))) << run.errors.toStdString();
    }
}

TEST_F(StatementCommandTest, ASavedRequestRunsWithTheOptionsBesideItOverridingItsFields)
{
    // Saving alone needs no database.
    const HostRun saved = statement(
        QStringList{"--warehouse", "1", "--form", "analitico", "--save-request", path("month.json")} + kYear,
        [](QProcess& host) {
            QProcessEnvironment environment = host.processEnvironment();
            environment.insert(QStringLiteral("PGPORT"), QStringLiteral("1"));
            host.setProcessEnvironment(environment);
        });
    ASSERT_EQ(saved.exitCode, 0) << saved.errors.toStdString();
    EXPECT_EQ(
        testsupport::contents(path("month.json")),
        QByteArray(
            "{\n    \"form\": \"analitico\",\n    \"from\": \"01/01/2026\",\n    \"to\": \"31/12/2026\",\n"
            "    \"warehouse\": 1\n}\n"));

    // The options beside --request override its fields, and are saved so.
    const HostRun resaved = statement(
        {"--request", path("month.json"), "--form", "sintetico", "--save-request", path("other.json")});
    ASSERT_EQ(resaved.exitCode, 0) << resaved.errors.toStdString();
    EXPECT_EQ(testsupport::contents(path("other.json")),
              QByteArray(testsupport::contents(path("month.json"))).replace("analitico", "sintetico"));

    // The saved request runs as its options do.
    const HostRun fromFile = statement({"--request", path("month.json"), "--csv", path("file.csv")});
    const HostRun fromOptions = statement(
        QStringList{"--warehouse", "1", "--form", "analitico", "--csv", path("options.csv")} + kYear);
    ASSERT_EQ(fromFile.exitCode, 0) << fromFile.errors.toStdString();
    ASSERT_EQ(fromOptions.exitCode, 0) << fromOptions.errors.toStdString();
    EXPECT_GT(salesRows(fromFile), 0);
    EXPECT_EQ(testsupport::contents(path("file.csv")), testsupport::contents(path("options.csv")));
}

TEST_F(StatementCommandTest, ARequestFileThatIsNoRequestChangesNothing)
{
    testsupport::writeFile(path("text.json"), "warehouse=1\n");
    testsupport::writeFile(path("types.json"), R"({"warehouse": "one"})");
    testsupport::writeFile(path("unknown.json"), R"({"warehouse": 1, "armazem": 2})");
    testsupport::writeFile(path("huge.json"),
                           R"({"warehouse": 1, "state": ")" + QByteArray(70000, 'A') + R"("})");
    testsupport::writeFile(path("list.json"), R"({"warehouse": 1, "company": "1; DELETE FROM x"})");
    testsupport::writeFile(path("gone.json"),
                           R"({"warehouse": 999, "from": "01/01/2026", "to": "31/12/2026"})");
    testsupport::writeFile(
        path("company.json"),
        R"({"warehouse": 1, "company": [1, 999], "from": "01/01/2026", "to": "31/12/2026"})");
    testsupport::writeFile(path("kept.json"), "{}");
    const Refusal refusals[] = {
        {{"--request", path("missing.json")}, 2, "cannot read the request file"},
        {{"--request", folder.path()}, 2, "cannot read the request file"},
        {{"--request", path("text.json")}, 2, "not a statement request"},
        {{"--request", path("types.json")}, 2, "\"warehouse\" must be a whole number, not \"one\""},
        {{"--request", path("unknown.json")}, 2, "unknown key \"armazem\""},
        {{"--request", path("huge.json")}, 2, "is larger than 64 KiB"},
        {{"--request", path("list.json")}, 2, "\"company\" must be a list of codes"},
        // Codes that no longer exist: the screen's refusals.
        {{"--request", path("gone.json")}, 1, "Almoxarifado de Custo Inválido!"},
        {{"--request", path("company.json")}, 1, "Empresa (999) não cadastrada!"},
        {{"--request", path("company.json"), "--csv", path("kept.json")},
         2,
         "--csv and --save-request name the same file"},
    };
    for (const Refusal& refusal : refusals) {
        // The case's own --csv, given last, wins over the default one.
        const HostRun run = statement(
            QStringList{"--csv", path("out.csv"), "--save-request", path("kept.json")} + refusal.options);
        const std::string context =
            refusal.options.join(u' ').toStdString() + "\n" + run.errors.toStdString();
        EXPECT_EQ(run.exitCode, refusal.exitCode) << context;
        EXPECT_TRUE(run.errors.contains(QString::fromUtf8(refusal.text))) << context;
        EXPECT_FALSE(QFile::exists(path("out.csv"))) << context;
        EXPECT_EQ(testsupport::contents(path("kept.json")), QByteArray("{}")) << context;
    }
}

TEST_F(StatementCommandTest, OneRunWritesTheReportTheWorkbookAndTheCsvOfTheSameRows)
{
    // The PDF and the workbook get their extension when the name lacks it.
    const HostRun run =
        statement({"--form", "cliente", "--warehouse", "1", "--from", "01/01/2026", "--to", "31/12/2026",
                   "--value", "comercial", "--sales", "ambos", "--pdf", path("statement"), "--xlsx",
                   path("statement"), "--csv", path("statement.csv")});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_TRUE(run.errors.contains(QStringLiteral("running the statement"))) << run.errors.toStdString();
    // Only the command's own lines: no note of Qt's about the environment.
    for (const QString& line : run.errors.split(u'\n', Qt::SkipEmptyParts))
        EXPECT_TRUE(line.startsWith(QStringLiteral("erp-host: "))) << line.toStdString();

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

TEST_F(StatementCommandTest, NeitherSalesNorReturnsExitsThreeAndWritesNoFile)
{
    testsupport::writeFile(path("statement.pdf"), "previous");
    const QStringList outputs = {"--pdf", path("statement.pdf"), "--xlsx",      path("statement.xlsx"),
                                 "--csv", path("statement.csv"), "--csv-excel", path("excel.csv")};
    const QStringList filters[] = {
        QStringList{"--form", "analitico", "--state", "XX"} + kYear,
        QStringList{"--form", "sintetico", "--agent", "999"} + kYear,
        {"--form", "cliente", "--from", "01/01/2010", "--to", "31/12/2010"},
    };
    for (const QStringList& filter : filters) {
        const HostRun run = statement(QStringList{"--warehouse", "1"} + filter + outputs);
        const std::string context = filter.join(u' ').toStdString() + "\n" + run.errors.toStdString();
        EXPECT_EQ(run.exitCode, 3) << context;
        EXPECT_TRUE(
            run.errors.contains(QStringLiteral("Não há vendas nem devoluções para os filtros informados.")))
            << context;
        EXPECT_TRUE(run.output.isEmpty()) << context;
        EXPECT_EQ(entries(), QStringList{QStringLiteral("statement.pdf")}) << context;
        EXPECT_EQ(testsupport::contents(path("statement.pdf")), QByteArray("previous")) << context;
    }
    // Returns without sales are a report.
    const HostRun returnsOnly = statement(
        {"--warehouse", "1", "--from", "01/09/2026", "--to", "30/09/2026", "--csv", path("returns.csv")});
    EXPECT_EQ(returnsOnly.exitCode, 0) << returnsOnly.errors.toStdString();
}

TEST_F(StatementCommandTest, TheCsvForASpreadsheetHasTheCsvsRowsInBrazilianFormats)
{
    const HostRun run = statement(QStringList{"--form", "analitico", "--warehouse", "1"} + kYear +
                                  QStringList{"--csv", path("machine.csv"), "--csv-excel", path("excel")});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    const QByteArray machine = testsupport::contents(path("machine.csv"));
    const QByteArray excel = testsupport::contents(path("excel"));
    ASSERT_TRUE(excel.startsWith("\xEF\xBB\xBF"));
    EXPECT_FALSE(machine.startsWith("\xEF\xBB\xBF"));
    const QStringList machineLines = QString::fromUtf8(machine).split(u'\n');
    const QStringList excelLines = QString::fromUtf8(excel.mid(3)).split(u'\n');
    ASSERT_EQ(machineLines.size(), excelLines.size());
    ASSERT_GT(machineLines.size(), 2);
    EXPECT_EQ(excelLines.first(), machineLines.first());

    static const QRegularExpression decimal(QStringLiteral("^-?\\d+\\.\\d+$"));
    static const QRegularExpression isoDate(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})$"));
    int decimals = 0;
    int dates = 0;
    for (qsizetype line = 1; line < machineLines.size(); ++line) {
        const QStringList machineFields = machineLines[line].split(u';');
        const QStringList excelFields = excelLines[line].split(u';');
        ASSERT_EQ(machineFields.size(), excelFields.size()) << excelLines[line].toStdString();
        for (qsizetype field = 0; field < machineFields.size(); ++field) {
            QString expected = machineFields[field];
            if (decimal.match(expected).hasMatch()) {
                // "232.2820" reads as 232,282, never as 2.322.820.
                expected.replace(u'.', u',');
                ++decimals;
            } else if (const QRegularExpressionMatch date = isoDate.match(expected); date.hasMatch()) {
                expected = date.captured(3) + u'/' + date.captured(2) + u'/' + date.captured(1);
                ++dates;
            }
            EXPECT_EQ(excelFields[field], expected) << machineLines[line].toStdString();
        }
    }
    EXPECT_GT(decimals, 0);
    EXPECT_GT(dates, 0);
}

TEST_F(StatementCommandTest, TheWorkbookFormatsEachColumnAsTheReportAndCarriesItsLegend)
{
    struct Case {
        QStringList options;
        bool datesGrouped;
    };
    const Case cases[] = {{{}, false}, {{"--group-by-date"}, true}};
    for (const Case& c : cases) {
        const HostRun run = statement(QStringList{"--form", "analitico", "--warehouse", "1"} + kYear +
                                      c.options + QStringList{"--xlsx", path("analitico.xlsx")});
        ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
        const XlsxContents sheet = readXlsx(path("analitico.xlsx"));
        ASSERT_TRUE(sheet.error.isEmpty()) << sheet.error.toStdString();
        EXPECT_EQ(sheet.sheets, (QStringList{QStringLiteral("Relatório"), QStringLiteral("Legenda")}));
        ASSERT_EQ(sheet.rows.size(), salesRows(run) + 1);
        EXPECT_EQ(sheet.freeze, QStringLiteral("A2"));
        EXPECT_TRUE(sheet.filter.startsWith(QStringLiteral("A1:"))) << sheet.filter.toStdString();

        QMap<QString, int> columns;
        const QJsonArray header = sheet.rows.at(0).toArray();
        for (int column = 0; column < header.size(); ++column) {
            EXPECT_TRUE(sheet.bold(0, column)) << column;
            columns.insert(sheet.value(0, column).toString().toUpper(), column);
        }
        const std::pair<const char*, QString> formats[] = {
            {"QUANTIDADE", "#,##0;-#,##0"},
            {"QUANTIDADE_GERAL_DATA", "#,##0;-#,##0"},
            {"VENDA_BRUTA", "#,##0.000;-#,##0.000"},
            {"PRECO", "#,##0.00;-#,##0.00"},
            {"PERCENTUAL_LUCRO_TOTAL", "#,##0.00\" %\""},
        };
        for (const auto& [name, format] : formats) {
            ASSERT_TRUE(columns.contains(QLatin1String(name))) << name;
            EXPECT_EQ(sheet.format(1, columns.value(QLatin1String(name))), format) << name;
        }
        // The billing date: days as dates when grouped by them, else the
        // placeholder day left empty.
        const int date = columns.value(QStringLiteral("DATA_FATURAMENTO"));
        for (int row = 1; row < sheet.rows.size(); ++row) {
            if (c.datesGrouped) {
                EXPECT_EQ(sheet.type(row, date), "d") << row;
                EXPECT_EQ(sheet.format(row, date), "dd/mm/yyyy") << row;
            } else {
                EXPECT_TRUE(sheet.value(row, date).isNull()) << row;
            }
        }

        // One legend row per column, captions from the report's headings.
        ASSERT_EQ(sheet.otherRows(QStringLiteral("Legenda")), 1 + header.size());
        QMap<QString, QString> legend;
        for (int row = 1; row <= header.size(); ++row) {
            const QStringList entry = sheet.otherRow(QStringLiteral("Legenda"), row);
            EXPECT_EQ(entry.value(0), sheet.value(0, row - 1).toString());
            legend.insert(entry.value(0).toUpper(), entry.value(1));
        }
        EXPECT_EQ(legend.value("VENDA_LIQUIDA1"), QStringLiteral("Venda Liquida Unitário"));
        EXPECT_EQ(legend.value("TOTAL_VENDA_LIQUIDA"), QStringLiteral("Valor Total Venda Líquida"));
        EXPECT_EQ(legend.value("PIS_COFINS"), QStringLiteral("PIS/COFINS"));
        EXPECT_EQ(legend.value("DESCRICAO_PRODUTO"), QStringLiteral("Produto"));
        EXPECT_EQ(legend.value("VENDA_BRUTA_GERAL_DATA"), QStringLiteral("Venda Bruta (da data)"));
        EXPECT_EQ(legend.value("DATA_FATURAMENTO"), QStringLiteral("Data Faturamento"));
        for (auto entry = legend.cbegin(); entry != legend.cend(); ++entry)
            EXPECT_FALSE(entry.value().isEmpty()) << entry.key().toStdString();
    }
}

TEST_F(StatementCommandTest, AConnectionThatFailsIsTheDatabasesMessage)
{
    const HostRun run = runHost({"--conninfo", "dbname=no_such_database_here", "--statement", "--warehouse",
                                 "1", "--csv", path("out.csv")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.errors.contains(QStringLiteral("no_such_database_here"))) << run.errors.toStdString();
}

TEST_F(StatementCommandTest, APasswordInTheConnectionStringNeverReachesAMessage)
{
    // libpq quotes a URI it cannot parse, password included.
    for (const char* connection :
         {"postgresql://u:S3cr3t@[::1", "postgres://u:S3cr3t@localhost:99999999999/x",
          "postgresql://u@localhost:99999999999/x?password=S3cr3t",
          "host=/nonexistent user=u password=S3cr3t"}) {
        const HostRun run =
            runHost({"--conninfo", connection, "--statement", "--warehouse", "1", "--csv", path("out.csv")});
        EXPECT_EQ(run.exitCode, 1) << connection;
        EXPECT_TRUE(run.errors.contains(QStringLiteral("Could not connect"))) << run.errors.toStdString();
        EXPECT_FALSE(run.errors.contains(QStringLiteral("S3cr3t"))) << run.errors.toStdString();
    }
}

TEST_F(StatementCommandTest, TypedTextsAndCodesReachTheStatementAsTheScreenTakesThem)
{
    // The state is taken in capitals, as the screen's field types it.
    const HostRun capitals =
        statement(QStringList{"--warehouse", "1", "--state", "SC", "--csv", path("a.csv")} + kYear);
    const HostRun lowerCase =
        statement(QStringList{"--warehouse", "1", "--state", "sc", "--csv", path("b.csv")} + kYear);
    ASSERT_EQ(capitals.exitCode, 0) << capitals.errors.toStdString();
    EXPECT_GT(salesRows(capitals), 0) << capitals.errors.toStdString();
    EXPECT_EQ(lowerCase.exitCode, 0) << lowerCase.errors.toStdString();
    EXPECT_EQ(salesRows(lowerCase), salesRows(capitals)) << lowerCase.errors.toStdString();

    // Codes beyond their columns' range name nothing: nothing to report,
    // as for any unknown code, never a database error.
    for (const QStringList& unknown :
         {QStringList{"--agent", "99999999999999999"}, QStringList{"--cfop", "99999"},
          QStringList{"--customer", "9007199254740993"}, QStringList{"--product", "9007199254740993"}}) {
        const HostRun run =
            statement(QStringList{"--warehouse", "1", "--csv", path("c.csv")} + unknown + kYear);
        EXPECT_EQ(run.exitCode, 3) << run.errors.toStdString();
        EXPECT_TRUE(run.errors.contains(QStringLiteral("Não há vendas nem devoluções")))
            << run.errors.toStdString();
    }
}

TEST_F(StatementCommandTest, AnOutputThatCannotBeWrittenFailsTheRunAndEveryFileStaysAsItWas)
{
    // A file-size limit stands in for a full disk. The workbook's sheet is
    // larger than the limit while its compressed file is not: only the
    // library's temporary files fail.
    struct Case {
        QStringList outputs;
        rlim_t limit;
        const char* message;
    };
    const Case cases[] = {
        {{"--pdf", "keep.pdf"}, 32768, "Não foi possível gravar o arquivo"},
        {{"--xlsx", "keep.xlsx"}, 32768, "Erro ao gravar a planilha"},
        {{"--csv", "keep.csv"}, 16384, "Não foi possível gravar o arquivo"},
        // The CSV fits, the report does not: neither is put in place.
        {{"--csv", "keep.csv", "--pdf", "keep.pdf"}, 32768, "Não foi possível gravar o arquivo"},
    };
    for (const Case& c : cases) {
        QStringList options = QStringList{"--warehouse", "1"} + kYear;
        for (qsizetype index = 0; index < c.outputs.size(); index += 2) {
            const QString file = folder.filePath(c.outputs[index + 1]);
            testsupport::writeFile(file, "anterior");
            options << c.outputs[index] << file;
        }
        const rlim_t limit = c.limit;
        const HostRun run = statement(options, [limit](QProcess& process) {
            process.setChildProcessModifier([limit] { testsupport::limitChildFileSize(limit); });
        });
        const std::string context = c.outputs.join(u' ').toStdString() + "\n" + run.errors.toStdString();
        EXPECT_EQ(run.exitCode, 1) << context;
        EXPECT_TRUE(run.errors.contains(QString::fromUtf8(c.message))) << context;
        EXPECT_FALSE(run.errors.contains(QStringLiteral("Unknown error"))) << context;
        EXPECT_FALSE(run.errors.contains(QStringLiteral(" rows\n")) ||
                     run.errors.contains(QStringLiteral(" pages ")))
            << context;
        for (qsizetype index = 1; index < c.outputs.size(); index += 2)
            EXPECT_EQ(testsupport::contents(folder.filePath(c.outputs[index])), "anterior") << context;
        EXPECT_TRUE(entries().filter(QStringLiteral(".tmp")).isEmpty()) << context;
    }
}

TEST_F(StatementCommandTest, StandardOutputPipesAndLogsAreWrittenToNeverReplaced)
{
    // Standard output appending to a log.
    const QString log = path("job.log");
    testsupport::writeFile(log, "anterior\n");
    const HostRun appended =
        statement(QStringList{"--warehouse", "1", "--csv", "/dev/stdout"} + kYear,
                  [&log](QProcess& process) { process.setStandardOutputFile(log, QIODevice::Append); });
    EXPECT_EQ(appended.exitCode, 0) << appended.errors.toStdString();
    EXPECT_TRUE(testsupport::contents(log).startsWith("anterior\ncodigo_produto;"))
        << testsupport::contents(log).left(100).toStdString();

    // "-": standard output itself.
    const HostRun dash = statement(QStringList{"--warehouse", "1", "--csv", "-"} + kYear);
    EXPECT_EQ(dash.exitCode, 0) << dash.errors.toStdString();
    EXPECT_TRUE(dash.output.startsWith(QStringLiteral("codigo_produto;")))
        << dash.output.left(100).toStdString();

    // A FIFO read by another program.
    const QString fifo = path("saida.fifo");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // The reader waits for a writer a while only: a FIFO replaced by a file,
    // or a command that failed before opening it, would leave it waiting.
    testsupport::FifoReader read(fifo);
    const HostRun piped = statement(QStringList{"--warehouse", "1", "--csv", fifo} + kYear);
    EXPECT_EQ(piped.exitCode, 0) << piped.errors.toStdString();
    const std::optional<QByteArray> sent = read.result();
    ASSERT_TRUE(sent.has_value()) << "nothing was written to the FIFO";
    EXPECT_TRUE(sent->startsWith("codigo_produto;"));
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(fifo).constData(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));

    // A folder takes no file: refused before the statement runs.
    const HostRun refused = statement({"--warehouse", "1", "--pdf", folder.path()});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.errors.contains(QStringLiteral("é uma pasta"))) << refused.errors.toStdString();
    EXPECT_FALSE(refused.errors.contains(QStringLiteral("running the statement")));
}

TEST_F(StatementCommandTest, AnInterruptedRunLeavesNoTemporaryFile)
{
    // The run waits at the end for a reader of its FIFO, its report written
    // under a temporary name meanwhile.
    const QString fifo = path("ninguem.fifo");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        QProcess host;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TMPDIR"), folder.path());
        host.setProcessEnvironment(environment);
        host.start(QStringLiteral(ERP_HOST_PATH), QStringList{"--statement", "--warehouse", "1", "--pdf",
                                                              path("relatorio.pdf"), "--csv", fifo} +
                                                      kYear);
        QElapsedTimer clock;
        clock.start();
        while (entries().filter(QStringLiteral(".tmp")).size() < 2 && clock.elapsed() < 60000)
            QThread::msleep(50);
        ASSERT_EQ(entries().filter(QStringLiteral(".tmp")).size(), 2) << entries().join(u' ').toStdString();
        QThread::msleep(200); // the report is written and the FIFO is waited for
        ::kill(static_cast<pid_t>(host.processId()), signal);
        ASSERT_TRUE(host.waitForFinished(60000)) << signal;
        EXPECT_EQ(host.exitStatus(), QProcess::CrashExit) << signal;
        EXPECT_TRUE(entries().filter(QStringLiteral(".tmp")).isEmpty())
            << signal << entries().join(u' ').toStdString();
    }
}

TEST_F(StatementCommandTest, OnAHotStandbyTheStatementIsTheOneOfThePrimary)
{
    const QString standby = testsupport::standbyConnection();
    if (standby.isEmpty())
        GTEST_SKIP() << "STANDBY_CONNINFO names no hot standby";
    ASSERT_TRUE(testsupport::standbyCaughtUp(standby));
    const QStringList options = QStringList{"--statement",
                                            "--warehouse",
                                            "1",
                                            "--form",
                                            "analitico",
                                            "--line",
                                            "10",
                                            "--line",
                                            "20",
                                            "--output-category",
                                            "1",
                                            "--output-category",
                                            "2",
                                            "--input-category",
                                            "1"} +
                                kYear;
    // The host's --company names the session's company and the companies.
    const HostRun primary = runHost(QStringList{"--company", "1", "--company", "2"} + options +
                                    QStringList{"--csv", path("primary.csv")});
    const HostRun replica = runHost(QStringList{"--conninfo", standby, "--company", "1", "--company", "2"} +
                                    options + QStringList{"--csv", path("standby.csv")});
    ASSERT_EQ(primary.exitCode, 0) << primary.errors.toStdString();
    ASSERT_EQ(replica.exitCode, 0) << replica.errors.toStdString();
    EXPECT_GT(salesRows(replica), 0) << replica.errors.toStdString();
    EXPECT_EQ(testsupport::contents(path("standby.csv")), testsupport::contents(path("primary.csv")));
}

TEST_F(StatementCommandTest, ASynchronisationThatFailsIsPrintedNeverAWindowThatWaits)
{
    // A role that may leave its parameters for the module but not read them
    // back: the module's synchronisation fails.
    testsupport::PgTestConnection admin;
    const std::string role = "sem_leitura_de_parametros";
    const std::string schemas = "norva, norva_ven, norva_nfe, norva_mat, norva_fin, norva_fis";
    admin.run("DROP OWNED BY " + role + "; DROP ROLE " + role); // left by an earlier run, if any
    admin.must("CREATE ROLE " + role + " LOGIN");
    admin.must("GRANT USAGE ON SCHEMA " + schemas + " TO " + role);
    admin.must("GRANT SELECT (name), INSERT, DELETE ON norva.norva_session TO " + role);
    const HostRun run = runHost({"--conninfo", QString::fromStdString("user=" + role), "--statement",
                                 "--warehouse", "1", "--csv", path("out.csv")},
                                {}, 60);
    admin.must("DROP OWNED BY " + role + "; DROP ROLE " + role);
    EXPECT_EQ(run.exitCode, 1) << run.errors.toStdString();
    EXPECT_TRUE(run.errors.contains(QStringLiteral("permission denied"))) << run.errors.toStdString();
    EXPECT_FALSE(QFile::exists(path("out.csv")));
}

} // namespace
