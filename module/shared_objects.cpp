#include "module/shared_objects.h"

#include <utility>

#include "module/data_module.h"

namespace module {
namespace {

std::function<void(const char*, bool)>& observer() {
  static std::function<void(const char*, bool)> current;
  return current;
}

void tell(const char* className, bool created) {
  if (observer()) observer()(className, created);
}

// The entry of a class whose instance lives in `variable`.
template <class T>
SharedObject sharedObject(T*& variable, const char* className) {
  return {className,
          [&variable, className] {
            if (variable) return;
            variable = new T();
            tell(className, true);
          },
          [&variable, className] {
            T* instance = std::exchange(variable, nullptr);
            if (!instance) return;
            delete instance;
            tell(className, false);
          }};
}

}  // namespace

const std::vector<SharedObject>& sharedObjects() {
  // Creation and freeing order. The lookup dialogs TF_PesquisaGlobal,
  // TF_PesquisaGlobal2, TF_PesquisaGlobal5 and TF_PesquisaGlobal5Report,
  // then the error form TF_Erro, come first, in that order, when those
  // classes are added to the module.
  static const std::vector<SharedObject> table = {
      sharedObject(DataModule_Library, "TDataModule_Library"),
  };
  return table;
}

void createSharedObjects() {
  for (const SharedObject& object : sharedObjects()) object.create();
}

void freeSharedObjects() {
  for (const SharedObject& object : sharedObjects()) object.free();
}

void setSharedObjectObserver(std::function<void(const char*, bool)> newObserver) {
  observer() = std::move(newObserver);
}

}  // namespace module
