// The statement screen end to end. The test plays the ERP host with the
// host's own session and module-loading code (erp_host_core): it leaves its
// parameters, loads the built module with dlopen, calls DBSync and opens the
// statement window through the module's entry point. Then it works the
// window as a user, with keys and clicks only: F3 and a choice in the cost
// warehouse's lookup, the period menu (F3 in a date field), the dates typed, "Opção" and "Categoria" moved
// with the arrow keys, Visualiza, a search in the preview (Ctrl+F), its four page buttons, its Imprime and
// Ctrl+P, the form's own Imprime, each print going to a PDF file through the print dialog. The module's C++
// types stay inside the module: windows and controls are found by their object names. The same statement
// through erp-host --statement gives the same PDF text.
#include "host/host_session.h"
#include "host/module_library.h"
#include "tests/host/host_process.h"
#include "tests/support/private_config_folder.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPrintDialog>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

bool waitFor(const std::function<bool()>& condition, int milliseconds = 20000)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > milliseconds)
            return false;
        QTest::qWait(20);
    }
    return true;
}

// Runs `action` with the next modal window whose class name is `className`
// once it is shown, active and `ready`, from inside its own event loop (a
// modal window blocks the code that opened it until it closes). The poll
// also fires inside work that processes events (a report generating), which
// is why the action waits for `ready` instead of waiting itself.
void onModal(const char* className, std::function<void(QWidget&)> action,
             std::function<bool(QWidget&)> ready = {})
{
    auto* poll = new QTimer;
    QObject::connect(
        poll, &QTimer::timeout, [poll, className, action = std::move(action), ready = std::move(ready)] {
            QWidget* window = QApplication::activeModalWidget();
            if (!window || !window->isVisible() || qstrcmp(window->metaObject()->className(), className) != 0)
                return;
            if (!window->isActiveWindow()) {
                window->activateWindow();
                return;
            }
            if (ready && !ready(*window))
                return;
            poll->stop();
            poll->deleteLater();
            action(*window);
        });
    poll->start(20);
}

// Accepts the next print dialog with the PDF file printer writing `file`.
// The flag tells when it was.
std::shared_ptr<bool> printToFile(const QString& file)
{
    auto printed = std::make_shared<bool>(false);
    onModal("QPrintDialog", [file, printed](QWidget& window) {
        auto* name = window.findChild<QLineEdit*>(QStringLiteral("filename"));
        ASSERT_NE(name, nullptr);
        name->setText(file);
        qobject_cast<QPrintDialog*>(&window)->accept();
        *printed = true;
    });
    return printed;
}

// The words of a PDF's text, without the issue time (hh:mm), which may
// change between two prints.
QStringList words(const QString& file)
{
    static const QRegularExpression time(QStringLiteral("^\\d\\d:\\d\\d$"));
    QStringList result;
    for (const QString& word :
         pdfText(file).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
        if (!time.match(word).hasMatch())
            result << word;
    }
    return result;
}

// With STATEMENT_SCREENSHOTS naming a folder (scripts/screenshots), saves a
// picture of the window there.
void picture(const QPixmap& shot, const QString& name)
{
    const QString folder = qEnvironmentVariable("STATEMENT_SCREENSHOTS");
    if (!folder.isEmpty()) {
        EXPECT_TRUE(shot.save(folder + u'/' + name + QStringLiteral(".png"))) << name.toStdString();
    }
}

void picture(QWidget& window, const QString& name)
{
    picture(window.grab(), name);
}

template <class T>
T* control(QWidget& window, const char* name)
{
    T* found = window.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

void click(QWidget* widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

// Moves the checked item of a radio group by `steps` with the arrow keys.
void moveChoice(QWidget& group, int steps)
{
    QRadioButton* checked = nullptr;
    for (QRadioButton* button : group.findChildren<QRadioButton*>()) {
        if (button->isChecked())
            checked = button;
    }
    ASSERT_NE(checked, nullptr) << group.objectName().toStdString();
    checked->setFocus();
    for (int step = 0; step < std::abs(steps); ++step)
        QTest::keyClick(group.window()->focusWidget(), steps > 0 ? Qt::Key_Right : Qt::Key_Left);
}

QString checkedText(QWidget& group)
{
    for (QRadioButton* button : group.findChildren<QRadioButton*>()) {
        if (button->isChecked())
            return button->text().remove(u'&');
    }
    return {};
}

// Types a date over the field's mask and leaves it with Tab.
void typeDate(QLineEdit* field, const QString& digits)
{
    click(field);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClick(field, Qt::Key_Home);
    QTest::keyClicks(field, digits);
    QTest::keyClick(field, Qt::Key_Tab);
}

struct Form {
    const char* option; // --form
    int steps;          // arrow steps from Sintético in "Opção"
    const char* caption;
};

class StatementScreenTest : public ::testing::TestWithParam<Form> {
protected:
    static void SetUpTestSuite()
    {
        session = std::make_unique<HostSession>(QString());
        session->setCompany(1);
        session->leaveParameters(1, 1, session->userName());
        module = std::make_unique<ModuleLibrary>(QStringLiteral(MODULE_PATH));
        module->dbSync(session->handle());
    }

    static void TearDownTestSuite()
    {
        module->libExit();
        module.reset();
        session.reset();
    }

    static QWidget* statementWindow()
    {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->objectName() == QStringLiteral("F_RDemonstrativoResultadoVendaNovo") &&
                widget->isVisible())
                return widget;
        }
        return nullptr;
    }

    // Each case starts as on first use: the window shows no request
    // remembered from the case before.
    void SetUp() override
    {
        QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
             QStringLiteral("/demonstrativo-resultado-vendas/requests"))
            .removeRecursively();
    }

    void TearDown() override
    {
        // A failed test leaves no window for the next one.
        while (QWidget* window = statementWindow())
            window->close();
    }

    QString path(const char* name) const { return folder.filePath(QString::fromLatin1(name)); }

    static std::unique_ptr<HostSession> session;
    static std::unique_ptr<ModuleLibrary> module;
    QTemporaryDir folder;
};

