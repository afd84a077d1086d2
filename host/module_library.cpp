/*
 * Loads the module's shared library and turns its named exports into typed function pointers that
 * the class's calls go through. Construction either resolves the five entry points or throws, so
 * callers need no null checks. The pointers are valid only until the destructor unloads the
 * library.
 */
#include "host/module_library.h"

#include "host/c_strings.h"

#include <dlfcn.h>
#include <stdexcept>
#include <string>

namespace {

std::string lastError()
{
    // dlerror clears its message when it is read, so it is called once and the pointer kept.
    const char* text = dlerror();
    return text ? text : "unknown error";
}

template <class Function>
Function resolve(void* handle, const char* name)
{
    void* symbol = dlsym(handle, name);
    if (!symbol)
        throw std::runtime_error("The module has no entry point " + std::string(name));
    // POSIX guarantees that object and function pointers convert.
    return reinterpret_cast<Function>(symbol);
}

} // namespace

// RTLD_NOW makes an unresolved symbol of the library fail here instead of at some later call.
ModuleLibrary::ModuleLibrary(const QString& path)
    : handle_(dlopen(path.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL))
{
    if (!handle_)
        throw std::runtime_error("Could not load the module: " + lastError());
    try {
        dbSync_ = resolve<DBSyncFunction>(handle_, "DBSync");
        dbSyncParams_ = resolve<DBSyncParamsFunction>(handle_, "DBSyncParams");
        showStatement_ = resolve<ShowStatementFunction>(handle_, "Ex_F_RDemonstrativoResultadoVendaNovo");
        libExit_ = resolve<LibExitFunction>(handle_, "LibExit");
        runStatementCommand_ = resolve<RunStatementCommandFunction>(handle_, "RunStatementCommand");
    } catch (...) {
        // The destructor does not run when a constructor throws, so the handle is released here.
        dlclose(handle_);
        throw;
    }
}

int ModuleLibrary::runStatementCommand(OpenHostSessionFunction openSession, void* context,
                                       const QStringList& arguments) const
{
    const CStrings texts(arguments);
    return runStatementCommand_(openSession, context, texts.size(), texts.data());
}

ModuleLibrary::~ModuleLibrary()
{
    dlclose(handle_);
}
