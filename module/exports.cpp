// The library's exported entry points. They only forward to module_core;
// no error leaves them towards the host.

#include "module/exports.h"

#include "module/entry_points.h"
#include "platform/ui/error_dispatch.h"

#include <QStringList>

#include <optional>

#define MODULE_EXPORT __attribute__((visibility("default")))

extern "C" {

MODULE_EXPORT void DBSync(std::uint32_t /*unused1*/, PGconn* handle, std::uint32_t /*unused3*/)
{
    module::runEntryPoint([handle] { module::synchronise(handle); });
}

MODULE_EXPORT void DBSyncParams(PGconn* handle, const char* parameters)
{
    const QString text = QString::fromUtf8(parameters ? parameters : "");
    module::runEntryPoint([handle, &text] { module::synchronise(handle, text); });
}

MODULE_EXPORT void Ex_F_RDemonstrativoResultadoVendaNovo(std::uint32_t /*unused*/, std::uint8_t modal)
{
    module::runEntryPoint([modal] { module::showStatement(modal != 0); });
}

MODULE_EXPORT int RunStatementCommand(OpenHostSessionFunction openSession, void* context, int count,
                                      const char* const* arguments)
{
    QStringList list;
    for (int index = 0; index < count; ++index)
        list << QString::fromUtf8(arguments[index]);
    return module::runStatementCommand(
        [openSession, context](std::optional<QString>& parameters) {
            const char* handed = nullptr;
            PGconn* const handle = openSession(context, &handed);
            if (handed)
                parameters = QString::fromUtf8(handed);
            return handle;
        },
        list);
}

MODULE_EXPORT void LibExit()
{
    // Nothing to load for: frees what the load sequence created, if it ran.
    ui::guard([] { module::finish(); });
}

} // extern "C"

namespace {

// When the host unloads the library, what is still alive (everything, when
// LibExit was never called) is freed while the library's code is present.
__attribute__((destructor)) void unloadModule()
{
    module::unload();
}

} // namespace
