// Password files: one Argon2id hash string, written with mode 0600.
#pragma once

#include <string>

// Reads the hash; false with an error naming the file.
bool ReadPasswordFile(const std::string& path, std::string& hash, std::string& error);
// --set-password: reads the new password (standard input when it is not a
// terminal, else asked twice without echo), writes its hash. An existing
// file is replaced only with `force` or after a yes on the terminal. Exit
// status.
int SetPasswordCommand(const std::string& path, bool force);
