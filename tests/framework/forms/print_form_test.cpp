// The report-request form: tool-bar order and texts in the three languages,
// the command guard around Visualiza and Imprime, and Enter.

#include "framework/forms/field_exit.h"
#include "framework/forms/tf_print_form5.h"
#include "framework/preview/tf_preview.h"
#include "platform/core/abort.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"
#include "platform/report/viewer.h"
#include "platform/ui/error_dispatch.h"
#include "platform/ui/language.h"
#include "platform/ui/testing/scripted_modal_runner.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <stdexcept>

namespace {

// A report screen with a field, a memo and a grid, whose Visualiza can be
// told to click itself again, fail or abort while it runs.
class ReportForm : public TF_Print_Form5 {
public:
    // Chosen by a test before it clicks. The handler reads it after logging, so a run that fails
    // or aborts still leaves its entry.
    enum class Then { Return, ClickAgain, Fail, Abort };

    // These initialisers run in declaration order once the base form exists, so clientArea() can
    // be used here. The client area owns the widgets, and their creation order sets the tab order
    // that Enter follows.
    QLineEdit* field = new QLineEdit(clientArea());
    QLineEdit* nextField = new QLineEdit(clientArea());
    QPlainTextEdit* memo = new QPlainTextEdit(clientArea());
    QTableView* grid = new QTableView(clientArea());
    // One row and two columns: enough for Enter in the last column to have a first column to
    // return to.
    QStandardItemModel model{1, 2};
    Then then = Then::Return;
    // Exit handlers set by the tests append here too, so one list shows the order between leaving
    // a field and running a command.
    QStringList log;

    ReportForm()
    {
        auto* layout = new QVBoxLayout(clientArea());
        layout->addWidget(field);
        layout->addWidget(nextField);
        layout->addWidget(memo);
        layout->addWidget(grid);
        grid->setModel(&model);
    }

    // Focus tests need an active window, and activation arrives asynchronously, hence the wait. It
    // returns false on timeout, so callers check it before going on.
    bool showActive()
    {
        show();
        activateWindow();
        return QTest::qWaitForWindowActive(this);
    }

protected:
    void B_VisualizaClick(QObject* sender) override
    {
        // Any sender other than B_Visualiza counts as "imprime", which is how the shared handler
        // tells the two buttons apart.
        log << (sender == B_Visualiza ? "visualiza" : "imprime");
        switch (then) {
        case Then::ClickAgain:
            // Both clicks happen while the outer run is still on the stack. One that got past the
            // guard would add a log entry and, as then is unchanged, click again in turn.
            B_Visualiza->click();
            B_Imprime->click();
            break;
        case Then::Fail:
            throw std::runtime_error("falhou");
        case Then::Abort:
            // No break is needed: if the call did return, control would only fall into Return and
            // leave the switch.
            core::abort();
        case Then::Return:
            break;
        }
    }
    // Imprime runs the same handler, as report screens usually bind it.
    void B_ImprimeClick(QObject* sender) override { B_VisualizaClick(sender); }
};

// Reads the order from the layout rather than from the child list, so it is the order on screen
// that is compared. The form needs a descendant named ToolBar1 that has a layout.
QStringList toolBarOrder(const TF_Print_Form5& form)
{
    QStringList names;
    const auto* bar = form.findChild<QWidget*>("ToolBar1");
    QLayout* layout = bar->layout();
    // Spacer items have no widget and are skipped. Hidden buttons stay in the layout and are
    // listed.
    for (int i = 0; i < layout->count(); ++i)
        if (QWidget* w = layout->itemAt(i)->widget())
            names << w->objectName();
    return names;
}

// Collects the errors that reach the application's handler.
struct ErrorCollector {
    QStringList errors;
    // Declare the collector before the form, so that it is destroyed after it and still receives
    // errors raised while the form goes away.
    ErrorCollector()
    {
        // The text is copied at once, because the exception is only lent for the duration of the
        // call.
        ui::setErrorHandler([this](const std::exception& e) { errors << QString::fromUtf8(e.what()); });
    }
    // The handler holds this, so it must not outlive the object. The previous handler is not put
    // back, so use one collector at a time.
    ~ErrorCollector() { ui::setErrorHandler({}); }
    // A copy would not be registered itself, yet its destructor would remove the original's
    // handler.
    ErrorCollector(const ErrorCollector&) = delete;
    ErrorCollector& operator=(const ErrorCollector&) = delete;
};

} // namespace

// Each test builds its own form, but the language dispatcher and the error handler are shared by
// the whole run, so a test that changes them has to put them back.
class PrintFormTest : public QObject {
    Q_OBJECT

private slots:
    void toolBarOrderAndVisibility();
    void texts_data();
    void texts();
    void languageSwitchChangesAnOpenForm();
    void secondClickWhileRunningIsDropped();
    void commandRunsAgainAfterAFailure();
    void abortInTheCommandIsSilent();
    void commandLeavesTheFocusedFieldFirst();
    void failingValidationStopsTheCommand();
    void enterMovesToTheNextFieldAndGridColumn();
    void sairClosesTheForm();
    void previewShowsTheReportAndReleasesTheWindow();
};

