/*
 * Takes a two-page statement from in-memory rows to a PDF on disk, through a direct export, the
 * report's own device setting and a scripted print dialog, and judges the result by what can be
 * read back from the file. Each test builds its own statement and, where a PDF is written,
 * extracts its text with the external pdftotext program, so that program must be installed. The
 * failure cases check the other side: what stays on disk when a write breaks off, and that a
 * cancelled dialog starts no printing.
 */
#include "platform/core/error.h"
#include "platform/report/generator.h"
#include "platform/report/output.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"
#include "platform/ui/testing/scripted_modal_runner.h"
#include "tests/support/file_size_limit.h"

#include <QDir>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace report {
namespace {

// A small statement with Portuguese texts and masked numbers, spread over
// two pages.
struct StatementReport {
    // Declared before the report, which is given its address, so the rows are destroyed after it.
    MemoryPipeline rows{{"DESCRICAO", "VALOR"}};
    Report report{"PPR_Teste"};

    StatementReport()
    {
        // Row values are multiples of 1234.56: the first prints as 1.234,56 and the sixtieth, 60 ×
        // 1234.56, as 74.073,60. Sixty detail bands of 5 mm need 300 mm, more than the 210 mm
        // height of a landscape A4 page, which is what forces the second page.
        for (int i = 0; i < 60; ++i)
            rows.appendRow({QStringLiteral("Ação %1").arg(i + 1), 1234.56 * (i + 1)});
        report.setPipeline(&rows);
        report.pageSetup = PageSetup::a4(PageSetup::Orientation::Landscape);
        // The footer on page one already names the total, "Página 1 de 2", before page two has
        // been laid out.
        report.twoPass = true;
        Band& header = report.addPageHeader("ppHeaderBand1", 15);
        auto& title = header.add<Label>("ppLabel1", "Demonstração de Resultado");
        title.setGeometry(0, 0, 150, 8);
        title.font().pointSize = 14;
        header.add<Label>("ppLabel2", "Período: 01/12/2026 a 15/12/2026").setGeometry(0, 9, 150, 5);
        header.add<Label>("ppLabel3", "Bonificações e fluxo").setGeometry(150, 9, 60, 5);
        Band& detail = report.addDetail("ppDetailBand1", 5);
        detail.add<DBText>("ppDBText1", "DESCRICAO").setGeometry(0, 0, 60, 4);
        auto& value = detail.add<DBText>("ppDBText2", "VALOR", "#,0.00;-#,0.00");
        value.setGeometry(60, 0, 40, 4);
        value.setAlignment(Qt::AlignRight);
        report.addPageFooter("ppFooterBand1", 6)
            .add<SystemVariable>("ppSystemVariable1", SystemVariable::Kind::PageNofM)
            .setGeometry(0, 0, 60, 5);
    }
};

// The final "-" sends the extracted text to standard output, where it is read as UTF-8. A program
// that fails to start gives an empty string rather than an error, so a check that some text is
// absent proves something only beside one that finds text.
QString pdfText(const QString& fileName)
{
    QProcess process;
    process.start("pdftotext", {"-layout", fileName, "-"});
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

TEST(PdfOutput, TextIsEmbeddedAndSearchable)
{
    QTemporaryDir dir;
    StatementReport statement;
    const QString file = dir.filePath("relatorio.pdf");
    EXPECT_EQ(exportPdf(statement.report, file), 2);
    const QString text = pdfText(file);
    for (const char* expected : {"Demonstração de Resultado", "Período: 01/12/2026 a 15/12/2026", "Ação 1",
                                 "1.234,56", "74.073,60", "Página 1 de 2", "Página 2 de 2",
                                 // letters a font would join into a ligature stay letters
                                 "Bonificações e fluxo"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
}

// The device type chooses the destination and textFileName the path, so print() needs no further
// arguments. The same report is then reused with an empty file name and with an unknown device
// type, both of which must throw instead of printing nowhere.
TEST(PdfOutput, PdfFileDeviceWritesTheFileTheModuleNames)
{
    QTemporaryDir dir;
    StatementReport statement;
    statement.report.deviceType = device::pdfFile;
    statement.report.textFileName = dir.filePath("saida.pdf");
    statement.report.print();
    EXPECT_TRUE(pdfText(statement.report.textFileName).contains("Ação 60"));

    statement.report.textFileName.clear();
    EXPECT_THROW(statement.report.print(), std::runtime_error);
    statement.report.deviceType = "Plotter";
    EXPECT_THROW(statement.report.print(), std::runtime_error);
}

TEST(PdfOutput, AWriteThatFailsKeepsThePreviousFileAndSaysWhy)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("relatorio.pdf");
    {
        // The inner scope closes the file, so its old content is on disk before a new PDF is
        // attempted over it.
        QFile previous(file);
        ASSERT_TRUE(previous.open(QIODevice::WriteOnly));
        previous.write("PDF anterior");
    }
    StatementReport statement;
    statement.report.deviceType = device::pdfFile;
    statement.report.textFileName = file;
    // The report's embedded font alone is larger than this.
    for (const auto& write : {std::function<void()>([&] { exportPdf(statement.report, file); }),
                              std::function<void()>([&] { statement.report.print(); })}) {
        // Created inside the loop body, so each of the two ways of writing runs under its own
        // limit of 8192 bytes, and the second also starts from the file the first had to leave
        // alone.
        testsupport::FileSizeLimit fullDisk(8192);
        try {
            write();
            ADD_FAILURE() << "a PDF cut short was reported as written";
        } catch (const core::Error& error) {
            EXPECT_TRUE(error.message().contains(file)) << error.message().toStdString();
            // This is the system's own wording for exceeding a file size limit, so the reason for
            // the failure has to travel into the message along with the path.
            EXPECT_TRUE(error.message().contains("File too large")) << error.message().toStdString();
        }
        QFile kept(file);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), "PDF anterior");
        // Hidden files are listed too, so a partly written temporary file left beside the old PDF
        // would fail the comparison.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"relatorio.pdf"});
    }
}

TEST(PrinterOutput, PrintDialogRunsThroughTheModalSeamAndHonoursThePageRange)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("impressora.pdf");
    StatementReport statement;
    statement.report.deviceType = device::printer;
    statement.report.allowPrintToFile = true;
    ui::testing::ScriptedModalRunner runner;
    bool offeredFile = false;
    // Registered before print(), because the handler plays the user while print() waits for the
    // dialog. It changes the dialog's printer to write a PDF, limits it to page 2 and returns the
    // accepted code. The reference cast throws if the window is not a print dialog.
    runner.then([&](QWidget& window) {
        auto& dialog = dynamic_cast<QPrintDialog&>(window);
        offeredFile = dialog.testOption(QAbstractPrintDialog::PrintToFile);
        QPrinter* printer = dialog.printer();
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(file);
        printer->setPrintRange(QPrinter::PageRange);
        printer->setFromTo(2, 2);
        return static_cast<int>(QDialog::Accepted);
    });
    statement.report.print();
    EXPECT_EQ(runner.count(), 1);
    EXPECT_TRUE(offeredFile);
    const QString text = pdfText(file);
    EXPECT_TRUE(text.contains("Página 2 de 2"));
    // Only the chosen page may be in the file, yet its footer still counts both pages: the range
    // limits what is printed, not how the report is numbered.
    EXPECT_FALSE(text.contains("Página 1 de 2"));
}

TEST(PrinterOutput, CancelledPrintDialogPrintsNothing)
{
    StatementReport statement;
    // Counts runs of the report's beforePrint event. Zero shows that rejecting the dialog ends the
    // job before the report's events begin, not merely before output.
    int events = 0;
    statement.report.beforePrint = [&](Report&) { ++events; };
    ui::testing::ScriptedModalRunner runner; // no handler: the dialog is rejected
    EXPECT_FALSE(printWithDialog(statement.report));
    EXPECT_EQ(events, 0);
}

} // namespace
} // namespace report
