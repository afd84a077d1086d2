// The error form against the database: a translated message with its
// clipboard text, the technical message when translating fails, closing
// with OK and Enter, and the accounting path with its list and report.

#include "erp/error_form/tf_erro.h"
#include "erp/error_form/tf_processar_contabilizacao_inconsistencia.h"
#include "platform/db/query.h"
#include "platform/report/document.h"
#include "platform/report/generator.h"
#include "platform/ui/grid/data_grid.h"
#include "platform/ui/testing/recording_dialogs.h"
#include "platform/ui/testing/scripted_modal_runner.h"
#include "tests/support/test_session.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

#include <stdexcept>

namespace {

const QString kLostConnection = QStringLiteral("server closed the connection unexpectedly");
// The message expected for `kLostConnection`. It is compared in full, so a change of wording in
// the translation has to be repeated here.
const QString kLostConnectionText =
    QStringLiteral("A conexão com o banco de dados foi perdida. Feche o sistema e entre novamente; se o "
                   "problema continuar, procure o suporte técnico.");

void exec(const QString& sql)
{
    db::Query query;
    query.setSql(sql);
    query.execSql();
}

// The name is pasted into the SQL text, so pass only fixed relation names. `count(*)` returns one
// row even for an empty relation, hence no check for a missing row.
int count(const QString& view)
{
    db::Query query;
    query.setSql(QStringLiteral("SELECT count(*) AS n FROM ") + view);
    query.open();
    return static_cast<int>(query.field(QStringLiteral("n")).asInteger());
}

// Only the description varies. The report test relies on the fixed values, looking for document
// 000123 and the date 01/12/2026. The entry is pending at first; it reaches
// `inconsistencia_contabilizacao` through the grava function.
void registerInconsistency(const QString& description)
{
    db::Query query;
    query.setSql(QStringLiteral("SELECT norva_fis.pkg_inconsistencia_contabil__registra_inconsistencia("
                                "1, TIMESTAMP '2026-12-01 10:00', 4711, 'NF', '000123', :descricao)"));
    query.param(QStringLiteral("descricao")).setString(description);
    query.open();
}

} // namespace

// Qt Test calls `init()` before and `cleanup()` after every test slot, so each one starts on a new
// session. As that session has no surrounding transaction, the records a test makes are really
// stored and do not vanish by themselves.
class ErrorFormTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void showsTheTranslatedMessageAndKeepsTheTechnicalOne();
    void clipboardHoldsTheFiveLines();
    void showsTheTechnicalMessageWhenTranslatingFails();
    void okAndEnterCloseTheDialog();
    void accountingErrorListsTheInconsistenciesAndClearsThem();
    void accountingErrorWithNothingNewShowsNoWindowButResets();
    void accountingResetRunsAlsoWhenListingFails();
    void inconsistencyReportPrintsTheWholeDescription();

private:
    // "Data_Base" on a session of the test's own, without a transaction: the
    // accounting reset must run after a listing that fails, as it does for
    // the user. cleanup() removes what a test recorded.
    std::unique_ptr<testsupport::DataBaseSession> session_;
};

void ErrorFormTest::init()
{
    session_ = std::make_unique<testsupport::DataBaseSession>(testsupport::Transaction::None);
}

// Runs also after a failed check, since QCOMPARE and QVERIFY merely return from the slot. RESET
// ROLE comes first because such an early return can leave the session in a restricted role that
// may not delete everything listed here.
void ErrorFormTest::cleanup()
{
    // On the session itself: a test may have pointed "Data_Base" elsewhere.
    session_->exec(QStringLiteral("RESET ROLE;"
                                  "DELETE FROM norva_fis.inconsistencia_pendente;"
                                  "DELETE FROM norva_fis.inconsistencia_contabilizacao"));
    session_.reset();
}

