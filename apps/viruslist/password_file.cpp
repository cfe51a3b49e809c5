#include "password_file.h"

#include <fcntl.h>
#include <string.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>

#include "ruzidu2/ruzidu2.h"
#include "tui/terminal_guard.h"
#include "win16/text.h"

namespace {

constexpr const char* kHashPrefix = "$argon2id$";
// The prompt's edit takes at most this many characters; a longer password
// could never be typed there.
constexpr size_t kLongestPassword = 127;

void Wipe(std::string& secret) {
  explicit_bzero(secret.data(), secret.size());
  secret.clear();
}

bool ReadLine(std::string& line) {
  if (!std::getline(std::cin, line)) return false;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

// The terminal's settings while echo is off, for the signal guard.
termios g_echoing{};

void RestoreEcho() { tcsetattr(STDIN_FILENO, TCSAFLUSH, &g_echoing); }

// Reads one line from the terminal with echo off; a signal that ends the
// program meanwhile turns echo back on first.
bool AskWithoutEcho(const char* prompt, std::string& answer) {
  std::cerr << prompt << std::flush;
  bool terminal = tcgetattr(STDIN_FILENO, &g_echoing) == 0;
  if (terminal) {
    tui::GuardTerminal("viruslist", &RestoreEcho);
    termios quiet = g_echoing;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
  }
  bool ok = ReadLine(answer);
  if (terminal) {
    RestoreEcho();
    tui::UnguardTerminal();
  }
  std::cerr << "\n";
  return ok;
}

// End of input (Ctrl+D) where a password should stand.
constexpr const char* kNoPassword = "no password was given";

bool ReadNewPassword(std::string& password, std::string& error) {
  if (!isatty(STDIN_FILENO)) {
    if (!ReadLine(password)) error = kNoPassword;
    return error.empty();
  }
  std::string again;
  if (!AskWithoutEcho("New password: ", password) || !AskWithoutEcho("Repeat it: ", again))
    error = kNoPassword;
  else if (password != again)
    error = "the two passwords differ";
  Wipe(again);
  return error.empty();
}

// On a terminal the user is asked; elsewhere only --force replaces.
bool MayReplace(const std::string& path, bool force) {
  if (force || access(path.c_str(), F_OK) != 0) return true;
  if (isatty(STDIN_FILENO)) {
    std::cerr << "'" << path << "' exists. Replace it? [y/N] " << std::flush;
    std::string answer;
    if (ReadLine(answer) && (answer == "y" || answer == "Y" || answer == "yes")) return true;
  }
  std::cerr << "viruslist: '" << path << "' exists and was kept; use --force to replace it\n";
  return false;
}

// A control character (a Tab, a NUL, Esc) can never be typed into the
// password prompt's field.
bool HasControlCharacter(const std::string& text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

// The prompt checks what is typed into it, Windows-1252 text, so that is the
// form to hash. False (with `ansi` empty) when the password has a character
// that form lacks, or more characters than the prompt takes.
bool PasswordAsTyped(const std::string& utf8, std::string& ansi, std::string& error) {
  if (HasControlCharacter(utf8)) {
    error = "the password has a control character, which the password prompt cannot take";
    return false;
  }
  ansi = win16::text::Utf8ToAnsi(utf8);
  std::string back = win16::text::AnsiToUtf8(ansi);
  bool typeable = back == utf8;
  Wipe(back);
  if (typeable && ansi.size() <= kLongestPassword) return true;
  error = typeable ? "the password is longer than " + std::to_string(kLongestPassword) + " characters"
                   : "the password has a character the password prompt cannot take";
  Wipe(ansi);
  return false;
}

// Writes through a temporary file renamed into place, so a failed write never
// leaves half a file behind. The temporary is made afresh (never a link
// planted there) and given mode 0600 whatever the umask.
bool WriteSecretFile(const std::string& path, const std::string& text) {
  std::string temporary = path + ".tmp";
  unlink(temporary.c_str());
  int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0600);
  if (fd < 0) return false;
  bool ok = fchmod(fd, 0600) == 0 &&
            write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && fsync(fd) == 0;
  ok = close(fd) == 0 && ok;
  if (ok && rename(temporary.c_str(), path.c_str()) == 0) return true;
  unlink(temporary.c_str());
  return false;
}

}  // namespace

bool ReadPasswordFile(const std::string& path, std::string& hash, std::string& error) {
  std::ifstream in(path);
  if (!in || !std::getline(in, hash)) {
    error = "cannot read password file '" + path + "'";
    return false;
  }
  while (!hash.empty() && isspace(static_cast<unsigned char>(hash.back()))) hash.pop_back();
  if (hash.rfind(kHashPrefix, 0) != 0 || hash.size() >= PasswordRecord::hashSize) {
    error = "'" + path + "' does not hold a password hash";
    return false;
  }
  return true;
}

int SetPasswordCommand(const std::string& path, bool force) {
  if (!MayReplace(path, force)) return 1;
  std::string password, readError;
  if (!ReadNewPassword(password, readError)) {
    Wipe(password);
    std::cerr << "viruslist: " << readError << "\n";
    return 2;
  }
  if (password.empty()) {
    std::cerr << "viruslist: the password is empty\n";
    return 2;
  }
  std::string typed, error;
  bool typeable = PasswordAsTyped(password, typed, error);
  Wipe(password);
  if (!typeable) {
    std::cerr << "viruslist: " << error << "\n";
    return 2;
  }
  std::string hash;
  bool hashed = PasswordHashCreate(typed, hash);
  Wipe(typed);
  if (!hashed) {
    std::cerr << "viruslist: could not hash the password\n";
    return 1;
  }
  if (!WriteSecretFile(path, hash + "\n")) {
    std::cerr << "viruslist: cannot write '" << path << "'\n";
    return 1;
  }
  std::cout << "The password's hash was written to '" << path << "'.\n";
  return 0;
}
