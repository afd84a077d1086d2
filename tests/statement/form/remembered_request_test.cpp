// Our additions to the statement screen: the last request that ran shown
// again when the window opens (its codes looked up again), "Limpar", the
// period menu, and a request made on the screen run unchanged from the
// command line.

#include "framework/numedit/num_edit.h"
#include "statement/batch/statement_options.h"
#include "statement/form/date_mask_edit.h"
#include "statement/form/radio_group.h"
#include "statement/form/remembered_requests.h"
#include "statement/reports/run_reports.h"
#include "statement/request_fields.h"
#include "statement/run/statement_run.h"
#include "tests/statement/form/statement_form_fixture.h"

#include <QCheckBox>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <map>

namespace {

using statement::Request;

// `item` counts from 0 in the order findChildren() returns the buttons and is not checked.
// Clicking goes through the button's own signals, as a user's choice would.
void choose(statement::RadioGroup* group, int item)
{
    group->findChildren<QRadioButton*>()[item]->click();
}

// The command line's request from these options.
std::optional<statement::StatementCommand> commandOf(const QStringList& options, QString& error)
{
    // parse() reports a bad option by returning false, where process() would end the test program.
    // It takes the first entry for the program's name, hence the extra string in front of the
    // options.
    QCommandLineParser parser;
    parser.addOptions(statement::statementOptions());
    EXPECT_TRUE(parser.parse(QStringList{QStringLiteral("erp-host")} + options))
        << parser.errorText().toStdString();
    return statement::readStatementCommand(parser, error);
}

// The description labels, in tab order.
std::string labelTexts(const statement::FilterPanel& panel)
{
    // Joins all labels into one string so that a single comparison covers them and a failure shows
    // them side by side. Fields without a description label return null and are skipped.
    QStringList texts;
    for (const statement::RequestField& field : statement::requestFields()) {
        if (const QLabel* label = panel.descriptionLabel(field))
            texts << label->text();
    }
    return texts.join(QStringLiteral(" | ")).toStdString();
}

// Keeps the request and labels of a window opened with nothing remembered, so the tests can tell a
// restored panel from an untouched one.
class RememberedRequestTest : public StatementFormTest {
protected:
    // What the window shows when nothing is remembered.
    void SetUp() override
    {
        // The base class has to run first, since it provides the form that the next two lines
        // read.
        StatementFormTest::SetUp();
        defaults = panel().request();
        openingLabels = labelTexts(panel());
    }