void ErrorFormTest::showsTheTranslatedMessageAndKeepsTheTechnicalOne()
{
    ui::testing::ScriptedModalRunner runner;
    TF_Erro form;
    QString shown;
    // Queues what happens while the window is up. `Translate` returns only after the window has
    // closed, so the text and the visibility are captured inside this step and compared
    // afterwards.
    runner.then([&](QWidget& window) {
        shown = form.Memo1->toPlainText();
        return window.isVisible() ? 1 : 0;
    });
    form.Translate(std::runtime_error(kLostConnection.toStdString()));
    // Entries have the form class/object name. Comparing the whole list also proves that exactly
    // one window was shown.
    QCOMPARE(runner.shown(), QStringList{"TF_Erro/F_Erro"});
    QCOMPARE(shown, kLostConnectionText);
    QCOMPARE(form.technicalMessage(), kLostConnection);
}

void ErrorFormTest::clipboardHoldsTheFiveLines()
{
    ui::testing::ScriptedModalRunner runner;
    TF_Erro form;
    form.Translate(std::runtime_error("ERROR:  duplicate key value violates unique constraint \"pk\""));
    // Triggered after the dialog has closed: the form still holds both messages, as `Translate`
    // does not clear them. The five lines are heading, shown text, blank line, heading and
    // technical text, and each ends in CR LF, the last included.
    form.Copiarinformaestcnicas1->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QStringLiteral("****** Mensagem Exibida ******\r\n"
                            "Este registro já está cadastrado: não é permitido gravar um valor "
                            "repetido.\r\n"
                            "\r\n"
                            "****** Mensagem Técnica ******\r\n"
                            "ERROR:  duplicate key value violates unique constraint \"pk\"\r\n"));
}

void ErrorFormTest::showsTheTechnicalMessageWhenTranslatingFails()
{
    // Translating reads the database: a "Data_Base" that cannot connect.
    db::Database& database = session_->database();
    // The working connection has to go first, or translating could still use it. A host that
    // begins with a slash is a socket folder for libpq, so connecting to one that does not exist
    // fails without any network wait.
    database.detach();
    database.setConnectionString(QStringLiteral("host=/nonexistent-socket-folder"));
    ui::testing::ScriptedModalRunner runner;
    TF_Erro form;
    form.Translate(std::runtime_error("ORA-03113: end-of-file on communication channel"));
    // The window must still appear once: a failed translation may cost the user the friendly text
    // but not the message.
    QCOMPARE(runner.count(), 1);
    QCOMPARE(form.Memo1->toPlainText(), QString("ORA-03113: end-of-file on communication channel"));
}

void ErrorFormTest::okAndEnterCloseTheDialog()
{
    ui::testing::ScriptedModalRunner runner;
    TF_Erro form;
    // The start value -1 means that the step never ran or, for Enter, that the window did not
    // become active. A step stores 0 if the window stayed open, and otherwise the dialog's result,
    // which is 1 for Accepted.
    int closedByEnter = -1;
    int closedByOk = -1;
    runner.then([&](QWidget& window) {
        window.activateWindow();
        // Focus and key presses are dependable only in an active window, so the step gives up if
        // activation does not happen.
        if (!QTest::qWaitForWindowActive(&window))
            return -1;
        // Focus is put into the text box on purpose: a `QPlainTextEdit` handles Return itself, so
        // this is the place where Enter could fail to reach the dialog.
        form.Memo1->setFocus();
        QTest::keyClick(form.Memo1, Qt::Key_Return);
        closedByEnter = window.isVisible() ? 0 : form.result();
        return closedByEnter;
    });
    runner.then([&](QWidget& window) {
        form.SpeedButton1->click();
        closedByOk = window.isVisible() ? 0 : form.result();
        return closedByOk;
    });
    // The same form is shown twice, and the steps are used up in the order they were queued: the
    // first call is closed by Enter, the second by the OK button.
    form.Translate(std::runtime_error("division by zero"));
    form.Translate(std::runtime_error("division by zero"));
    QCOMPARE(closedByEnter, int(QDialog::Accepted));
    QCOMPARE(closedByOk, int(QDialog::Accepted));
}

