/*
 * Turns UTF-8 script text into Tokens in one pass. Run skips blanks and comments, then Next picks
 * the token kind from its first character and reads the rest. Each token records its file and line
 * and whether it is the first on its line. Quoted texts become Windows-1252 bytes while they are
 * read, and every error throws ScriptError with the current line. The Lexer holds a reference to
 * the source, which Tokenize keeps alive for the whole run.
 */
#include "lexer.h"

#include <cctype>
#include <cstdio>
#include <string_view>

#include "charset.h"

namespace rc16 {

namespace {

class Lexer {
 public:
  Lexer(const std::string& source, const std::string& fileName) : src_(source), file_(fileName) {
    if (src_.compare(0, 3, "\xEF\xBB\xBF") == 0) pos_ = 3;  // byte order mark
  }

  std::vector<Token> Run() {
    std::vector<Token> tokens;
    for (;;) {
      SkipSpaceAndComments();
      if (pos_ >= src_.size()) break;
      Token token = Next();
      token.startsLine = tokens.empty() || tokens.back().place.line != token.place.line;
      tokens.push_back(std::move(token));
    }
    return tokens;
  }

 private:
  [[noreturn]] void Fail(const std::string& message) const { throw ScriptError({file_, line_}, message); }
  char Peek(size_t ahead = 0) const { return pos_ + ahead < src_.size() ? src_[pos_ + ahead] : '\0'; }

  void SkipSpaceAndComments() {
    while (pos_ < src_.size()) {
      char c = src_[pos_];
      if (c == '\n') {
        ++line_, ++pos_;
      } else if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
        ++pos_;
      } else if (c == '/' && Peek(1) == '/') {
        while (pos_ < src_.size() && src_[pos_] != '\n') ++pos_;
      } else if (c == '/' && Peek(1) == '*') {
        // Block comments do not nest; newlines inside still advance the line count, and an
        // unterminated one is reported at its opening line.
        int startLine = line_;
        size_t end = src_.find("*/", pos_ + 2);
        if (end == std::string::npos) throw ScriptError({file_, startLine}, "unterminated comment");
        for (size_t i = pos_; i < end; ++i) line_ += src_[i] == '\n';
        pos_ = end + 2;
      } else {
        break;
      }
    }
  }

  Token Next() {
    Token token;
    token.place = {file_, line_};
    unsigned char c = static_cast<unsigned char>(src_[pos_]);
    if (std::isalpha(c) || c == '_') {
      token.kind = TokenKind::Name;
      while (std::isalnum(static_cast<unsigned char>(Peek())) || Peek() == '_') token.text += src_[pos_++];
    } else if (std::isdigit(c)) {
      token.kind = TokenKind::Number;
      token.number = ReadNumber();
    } else if (c == '"') {
      token.kind = TokenKind::Text;
      token.text = ReadText();
    } else if (c == '<') {
      // '<' always starts a header name, so a '>' is required before the end of the line.
      token.kind = TokenKind::HeaderName;
      size_t close = src_.find_first_of(">\n", pos_);
      if (close == std::string::npos || src_[close] != '>') Fail("unterminated <header> name");
      token.text = src_.substr(pos_ + 1, close - pos_ - 1);
      pos_ = close + 1;
    } else if (c == '#') {
      token.kind = TokenKind::Hash;
      token.text = "#";
      ++pos_;
    } else if (std::string_view(",|(){}+-").find(static_cast<char>(c)) != std::string_view::npos) {
      token.kind = TokenKind::Punct;
      token.text = std::string(1, static_cast<char>(c));
      ++pos_;
    } else {
      Fail(std::isprint(c) ? std::string("unexpected character '") + static_cast<char>(c) + "'"
                           : "unexpected character");
    }
    return token;
  }

  // Digits are read with isxdigit in both bases, so decimal "12AB" fails as a bad digit instead of
  // ending the number; "09" is decimal 9. The value is checked after each digit, so it never
  // passes 0xFFFFFFFF. Suffix letters are skipped in any order and count, and a letter right after
  // fails.
  long long ReadNumber() {
    int base = 10;
    if (Peek() == '0' && (Peek(1) == 'x' || Peek(1) == 'X')) {
      base = 16;
      pos_ += 2;
      if (!std::isxdigit(static_cast<unsigned char>(Peek()))) Fail("hexadecimal number without digits");
    }
    long long value = 0;
    while (std::isxdigit(static_cast<unsigned char>(Peek()))) {
      char d = src_[pos_];
      int digit = std::isdigit(static_cast<unsigned char>(d)) ? d - '0' : std::tolower(d) - 'a' + 10;
      if (digit >= base) Fail("bad digit in number");
      value = value * base + digit;
      if (value > 0xFFFFFFFFLL) Fail("number too large");
      ++pos_;
    }
    while (Peek() == 'L' || Peek() == 'l' || Peek() == 'U' || Peek() == 'u') ++pos_;
    if (std::isalnum(static_cast<unsigned char>(Peek())) || Peek() == '_') Fail("bad number");
    return value;
  }

