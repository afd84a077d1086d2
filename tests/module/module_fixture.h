#pragma once

#include "platform/ui/testing/recording_dialogs.h"
#include "platform/ui/testing/scripted_modal_runner.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <memory>

// A connection playing the host's: opened from the PG* environment, with a
// transaction that is rolled back at the end, so that no row stays behind.
class HostConnection {
public:
    HostConnection();
    ~HostConnection();
    HostConnection(const HostConnection&) = delete;
    HostConnection& operator=(const HostConnection&) = delete;

    PGconn* handle() const { return connection_; }
    // Runs a statement with text parameters; fails the test on error.
    void exec(const char* sql, const QStringList& values = {});
    // The first column of the first row (empty when none, "<null>" for NULL).
    QString value(const char* sql, const QStringList& values = {});

private:
    PGconn* connection_;
};

// The module loaded, its database bound to a rolled-back host connection,
// the dialogs recorded. Leaves the module finished.
class ModuleTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Binds Database1 to the host connection (as DBSync does, without
    // reading parameters).
    void bindHost();

    std::unique_ptr<HostConnection> host;
    ui::testing::RecordingDialogs dialogs;
    // Modal windows (the error form among them) are answered at once.
    ui::testing::ScriptedModalRunner modal;
};