std::unique_ptr<HostSession> StatementScreenTest::session;
std::unique_ptr<ModuleLibrary> StatementScreenTest::module;

TEST_P(StatementScreenTest, FilledByKeysPreviewedPrintedAndTheSameFromTheCommandLine)
{
    const Form form = GetParam();
    module->showStatement(false);
    QWidget* window = statementWindow();
    ASSERT_NE(window, nullptr);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));

    // The cost warehouse through its lookup: F3, a search, the one match.
    auto* warehouse = control<QLineEdit>(*window, "dbeAlmoxarifado");
    click(warehouse);
    onModal("lookup::TF_PesquisaGlobal5Report", [](QWidget& lookup) {
        picture(lookup, QStringLiteral("lookup_warehouse"));
        auto* search = control<QLineEdit>(lookup, "Word_Search");
        ASSERT_TRUE(waitFor([search] { return search->hasFocus(); }));
        QTest::keyClicks(search, QStringLiteral("CENTRAL"));
        QTest::keyClick(search, Qt::Key_Return);
    });
    QTest::keyClick(warehouse, Qt::Key_F3);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    EXPECT_EQ(warehouse->text().trimmed(), QStringLiteral("1"));
    EXPECT_TRUE(control<QLabel>(*window, "lblAlmoxarifado")->text().contains(QStringLiteral("CENTRAL")));

    // The period menu beside the dates: F3 in a date field, a letter chooses.
    auto* from = control<QLineEdit>(*window, "cxDataInicial");
    auto* to = control<QLineEdit>(*window, "cxDataFinal");
    click(from);
    QTest::keyClick(from, Qt::Key_F3);
    auto* periods = window->findChild<QMenu*>(QStringLiteral("mnPeriodo"));
    ASSERT_NE(periods, nullptr);
    ASSERT_TRUE(waitFor([periods] { return periods->isVisible(); }));
    QPixmap withMenu = window->grab();
    QPainter(&withMenu).drawPixmap(window->mapFromGlobal(periods->pos()), periods->grab());
    picture(withMenu, QStringLiteral("period_presets"));
    QTest::keyClick(periods, Qt::Key_N);
    EXPECT_TRUE(from->text().startsWith(QStringLiteral("01/01/"))) << from->text().toStdString();
    EXPECT_TRUE(to->text().startsWith(QStringLiteral("31/12/"))) << to->text().toStdString();
    EXPECT_EQ(from->text().right(4), to->text().right(4));
    typeDate(from, QStringLiteral("01012026"));
    typeDate(to, QStringLiteral("31122026"));
    EXPECT_EQ(from->text(), QStringLiteral("01/01/2026"));
    EXPECT_EQ(to->text(), QStringLiteral("31/12/2026"));

    moveChoice(*control<QWidget>(*window, "rdgTipoRel"), form.steps);
    EXPECT_EQ(checkedText(*control<QWidget>(*window, "rdgTipoRel")), QString::fromUtf8(form.caption));
    moveChoice(*control<QWidget>(*window, "rdjVendas"), 2);
    EXPECT_EQ(checkedText(*control<QWidget>(*window, "rdjVendas")),
              QStringLiteral("Vendas e Transferências"));

    // Visualiza: the preview, its page buttons, its Imprime and Ctrl+P.
    // "Página N de M" once the preview has generated the report.
    const auto status = [](QWidget& preview) { return control<QLabel>(preview, "L_Status")->text(); };
    const auto generated = [status](QWidget& preview) {
        return status(preview).startsWith(QStringLiteral("Página"));
    };
    onModal(
        "TF_Preview",
        [this, status, form](QWidget& preview) {
            picture(preview, QStringLiteral("preview_") + QString::fromLatin1(form.option));

            // Ctrl+F finds a product in the pages' texts, at 100 % (two steps of
            // Ctrl++ from the page width) with the thumbnails open to show the
            // pages it is on; Escape closes the bar.
            QTest::keyClick(&preview, Qt::Key_Plus, Qt::ControlModifier);
            QTest::keyClick(&preview, Qt::Key_Plus, Qt::ControlModifier);
            EXPECT_EQ(control<QComboBox>(preview, "AdrockComboBox1")->currentText(), QStringLiteral("100%"));
            auto* thumbnails = control<QToolButton>(preview, "sidePanelToggle");
            if (thumbnails->arrowType() == Qt::RightArrow)
                click(thumbnails);
            QTest::keyClick(&preview, Qt::Key_F, Qt::ControlModifier);
            auto* find = control<QLineEdit>(preview, "findText");
            ASSERT_TRUE(find->hasFocus());
            QTest::keyClicks(find, QStringLiteral("frango"));
            EXPECT_TRUE(control<QLabel>(preview, "findCount")->text().startsWith(QStringLiteral("1 de ")));
            if (qstrcmp(form.option, "analitico") == 0)
                picture(preview, QStringLiteral("preview_find"));
            QTest::keyClick(find, Qt::Key_Escape);
            EXPECT_FALSE(find->isVisible());
            ASSERT_TRUE(preview.isVisible());

            auto* page = control<QLineEdit>(preview, "NumEdit1");
            const auto pageNumber = [page] { return page->text().toInt(); };
            const int last = status(preview).section(u' ', -1).toInt();
            ASSERT_GT(last, 1) << status(preview).toStdString();
            click(control<QToolButton>(preview, "SpeedButton6"));
            EXPECT_EQ(pageNumber(), last) << "last page";
            click(control<QToolButton>(preview, "SpeedButton4"));
            EXPECT_EQ(pageNumber(), last - 1) << "prior page";
            click(control<QToolButton>(preview, "SpeedButton3"));
            EXPECT_EQ(pageNumber(), 1) << "first page";
            click(control<QToolButton>(preview, "SpeedButton5"));
            EXPECT_EQ(pageNumber(), 2) << "next page";

            const auto button = printToFile(path("preview.pdf"));
            click(control<QToolButton>(preview, "B_Imprime"));
            EXPECT_TRUE(*button) << "Imprime";
            // The print dialog took the activation; a window shortcut needs it back.
            preview.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&preview));
            const auto shortcut = printToFile(path("preview_ctrl_p.pdf"));
            QTest::keyClick(&preview, Qt::Key_P, Qt::ControlModifier);
            EXPECT_TRUE(*shortcut) << "Ctrl+P";
            click(control<QToolButton>(preview, "B_Sair"));
        },
        generated);
    picture(*window, QStringLiteral("panel_") + QString::fromLatin1(form.option));
    click(control<QToolButton>(*window, "B_Visualiza"));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    // The form's own Imprime.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    const auto imprime = printToFile(path("form.pdf"));
    click(control<QToolButton>(*window, "B_Imprime"));
    ASSERT_TRUE(*imprime) << "the form's Imprime";

    // Ctrl+E offers the run's statement to the export dialog.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    bool exportOffered = false;
    onModal("TF_RelatorioExportar", [&exportOffered](QWidget& dialog) {
        exportOffered = true;
        picture(dialog, QStringLiteral("export_dialog"));
        dialog.close();
    });
    QTest::keyClick(window, Qt::Key_E, Qt::ControlModifier);
    EXPECT_TRUE(exportOffered) << "Ctrl+E";
    window->close();

    const QStringList printed = words(path("preview.pdf"));
    ASSERT_GT(printed.size(), 100);
    EXPECT_TRUE(printed.contains(QStringLiteral("VEN066")));
    EXPECT_EQ(words(path("preview_ctrl_p.pdf")), printed);
    EXPECT_EQ(words(path("form.pdf")), printed);

    const HostRun command =
        runHost({"--statement", "--form", form.option, "--warehouse", "1", "--from", "01/01/2026", "--to",
                 "31/12/2026", "--sales", "ambos", "--pdf", path("command.pdf")});
    ASSERT_EQ(command.exitCode, 0) << command.errors.toStdString();
    EXPECT_EQ(words(path("command.pdf")), printed);
}

INSTANTIATE_TEST_SUITE_P(EachForm, StatementScreenTest,
                         ::testing::Values(Form{"analitico", -1, "Analítico"},
                                           Form{"sintetico", 0, "Sintético"},
                                           Form{"cliente", 1, "Sintético por Cliente"}),
                         [](const auto& test) { return std::string(test.param.option); });

} // namespace

int main(int argc, char** argv)
{
    const testsupport::PrivateConfigFolder config;
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
