#pragma once

#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/error_dispatch.h"
#include "platform/ui/testing/recording_dialogs.h"
#include "platform/ui/testing/scripted_modal_runner.h"

#include <QDialog>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

// The shared database of the module ("Data_Base") on the PG* environment,
// with the test's rows in temporary tables of that session, a dialogs
// recorder, a scripted modal runner and a recorder of the errors that reach
// the application's error handler.
class LookupFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    // Runs a statement on the shared session.
    static void exec(const QString& sql);
    // The values of the first column of a statement, as text.
    static QStringList column(const QString& sql);

    ui::testing::RecordingDialogs dialogs;
    ui::testing::ScriptedModalRunner runner;
    QStringList errors; // messages handed to the error handler

private:
    static std::unique_ptr<db::Database> database_;
};

// The result a test handler returns: what the dialog decided, or Rejected
// while it is still open.
inline int dialogResult(QWidget& window)
{
    auto& dialog = static_cast<QDialog&>(window);
    return dialog.isVisible() ? QDialog::Rejected : dialog.result();
}
