/*
 * Checks what the module sets up when it loads and what is gone after module::finish(): the shared
 * objects, the registered database, the binding to a host's connection, the preview window and the
 * error handler. The module's state is global to the process and these tests have no fixture, so
 * each one calls finish() itself. A test that skipped it would hand a loaded module to the next.
 */
#include "erp/data_module.h"
#include "erp/error_form/tf_erro.h"
#include "erp/shared_objects.h"
#include "host/host_session.h"
#include "module/entry_points.h"
#include "platform/db/database.h"
#include "platform/report/report.h"
#include "platform/ui/error_dispatch.h"
#include "platform/ui/testing/recording_dialogs.h"
#include "platform/ui/testing/scripted_modal_runner.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// The order in which the module's shared objects are created and freed.
const QStringList kLoadOrder = {
    "TF_PesquisaGlobal", "TF_PesquisaGlobal2", "TF_PesquisaGlobal5", "TF_PesquisaGlobal5Report",
    "TF_Erro",           "TDataModule_Library"};

struct Trace {
    QStringList created;
    QStringList freed;
};

TEST(LifecycleTest, SharedObjectsAreCreatedAtLoadAndFreedByLibExitInOneOrder)
{
    // An earlier test in the same process may have left the module loaded; finishing first makes
    // the load below a real one, so the observer sees every creation.
    module::finish();
    Trace trace;
    module::setSharedObjectObserver([&](const char* name, bool created) {
        (created ? trace.created : trace.freed) << QString::fromLatin1(name);
    });
    module::ensureLoaded();
    module::ensureLoaded(); // the load sequence runs once
    ASSERT_NE(DataModule_Library, nullptr);
    ASSERT_NE(module::F_Erro, nullptr);
    EXPECT_FALSE(module::F_Erro->isVisible()); // created hidden
    EXPECT_NE(db::Database::find(QStringLiteral("data_base")), nullptr);
    module::finish();
    // The observer holds `trace` by reference, so it is removed before that local goes out of
    // scope.
    module::setSharedObjectObserver({});

    EXPECT_EQ(trace.created, kLoadOrder);
    EXPECT_EQ(trace.freed, kLoadOrder);
    EXPECT_EQ(DataModule_Library, nullptr);
    EXPECT_EQ(db::Database::find(QStringLiteral("Data_Base")), nullptr);
}

TEST(LifecycleTest, LibExitDetachesTheHostsConnectionWithoutClosingIt)
{
    HostSession host{QString()};
    module::ensureLoaded();
    DataModule_Library->Database1.bindHandle(host.handle());
    module::finish();
    EXPECT_EQ(host.value("SELECT 1"), "1");
}

TEST(LifecycleTest, AnErrorInsideAnEntryPointIsShownAndDoesNotLeaveIt)
{
    ui::testing::RecordingDialogs dialogs;
    module::runEntryPoint([] { throw std::runtime_error("falhou"); });
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("falhou")});
    module::finish();
}

// A report printed to the screen shows in the module's preview window while
// the module is loaded; LibExit removes it, leaving the engine's plain viewer.
TEST(LifecycleTest, ScreenOutputUsesThePreviewWindowWhileLoaded)
{
    ui::testing::ScriptedModalRunner runner;
    report::Report report(QStringLiteral("ppVazio"));
    report.deviceType = report::device::screen;
    module::ensureLoaded();
    report.print();
    module::finish();
    // The same report object is printed again, so only the module's state differs between the two
    // runs.
    report.print();
    EXPECT_EQ(runner.shown(), (QStringList{"TF_Preview/F_Preview", "QDialog/"}));
}

TEST(LifecycleTest, LibExitRemovesTheErrorHandler)
{
    ui::setErrorHandler([](const std::exception&) {});
    // No ensureLoaded() comes first: finish() has to remove the handler even though this test
    // loaded nothing.
    module::finish();
    EXPECT_FALSE(ui::hasCustomErrorHandler());
}

} // namespace
