#pragma once

#include <functional>
#include <vector>

namespace lookup {
class TF_PesquisaGlobal;
class TF_PesquisaGlobal2;
class TF_PesquisaGlobal5;
class TF_PesquisaGlobal5Report;
} // namespace lookup

namespace module {

// The shared lookup dialogs, created at load and reused by every form (the
// error form's instance is module::F_Erro, the data module's
// DataModule_Library).
extern lookup::TF_PesquisaGlobal* F_PesquisaGlobal;
extern lookup::TF_PesquisaGlobal2* F_PesquisaGlobal2;
extern lookup::TF_PesquisaGlobal5* F_PesquisaGlobal5;
extern lookup::TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report;

// One module-wide object created by the load sequence and freed by LibExit,
// both in the order of the table in shared_objects.cpp.
struct SharedObject {
    const char* className;
    std::function<void()> create; // creates the instance into its variable
    std::function<void()> free;   // takes it from its variable and frees it
};

const std::vector<SharedObject>& sharedObjects();

// Creates every shared object, in table order.
void createSharedObjects();
// Frees every shared object still alive, in table order.
void freeSharedObjects();

// Told of each creation and freeing (class name, created or freed); for
// tests of the order. An empty function removes the observer.
void setSharedObjectObserver(std::function<void(const char* className, bool created)> observer);

} // namespace module
