#pragma once

#include "platform/ui/modal_runner.h"
#include "platform/ui/testing/recording_dialogs.h"
#include "platform/ui/testing/scripted_modal_runner.h"
#include "statement/form/filter_panel.h"
#include "statement/form/statement_form.h"
#include "tests/support/test_session.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

// Lets the progress window of a statement that takes a while wait for the
// statement, as a patient user does, instead of taking the scripted answer
// meant for the window after it; every other window goes to the scripted
// runner, and so does the progress window while `passThrough` is off.
class PatientProgress final : public ui::ModalRunner {
public:
    PatientProgress();
    ~PatientProgress() override;
    PatientProgress(const PatientProgress&) = delete;
    PatientProgress& operator=(const PatientProgress&) = delete;

    int exec(QWidget& window) override;

    bool passThrough = true;

private:
    ui::ModalRunner* scripted_;
};

// A statement form shown and active, on a session of the test's own bound to
// "Data_Base" (the demo data, tiny scale), with the module's shared lookup
// dialogs, the dialogs recorded, modal windows scripted and the errors that
// reach the application's handler collected.
class StatementFormTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    statement::FilterPanel& panel() const { return *form->panel; }

    // Closes the form and opens a new one, shown and active, as on first
    // use: no request remembered.
    void reopen();
    // Closes the form and opens a new one with what is remembered.
    void openAgain();
    static void forgetRememberedRequests();

    // The first value of a statement on the form's session, as text ("" when
    // no row).
    static QString value(const QString& sql);
    // The numbers stored under a key of NORVA.CLAUSULA_IN, in ascending order.
    static QStringList inList(int key);

    // Puts the focus on `field`, sets its text and leaves it with Tab, as a
    // user typing would.
    void typeAndLeave(QWidget* field, const QString& text);
    // Fills the panel so that a run passes its checks: warehouse 1 and the
    // whole demo year.
    void fillValidPanel();
    // Presses a tool-bar button; the preview or print dialog it opens is
    // answered by `onModal` (rejected when none).
    void press(QWidget* button, ui::testing::ScriptedModalRunner::Handler onModal = {});

    ui::testing::RecordingDialogs dialogs;
    ui::testing::ScriptedModalRunner runner;
    PatientProgress progress;
    QStringList errors;
    std::unique_ptr<TF_RDemonstrativoResultadoVendaNovo> form;

private:
    // No transaction: the filter lists are private to the session, and a
    // cancelled statement must leave the session usable as the host's does.
    std::unique_ptr<testsupport::TestSession> session_;
};