void ErrorFormTest::accountingErrorListsTheInconsistenciesAndClearsThem()
{
    registerInconsistency(QStringLiteral("Conta contábil não encontrada"));
    registerInconsistency(QStringLiteral("Centro de custo inválido"));
    ui::testing::RecordingDialogs dialogs;
    ui::testing::ScriptedModalRunner runner;
    QStringList headers;
    QString footer;
    // Stays -1 if the window never appears, which keeps that case apart from an empty list with 0
    // rows.
    int rows = -1;
    runner.then([&](QWidget& window) {
        // A cast to a reference throws `std::bad_cast` when the window is of another class, so the
        // step cannot go on with the wrong dialog.
        auto& list = dynamic_cast<TF_ProcessarContabilizacaoInconsistencia&>(window);
        rows = list.cxGrid1->model()->rowCount();
        const QHeaderView* header = list.cxGrid1->horizontalHeader();
        // Walks the columns as they stand on screen. `logicalIndex` maps a screen position to the
        // model's column, and hidden ones are left out, so moving or hiding a column changes the
        // result.
        for (int visual = 0; visual < header->count(); ++visual) {
            const int logical = header->logicalIndex(visual);
            if (!header->isSectionHidden(logical))
                headers << list.cxGrid1->model()->headerData(logical, Qt::Horizontal).toString();
        }
        footer = list.cxGrid1Footer->text();
        return 0;
    });
    TF_Erro form;
    // CTB_ONLINE stands in the middle of a longer message here, while other tests pass it alone;
    // both take the accounting path. The list window then appears in place of the error form, as
    // the next check shows.
    form.Translate(std::runtime_error(
        "ORA-20001: erro na integração CTB_ONLINE: lançamento rejeitado\nORA-06512: at line 1"));
    QCOMPARE(runner.shown(), QStringList{"TF_ProcessarContabilizacaoInconsistencia/"
                                         "F_ProcessarContabilizacaoInconsistencia"});
    QVERIFY(dialogs.messages().empty());
    QCOMPARE(rows, 2);
    QCOMPARE(headers, (QStringList{"Empresa", "Data", "Chave", "Espécie", "Documento", "Descrição"}));
    QCOMPARE(footer, QString("Total:2"));
    QCOMPARE(count("norva_fis.inconsistencia_contabilizacao"), 0);
    QCOMPARE(count("norva_fis.inconsistencia_pendente"), 0);
}

void ErrorFormTest::accountingErrorWithNothingNewShowsNoWindowButResets()
{
    registerInconsistency(QStringLiteral("já gravada antes"));
    // Marks the only pending entry as already recorded, so there is nothing new to list. The row
    // itself still exists, and the last check expects it to be gone, which shows that the reset
    // does not depend on the window.
    exec(QStringLiteral("UPDATE norva_fis.inconsistencia_pendente SET gravada = true"));
    ui::testing::RecordingDialogs dialogs;
    ui::testing::ScriptedModalRunner runner;
    TF_Erro form;
    form.Translate(std::runtime_error("CTB_ONLINE"));
    QCOMPARE(runner.count(), 0);
    QVERIFY(dialogs.messages().empty());
    QCOMPARE(count("norva_fis.inconsistencia_pendente"), 0);
}

