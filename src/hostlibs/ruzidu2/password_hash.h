// Password hashing behind the prompt (libsodium's Argon2id string format).
#pragma once

#include <cstddef>

#include "ruzidu2/ruzidu2.h"

// True when `typed` matches the hash field of a password record (its 128
// bytes as stored). A field without a NUL, or one libsodium rejects, never
// matches.
bool PasswordMatchesHashField(const char (&field)[PasswordRecord::hashSize], const char* typed,
                              size_t typedLength);
