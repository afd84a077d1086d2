// Exportar on the statement form: a message before the first run; after a
// run, the export dialog over that run's sales statement and the report it
// showed, whatever the panel says since, and a spreadsheet written from it.

#include "framework/export/tf_relatorio_exportar.h"
#include "statement/reports/run_reports.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "statement/form/date_mask_edit.h"
#include "statement/form/radio_group.h"
#include "tests/framework/export/xlsx_reader.h"
#include "tests/statement/form/statement_form_fixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

void choose(statement::RadioGroup* group, int item)
{
    group->findChildren<QRadioButton*>()[item]->click();
}

// What the export dialog was opened over.
struct ExportShown {
    const db::Query* rows = nullptr;
    QString report;
    int columns = -1;
};

ui::testing::ScriptedModalRunner::Handler exportOf(ExportShown& shown)
{
    return [&shown](QWidget& window) {
        auto* dialog = qobject_cast<TF_RelatorioExportar*>(&window);
        EXPECT_NE(dialog, nullptr) << window.metaObject()->className();
        if (dialog) {
            shown.rows = dialog->Q_Registro;
            shown.report = dialog->ppRelatorio ? dialog->ppRelatorio->name() : QString();
            shown.columns = dialog->NumeroTotalColunas;
        }
        return 0;
    };
}

} // namespace

using StatementExportTest = StatementFormTest;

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
    panel().cxDataInicial->setText(QString());
    press(form->B_Visualiza);
    dialogs.clear();
    form->B_Exportar->click();
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("O demonstrativo ainda não foi gerado!")});
    EXPECT_EQ(runner.count(), 0);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(StatementExportTest, AfterARunTheDialogGetsThatRunsSalesRowsAndReport)
{
    using Q = statement::StatementQueries;
    struct Case {
        const char* what;
        int type;
        const char* initial;
        const char* final;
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
        {"Sintético without sales", 1, "01/01/2020", "31/01/2020", &Q::Q_RelatorioSintetico,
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
        EXPECT_EQ(shown.rows, &sales) << c.what;
        EXPECT_EQ(shown.report, c.report) << c.what;
        EXPECT_EQ(shown.columns, 0) << c.what;
        EXPECT_TRUE(sales.isOpen()) << c.what;
        EXPECT_EQ(sales.isEmpty(), !c.rows) << c.what;
    }
    EXPECT_EQ(runner.shown().filter(QStringLiteral("TF_RelatorioExportar")).size(), std::size(cases));
    EXPECT_TRUE(dialogs.messages().empty()) << dialogs.texts().join('\n').toStdString();
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(StatementExportTest, TheDialogWritesTheStatementsRowsToASpreadsheet)
{
    fillValidPanel();
    choose(panel().rdgTipoRel, 1);
    press(form->B_Visualiza, [](QWidget&) { return 0; });
    db::Query& sales = form->lastRun()->snapshot().queries().Q_RelatorioSintetico;
    ASSERT_FALSE(sales.isEmpty());

    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("demonstrativo.xlsx"));
    dialogs.answer(QMessageBox::No); // do not open the file afterwards
    press(form->B_Exportar, [&](QWidget& window) {
        auto& dialog = static_cast<TF_RelatorioExportar&>(window);
        dialog.caminho->setText(file);
        dialog.cxComboFormaExportar->setCurrentIndex(TF_RelatorioExportar::Excel);
        dialog.B_Localiza->click();
        return 0;
    });
    ASSERT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();

    const XlsxContents contents = readXlsx(file);
    ASSERT_TRUE(contents.error.isEmpty()) << contents.error.toStdString();
    ASSERT_EQ(contents.rows.size(), sales.recordCount() + 1);
    for (int column = 0; column < sales.fieldCount(); ++column) {
        db::Field& field = sales.fieldAt(column);
        EXPECT_EQ(contents.value(0, column).toString(), field.displayName()) << column;
        // Figures stay numbers in the spreadsheet.
        if (field.type() == db::FieldType::Numeric || field.type() == db::FieldType::Float) {
            for (int row = 1; row < contents.rows.size(); ++row) {
                if (!contents.value(row, column).isNull()) {
                    EXPECT_EQ(contents.type(row, column), QStringLiteral("n")) << row << "," << column;
                }
            }
        }
    }
}
