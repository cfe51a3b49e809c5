// Invented virus names, aliases and comments. Nothing here names a real
// product, company or person: words are built from syllables.
#pragma once

#include <cstdint>
#include <string>

#include "prng.h"

namespace mkdefs {

struct VirusTraits {
  uint16_t kind = 0;
  uint16_t flags = 0;
  uint16_t length = 0;
};

// A pronounceable made-up word, capitalised, ASCII unless accented is set
// (then one letter becomes a code-page-437 letter such as é or ñ; UTF-8).
std::string InventWord(Prng& random, bool accented);

// A virus name of ASCII letters, at most maxLength characters: a word with
// a variant suffix such as ".B" or "-1024" (the virus's length).
std::string InventVirusName(Prng& random, uint16_t length, size_t maxLength);

// The aliases text in code page 437, at most maxBytes bytes; often empty.
std::string InventAliases(Prng& random, size_t maxBytes);

// A comment in code page 437 that fits the virus's traits, at most maxBytes.
std::string InventComment(Prng& random, const VirusTraits& traits, size_t maxBytes);

}  // namespace mkdefs