    Request defaults;
    std::string openingLabels;
};

// Runs a request, opens the window again and expects the same request with the same labels and no
// message. It then feeds the remembered file to the command line and expects that request once
// more.
TEST_F(RememberedRequestTest, TheLastRunIsShownAgainAndRunsUnchangedFromTheCommandLine)
{
    // Each field left, so that its label shows what leaving it shows.
    fillValidPanel();
    typeAndLeave(panel().dbeAlmoxarifado, QStringLiteral("1"));
    // The customer is left before the network box is checked, because the box is enabled only
    // while there is a customer.
    typeAndLeave(panel().dbeCliente, QStringLiteral("2"));
    panel().ckbListarClienteRede->setChecked(true);
    typeAndLeave(panel().mmLinha, QStringLiteral("10"));
    typeAndLeave(panel().edtUF, QStringLiteral("SP"));
    panel().CHK_RecuperaICMS->setChecked(true);
    choose(panel().rdgOpcaoValor, 1);
    choose(panel().rdjVendas, 2);
    // The handler closes whatever dialog the run opens with result 0; only the request of the run
    // is of interest.
    press(form->B_Visualiza, [](QWidget&) { return 0; });
    ASSERT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    ASSERT_NE(form->lastRun(), nullptr);
    // Copied by value, so it does not depend on the run of this form once openAgain() is called.
    const Request ran = form->lastRun()->snapshot().request();
    // So narrow a request has nothing to report, and says so; what matters
    // here is what opening the window again says.
    dialogs.clear();
    // Keyed by field name, so the texts can be matched with the labels of the window opened later.
    std::map<QString, QString> labels;
    for (const statement::RequestField& field : statement::requestFields()) {
        if (const QLabel* label = panel().descriptionLabel(field))
            labels[QLatin1String(field.name)] = label->text();
    }

    openAgain();
    EXPECT_EQ(panel().request(), ran);
    // The fields filled show what leaving them showed, the others their
    // opening labels.
    for (const statement::RequestField& field : statement::requestFields()) {
        const QLabel* label = panel().descriptionLabel(field);
        if (!label)
            continue;
        // A field that is empty in the request must show its initial label, any other the text
        // noted before. at() throws for a name that was not noted, so a missing label cannot pass
        // as an empty one.
        const QString expected = statement::fieldText(field, ran).isEmpty()
                                     ? QString::fromUtf8(field.row->initialLabel)
                                     : labels.at(QLatin1String(field.name));
        EXPECT_EQ(label->text(), expected) << field.name;
    }
    EXPECT_TRUE(panel().ckbListarClienteRede->isEnabled());
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('\n').toStdString();

    // The same request from the command line, from the file the screen
    // remembered it in; an option beside it overrides its field.
    const QString file = statement::RememberedRequests::forSession().file();
    QFile remembered(file);
    ASSERT_TRUE(remembered.open(QIODevice::ReadOnly));
    // Compared byte for byte, so the file must be exactly what requestJson() writes, not just
    // something that reads back the same.
    EXPECT_EQ(remembered.readAll(), statement::requestJson(ran));
    QTemporaryDir folder;
    QString error;
    const auto command = commandOf({"--request", file, "--pdf", folder.filePath("a.pdf")}, error);
    ASSERT_TRUE(command) << error.toStdString();
    EXPECT_EQ(command->request, ran);
    // The file says warehouse 1 and the option says 2. Only that field may differ from the request
    // that ran.
    const auto overridden =
        commandOf({"--request", file, "--warehouse", "2", "--pdf", folder.filePath("a.pdf")}, error);
    ASSERT_TRUE(overridden) << error.toStdString();
    Request expected = ran;
    expected.warehouse = 2;
    EXPECT_EQ(overridden->request, expected);
}

// Saves five requests under different pairs of user and company and reads each back by its
// warehouse number, which is different for every entry.
TEST_F(RememberedRequestTest, EachUserAndCompanyHasItsOwn)
{
    struct Entry {
        const char* user;
        const char* company;
        qint64 warehouse;
    };
    // A user name that would open a group of its own is kept to itself.
    const Entry entries[] = {
        {"ana", "1", 1}, {"ana", "2", 2}, {"bia", "1", 3}, {"ana/1", "2", 4}, {"", "", 5}};
    // Everything is saved before anything is loaded. Saving and loading one pair at a time would
    // not show that a later pair had overwritten an earlier one.
    for (const Entry& entry : entries) {
        Request request;
        request.warehouse = entry.warehouse;
        statement::RememberedRequests(entry.user, entry.company).save(request);
    }
    for (const Entry& entry : entries) {
        const auto stored = statement::RememberedRequests(entry.user, entry.company).load();
        // load() may return nothing, or an alternative that is not a request, so both are ruled
        // out before std::get, which would throw on the wrong one.
        ASSERT_TRUE(stored && std::holds_alternative<statement::RequestDocument>(*stored)) << entry.user;
        EXPECT_EQ(std::get<statement::RequestDocument>(*stored).request.warehouse, entry.warehouse)
            << entry.user;
    }
    // "ana" has requests for companies 1 and 2; neither may turn up for company 3.
    EXPECT_FALSE(statement::RememberedRequests("ana", "3").load());
}

// Remembers a mix of codes that exist and codes that do not, then checks which messages appear on
// opening and what is left of the request.
TEST_F(RememberedRequestTest, CodesThatNoLongerExistAreDroppedWithTheirFieldsMessages)
{
    // Starts from the defaults, so the comparison at the end covers the fields not set here too.
    Request remembered = defaults;
    remembered.companies = {"1", "999"};
    remembered.customer = 99999999;
    // Set together with a customer that does not exist: when the customer is dropped, this has to
    // go as well.
    remembered.network = true;
    remembered.order = 424242; // no description to check: kept
    remembered.lines = {"10", "12345"};
    remembered.warehouse = 999;
    remembered.state = "XY";
    // This agent exists, so it must be kept without a message and have its name looked up again.
    remembered.agent = 1;
    statement::RememberedRequests::forSession().save(remembered);

    openAgain();
    // The list is compared in order: company, customer, line, warehouse, state. The order and the
    // agent, which are kept, must add nothing to it.
    EXPECT_EQ(dialogs.texts(),
              (QStringList{"Empresa (999) não cadastrada!",
                           "Cliente: 99999999 não existe mais; o filtro foi retirado.",
                           "Linha (12345) não cadastrada!", "Almoxarifado de Custo Inválido!",
                           "UF: XY não existe mais; o filtro foi retirado."}));
    // Lists lose only the entry that is unknown, so companies {1, 999} become {1} and lines {10,
    // 12345} become {10}. Single codes go back to 0 or to empty text.
    Request kept = remembered;
    kept.companies = {"1"};
    kept.customer = 0;
    kept.network = false;
    kept.lines = {"10"};
    kept.warehouse = 0;
    kept.state.clear();
    EXPECT_EQ(panel().request(), kept);
    EXPECT_FALSE(panel().ckbListarClienteRede->isEnabled());
    EXPECT_EQ(panel().lblAlmoxarifado->text(), QStringLiteral("<Todos>"));
    EXPECT_EQ(panel().lblCliente->text(), QStringLiteral("<Todos>"));
    EXPECT_EQ(panel().lblAgente->text(),
              value("SELECT razao_social FROM norva_fin.representante WHERE codigo_representante = 1"));
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// Writes unreadable content straight into the session's file, opens the window each time, and
// expects one message and an untouched panel.
TEST_F(RememberedRequestTest, AStoredRequestThatCannotBeReadIsToldOfAndTheDefaultsStay)
{
    const QString file = statement::RememberedRequests::forSession().file();
    // Opening a QFile for writing does not create folders, and nothing has been saved through
    // RememberedRequests in this test yet.
    ASSERT_TRUE(QDir().mkpath(statement::RememberedRequests::folder()));
    // In turn: text that is not JSON, a value of the wrong type, an unknown name beside a known
    // one, an array instead of an object, and a state of 70000 characters.
    const QByteArray stored[] = {
        "not a request",
        R"({"warehouse": "x"})",
        R"({"company": [1], "armazem": 2})",
        R"([1])",
        R"({"state": ")" + QByteArray(70000, 'A') + R"("})",
    };
    for (const QByteArray& text : stored) {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(text);
        // Closing flushes the text to disk before the window opens and reads it.
        out.close();
        dialogs.clear();
        openAgain();
        // An assertion, because the first message is read next. Only 40 bytes of the content are
        // printed, which keeps the 70000-character case readable.
        ASSERT_EQ(dialogs.texts().size(), 1) << text.left(40).constData();
        EXPECT_TRUE(dialogs.texts()[0].startsWith("O último pedido deste demonstrativo não pôde ser lido ("))
            << dialogs.texts()[0].toStdString();
        // Nothing may be taken over in part: the third content also has a company, yet the panel
        // must equal the defaults.
        EXPECT_EQ(panel().request(), defaults) << text.left(40).constData();
        EXPECT_EQ(labelTexts(panel()), openingLabels);
    }
    // The next run's request takes the place of what could not be read.
    statement::RememberedRequests::forSession().save(defaults);
    const auto replaced = statement::RememberedRequests::forSession().load();
    ASSERT_TRUE(replaced && std::holds_alternative<statement::RequestDocument>(*replaced));
    EXPECT_EQ(std::get<statement::RequestDocument>(*replaced).request, defaults);
}

// Opens the window with a remembered request that differs from the defaults in many fields, then
// clears it from the keyboard and expects request, labels and checkbox as on first opening.
TEST_F(RememberedRequestTest, LimparPutsTheOpeningDefaultsBack)
{
    Request remembered;
    remembered.companies = {"1", "2"};
    remembered.customer = 2;
    remembered.network = true;
    remembered.warehouse = 1;
    remembered.from = "01/01/2026";
    remembered.to = "31/01/2026";
    remembered.form = 0;
    remembered.groupByDate = true;
    statement::RememberedRequests::forSession().save(remembered);
    openAgain();
    // Confirms that the remembered values really are on the panel; otherwise clearing would prove
    // nothing.
    ASSERT_EQ(panel().request(), remembered);
    EXPECT_TRUE(panel().rdgFormatoQuebra->isVisibleTo(form.get()));

    // The mnemonic clicks the button as a click shows, a moment later.
    QTest::keyClick(form.get(), Qt::Key_L, Qt::AltModifier);
    // Waits in steps of 20 ms, at most 250 of them, or about five seconds, and stops as soon as
    // the defaults are back. If they never return, the expectation after the loop fails.
    for (int tries = 0; tries < 250 && panel().request() != defaults; ++tries)
        QTest::qWait(20);
    EXPECT_EQ(panel().request(), defaults);
    EXPECT_EQ(labelTexts(panel()), openingLabels);
    EXPECT_FALSE(panel().ckbListarClienteRede->isEnabled());
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// Replaces the server's clock with a fixed one, so the dates expected do not depend on the day of
// the test.
TEST_F(RememberedRequestTest, ThePeriodMenuFillsTheDatesFromTheServersDate)
{
    // The year 2027 is unlikely to be the local machine's date, and one minute before midnight
    // shows that the time of day does not push the range into the next day.
    form->setServerClock([] { return core::DateTime::fromDateTime(2027, 1, 15, 23, 59); });
    const QList<QAction*> actions = panel().btnPeriodo->menu()->actions();
    // One row per menu entry, in menu order. In January this month and this year give the same
    // range, but last month's row lies between them, so each still has to change the dates.
    const QString expected[][2] = {{"15/01/2027", "15/01/2027"}, {"01/01/2027", "15/01/2027"},
                                   {"01/12/2026", "31/12/2026"}, {"01/01/2027", "15/01/2027"},
                                   {"01/01/2026", "31/12/2026"}, {"01/02/2026", "15/01/2027"}};
    // Has to stop the test on a mismatch, since the loop indexes the table by the number of
    // actions.
    ASSERT_EQ(actions.size(), static_cast<qsizetype>(std::size(expected)));
    for (qsizetype i = 0; i < actions.size(); ++i) {
        actions[i]->trigger();
        EXPECT_EQ(panel().cxDataInicial->text(), expected[i][0]) << actions[i]->text().toStdString();
        EXPECT_EQ(panel().cxDataFinal->text(), expected[i][1]) << actions[i]->text().toStdString();
    }

    // From the keyboard: F3 in a date field opens the menu, a letter chooses.
    panel().cxDataFinal->setFocus();
    QTest::keyClick(panel().cxDataFinal, Qt::Key_F3);
    QMenu* menu = panel().btnPeriodo->menu();
    ASSERT_TRUE(menu->isVisible());
    // M picks "Mês anterior". The loop left 01/02/2026 to 15/01/2027 in the fields, so the
    // December dates below can only come from this key.
    QTest::keyClick(menu, Qt::Key_M);
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(panel().cxDataInicial->text(), QStringLiteral("01/12/2026"));
    EXPECT_EQ(panel().cxDataFinal->text(), QStringLiteral("31/12/2026"));

    // The dates chosen run as typed ones.
    panel().dbeAlmoxarifado->setText(QStringLiteral("1"));
    // The warehouse is filled in just before, and the run must then pass without a message and
    // carry the start date the menu wrote.
    press(form->B_Visualiza, [](QWidget&) { return 0; });
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('\n').toStdString();
    ASSERT_NE(form->lastRun(), nullptr);
    EXPECT_EQ(form->lastRun()->snapshot().request().from, QStringLiteral("01/12/2026"));
}

} // namespace
