// The export operations of the report-request form: the xlsx files as a
// spreadsheet reader sees them, the questions and messages, files that are
// never left half-written, the PDF through the report's device, and opening
// the spreadsheet.

#include "framework/export/export_operations.h"

#include "export_fixture.h"
#include "framework/export/spreadsheet_opener.h"
#include "framework/forms/tf_print_form5.h"
#include "platform/core/error.h"
#include "tests/support/file_size_limit.h"
#include "xlsx_reader.h"

#include <QDesktopServices>
#include <QUrl>

#include <clocale>
#include <functional>
#include <iterator>
#include <map>
#include <stdexcept>

namespace {

// Receives the files QDesktopServices is asked to open, instead of the
// desktop's programs.
class DesktopRecorder : public QObject {
    Q_OBJECT

public:
    DesktopRecorder() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    ~DesktopRecorder() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }

    QList<QUrl> opened;

public slots:
    void open(const QUrl& url) { opened << url; }
};

class ExportOperations : public ExportTest {
protected:
    TF_Print_Form5 form;
    DesktopRecorder desktop;
};

TEST_F(ExportOperations, ByFieldTypeWritesTypedCellsAndOffersToOpenTheFile)
{
    query.next(); // the export leaves the current row where it was
    const QString file = path(QStringLiteral("relatorio.xlsx"));
    dialogs.answer(QMessageBox::No);
    form.exportar_excel2(query, file);

    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.last().text, seeSpreadsheetQuestion);
    EXPECT_EQ(dialogs.last().title, QStringLiteral(".:: Processo Concluído ::."));
    EXPECT_EQ(dialogs.last().icon, QMessageBox::Question);
    EXPECT_EQ(dialogs.last().buttons, QMessageBox::Yes | QMessageBox::No);
    EXPECT_TRUE(desktop.opened.isEmpty());
    EXPECT_EQ(query.recNo(), 2);

    const XlsxContents xlsx = readXlsx(file);
    ASSERT_TRUE(xlsx.error.isEmpty()) << xlsx.error.toStdString();
    EXPECT_EQ(xlsx.sheets, (QStringList{QStringLiteral("Relatório"), QStringLiteral("Sheet2")}));
    EXPECT_TRUE(xlsx.othersEmpty);
    ASSERT_EQ(xlsx.rows.size(), 4);
    const QStringList header{"CODIGO", "NOME", "Quantidade vendida", "PESO", "VALOR", "EMISSAO", "REGISTRO",
                             "ATIVO",  "ORDEM"};
    for (int column = 0; column < header.size(); ++column)
        EXPECT_EQ(xlsx.value(0, column).toString(), header[column]) << column;

    // Text stays text even when it looks like a number.
    EXPECT_EQ(xlsx.type(1, 0), "s");
    EXPECT_EQ(xlsx.value(1, 0).toString(), "0012");
    EXPECT_EQ(xlsx.value(2, 0).toString(), "5.102");
    // Integers as integers, doubles and NUMERIC as numbers, exactly.
    EXPECT_EQ(xlsx.type(1, 2), "n");
    EXPECT_EQ(xlsx.value(1, 2).toDouble(), 7.0);
    EXPECT_EQ(xlsx.format(1, 2), "0");
    EXPECT_EQ(xlsx.value(2, 2).toDouble(), -3.0);
    EXPECT_EQ(xlsx.value(1, 3).toDouble(), 1234.5);
    EXPECT_EQ(xlsx.type(1, 4), "n");
    EXPECT_EQ(xlsx.value(1, 4).toDouble(), 0.1);
    EXPECT_EQ(xlsx.value(2, 4).toDouble(), 9.2);
    // Dates as dates; a date-time shows its time when it has one.
    EXPECT_EQ(xlsx.type(1, 5), "d");
    EXPECT_EQ(xlsx.value(1, 5).toString(), "2026-12-15T00:00:00");
    EXPECT_EQ(xlsx.format(1, 5), "dd/mm/yyyy");
    EXPECT_EQ(xlsx.type(1, 6), "d");
    EXPECT_EQ(xlsx.value(1, 6).toString(), "2026-12-15T10:30:00");
    EXPECT_EQ(xlsx.format(1, 6), "dd/mm/yyyy hh:mm:ss");
    EXPECT_EQ(xlsx.format(2, 6), "dd/mm/yyyy");
    // Anything else as its text; nulls as empty cells.
    EXPECT_EQ(xlsx.type(1, 7), "s");
    for (int column = 1; column <= 7; ++column)
        EXPECT_TRUE(xlsx.value(3, column).isNull()) << column;

    // Columns as wide as their captions and values.
    EXPECT_EQ(xlsx.width("A"), 0);
    EXPECT_EQ(xlsx.width("B"), 34 + 2);
    EXPECT_EQ(xlsx.width("C"), 18 + 2);
    // The caption row in bold, kept in view, with filter buttons.
    for (int column = 0; column < header.size(); ++column)
        EXPECT_TRUE(xlsx.bold(0, column)) << column;
    EXPECT_FALSE(xlsx.bold(1, 1));
    EXPECT_EQ(xlsx.freeze, QStringLiteral("A2"));
    EXPECT_EQ(xlsx.filter, QStringLiteral("A1:I4"));
}

