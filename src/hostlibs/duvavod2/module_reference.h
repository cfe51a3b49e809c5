// A reference on a host library's module for the length of one operation.
// The libraries' dialog procedures are reached through code pointers, which
// exist only while the module is loaded; holding a reference makes an
// operation work whether or not its caller loaded the library first.
#pragma once

#include "win16/windows.h"

class ModuleReference {
 public:
  // Registers the module if needed (registering twice keeps the first) and
  // loads it or adds a reference.
  ModuleReference(const char* moduleName, void (*registerModule)()) {
    registerModule();
    HINSTANCE loaded = LoadLibrary(FarText(moduleName));
    // Asked by name rather than by the result's size: an instance is a
    // selector, and a low one can fall below the error codes' limit of 32.
    instance_ = loaded && GetModuleHandle(FarText(moduleName)) == loaded ? loaded : 0;
  }
  ~ModuleReference() {
    if (instance_) FreeLibrary(instance_);
  }
  ModuleReference(const ModuleReference&) = delete;
  ModuleReference& operator=(const ModuleReference&) = delete;

  // 0 when the module could not be loaded.
  HINSTANCE instance() const { return instance_; }
  FARPROC proc(const char* exportName) const {
    return instance_ ? GetProcAddress(instance_, FarText(exportName)) : FARPROC{};
  }

 private:
  HINSTANCE instance_ = 0;
};
