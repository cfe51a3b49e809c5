/*
 * Decodes wgetch values into desktop keys, one value at a time, through a small state machine.
 * Bytes go to feedByte, which collects UTF-8 sequences in utf8_ and passes whole characters to
 * feedCodePoint; KEY_* codes go to feedKeyCode. Every decoded key passes through emit, which turns
 * a pending Esc into Alt and appends the key to keys_; next() hands the keys out oldest first.
 * escape_ and utf8_ last across calls, so the driver must call waitExpired once its wait runs out,
 * or a lone Esc or lead byte is held back.
 */
#include "tui/input_decoder.h"

#define NCURSES_NOMACROS
#include <curses.h>

#include "win16/text.h"

namespace tui {

namespace {

using win16::KeyInput;

constexpr int kEscapeByte = 0x1B;
constexpr int kDeleteByte = 0x7F;
constexpr unsigned char kMetaBit = 0x80;


// ASCII always has a form. Other characters go through UTF-8 into Windows-1252, and a result of
// "?" means there is no form; '?' itself never gets this far, since it is below 0x80.
bool HasAnsiForm(char32_t ch) {
  if (ch < 0x80) return true;
  std::string utf8;
  win16::text::AppendUtf8(utf8, ch);
  return win16::text::Utf8ToAnsi(utf8) != "?";
}

// The length of the UTF-8 sequence a lead byte starts; 0 for a byte that
// cannot start one.
size_t Utf8Length(unsigned char b) {
  // 0xC0 and 0xC1 could only start overlong forms, and leads above 0xF4 would go past U+10FFFF, so
  // these start nothing.
  if (b >= 0xC2 && b <= 0xDF) return 2;
  if (b >= 0xE0 && b <= 0xEF) return 3;
  if (b >= 0xF0 && b <= 0xF4) return 4;
  return 0;
}

char32_t DecodeUtf8(const std::string& s) {
  const unsigned char lead = static_cast<unsigned char>(s[0]);
  // The mask keeps the lead's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for four. For
  // example, C3 A9 gives 0xC3 & 0x1F = 3, and (3 << 6) | 0x29 = 0xE9. s must hold the whole
  // sequence that feedByte collected.
  char32_t cp = lead & (0x3F >> (s.size() - 1));
  for (size_t k = 1; k < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[k]) & 0x3F);
  return cp;
}

KeyInput Key(WORD vk, bool shift = false) { return KeyInput{vk, 0, shift, false, false}; }

// Alt+key as the dialog manager takes mnemonics: Alt+S is Alt+s.
KeyInput WithAlt(KeyInput key) {
  key.alt = true;
  // Uppercase letters are lowered and lose Shift, so Alt+S and Alt+s reach the dialog manager as
  // the same key.
  if (key.ch >= 'A' && key.ch <= 'Z') {
    key.ch = key.ch - 'A' + 'a';
    key.shift = false;
  }
  return key;
}

}  // namespace

std::optional<KeyInput> KeyForCharacter(char32_t ch) {
  switch (ch) {
    case '\t': return Key(VK_TAB);
    case '\r':
    case '\n': return Key(VK_RETURN);
    case '\b':
    case kDeleteByte: return Key(VK_BACK);
    case kEscapeByte: return Key(VK_ESCAPE);
    case ' ': return KeyInput{VK_SPACE, U' ', false, false, false};
    default: break;
  }
  // Byte 1 is Ctrl+A, with the letter's virtual key and the Ctrl flag. Bytes 8, 9, 10 and 13 were
  // taken by the switch above, so Ctrl+H, I, J and M never come out here.
  if (ch >= 1 && ch <= 26) return KeyInput{WORD('A' + ch - 1), 0, false, true, false};  // Ctrl+letter
  // No key for NUL, the remaining C0 controls, the C1 range 0x80-0x9F, or a character that has no
  // Windows-1252 form.
  if (ch < 0x20 || (ch >= 0x80 && ch < 0xA0) || !HasAnsiForm(ch)) return std::nullopt;
  // Any other printable character carries only its text (vk 0); letters and digits also get a
  // virtual key, and uppercase adds Shift.
  KeyInput key{0, ch, false, false, false};
  if (ch >= 'a' && ch <= 'z') key.vk = WORD(ch - 'a' + 'A');
  if (ch >= 'A' && ch <= 'Z') {
    key.vk = WORD(ch);
    key.shift = true;
  }
  if (ch >= '0' && ch <= '9') key.vk = WORD(ch);
  return key;
}

