// Reads a script and what it includes: runs the directives (#define,
// #undef, #include, #pragma) and expands defined names, so the parser sees
// only resource statements.
#pragma once

#include <string>
#include <vector>

#include "lexer.h"

namespace rc16 {

// Throws ScriptError for a bad directive or an unreadable file.
std::vector<Token> Preprocess(const std::string& scriptPath);

}  // namespace rc16
