#include "tests/module/module_fixture.h"

#include "erp/data_module.h"
#include "module/entry_points.h"
#include "platform/ui/language.h"

void ModuleTest::SetUp()
{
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
