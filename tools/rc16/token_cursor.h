// Walks the preprocessed tokens for the parser.
#pragma once

#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include "lexer.h"

namespace rc16 {

// The read position pos_ only moves forward. Past the last token, Peek and Take return the end_
// sentinel instead of reading out of range.
class TokenCursor {
 public:
  explicit TokenCursor(std::vector<Token> tokens, std::string fileName)
      : tokens_(std::move(tokens)) {
    end_.place = {std::move(fileName), tokens_.empty() ? 1 : tokens_.back().place.line};
  }

  const Token& Peek() const { return pos_ < tokens_.size() ? tokens_[pos_] : end_; }
  const Token& Take() { return pos_ < tokens_.size() ? tokens_[pos_++] : end_; }
  bool AtEnd() const { return pos_ >= tokens_.size(); }

  bool IsPunct(char c) const { return Peek().kind == TokenKind::Punct && Peek().text[0] == c; }
  // Keywords are not case-sensitive.
  bool IsKeyword(std::string_view word) const {
    const Token& t = Peek();
    // Each token character is uppercased and compared to word unchanged, so word must be written
    // in uppercase: "Begin" and "begin" match "BEGIN", but a lowercase word never matches.
    if (t.kind != TokenKind::Name || t.text.size() != word.size()) return false;
    for (size_t i = 0; i < word.size(); ++i)
      if (std::toupper(static_cast<unsigned char>(t.text[i])) != word[i]) return false;
    return true;
  }
  // Advances only on a match, so failed attempts can be chained, as the parser does.
  bool TakePunct(char c) { return IsPunct(c) ? (++pos_, true) : false; }
  bool TakeKeyword(std::string_view word) { return IsKeyword(word) ? (++pos_, true) : false; }

  void ExpectPunct(char c, std::string_view what) {
    if (!TakePunct(c)) Fail("expected '" + std::string(1, c) + "' " + std::string(what) + ", found " + Describe(Peek()));
  }
  std::string ExpectText(std::string_view what) {
    if (Peek().kind != TokenKind::Text) Fail("expected " + std::string(what) + " in quotes, found " + Describe(Peek()));
    return Take().text;
  }

  // The error carries the place of the current token, the one that did not fit.
  [[noreturn]] void Fail(const std::string& message) const { throw ScriptError(Peek().place, message); }

  static std::string Describe(const Token& t) {
    switch (t.kind) {
      case TokenKind::End: return "the end of the script";
      case TokenKind::Text: return "a text";
      case TokenKind::Number: return "number " + std::to_string(t.number);
      case TokenKind::HeaderName: return "<" + t.text + ">";
      default: return "'" + t.text + "'";
    }
  }

 private:
  std::vector<Token> tokens_;
  size_t pos_ = 0;
  Token end_;
};

}  // namespace rc16
