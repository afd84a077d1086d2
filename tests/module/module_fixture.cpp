#include "tests/module/module_fixture.h"

#include "erp/data_module.h"
#include "module/entry_points.h"
#include "platform/ui/language.h"
#include "statement/form/remembered_requests.h"

#include <QDir>

void ModuleTest::SetUp()
{
    // Each window opens as the first one ever did: no request remembered
    // from an earlier test's run.
    QDir(statement::RememberedRequests::folder()).removeRecursively();
    host = std::make_unique<testsupport::TestSession>();
    module::ensureLoaded();
}

void ModuleTest::TearDown()
{
    module::setClocks({}, {});
    module::finish();
    ui::LanguageDispatcher::instance().setLanguage(ui::Portuguese);
    host.reset();
}

void ModuleTest::bindHost()
{
    db::Database& database = DataModule_Library->Database1;
    database.close();
    database.bindHandle(host->handle());
}
