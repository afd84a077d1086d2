/*
 * Builds the surroundings a statement form test runs in and takes them down again. SetUp binds the
 * module's database to the test's own session before it shows a form, and TearDown lets go in the
 * opposite direction, form first and session last. A test fills the panel and presses a button;
 * the modal windows that follow reach PatientProgress, which shows the progress window itself or
 * passes the window on to the scripted runner. The query helpers read through the same session as
 * the form.
 */
#include "tests/statement/form/statement_form_fixture.h"

#include "erp/data_module.h"
#include "erp/shared_objects.h"
#include "framework/numedit/num_edit.h"
#include "platform/db/query.h"
#include "platform/ui/error_dispatch.h"
#include "statement/form/date_mask_edit.h"
#include "statement/form/remembered_requests.h"

#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

#include <exception>

// install hands back the runner it replaces. In the fixture `progress` is declared after `runner`,
// so that is the scripted one, and it is put back before it is destroyed.
PatientProgress::PatientProgress() : scripted_(ui::ModalRunner::install(this)) {}

PatientProgress::~PatientProgress()
{
    ui::ModalRunner::install(scripted_);
}

int PatientProgress::exec(QWidget& window)
{
    if (!passThrough || window.objectName() != QLatin1String("DatabaseWorkDialog"))
        return scripted_->exec(window);
    // show() does not block, so the caller gets Accepted while the window is still visible.
    window.show();
    return QDialog::Accepted;
}

void StatementFormTest::SetUpTestSuite()
{
    module::createSharedObjects();
}

void StatementFormTest::TearDownTestSuite()
{
    module::freeSharedObjects();
}

void StatementFormTest::SetUp()
{
    session_ = std::make_unique<testsupport::TestSession>(testsupport::Transaction::None);
    db::Database& database = DataModule_Library->Database1;
    database.close();
    database.bindHandle(session_->handle());
    // The handler captures this fixture, so TearDown must clear it.
    ui::setErrorHandler([this](const std::exception& error) { errors << QString::fromUtf8(error.what()); });
    reopen();
}

void StatementFormTest::reopen()
{
    form.reset();
    forgetRememberedRequests();
    openAgain();
}

void StatementFormTest::forgetRememberedRequests()
{
    QDir(statement::RememberedRequests::folder()).removeRecursively();
}

void StatementFormTest::openAgain()
{
    // Destroys the old form first; plain assignment would build the new one while the old still
    // lived.
    form.reset();
    form = std::make_unique<TF_RDemonstrativoResultadoVendaNovo>();
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
}

void StatementFormTest::TearDown()
{
    form.reset();
    ui::setErrorHandler({});
    DataModule_Library->Database1.detach();
    session_.reset();
}

QString StatementFormTest::value(const QString& sql)
{
    db::Query query;
    query.setSql(sql);
    query.open();
    return query.isEmpty() ? QString() : query.fieldAt(0).asString();
}

QStringList StatementFormTest::inList(int key)
{
    db::Query query;
    query.setSql(QStringLiteral("SELECT NUMERO FROM NORVA.CLAUSULA_IN WHERE CHAVE = :CHAVE ORDER BY NUMERO"));
    query.param(QStringLiteral("CHAVE")).setInteger(key);
    query.open();
    QStringList numbers;
    for (query.first(); !query.eof(); query.next())
        numbers << query.fieldAt(0).asString();
    return numbers;
}

void StatementFormTest::typeAndLeave(QWidget* field, const QString& text)
{
    field->setFocus();
    // Whatever is not a QPlainTextEdit must be a QLineEdit, since the cast below is unchecked.
    if (auto* memo = qobject_cast<QPlainTextEdit*>(field))
        memo->setPlainText(text);
    else
        static_cast<QLineEdit*>(field)->setText(text);
    QTest::keyClick(field, Qt::Key_Tab);
}

void StatementFormTest::fillValidPanel()
{
    panel().dbeAlmoxarifado->setText(QStringLiteral("1"));
    panel().cxDataInicial->setText(QStringLiteral("01/01/2026"));
    panel().cxDataFinal->setText(QStringLiteral("31/12/2026"));
}

void StatementFormTest::press(QWidget* button, ui::testing::ScriptedModalRunner::Handler onModal)
{
    if (onModal)
        runner.then(std::move(onModal));
    static_cast<QToolButton*>(button)->click();
}