TEST_F(ExportOperations, ByFieldTypeWithAGuideFormatsEachColumnAndWritesItsLegend)
{
    const framework::ColumnGuide guide = [](const QString& name) {
        const std::map<QString, framework::SheetColumn> known = {
            {"QUANTIDADE", {"Qtde", "#,0;-#,0", {}}},
            {"PESO", {"Peso", "#,0.000;-#,0.000", {}}},
            {"VALOR", {"%", "#,0.00 %", {}}},
            // A placeholder the report prints but stands for no day.
            {"EMISSAO", {"Emissão", {}, core::Variant(core::DateTime::fromDate(2026, 12, 15))}},
        };
        const auto found = known.find(name);
        return found == known.end() ? framework::SheetColumn{} : found->second;
    };
    const QString file = path(QStringLiteral("guiado.xlsx"));
    dialogs.answer(QMessageBox::No);
    ASSERT_FALSE(framework::exportQueryByFieldType(query, file, guide));

    const XlsxContents xlsx = readXlsx(file);
    ASSERT_TRUE(xlsx.error.isEmpty()) << xlsx.error.toStdString();
    // The rows and columns as without a guide.
    EXPECT_EQ(xlsx.sheets, (QStringList{QStringLiteral("Relatório"), QStringLiteral("Legenda")}));
    ASSERT_EQ(xlsx.rows.size(), 4);
    EXPECT_EQ(xlsx.value(0, 2).toString(), QStringLiteral("Quantidade vendida"));
    EXPECT_EQ(xlsx.value(1, 3).toDouble(), 1234.5);
    // Each column's numbers in its mask; a mask's '%' is text, not a scale.
    EXPECT_EQ(xlsx.format(1, 2), QStringLiteral("#,##0;-#,##0"));
    EXPECT_EQ(xlsx.format(2, 2), QStringLiteral("#,##0;-#,##0"));
    EXPECT_EQ(xlsx.format(1, 3), QStringLiteral("#,##0.000;-#,##0.000"));
    EXPECT_EQ(xlsx.format(1, 4), QStringLiteral("#,##0.00\" %\""));
    EXPECT_EQ(xlsx.value(1, 4).toDouble(), 0.1);
    EXPECT_EQ(xlsx.format(1, 8), QStringLiteral("0"));
    // The placeholder is an empty cell, other days stay dates.
    EXPECT_TRUE(xlsx.value(1, 5).isNull());
    EXPECT_EQ(xlsx.type(2, 5), "d");
    EXPECT_EQ(xlsx.value(2, 5).toString(), "2027-01-02T00:00:00");
    // Widths from the text as shown: "1.234,500" and its padding.
    EXPECT_EQ(xlsx.width("D"), 9 + 2);
    EXPECT_EQ(xlsx.freeze, QStringLiteral("A2"));
    EXPECT_EQ(xlsx.filter, QStringLiteral("A1:I4"));

    // The legend: each caption of the first row and what it is; the name
    // where the guide gives no caption.
    ASSERT_EQ(xlsx.otherRows(QStringLiteral("Legenda")), 1 + 9);
    const QStringList legend[] = {
        {"Coluna", "Descrição"}, {"CODIGO", "CODIGO"}, {"NOME", "NOME"},       {"Quantidade vendida", "Qtde"},
        {"PESO", "Peso"},        {"VALOR", "%"},       {"EMISSAO", "Emissão"},
    };
    for (int row = 0; row < static_cast<int>(std::size(legend)); ++row)
        EXPECT_EQ(xlsx.otherRow(QStringLiteral("Legenda"), row), legend[row]) << row;
}

