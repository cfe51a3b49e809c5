// Splits one script file into tokens: names, numbers, texts (already turned
// into Windows-1252 bytes), punctuation and the '#' that opens a directive.
#pragma once

#include <string>
#include <vector>

#include "error.h"

namespace rc16 {

enum class TokenKind { Name, Number, Text, Punct, Hash, HeaderName, End };

struct Token {
  TokenKind kind = TokenKind::End;
  std::string text;  // the name, the punctuation, a text's ANSI bytes, or <header>'s name
  long long number = 0;
  SourcePlace place;
  bool startsLine = false;  // first token on its line: where a '#' opens a directive
};

// Comments are dropped; a malformed token or text is a ScriptError.
std::vector<Token> Tokenize(const std::string& source, const std::string& fileName);

}  // namespace rc16
