// Turns what the terminal delivers (the bytes of UTF-8 text and ncurses key
// codes, one wgetch value at a time) into the key input of the desktop.
// It keeps no clock: the driver calls waitExpired() when nothing followed a
// pending value within its short wait.
#pragma once

#include <deque>
#include <map>
#include <optional>
#include <string>

#include "win16/desktop.h"

namespace tui {

class InputDecoder {
 public:
  // One wgetch value: a byte (0-255) or a KEY_* code.
  void feed(int code);
  // Nothing arrived within the short wait after a pending value: an Esc
  // alone is the Esc key; the lead byte of an unfinished UTF-8 sequence was
  // a letter with the Meta bit (Alt).
  void waitExpired();
  // True while a value waits for what follows it.
  bool pending() const { return escape_ || !utf8_.empty(); }
  // Gives an extended key code (such as Alt+Down, whose code ncurses assigns
  // at run time) its key.
  void defineKey(int code, const win16::KeyInput& key) { extended_[code] = key; }
  // The next decoded key, oldest first.
  std::optional<win16::KeyInput> next();

 private:
  void feedByte(unsigned char byte);
  void feedCodePoint(char32_t ch);
  void feedKeyCode(int code);
  void emit(win16::KeyInput key);
  void flushUtf8AsMeta();

  std::deque<win16::KeyInput> keys_;
  std::map<int, win16::KeyInput> extended_;
  bool escape_ = false;  // an Esc that may start Alt+key
  std::string utf8_;     // the bytes of an unfinished UTF-8 character
  size_t utf8Length_ = 0;
};

// The key a Unicode character types: letters, digits and space get their
// virtual keys, control characters theirs (Tab, Enter, Backspace, Esc,
// Ctrl+letter); a character with no Windows-1252 form gives none.
std::optional<win16::KeyInput> KeyForCharacter(char32_t ch);
// The key of an ncurses KEY_* code, if the desktop knows it.
std::optional<win16::KeyInput> KeyForCode(int code);

}  // namespace tui
