#pragma once

#include <functional>
#include <vector>

namespace module {

// One module-wide object created by the load sequence and freed by LibExit,
// both in the order of the table in shared_objects.cpp.
struct SharedObject {
  const char* className;
  std::function<void()> create;  // creates the instance into its variable
  std::function<void()> free;    // takes it from its variable and frees it
};

const std::vector<SharedObject>& sharedObjects();

// Creates every shared object, in table order.
void createSharedObjects();
// Frees every shared object still alive, in table order.
void freeSharedObjects();

// Told of each creation and freeing (class name, created or freed); for
// tests of the order. An empty function removes the observer.
void setSharedObjectObserver(std::function<void(const char* className, bool created)> observer);

}  // namespace module