  // A quoted text: "" stands for a quote; backslash escapes as in C.
  std::string ReadText() {
    ++pos_;
    std::string bytes;
    for (;;) {
      if (pos_ >= src_.size() || src_[pos_] == '\n') Fail("unterminated text");
      char c = src_[pos_];
      if (c == '"') {
        // A doubled quote is a literal quote; e.g. "say ""hi""" gives say "hi".
        if (Peek(1) != '"') break;
        bytes += '"';
        pos_ += 2;
      } else if (c == '\\') {
        bytes += ReadEscape();
      } else {
        bytes += ReadCharacter();
      }
    }
    ++pos_;
    return bytes;
  }

  // Single-letter escapes return directly. An octal digit steps back so ReadCodedByte sees it;
  // e.g. \1234 reads 123 as 'S' and leaves 4 as text.
  char ReadEscape() {
    ++pos_;
    char c = Peek();
    ++pos_;
    switch (c) {
      case 'n': return '\n';
      case 't': return '\t';
      case 'r': return '\r';
      case 'a': return '\a';
      case '"': return '"';
      case '\\': return '\\';
      case 'x': return ReadCodedByte(16, 2, "\\x");
      default: break;
    }
    if (c >= '0' && c <= '7') {
      --pos_;
      return ReadCodedByte(8, 3, "\\ooo");
    }
    --pos_;
    Fail(std::isprint(static_cast<unsigned char>(c)) ? std::string("unknown escape '\\") + c + "'"
                                                     : "unknown escape");
  }

  // Reading stops at the first non-digit or after maxDigits, so \x414 gives 'A' then '4'. \777 is
  // 511 and fails as above 255.
  char ReadCodedByte(int base, int maxDigits, const char* form) {
    int value = 0, digits = 0;
    for (; digits < maxDigits; ++digits) {
      char d = Peek();
      int digit = d >= '0' && d <= '9' ? d - '0'
                  : base == 16 && std::isxdigit(static_cast<unsigned char>(d)) ? std::tolower(d) - 'a' + 10
                                                                               : -1;
      if (digit < 0 || digit >= base) break;
      value = value * base + digit;
      ++pos_;
    }
    if (digits == 0) Fail(std::string(form) + " escape without digits");
    if (value > 0xFF) Fail(std::string(form) + " escape above 255");
    if (value == 0) Fail("a text cannot hold a NUL byte");
    return static_cast<char>(value);
  }

  // One UTF-8 encoded character, converted to its Windows-1252 byte.
  char ReadCharacter() {
    unsigned char lead = static_cast<unsigned char>(src_[pos_++]);
    if (lead < 0x80) return static_cast<char>(lead);
    int extra = lead >= 0xF0 && lead < 0xF8 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC2 && lead < 0xE0 ? 1 : -1;
    if (extra < 0 || lead >= 0xF8) Fail("text is not valid UTF-8");
    char32_t cp = lead & (0x3F >> extra);
    for (int i = 0; i < extra; ++i) {
      unsigned char next = static_cast<unsigned char>(Peek());
      if ((next & 0xC0) != 0x80) Fail("text is not valid UTF-8");
      cp = (cp << 6) | (next & 0x3F);
      ++pos_;
    }
    std::optional<unsigned char> ansi = CodePointToAnsi(cp);
    if (!ansi) {
      char hex[16];
      std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(cp));
      Fail(std::string("character ") + hex + " has no Windows-1252 form");
    }
    return static_cast<char>(*ansi);
  }

  const std::string& src_;
  std::string file_;
  size_t pos_ = 0;
  // Lines count from 1, and only '\n' advances them, so a CR LF file counts one line per pair.
  int line_ = 1;
};

}  // namespace

std::vector<Token> Tokenize(const std::string& source, const std::string& fileName) {
  return Lexer(source, fileName).Run();
}

}  // namespace rc16