void PrintFormTest::toolBarOrderAndVisibility()
{
    ReportForm form;
    QVERIFY(form.showActive());
    // B_Exportar and B_Envia are expected in the order although they are hidden; their visibility
    // is checked separately below.
    QCOMPARE(toolBarOrder(form),
             (QStringList{"B_Visualiza", "B_Imprime", "B_Exportar", "B_Envia", "B_Sair", "ToolButton1"}));
    // isVisible is true only when the parents are shown too, so the form has to be on screen
    // first.
    QVERIFY(form.B_Visualiza->isVisible());
    QVERIFY(form.B_Imprime->isVisible());
    QVERIFY(!form.B_Exportar->isVisible());
    QVERIFY(!form.B_Envia->isVisible());
    QCOMPARE(form.B_Exportar->text(), QString("E&xportar"));
}

void PrintFormTest::texts_data()
{
    // Column names and types must match the QFETCH calls in texts, and the nine strings must
    // follow the order in which texts collects them.
    QTest::addColumn<int>("language");
    QTest::addColumn<QStringList>("expected"); // caption, then button texts and hints
    QTest::newRow("Portuguese") << 1
                                << QStringList{"Relatorio",
                                               "&Visualiza",
                                               "&Imprime",
                                               "&Envia",
                                               "&Sair",
                                               "Exibir o relatório em vídeo",
                                               "Imprimir o relatório",
                                               "Enviar E-mail",
                                               "Fechar a janela"};
    QTest::newRow("Spanish") << 2
                             << QStringList{"Reporte",
                                            "&Ver",
                                            "&Imprime",
                                            "&Envia",
                                            "&Salir",
                                            "Vea el informe en video",
                                            "Imprimir el informe",
                                            "Enviar correo",
                                            "Cierre la ventana"};
    QTest::newRow("English") << 3 << QStringList{"Report",
                                                 "&View",
                                                 "&Print",
                                                 "&Send",
                                                 "E&xit",
                                                 "View the report on video",
                                                 "Print the report",
                                                 "Send E-mail",
                                                 "Close the window"};
}

void PrintFormTest::texts()
{
    QFETCH(int, language);
    QFETCH(QStringList, expected);
    // Set before the form is built, so this covers the texts a new form starts with; the next test
    // covers a form that is already open.
    ui::LanguageDispatcher::instance().setLanguage(language);
    ReportForm form;
    const QStringList actual{form.windowTitle(),        form.B_Visualiza->text(), form.B_Imprime->text(),
                             form.B_Envia->text(),      form.B_Sair->text(),      form.B_Visualiza->toolTip(),
                             form.B_Imprime->toolTip(), form.B_Envia->toolTip(),  form.B_Sair->toolTip()};
    // Restored before the comparison, because a failing QCOMPARE returns at once and would leave
    // the language to later tests. The strings in actual are copies, so the switch does not alter
    // them.
    ui::LanguageDispatcher::instance().setLanguage(ui::Portuguese);
    QCOMPARE(actual, expected);
}

void PrintFormTest::languageSwitchChangesAnOpenForm()
{
    ReportForm form;
    QVERIFY(form.showActive());
    QCOMPARE(form.B_Sair->text(), QString("&Sair"));
    ui::LanguageDispatcher::instance().setLanguage(ui::English);
    QCOMPARE(form.B_Sair->text(), QString("E&xit"));
    QCOMPARE(form.windowTitle(), QString("Report"));
    ui::LanguageDispatcher::instance().setLanguage(ui::Spanish);
    QCOMPARE(form.B_Visualiza->toolTip(), QString("Vea el informe en video"));
    ui::LanguageDispatcher::instance().setLanguage(ui::Portuguese);
    QCOMPARE(form.B_Visualiza->text(), QString("&Visualiza"));
}

void PrintFormTest::secondClickWhileRunningIsDropped()
{
    ReportForm form;
    QVERIFY(form.showActive());
    form.then = ReportForm::Then::ClickAgain;
    form.B_Visualiza->click();
    // The outer click logs "visualiza" and the two inner ones log nothing, so one entry remains.
    QCOMPARE(form.log, QStringList{"visualiza"});
    QVERIFY(!form.commandRunning());

    // With the guard released, either button runs again, one entry per click, added after the
    // first.
    form.then = ReportForm::Then::Return;
    form.B_Imprime->click();
    form.B_Visualiza->click();
    QCOMPARE(form.log, (QStringList{"visualiza", "imprime", "visualiza"}));
}

