// Exportar on the statement form: a message before the first run; after a
// run, the export dialog over that run's sales statement and the report it
// showed, whatever the panel says since, and a spreadsheet written from it.

#include "framework/forms/tf_relatorio_exportar.h"
#include "framework/preview/tf_preview.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/report/document.h"
#include "platform/report/report.h"
#include "platform/report/viewer.h"
#include "statement/compare/comparison_report.h"
#include "statement/compare/comparison_table.h"
#include "statement/form/date_mask_edit.h"
#include "statement/form/radio_group.h"
#include "statement/reports/run_reports.h"
#include "tests/framework/export/xlsx_reader.h"
#include "tests/statement/form/statement_form_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <vector>

namespace {

// `item` is the 0-based position among the group's radio buttons, not checked against their
// number.
void choose(statement::RadioGroup* group, int item)
{
    group->findChildren<QRadioButton*>()[item]->click();
}

// What the export dialog was opened over.
struct ExportShown {
    // The address is kept, not the rows, so a test can tell whether the dialog was given the run's
    // own query object.
    const db::Query* rows = nullptr;
    QString report;
    // Starts at -1 because 0 is the value expected, so a handler that never ran cannot pass.
    int columns = -1;
};

// Records what the export dialog was given and closes it without exporting. `shown` is captured by
// reference and must live until the dialog has been run.
ui::testing::ScriptedModalRunner::Handler exportOf(ExportShown& shown)
{
    return [&shown](QWidget& window) {
        auto* dialog = qobject_cast<TF_RelatorioExportar*>(&window);
        // EXPECT and an explicit test are used because gtest's ASSERT macros return void, which
        // does not compile in a lambda that returns an int. A wrong window is reported by its
        // class name.
        EXPECT_NE(dialog, nullptr) << window.metaObject()->className();
        if (dialog) {
            shown.rows = dialog->Q_Registro;
            shown.report = dialog->ppRelatorio ? dialog->ppRelatorio->name() : QString();
            shown.columns = dialog->NumeroTotalColunas;
        }
        return 0;
    };
}

// The texts of each page the preview showed, once its report is laid out.
ui::testing::ScriptedModalRunner::Handler previewPages(std::vector<QStringList>& pages)
{
    // `pages` is filled through a reference, one list of texts per page, and stays empty if the
    // window is no preview.
    return [&pages](QWidget& window) {
        auto* preview = qobject_cast<TF_Preview*>(&window);
        EXPECT_NE(preview, nullptr) << window.metaObject()->className();
        if (!preview)
            return 0;
        QElapsedTimer clock;
        clock.start();
        // Processes events until the viewer reports that it is complete, for at most 60 seconds,
        // so a layout that hangs fails the expectation below instead of blocking the test run.
        while (!preview->ppViewer1->isComplete() && clock.elapsed() < 60000)
            QCoreApplication::processEvents();
        const report::Document* document = preview->ppViewer1->document();
        EXPECT_TRUE(document && preview->ppViewer1->isComplete());
        // The test for a document inside the loop condition keeps a null pointer from being used
        // after the expectation has failed, since EXPECT does not stop.
        for (int page = 0; document && page < document->pageCount(); ++page)
            pages.push_back(document->pageTexts(page));
        return 0;
    };
}

// A page of a PDF file as pdftotext reads it, without white space (the PDF
// lays a text out in runs of its own).
QString pdfPage(const QString& fileName, int page)
{
    QProcess process;
    // `page` counts from 0 and pdftotext from 1, so page 0 becomes "-f 1 -l 1". The final "-"
    // sends the text to standard output. If the program cannot be started, the result is an empty
    // string and the comparisons fail.
    const QString number = QString::number(page + 1);
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-f"), number, QStringLiteral("-l"), number,
                                                fileName, QStringLiteral("-")});
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput())
        .remove(QRegularExpression(QStringLiteral("\\s")));
}

// Picks the number out of the "Pages:" line that pdfinfo prints, so "Pages: 3" gives 3. Without
// such a line, as when the program is missing or the file cannot be read, it returns -1, which
// matches no page count.
int pdfPageCount(const QString& fileName)
{
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {fileName});
    process.waitForFinished(60000);
    const QRegularExpressionMatch pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
                                              .match(QString::fromUtf8(process.readAllStandardOutput()));
    return pages.hasMatch() ? pages.captured(1).toInt() : -1;
}

} // namespace

