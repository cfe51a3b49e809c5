// Reads the resource statements: STRINGTABLE blocks and DIALOG templates.
#pragma once

#include <string>

#include "script.h"

namespace rc16 {

// Throws ScriptError, naming the file and line, for anything it cannot take.
ResourceScript ParseScript(const std::string& scriptPath);

}  // namespace rc16