std::optional<KeyInput> KeyForCode(int code) {
  switch (code) {
    case KEY_UP: return Key(VK_UP);
    case KEY_DOWN: return Key(VK_DOWN);
    case KEY_LEFT: return Key(VK_LEFT);
    case KEY_RIGHT: return Key(VK_RIGHT);
    case KEY_HOME:
    case KEY_FIND: return Key(VK_HOME);  // some terminals send Find for Home
    case KEY_END:
    case KEY_SELECT: return Key(VK_END);  // and Select for End
    case KEY_PPAGE: return Key(VK_PRIOR);
    case KEY_NPAGE: return Key(VK_NEXT);
    case KEY_BACKSPACE: return Key(VK_BACK);
    case KEY_DC: return Key(VK_DELETE);
    case KEY_ENTER: return Key(VK_RETURN);
    case KEY_BTAB: return Key(VK_TAB, true);
    case KEY_SLEFT: return Key(VK_LEFT, true);
    case KEY_SRIGHT: return Key(VK_RIGHT, true);
    case KEY_SHOME: return Key(VK_HOME, true);
    case KEY_SEND: return Key(VK_END, true);
    default: break;
  }
  if (code >= KEY_F(1) && code <= KEY_F(12)) return Key(WORD(VK_F1 + (code - KEY_F(1))));
  return std::nullopt;
}

void InputDecoder::feed(int code) {
  // Values 0-255 are bytes of text. Anything else is a key code, which first releases an
  // unfinished UTF-8 lead as Alt+key, so the two come out in arrival order.
  if (code >= 0 && code <= 0xFF) {
    feedByte(static_cast<unsigned char>(code));
    return;
  }
  flushUtf8AsMeta();
  feedKeyCode(code);
}

void InputDecoder::waitExpired() {
  flushUtf8AsMeta();
  // The UTF-8 lead is flushed first; if an Esc is also pending, emit folds it into that key as Alt
  // and clears escape_.
  if (escape_) {
    escape_ = false;
    emit(Key(VK_ESCAPE));
  }
}

std::optional<KeyInput> InputDecoder::next() {
  if (keys_.empty()) return std::nullopt;
  KeyInput key = keys_.front();
  keys_.pop_front();
  return key;
}

void InputDecoder::feedByte(unsigned char byte) {
  if (!utf8_.empty()) {
    // A continuation byte (10xxxxxx) is added to the sequence, and the character is decoded once
    // the length the lead byte announced is reached.
    if ((byte & 0xC0) == 0x80) {
      utf8_ += char(byte);
      if (utf8_.size() == utf8Length_) {
        const char32_t ch = DecodeUtf8(utf8_);
        utf8_.clear();
        feedCodePoint(ch);
      }
      return;
    }
    // The current byte is then decoded afresh below.
    flushUtf8AsMeta();  // no continuation: the lead byte stood alone
  }
  if (byte < 0x80) {
    feedCodePoint(byte);
    return;
  }
  // Bytes that start no sequence fall through: stray continuation bytes, and 0xC0, 0xC1 and
  // 0xF5-0xFF. For example, 0xC1 & 0x7F is 'A', which comes out as Alt+a.
  if (const size_t length = Utf8Length(byte)) {
    utf8_ = char(byte);
    utf8Length_ = length;
    return;
  }
  // A byte that starts no character: a key with the Meta bit set.
  if (auto key = KeyForCharacter(byte & ~kMetaBit)) emit(WithAlt(*key));
}

void InputDecoder::feedCodePoint(char32_t ch) {
  if (ch == kEscapeByte) {
    // The first Esc goes straight into keys_, bypassing emit, so it is not turned into Alt; the
    // second stays pending.
    if (escape_) keys_.push_back(Key(VK_ESCAPE));  // Esc Esc: the first was a key of its own
    escape_ = true;
    return;
  }
  if (auto key = KeyForCharacter(ch)) emit(*key);
}

void InputDecoder::feedKeyCode(int code) {
  auto extended = extended_.find(code);
  // The defineKey map is checked first, so it can give a key to codes KeyForCode does not know, or
  // change theirs.
  std::optional<KeyInput> key = extended != extended_.end() ? extended->second : KeyForCode(code);
  if (key) emit(*key);
  else if (escape_) waitExpired();  // an unknown key still ends a pending Esc
}

void InputDecoder::emit(KeyInput key) {
  // For example, Esc followed by 'x' becomes Alt+x.
  if (escape_) {
    escape_ = false;
    key = WithAlt(key);
  }
  keys_.push_back(key);
}

void InputDecoder::flushUtf8AsMeta() {
  if (utf8_.empty()) return;
  // The lead byte is read before the buffer is cleared; the rest of the unfinished sequence is
  // dropped.
  const unsigned char lead = static_cast<unsigned char>(utf8_[0]);
  utf8_.clear();
  if (auto key = KeyForCharacter(lead & ~kMetaBit)) emit(WithAlt(*key));
}

}  // namespace tui