class StatementExportTest : public StatementFormTest {
protected:
    // Exportar, then Excel to the file named in the folder, declining to
    // open it; what the file holds.
    XlsxContents exportSpreadsheet(const QTemporaryDir& folder, const QString& name)
    {
        const QString file = folder.filePath(name);
        // The answer to the question about opening the file is queued before the export begins,
        // because the question comes up while the handler below is still running.
        dialogs.answer(QMessageBox::No);
        press(form->B_Exportar, [&](QWidget& window) {
            auto& dialog = static_cast<TF_RelatorioExportar&>(window);
            exportedReport = dialog.ppRelatorio;
            // The path and the format must be set before B_Localiza is clicked, as that click
            // starts the export. The file is read only after press() has returned.
            dialog.caminho->setText(file);
            dialog.cxComboFormaExportar->setCurrentIndex(TF_RelatorioExportar::Excel);
            dialog.B_Localiza->click();
            return 0;
        });
        EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
        return readXlsx(file);
    }

    // The report the last export dialog was given.
    const report::Report* exportedReport = nullptr;
};

// Tries the button and Ctrl+E, and expects the same information message from each and no dialog.
TEST_F(StatementExportTest, BeforeTheFirstRunTheButtonAndCtrlESayTheStatementIsNotGenerated)
{
    EXPECT_TRUE(form->B_Exportar->isVisible());
    EXPECT_EQ(form->B_Exportar->toolTip(), QStringLiteral("Exportar"));
    form->B_Exportar->click();
    QTest::keyClick(form.get(), Qt::Key_E, Qt::ControlModifier);
    ASSERT_EQ(dialogs.messages().size(), 2u);
    for (const ui::Message& message : dialogs.messages()) {
        EXPECT_EQ(message.text, QStringLiteral("O demonstrativo ainda não foi gerado!"));
        EXPECT_EQ(message.kind, ui::MessageKind::Information);
    }
    EXPECT_EQ(runner.count(), 0);

    // A run refused by its checks generates nothing either.
    fillValidPanel();
    // An empty start date makes the checks refuse the run. The message of that refusal is cleared
    // afterwards, so the list holds only what Exportar says.
    panel().cxDataInicial->setText(QString());
    press(form->B_Visualiza);
    dialogs.clear();
    form->B_Exportar->click();
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("O demonstrativo ainda não foi gerado!")});
    EXPECT_EQ(runner.count(), 0);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// Runs each report type, changes the type on the panel, then exports and checks that the dialog
