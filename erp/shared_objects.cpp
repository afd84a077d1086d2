/*
 * Keeps one table of module-wide objects, each entry tying a pointer variable to the closures that
 * fill and empty it. createSharedObjects() and freeSharedObjects() walk that table in the same
 * direction, and each creation or freeing that really happens is reported to one optional
 * observer. The pointers themselves are the only record of what is alive, so repeating either call
 * changes nothing.
 */
#include "erp/shared_objects.h"

#include "erp/data_module.h"
#include "erp/error_form/tf_erro.h"
#include "lookup/tf_pesquisa_global.h"
#include "lookup/tf_pesquisa_global2.h"
#include "lookup/tf_pesquisa_global5.h"
#include "lookup/tf_pesquisa_global5_report.h"

#include <utility>

namespace module {

lookup::TF_PesquisaGlobal* F_PesquisaGlobal = nullptr;
lookup::TF_PesquisaGlobal2* F_PesquisaGlobal2 = nullptr;
lookup::TF_PesquisaGlobal5* F_PesquisaGlobal5 = nullptr;
lookup::TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report = nullptr;

namespace {

std::function<void(const char*, bool)>& observer()
{
    // Built on first use, so it exists even when the first call comes while the library is still
    // loading.
    static std::function<void(const char*, bool)> current;
    return current;
}

void tell(const char* className, bool created)
{
    if (observer())
        observer()(className, created);
}

// The entry of a class whose instance lives in `variable`.
template <class T>
SharedObject sharedObject(T*& variable, const char* className)
{
    // The closures hold the variable by reference, so it must outlive the table; a pointer at
    // namespace scope does.
    return {className,
            [&variable, className] {
                if (variable)
                    return;
                variable = new T();
                tell(className, true);
            },
            [&variable, className] {
                // Cleared before the delete, so code reached from the destructor finds null, not a
                // half-destroyed object.
                T* instance = std::exchange(variable, nullptr);
                if (!instance)
                    return;
                delete instance;
                tell(className, false);
            }};
}

} // namespace

const std::vector<SharedObject>& sharedObjects()
{
    // Creation and freeing order.
    static const std::vector<SharedObject> table = {
        sharedObject(F_PesquisaGlobal, "TF_PesquisaGlobal"),
        sharedObject(F_PesquisaGlobal2, "TF_PesquisaGlobal2"),
        sharedObject(F_PesquisaGlobal5, "TF_PesquisaGlobal5"),
        sharedObject(F_PesquisaGlobal5Report, "TF_PesquisaGlobal5Report"),
        sharedObject(F_Erro, "TF_Erro"),
        sharedObject(DataModule_Library, "TDataModule_Library"),
    };
    return table;
}

void createSharedObjects()
{
    for (const SharedObject& object : sharedObjects())
        object.create();
}

void freeSharedObjects()
{
    for (const SharedObject& object : sharedObjects())
        object.free();
}

void setSharedObjectObserver(std::function<void(const char*, bool)> newObserver)
{
    observer() = std::move(newObserver);
}

} // namespace module