void PrintFormTest::commandRunsAgainAfterAFailure()
{
    ErrorCollector collector;
    ReportForm form;
    QVERIFY(form.showActive());
    form.then = ReportForm::Then::Fail;
    form.B_Visualiza->click();
    // click() returns normally: the exception is caught on the way out of the handler and reported
    // exactly once.
    QCOMPARE(collector.errors, QStringList{"falhou"});
    // The guard must be released when the handler throws as well, or the second click below would
    // be dropped.
    QVERIFY(!form.commandRunning());
    form.then = ReportForm::Then::Return;
    form.B_Visualiza->click();
    QCOMPARE(form.log, (QStringList{"visualiza", "visualiza"}));
}

void PrintFormTest::abortInTheCommandIsSilent()
{
    ErrorCollector collector;
    ReportForm form;
    QVERIFY(form.showActive());
    form.then = ReportForm::Then::Abort;
    form.B_Imprime->click();
    QVERIFY(collector.errors.isEmpty());
    QVERIFY(!form.commandRunning());
    // Proves that the command did start, so the empty error list above is not due to a click that
    // was dropped.
    QCOMPARE(form.log, QStringList{"imprime"});
}

void PrintFormTest::commandLeavesTheFocusedFieldFirst()
{
    ReportForm form;
    QVERIFY(form.showActive());
    framework::setExitHandler(form.field, [&] { form.log << "exit"; });
    form.field->setFocus();
    // Qt's click() does not move the focus by itself, so "exit" can only come before "visualiza"
    // if the command makes the field exit first.
    form.B_Visualiza->click();
    QCOMPARE(form.log, (QStringList{"exit", "visualiza"}));
}

void PrintFormTest::failingValidationStopsTheCommand()
{
    ErrorCollector collector;
    ReportForm form;
    QVERIFY(form.showActive());
    // A validation that refuses: it takes the focus back and aborts, so each of the two clicks
    // below meets the focused field again.
    framework::setExitHandler(form.field, [&] {
        form.field->setFocus();
        core::abort();
    });
    form.field->setFocus();
    form.B_Visualiza->click();
    form.B_Imprime->click();
    QVERIFY(form.log.isEmpty());
    QVERIFY(collector.errors.isEmpty());
    QVERIFY(form.field->hasFocus());
    // Checked apart from the log, since a guard left set would also keep the log empty by dropping
    // the second click.
    QVERIFY(!form.commandRunning());
}

void PrintFormTest::enterMovesToTheNextFieldAndGridColumn()
{
    ReportForm form;
    QVERIFY(form.showActive());
    form.field->setFocus();
    QTest::keyClick(form.field, Qt::Key_Return);
    QVERIFY(form.nextField->hasFocus());

    form.memo->setFocus();
    QTest::keyClick(form.memo, Qt::Key_Enter);
    QVERIFY(form.memo->hasFocus());
    // In a memo Enter keeps its own meaning and inserts a line break instead of moving on.
    QCOMPARE(form.memo->toPlainText(), QString("\n"));

    form.grid->setFocus();
    // Starts in the last column, so Enter has to wrap from (0, 1) to (0, 0) within the only row.
    form.grid->setCurrentIndex(form.model.index(0, 1));
    QTest::keyClick(form.grid, Qt::Key_Return);
    QCOMPARE(form.grid->currentIndex(), form.model.index(0, 0));
    QVERIFY(form.grid->hasFocus());
}

void PrintFormTest::sairClosesTheForm()
{
    ReportForm form;
    QVERIFY(form.showActive());
    form.B_Sair->click();
    // The form lives on the stack, so Sair may hide it but must not delete it.
    QVERIFY(!form.isVisible());
}

void PrintFormTest::previewShowsTheReportAndReleasesTheWindow()
{
    report::MemoryPipeline rows(QStringList{"NOME"});
    report::Report report(QStringLiteral("ppReport1"));
    report.setPipeline(&rows);
    report.addDetail(QStringLiteral("ppDetailBand1"), 5);

    ui::testing::ScriptedModalRunner runner;
    QPointer<QWidget> shown;
    const report::Report* attached = nullptr;
    // The callback stands in for the user while the window is modal. A window of another class
    // makes the reference cast throw.
    runner.then([&](QWidget& window) {
        shown = &window;
        attached = dynamic_cast<TF_Preview&>(window).ppViewer1->report();
        return 0;
    });
    ReportForm form;
    form.Preview(form.B_Visualiza, report);
    QCOMPARE(runner.count(), 1);
    QVERIFY(runner.shown().front().startsWith("TF_Preview"));
    // Compares addresses: the viewer must show the caller's report itself, not a copy.
    QCOMPARE(attached, &report);
    // QPointer clears itself when the window is destroyed, which must have happened by the time
    // Preview returns.
    QVERIFY(shown.isNull());
}

// Supplies main with the application object. The moc include after it is needed because the
// Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(PrintFormTest)
#include "print_form_test.moc"