// still gets the query and the report of the run.
TEST_F(StatementExportTest, AfterARunTheDialogGetsThatRunsSalesRowsAndReport)
{
    using Q = statement::StatementQueries;
    struct Case {
        const char* what;
        int type;
        const char* initial;
        const char* final;
        // A pointer to a member, so the table can name the query to expect before any run exists;
        // it is applied to the queries of each run later.
        db::Query Q::*sales;
        QString report;
        bool rows;
    };
    const Case cases[] = {
        {"Analítico", 0, "01/01/2026", "31/12/2026", &Q::Q_Relatorio, "PPR_ResultadoVenda", true},
        {"Sintético", 1, "01/01/2026", "31/12/2026", &Q::Q_RelatorioSintetico, "PPR_ResultadoVendaSintetico",
         true},
        {"Sintético por Cliente", 2, "01/01/2026", "31/12/2026", &Q::Q_RelatorioSinteticoCliente,
         "PPR_ResultadoVendaSinteticoCliente", true},
        // No sales: the rows are the empty sales statement, the report the
        // returns report the run showed.
        {"Sintético without sales", 1, "01/09/2026", "30/09/2026", &Q::Q_RelatorioSintetico,
         "ppReportDevSintetico", false},
    };
    for (const Case& c : cases) {
        fillValidPanel();
        choose(panel().rdgTipoRel, c.type);
        panel().cxDataInicial->setText(QString::fromLatin1(c.initial));
        panel().cxDataFinal->setText(QString::fromLatin1(c.final));
        press(form->B_Visualiza, [](QWidget&) { return 0; });
        // The panel changed since the run: the export stays with the run.
        choose(panel().rdgTipoRel, (c.type + 1) % 3);
        ExportShown shown;
        press(form->B_Exportar, exportOf(shown));
        const db::Query& sales = form->lastRun()->snapshot().queries().*c.sales;
        // Compares addresses: the dialog must hold the run's own query, not another one with equal
        // rows.
        EXPECT_EQ(shown.rows, &sales) << c.what;
        EXPECT_EQ(shown.report, c.report) << c.what;
        EXPECT_EQ(shown.columns, 0) << c.what;
        EXPECT_TRUE(sales.isOpen()) << c.what;
        // The case without sales expects an open query with no rows, which is why being open is
        // checked separately above.
        EXPECT_EQ(sales.isEmpty(), !c.rows) << c.what;
    }
    // One export dialog per case and no more. The list also holds the previews, hence the filter
    // by class name.
    EXPECT_EQ(runner.shown().filter(QStringLiteral("TF_RelatorioExportar")).size(), std::size(cases));
    EXPECT_TRUE(dialogs.messages().empty()) << dialogs.texts().join('\n').toStdString();
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// Exports a run to Excel and reads the file back: the number of rows, the legend sheet, the frozen
// heading, one number format and the type of the figures.
TEST_F(StatementExportTest, TheDialogWritesTheStatementsRowsToASpreadsheet)
{
    fillValidPanel();
    choose(panel().rdgTipoRel, 1);
    press(form->B_Visualiza, [](QWidget&) { return 0; });
    db::Query& sales = form->lastRun()->snapshot().queries().Q_RelatorioSintetico;
    ASSERT_FALSE(sales.isEmpty());

    QTemporaryDir folder;
    const XlsxContents contents = exportSpreadsheet(folder, QStringLiteral("demonstrativo.xlsx"));
    ASSERT_TRUE(contents.error.isEmpty()) << contents.error.toStdString();
    // One heading row more than the query has records. The legend sheet likewise has a heading and
    // then one row for each field.
    ASSERT_EQ(contents.rows.size(), sales.recordCount() + 1);
    // The statement's guide: the legend of its columns, the report's masks.
    EXPECT_EQ(contents.sheets, (QStringList{QStringLiteral("Relatório"), QStringLiteral("Legenda")}));
    EXPECT_EQ(contents.otherRows(QStringLiteral("Legenda")), sales.fieldCount() + 1);
    EXPECT_EQ(contents.freeze, QStringLiteral("A2"));
    int grossSale = 0;
    // Looks for the column by name, ignoring case, so its position in the statement may change. If
    // the name is missing the index ends at fieldCount(), which the assertion after the loop
    // catches.
    while (grossSale < sales.fieldCount() &&
           sales.fieldAt(grossSale).name().compare(QStringLiteral("VENDA_BRUTA"), Qt::CaseInsensitive) != 0)
        ++grossSale;
    ASSERT_LT(grossSale, sales.fieldCount());
    // Row 1 is the first row of data, as row 0 holds the headings. The column's legend entry is
    // one row further down than its index for the same reason.
    EXPECT_EQ(contents.format(1, grossSale), QStringLiteral("#,##0.000;-#,##0.000"));
    EXPECT_EQ(contents.otherRow(QStringLiteral("Legenda"), grossSale + 1).value(1),
              QStringLiteral("Venda Bruta"));
    for (int column = 0; column < sales.fieldCount(); ++column) {
        db::Field& field = sales.fieldAt(column);
        EXPECT_EQ(contents.value(0, column).toString(), field.displayName()) << column;
        // Figures stay numbers in the spreadsheet.
        if (field.type() == db::FieldType::Numeric || field.type() == db::FieldType::Float) {
            for (int row = 1; row < contents.rows.size(); ++row) {
                // Empty cells are passed over because a null figure has no number to write; every
                // other cell must have the type "n", which marks a number in a spreadsheet file.
                if (!contents.value(row, column).isNull()) {
                    EXPECT_EQ(contents.type(row, column), QStringLiteral("n")) << row << "," << column;
                }
            }
        }
    }
}

// Exports a comparison, whose rows are joined in memory, and compares each cell with the row it
// came from.
TEST_F(StatementExportTest, AComparisonExportsTheRowsItJoinedAndItsReport)
{
    fillValidPanel();
    choose(panel().rdgTipoRel, 2);
    // This group is found by its object name. Item 1 has to switch the comparison on, which the
    // assertion on comparison() confirms after the run.
    choose(panel().findChild<statement::RadioGroup*>(QStringLiteral("rdgComparar")), 1);
    press(form->B_Visualiza, [](QWidget&) { return 0; });
    const statement::ComparisonReport* comparison = form->lastRun()->comparison();
    ASSERT_NE(comparison, nullptr);
    const auto rows = statement::comparisonRows(comparison->comparison());
    ASSERT_FALSE(rows.empty());

    QTemporaryDir folder;
    const XlsxContents contents = exportSpreadsheet(folder, QStringLiteral("comparacao.xlsx"));
    // The dialog must have been given the very report the run chose, so the addresses are
    // compared.
    EXPECT_EQ(exportedReport, &form->lastRun()->chosen());
    ASSERT_TRUE(contents.error.isEmpty()) << contents.error.toStdString();
    ASSERT_EQ(static_cast<std::size_t>(contents.rows.size()), rows.size() + 1);
    const QStringList fields = statement::comparisonFields(true);
    for (int column = 0; column < fields.size(); ++column)
        EXPECT_EQ(contents.value(0, column).toString(), fields[column]) << column;
    // Each figure as the comparison holds it; a side missing stays empty.
    for (std::size_t row = 0; row < rows.size(); ++row) {
        for (std::size_t column = 0; column < rows[row].size(); ++column) {
            const core::Variant& value = rows[row][column];
            // The sheet has its headings in row 0, so row 0 of the comparison is row 1 of the
            // sheet.
            const QJsonValue cell = contents.value(static_cast<int>(row) + 1, static_cast<int>(column));
            // Three kinds of cell: a missing value must be empty, a decimal is compared as a
            // double with gtest's small tolerance for rounding, and anything else as text.
            if (value.isNullOrEmpty())
                EXPECT_TRUE(cell.isNull() || cell.isUndefined()) << row << "," << column;
            else if (value.kind() == core::Variant::Kind::Decimal)
                EXPECT_DOUBLE_EQ(cell.toDouble(), value.toDecimal().toDouble()) << row << "," << column;
            else
                EXPECT_EQ(cell.toString(), value.toString()) << row << "," << column;
        }
    }
}

// Keeps the texts of the preview, changes the panel, exports to PDF and looks for every text on
// the page with the same number. At the end it checks that the report's print settings were not
// altered.
TEST_F(StatementExportTest, APdfExportIsTheRunsPreviewWhateverThePanelSaysSinceAndPrintingStaysAsItWas)
{
    fillValidPanel();
    choose(panel().rdgTipoRel, 0);
    // A day whose product names fit their column on one line each.
    panel().cxDataInicial->setText(QStringLiteral("03/12/2026"));
    panel().cxDataFinal->setText(QStringLiteral("03/12/2026"));
    std::vector<QStringList> shown;
    press(form->B_Visualiza, previewPages(shown));
    ASSERT_FALSE(shown.empty());

    // Every field of the panel changes after the run.
    choose(panel().rdgTipoRel, 2);
    choose(panel().rdgOpcaoValor, 1);
    choose(panel().rdjVendas, 2);
    choose(panel().rdgFormatoQuebra, 3);
    for (QCheckBox* option : {panel().cbAgruparDataFaturramento, panel().CHK_RecuperaICMS})
        option->setChecked(!option->isChecked());
    for (const statement::RequestField& field : statement::requestFields()) {
        // The cast gives null for controls that are not line edits, and these are skipped. Dates
        // get a date of another year, the others a code of 999.
        if (auto* edit = qobject_cast<QLineEdit*>(panel().control(field)))
            edit->setText(field.kind == statement::FieldKind::Date ? QStringLiteral("01/01/2020")
                                                                   : QStringLiteral("999"));
    }

    QTemporaryDir folder;
    // Given without an extension; the file is then expected under the same name with ".pdf" added.
    const QString file = folder.filePath(QStringLiteral("demonstrativo"));
    press(form->B_Exportar, [&](QWidget& window) {
        auto& dialog = static_cast<TF_RelatorioExportar&>(window);
        dialog.caminho->setText(file);
        dialog.cxComboFormaExportar->setCurrentIndex(TF_RelatorioExportar::Pdf);
        dialog.B_Localiza->click();
        return 0;
    });
    ASSERT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    const QString pdf = file + QStringLiteral(".pdf");
    // The page counts must agree first, because the loop below pairs the pages by number.
    ASSERT_EQ(pdfPageCount(pdf), static_cast<int>(shown.size()));
    for (std::size_t page = 0; page < shown.size(); ++page) {
        const QString text = pdfPage(pdf, static_cast<int>(page));
        // Each text is copied because its white space is removed before the search. pdfPage() did
        // the same to the page, so "Venda Bruta" is looked for as "VendaBruta" wherever the PDF
        // broke it.
        for (QString item : shown[page]) {
            item.remove(QRegularExpression(QStringLiteral("\\s")));
            EXPECT_TRUE(text.contains(item)) << "page " << page + 1 << ": " << item.toStdString();
        }
    }

    // The export left the report's printing alone: Imprime asks for the
    // printer as ever.
    const report::Report& exported = form->lastRun()->chosen();
    EXPECT_TRUE(exported.showPrintDialog);
    EXPECT_TRUE(exported.textFileName.isEmpty());
    // Empties the line edits before fillValidPanel(), so that no 999 or 2020 date stays in a field
    // which that call might not fill.
    for (const statement::RequestField& field : statement::requestFields()) {
        if (auto* edit = qobject_cast<QLineEdit*>(panel().control(field)))
            edit->clear();
    }
    fillValidPanel();
    press(form->B_Imprime, [](QWidget&) { return 0; });
    // The last dialog shown has to be the print dialog, which proves that printing still asks
    // after a PDF was written from the same form.
    EXPECT_EQ(runner.shown().last(), QStringLiteral("QPrintDialog/"));
}
