// The export dialog: its controls and captions, the path rules of each
// format, the empty-path message, the save dialog, and exportar_relatorio
// showing it modally and releasing it.

#include "framework/forms/tf_relatorio_exportar.h"

#include "framework/forms/tf_print_form5.h"
#include "platform/ui/testing/scripted_modal_runner.h"
#include "tests/framework/export/export_fixture.h"
#include "tests/framework/export/xlsx_reader.h"

#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QToolButton>

#include <iterator>
#include <utility>

namespace {

// Shows the dialog without a modal loop, so the tests can click its buttons directly. The query
// and report belong to the base fixture, which outlives the form member.
class ExportDialog : public ExportTest {
protected:
    void SetUp() override
    {
        // Has to come first: the form is then pointed at the query and report of the base fixture.
        ExportTest::SetUp();
        form.Q_Registro = &query;
        form.ppRelatorio = &report;
        form.show();
    }

    // Types the path, picks the format and clicks Salvar; the completion
    // question of a spreadsheet is answered No.
    void save(const QString& typed, TF_RelatorioExportar::Format format)
    {
        form.caminho->setText(typed);
        // The enum value doubles as the row of the combo box, so the two orders have to agree.
        form.cxComboFormaExportar->setCurrentIndex(format);
        form.B_Localiza->click();
    }

    TF_RelatorioExportar form;
};

TEST_F(ExportDialog, ShowsItsControlsWithTheirCaptions)
{
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Exportar"));
    EXPECT_EQ(form.B_Localiza->text(), QStringLiteral("&Salvar"));
    EXPECT_EQ(form.B_Localiza->toolTip(), QStringLiteral("Salvar"));
    EXPECT_EQ(form.B_Sair->text(), QStringLiteral("&Sair"));
    // isHidden asks whether the button itself was hidden, whatever the state of its parents.
    EXPECT_TRUE(form.b_detalhe->isHidden());
    EXPECT_TRUE(form.b_imprime->isHidden());
    EXPECT_TRUE(form.b_grafico->isHidden());
    EXPECT_EQ(form.cxComboFormaExportar->count(), 2);
    EXPECT_EQ(form.cxComboFormaExportar->itemText(0), QStringLiteral("Excel"));
    EXPECT_EQ(form.cxComboFormaExportar->itemText(1), QStringLiteral("PDF"));
    EXPECT_EQ(form.Label1->text(), QStringLiteral("Formato"));
    EXPECT_EQ(form.Label11->text(), QStringLiteral("Caminho"));
    // The alignment may carry a vertical flag as well, so only the right bit is tested.
    EXPECT_TRUE(form.Label11->alignment() & Qt::AlignRight);
    EXPECT_EQ(form.caminho->width(), 331);
    EXPECT_EQ(form.SaveDialog1().defaultSuffix(), QStringLiteral("xlsx"));

    // Each showing starts on Excel.
    form.cxComboFormaExportar->setCurrentIndex(TF_RelatorioExportar::Pdf);
    // Pdf was selected just before, so finding Excel again shows that the reset comes with each
    // showing, not only with construction.
    form.hide();
    form.show();
    EXPECT_EQ(form.cxComboFormaExportar->currentText(), QStringLiteral("Excel"));
}

TEST_F(ExportDialog, AnEmptyPathIsRefused)
{
    // Blanks alone count as no path, just like an empty text.
    for (const QString& typed : {QString(), QStringLiteral("   ")}) {
        // Forgets the message of the previous round, so that each round must produce exactly one.
        dialogs.clear();
        save(typed, TF_RelatorioExportar::Excel);
        EXPECT_EQ(dialogs.texts(),
                  QStringList{"Não foi informado o caminho para salvar o arquivo. Por favor, verifique!"});
        EXPECT_EQ(dialogs.last().kind, ui::MessageKind::Information);
        // focusWidget names the child that holds the form's focus even when the window is not
        // active, so no wait for activation is needed.
        EXPECT_EQ(form.focusWidget(), form.caminho);
    }
    EXPECT_TRUE(entries().isEmpty());
}

TEST_F(ExportDialog, PdfAddsItsExtensionOnlyWhereTheNameLacksIt)
{
    // The check ignores case, so "B.PDF" is kept. Another format's extension counts as part of the
    // name, so "saida.xlsx" becomes "saida.xlsx.pdf".
    const std::pair<const char*, const char*> cases[] = {{"relatorio", "relatorio.pdf"},
                                                         {"a.pdf", "a.pdf"},
                                                         {"B.PDF", "B.PDF"},
                                                         {"saida.xlsx", "saida.xlsx.pdf"}};
    QStringList written;
    for (const auto& [typed, file] : cases) {
        save(path(QString::fromLatin1(typed)), TF_RelatorioExportar::Pdf);
        written << QString::fromLatin1(file);
    }
    // The sort is case-sensitive and puts "B.PDF" before "a.pdf"; entries() has to list the files
    // in that same order.
    written.sort();
    EXPECT_EQ(entries(), written);
    // One completion message for each of the four cases and nothing else, so no question was asked
    // in between.
    EXPECT_EQ(dialogs.texts(), QStringList(std::size(cases), exportedMessage));
    // Reads text back from one of the files, which shows that it holds the report and not just a
    // PDF name.
    EXPECT_TRUE(pdfText(path(QStringLiteral("saida.xlsx.pdf")))
                    .contains(QStringLiteral("Demonstrativo de Exportação")));
}

TEST_F(ExportDialog, ExcelAddsItsExtensionWhereTheNameLacksItAndAsksBeforeWritingItAgain)
{
    // The answer has to be set up before saving, because the question comes up inside the click.
    dialogs.answer(QMessageBox::No);
    save(path(QStringLiteral("planilha")), TF_RelatorioExportar::Excel);
    EXPECT_EQ(entries(), QStringList{QStringLiteral("planilha.xlsx")});
    EXPECT_EQ(dialogs.texts(), QStringList{seeSpreadsheetQuestion});
    const XlsxContents xlsx = readXlsx(path(QStringLiteral("planilha.xlsx")));
    // Stops here if the file cannot be read, since the checks below would then say nothing.
    ASSERT_TRUE(xlsx.error.isEmpty()) << xlsx.error.toStdString();
    EXPECT_EQ(xlsx.sheets.value(0), QStringLiteral("Relatório"));
    EXPECT_EQ(xlsx.type(1, 0), "s"); // typed by field: "0012" stays text

    dialogs.clear();
    dialogs.answer(QMessageBox::No);
    // The path box still says "planilha", so the second click leads to the same planilha.xlsx.
    form.B_Localiza->click();
    // Only the overwrite question appears. The completion question does not follow, so answering
    // No ended the export before it finished.
    EXPECT_EQ(dialogs.texts(), QStringList{overwriteQuestion});
    EXPECT_TRUE(form.isVisible());
}

TEST_F(ExportDialog, TheSaveDialogFillsThePath)
{
    ui::testing::ScriptedModalRunner runner;
    const QString chosen = path(QStringLiteral("escolhido.xlsx"));
    // Plays the user inside the modal file dialog; the returned value is the dialog's result.
    runner.then([&](QWidget& window) {
        auto& dialog = dynamic_cast<QFileDialog&>(window);
        EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);
        dialog.selectFile(chosen);
        return int(QDialog::Accepted);
    });
    form.b_arquivo->click();
    EXPECT_EQ(form.caminho->text(), chosen);