TEST_F(ExportOperations, ByFieldTypeOpensTheFileWhenAsked)
{
    const QString file = path(QStringLiteral("relatorio.xlsx"));
    dialogs.answer(QMessageBox::Yes);
    form.exportar_excel2(query, file);
    EXPECT_EQ(desktop.opened, QList<QUrl>{QUrl::fromLocalFile(file)});
}

TEST_F(ExportOperations, ByTextReadsEachValuesKindWithTheWorkstationFormats)
{
    const QString file = path(QStringLiteral("planilha.xlsx"));
    form.exportar_excel(query, file, 0);
    EXPECT_EQ(dialogs.texts(), QStringList{exportedMessage});
    EXPECT_EQ(dialogs.last().kind, ui::MessageKind::Information);

    const XlsxContents xlsx = readXlsx(file);
    ASSERT_TRUE(xlsx.error.isEmpty()) << xlsx.error.toStdString();
    EXPECT_EQ(xlsx.sheets, QStringList{QStringLiteral("Sheet1")});
    ASSERT_EQ(xlsx.rows.size(), 4);
    EXPECT_EQ(xlsx.value(0, 2).toString(), "Quantidade vendida");
    // "0012" reads as a number; "5.102" does not under the decimal comma.
    EXPECT_EQ(xlsx.type(1, 0), "n");
    EXPECT_EQ(xlsx.value(1, 0).toDouble(), 12.0);
    EXPECT_EQ(xlsx.type(2, 0), "s");
    EXPECT_EQ(xlsx.value(2, 0).toString(), "5.102");
    EXPECT_EQ(xlsx.value(1, 3).toDouble(), 1234.5);
    EXPECT_EQ(xlsx.value(1, 4).toDouble(), 0.1);
    EXPECT_EQ(xlsx.value(2, 4).toDouble(), 9.2);
    // "15/12/2026" and "15/12/2026 10:30:00" read as dates.
    EXPECT_EQ(xlsx.type(1, 5), "d");
    EXPECT_EQ(xlsx.value(1, 5).toString(), "2026-12-15T00:00:00");
    EXPECT_EQ(xlsx.value(1, 6).toString(), "2026-12-15T10:30:00");
    EXPECT_EQ(xlsx.type(1, 7), "s");

    // A caption wider than the default column widens it to its length + 3;
    // a longer value to its length + 10; short ones keep the default.
    EXPECT_EQ(xlsx.width("A"), 0);
    EXPECT_EQ(xlsx.width("C"), 18 + 3);
    EXPECT_EQ(xlsx.width("B"), 34 + 10);
    EXPECT_EQ(xlsx.width("G"), 19 + 10);
}

TEST_F(ExportOperations, ByTextLimitsTheColumnsAndWritesNoCaptionsForNoRows)
{
    const QString file = path(QStringLiteral("duas.xlsx"));
    form.exportar_excel(query, file, 2);
    const XlsxContents two = readXlsx(file);
    ASSERT_EQ(two.rows.size(), 4);
    EXPECT_EQ(two.rows.at(0).toArray().size(), 2);

    openRows(0);
    const QString empty = path(QStringLiteral("vazia.xlsx"));
    form.exportar_excel(query, empty, 0);
    const XlsxContents none = readXlsx(empty);
    ASSERT_TRUE(none.error.isEmpty()) << none.error.toStdString();
    EXPECT_TRUE(none.rows.isEmpty());

    // By field type an empty query still gets its captions.
    dialogs.answer(QMessageBox::Yes); // replace the file
    dialogs.answer(QMessageBox::No);  // do not open it
    form.exportar_excel2(query, empty);
    EXPECT_EQ(readXlsx(empty).rows.size(), 1);
}

TEST_F(ExportOperations, DecliningToOverwriteLeavesFileAndReportUntouched)
{
    const QString file = path(QStringLiteral("existente"));
    testsupport::writeFile(file, "conteúdo anterior");
    const auto declined = [&](const std::function<void()>& exportTo) {
        dialogs.clear();
        dialogs.answer(QMessageBox::No);
        exportTo();
        EXPECT_EQ(dialogs.texts(), QStringList{overwriteQuestion});
        EXPECT_EQ(dialogs.last().kind, ui::MessageKind::Warning);
        EXPECT_EQ(testsupport::contents(file), "conteúdo anterior");
    };
    declined([&] { form.exportar_excel(query, file, 0); });
    declined([&] { form.exportar_excel2(query, file); });
    declined([&] { form.exportar_pdf(report, file); });
    EXPECT_EQ(report.deviceType, report::device::screen);
    EXPECT_TRUE(report.textFileName.isEmpty());
    EXPECT_TRUE(report.showPrintDialog);
    EXPECT_EQ(entries(), QStringList{QStringLiteral("existente")});

    // Accepted, the file is replaced.
    dialogs.clear();
    form.exportar_excel(query, file, 0);
    EXPECT_EQ(dialogs.texts(), (QStringList{overwriteQuestion, exportedMessage}));
    EXPECT_EQ(readXlsx(file).rows.size(), 4);
}

