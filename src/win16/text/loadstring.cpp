// String resources: a module's string table by id.
#include <string>

#include "win16/memory.h"
#include "win16/module.h"
#include "win16/text.h"

namespace {

// The first entry with the id wins; the result is null when the module has no resources or no such
// string.
const char* FindStringResource(HINSTANCE instance, UINT id) {
  const Win16Resources* resources = Win16ModuleResources(instance);
  if (!resources) return nullptr;
  for (WORD i = 0; i < resources->stringCount; ++i)
    if (resources->strings[i].id == id) return resources->strings[i].text;
  return nullptr;
}

}  // namespace

// Stores at most bufferMax - 1 bytes plus the NUL, so "Hello" into 4 bytes gives "Hel" and returns
// 3; a missing string stores empty text and returns 0, and a bufferMax of 0 or less writes
// nothing.
int LoadString(HINSTANCE instance, UINT id, LPSTR buffer, int bufferMax) {
  if (bufferMax <= 0) return 0;
  const char* found = FindStringResource(instance, id);
  std::string text = found ? found : "";
  if (text.size() >= static_cast<size_t>(bufferMax)) text.resize(static_cast<size_t>(bufferMax) - 1);
  FarStoreString(buffer, text);
  return static_cast<int>(text.size());
}
