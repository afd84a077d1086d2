#pragma once

#include "platform/ui/testing/recording_dialogs.h"
#include "platform/ui/testing/scripted_modal_runner.h"
#include "tests/support/test_session.h"

#include <QDialog>
#include <QStringList>

#include <gtest/gtest.h>

// "Data_Base" on a session of the test's own, with the items the lookups
// search in its temporary table lookup_item, a dialogs recorder,
// a scripted modal runner and a recorder of the errors that reach the
// application's error handler.
class LookupFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The values of the first column of a statement, as text.
    static QStringList column(const QString& sql);

    // No transaction: some tests run searches that fail and go on.
    testsupport::DataBaseSession session{testsupport::Transaction::None};
    ui::testing::RecordingDialogs dialogs;
    ui::testing::ScriptedModalRunner runner;
    QStringList errors; // messages handed to the error handler
};

// The result a test handler returns: what the dialog decided, or Rejected
// while it is still open.
inline int dialogResult(QWidget& window)
{
    auto& dialog = static_cast<QDialog&>(window);
    return dialog.isVisible() ? QDialog::Rejected : dialog.result();
}
