// Writes the compiled resources as a C++ source defining
// `const Win16Resources SYMBOL` (win16/module.h).
#pragma once

#include <string>

#include "script.h"

namespace rc16 {

std::string EmitResources(const ResourceScript& script, const std::string& symbol,
                          const std::string& scriptName);

// A C++ string literal holding exactly these bytes.
std::string CppStringLiteral(const std::string& bytes);

}  // namespace rc16
