#include "ruzidu2/password_hash.h"

#include <sodium.h>

#include <cstdio>
#include <cstring>

namespace {

static_assert(crypto_pwhash_STRBYTES == PasswordRecord::hashSize,
              "the record's hash field holds exactly one hash string");

// A damaged field could ask for any cost; a check must not hang or exhaust
// memory, so parameters beyond the sensitive limits are refused unverified.
bool CostIsBounded(const char* hash) {
  const char* params = std::strstr(hash, "$m=");
  unsigned long memoryKiB = 0, passes = 0;
  if (!params || std::sscanf(params, "$m=%lu,t=%lu", &memoryKiB, &passes) != 2)
    return true;  // not a parameter list libsodium would accept either
  return memoryKiB <= crypto_pwhash_MEMLIMIT_SENSITIVE / 1024 && passes <= crypto_pwhash_OPSLIMIT_SENSITIVE;
}

bool SodiumReady() {
  static const bool ready = sodium_init() >= 0;
  return ready;
}

}  // namespace

bool PasswordHashCreate(const std::string& password, std::string& hashOut) {
  if (!SodiumReady()) return false;
  char hash[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str(hash, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                        crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
    return false;
  hashOut.assign(hash);
  return true;
}

bool PasswordMatchesHashField(const char (&field)[PasswordRecord::hashSize], const char* typed,
                              size_t typedLength) {
  if (!SodiumReady()) return false;
  if (!std::memchr(field, '\0', sizeof field) || !CostIsBounded(field)) return false;
  return crypto_pwhash_str_verify(field, typed, typedLength) == 0;
}