void ErrorFormTest::accountingResetRunsAlsoWhenListingFails()
{
    // A role that may record and clear the inconsistencies but not list them.
    const QString role = QStringLiteral("norva_teste_sem_lista");
    exec(QStringLiteral("DROP ROLE IF EXISTS ") + role);
    exec(QStringLiteral("CREATE ROLE ") + role);
    // The right left out is SELECT on `inconsistencia_contabilizacao`, so reading the list fails.
    // INSERT and DELETE are enough for recording and for a DELETE without a condition, so the
    // reset can still do its work.
    for (const char* grant : {"USAGE ON SCHEMA norva, norva_fis", "SELECT ON norva_fis.empresa",
                              "SELECT, INSERT, UPDATE, DELETE ON norva_fis.inconsistencia_pendente",
                              "INSERT, DELETE ON norva_fis.inconsistencia_contabilizacao"})
        exec(QStringLiteral("GRANT %1 TO %2").arg(QString::fromLatin1(grant), role));
    // Registering the entry and choosing company 1, the company of that entry, both happen before
    // SET ROLE, while the session still has its full rights.
    registerInconsistency(QStringLiteral("Conta contábil não encontrada"));
    exec(QStringLiteral("SELECT norva.pkg_norva__set_empresa(1)"));
    exec(QStringLiteral("SET ROLE ") + role);

    ui::testing::RecordingDialogs dialogs;
    ui::testing::ScriptedModalRunner runner;
    TF_Erro form;
    QString listingError;
    // The listing error is expected to leave `Translate` as an exception. It is caught here so
    // that the role is reset before any check can return from the test, and because the counts
    // below need the SELECT right this role lacks.
    try {
        form.Translate(std::runtime_error("CTB_ONLINE"));
    } catch (const std::exception& error) {
        listingError = QString::fromUtf8(error.what());
    }
    exec(QStringLiteral("RESET ROLE"));
    QVERIFY2(listingError.contains(QStringLiteral("permission denied")), qPrintable(listingError));
    QCOMPARE(runner.count(), 0);
    QCOMPARE(count("norva_fis.inconsistencia_contabilizacao"), 0);
    QCOMPARE(count("norva_fis.inconsistencia_pendente"), 0);
    // PostgreSQL refuses to drop a role that still holds privileges; DROP OWNED BY revokes the
    // ones granted above first.
    exec(QStringLiteral("DROP OWNED BY ") + role);
    exec(QStringLiteral("DROP ROLE ") + role);
}

void ErrorFormTest::inconsistencyReportPrintsTheWholeDescription()
{
    // One sentence has 41 characters with its closing space, so eight make 328 and the marker
    // brings the total to 344. The marker thus starts well past character 250, and finding it
    // proves that the text was not cut.
    const QString longDescription =
        QString("Lançamento rejeitado pela contabilidade. ").repeated(8) + "FIM-DA-DESCRICAO";
    registerInconsistency(longDescription);
    // Needed because the list is built directly here and not through `Translate`: without this
    // call the entry would still be only pending.
    exec(QStringLiteral("SELECT norva_fis.pkg_inconsistencia_contabil__grava_inconsistencia()"));
    TF_ProcessarContabilizacaoInconsistencia list;
    // Nothing is called between construction and this check, so the constructor has to have filled
    // in the period. The same string is looked up on the printed page below.
    QVERIFY(list.sPeriodoContabil.contains(" a "));
    // Set before the report is generated, because the page is expected to carry this name.
    list.sEmpresaContabil = QStringLiteral("EMPRESA DE TESTE");

    // The grid shows the first 250 characters; the report the whole text.
    QCOMPARE(list.Q_Inconsistencia.field("DESCRICAO").asString().size(), 250);
    report::Generator generator(list.Relatorio());
    const auto document = generator.generate();
    // Only the first page is read, its text pieces joined by line breaks, so each expected string
    // must lie within a single piece.
    const QString page = document->pageTexts(0).join('\n');
    QVERIFY(page.contains("Relação Inconsistências Contabilização"));
    QVERIFY(page.contains("EMPRESA DE TESTE"));
    QVERIFY(page.contains(list.sPeriodoContabil));
    // The document number is text, so its leading zeros have to survive into print.
    QVERIFY(page.contains("000123"));
    QVERIFY(page.contains("FIM-DA-DESCRICAO"));
    QVERIFY(page.contains("01/12/2026"));
}

// Supplies `main()` with the application object that the widgets need. The moc file is included
// below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(ErrorFormTest)
#include "error_form_test.moc"
