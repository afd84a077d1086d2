#pragma once

#include "platform/ui/testing/recording_dialogs.h"
#include "platform/ui/testing/scripted_modal_runner.h"
#include "tests/support/test_session.h"

#include <gtest/gtest.h>

#include <memory>

// The module loaded, a rolled-back session playing the host's, the dialogs
// recorded. Leaves the module finished.
class ModuleTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Binds Database1 to the host's session (as DBSync does, without reading
    // parameters).
    void bindHost();

    std::unique_ptr<testsupport::TestSession> host;
    ui::testing::RecordingDialogs dialogs;
    // Modal windows (the error form among them) are answered at once.
    ui::testing::ScriptedModalRunner modal;
};