TEST_F(ExportOperations, AFailedWriteLeavesNothingUnderTheTargetName)
{
    testsupport::writeFile(path(QStringLiteral("arquivo.txt")), "x");
    const QString underAFile = path(QStringLiteral("arquivo.txt/relatorio.xlsx"));
    // The target is an existing folder: the file is complete, the last step fails.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("pasta")));
    const QString aFolder = path(QStringLiteral("pasta"));

    // The folder exists, so the user is asked first (and says yes).
    const std::vector<std::pair<QString, QStringList>> cases{{underAFile, {}},
                                                             {aFolder, {overwriteQuestion}}};
    for (const auto& [target, questions] : cases) {
        dialogs.clear();
        form.exportar_excel2(query, target);
        EXPECT_EQ(dialogs.texts(), questions + QStringList{failedMessage}) << target.toStdString();
        EXPECT_EQ(dialogs.last().kind, ui::MessageKind::Information);

        dialogs.clear();
        EXPECT_THROW(form.exportar_excel(query, target, 0), core::Error) << target.toStdString();
        EXPECT_EQ(dialogs.texts(), questions);
    }
    EXPECT_FALSE(QFileInfo::exists(underAFile));
    EXPECT_TRUE(QFileInfo(aFolder).isDir());
    EXPECT_EQ(entries(), (QStringList{QStringLiteral("arquivo.txt"), QStringLiteral("pasta")}));
    EXPECT_TRUE(QDir(aFolder).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

TEST_F(ExportOperations, AFullDiskFailsEachExportAndKeepsThePreviousFile)
{
    // A sheet far larger than its compressed file: with a file-size limit
    // between the two, only the workbook's temporary files fail.
    db::Query many;
    many.setSql(
        QStringLiteral("SELECT g AS \"CODIGO\", 'Cliente ' || (g % 7) AS \"NOME\", g * 1.5 AS \"VALOR\" "
                       "FROM generate_series(1, 4000) g"));
    many.open();
    const QString file = path(QStringLiteral("relatorio"));
    struct Case {
        const char* what;
        rlim_t limit;
        std::function<void()> exportTo;
        QStringList messages;
    };
    const Case cases[] = {
        {"by text",
         131072,
         [&] { EXPECT_THROW(form.exportar_excel(many, file, 0), core::Error); },
         {overwriteQuestion}},
        {"by field type",
         131072,
         [&] { form.exportar_excel2(many, file); },
         {overwriteQuestion, failedMessage}},
        {"pdf",
         8192,
         [&] { EXPECT_THROW(form.exportar_pdf(report, file), core::Error); },
         {overwriteQuestion}},
    };
    for (const Case& c : cases) {
        testsupport::writeFile(file, "anterior");
        dialogs.clear();
        {
            testsupport::FileSizeLimit fullDisk(c.limit);
            c.exportTo();
        }
        EXPECT_EQ(testsupport::contents(file), "anterior") << c.what;
        EXPECT_EQ(dialogs.texts(), c.messages) << c.what;
        EXPECT_EQ(entries(), QStringList{QStringLiteral("relatorio")}) << c.what;
    }
}

TEST_F(ExportOperations, ThroughALinkTheLinkedFileIsReplaced)
{
    const QString linked = path(QStringLiteral("real.xlsx"));
    const QString link = path(QStringLiteral("atalho.xlsx"));
    testsupport::writeFile(linked, "anterior");
    ASSERT_TRUE(QFile::link(linked, link));
    form.exportar_excel(query, link, 0);
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(readXlsx(linked).rows.size(), 4);
    EXPECT_EQ(entries(), (QStringList{QStringLiteral("atalho.xlsx"), QStringLiteral("real.xlsx")}));
}

TEST_F(ExportOperations, PdfIsWrittenAsTheDeviceWritesItAndLeavesThePrintSettings)
{
    const QString file = path(QStringLiteral("relatorio.pdf"));
    const QString device = report.deviceType;
    form.exportar_pdf(report, file);
    EXPECT_EQ(dialogs.texts(), QStringList{exportedMessage});
    const QString text = pdfText(file);
    EXPECT_TRUE(text.contains(QStringLiteral("Demonstrativo de Exportação"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Cliente com um nome bem mais longo"))) << text.toStdString();
    // The next Imprime prints as before: through the print dialog.
    EXPECT_EQ(report.deviceType, device);
    EXPECT_TRUE(report.textFileName.isEmpty());
    EXPECT_TRUE(report.showPrintDialog);
    EXPECT_EQ(entries(), QStringList{QStringLiteral("relatorio.pdf")});
}

TEST_F(ExportOperations, AReportFailingHalfWayKeepsThePreviousPdf)
{
    const QString file = path(QStringLiteral("relatorio.pdf"));
    testsupport::writeFile(file, "PDF anterior");
    report.beforePrint = [](report::Report&) { throw std::runtime_error("falha no relatório"); };
    EXPECT_THROW(form.exportar_pdf(report, file), std::runtime_error);
    EXPECT_EQ(testsupport::contents(file), "PDF anterior");
    EXPECT_EQ(entries(), QStringList{QStringLiteral("relatorio.pdf")});
}

TEST_F(ExportOperations, NumbersKeepTheirPointUnderACommaLocale)
{
    // A Qt application takes the user's locale for printf; under a locale
    // with a decimal comma the file's numbers must still be written with '.'.
    QTemporaryDir locales;
    const QString definition = locales.filePath(QStringLiteral("virgula.def"));
    testsupport::writeFile(
        definition, "LC_NUMERIC\ndecimal_point \",\"\nthousands_sep \".\"\ngrouping 3;3\nEND LC_NUMERIC\n");
    QProcess localedef; // warns of the categories left undefined
    localedef.start(QStringLiteral("localedef"),
                    {QStringLiteral("-c"), QStringLiteral("-i"), definition, QStringLiteral("-f"),
                     QStringLiteral("UTF-8"), locales.filePath(QStringLiteral("virgula"))});
    localedef.waitForFinished(60000);
    qputenv("LOCPATH", locales.path().toLocal8Bit());
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    if (!std::setlocale(LC_NUMERIC, "virgula")) {
        qunsetenv("LOCPATH");
        GTEST_SKIP() << "no locale can be built here";
    }

    const QString file = path(QStringLiteral("virgula.xlsx"));
    dialogs.answer(QMessageBox::No);
    form.exportar_excel2(query, file);
    std::setlocale(LC_NUMERIC, previous.c_str());
    qunsetenv("LOCPATH");

    const XlsxContents xlsx = readXlsx(file);
    ASSERT_TRUE(xlsx.error.isEmpty()) << xlsx.error.toStdString();
    EXPECT_EQ(xlsx.value(1, 3).toDouble(), 1234.5);
    EXPECT_EQ(xlsx.value(1, 4).toDouble(), 0.1);
    EXPECT_EQ(xlsx.value(1, 6).toString(), "2026-12-15T10:30:00");
}

TEST(SpreadsheetOpener, FallsBackToLibreOfficeThenWarns)
{
    ui::testing::RecordingDialogs dialogs;
    QStringList tried;
    const auto launchers = [&](bool desktop, bool office) {
        return framework::ProgramLaunchers{
            [&tried, desktop](const QUrl& url) {
                tried << QStringLiteral("desktop ") + url.toString();
                return desktop;
            },
            [&tried, office](const QString& program, const QStringList& arguments) {
                tried << program + QLatin1Char(' ') + arguments.join(' ');
                return office;
            }};
    };
    framework::openSpreadsheet(QStringLiteral("/tmp/a.xlsx"), launchers(true, true));
    EXPECT_EQ(tried, QStringList{"desktop file:///tmp/a.xlsx"});

    tried.clear();
    framework::openSpreadsheet(QStringLiteral("/tmp/a.xlsx"), launchers(false, true));
    EXPECT_EQ(tried, (QStringList{"desktop file:///tmp/a.xlsx", "soffice /tmp/a.xlsx"}));
    EXPECT_TRUE(dialogs.messages().empty());

    framework::openSpreadsheet(QStringLiteral("/tmp/a.xlsx"), launchers(false, false));
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.last().text,
              QStringLiteral("Não foi possível iniciar o Microsoft Excel ou o OpenOffice.\n"
                             "Verifique se algum destes softwares estão instalado!"));
    EXPECT_EQ(dialogs.last().title, QStringLiteral(".:: Advertência ::."));
    EXPECT_EQ(dialogs.last().icon, QMessageBox::Warning);
}

} // namespace

#include "export_operations_test.moc"