    // A cancelled dialog must leave the path alone, so a typed text is put there first and has to
    // survive.
    runner.then([](QWidget&) { return int(QDialog::Rejected); });
    form.caminho->setText(QStringLiteral("digitado"));
    form.b_arquivo->click();
    EXPECT_EQ(form.caminho->text(), QStringLiteral("digitado"));
    // Each entry is the class name and the object name. Both showings are listed because the
    // runner keeps them from one call to the next.
    EXPECT_EQ(runner.shown(), (QStringList{"QFileDialog/SaveDialog1", "QFileDialog/SaveDialog1"}));
}

// Uses the base fixture, since here exportar_relatorio has to create and show the dialog itself.
TEST_F(ExportTest, ExportarRelatorioShowsTheDialogModallyAndReleasesIt)
{
    ui::testing::ScriptedModalRunner runner;
    TF_Print_Form5 opener;
    QPointer<TF_RelatorioExportar> shown;
    runner.then([&](QWidget& window) {
        shown = dynamic_cast<TF_RelatorioExportar*>(&window);
        EXPECT_TRUE(shown);
        // Googletest's ASSERT macros return void and cannot be used in a callback that returns
        // int, hence the EXPECT followed by an explicit return.
        if (!shown)
            return 0;
        // Same addresses as the arguments below: the dialog works on the caller's query and
        // report, and the 5 arrives as the column total.
        EXPECT_EQ(shown->Q_Registro, &query);
        EXPECT_EQ(shown->ppRelatorio, &report);
        EXPECT_EQ(shown->NumeroTotalColunas, 5);
        shown->caminho->setText(path(QStringLiteral("relatorio")));
        shown->cxComboFormaExportar->setCurrentIndex(TF_RelatorioExportar::Pdf);
        shown->B_Localiza->click();
        shown->B_Sair->click();
        return 0;
    });
    opener.exportar_relatorio(query, report, 5);
    EXPECT_EQ(runner.shown(), QStringList{"TF_RelatorioExportar/F_RelatorioExportar"});
    EXPECT_EQ(entries(), QStringList{QStringLiteral("relatorio.pdf")});
    // The dialog must be gone once the call returns, otherwise each export would leave one behind.
    EXPECT_TRUE(shown.isNull());
}

} // namespace
