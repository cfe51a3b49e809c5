/*
 * A recursive-descent evaluator over a TokenCursor. ParseOr joins ParseSum results with '|',
 * ParseSum adds and subtracts ParseUnary terms, and ParseUnary reads negation, parentheses,
 * numbers and built-in names. ParseNumber range-checks one whole expression, while ParseStyle
 * applies one sum per '|' term, which lets NOT clear bits.
 */
#include "expression.h"

#include "style_names.h"

namespace rc16 {

namespace {

long long ParseOr(TokenCursor& in);

long long ParseUnary(TokenCursor& in) {
  if (in.TakePunct('-')) return -ParseUnary(in);
  if (in.TakePunct('(')) {
    long long value = ParseOr(in);
    in.ExpectPunct(')', "to close '('");
    return value;
  }
  const Token& t = in.Peek();
  if (t.kind == TokenKind::Number) return in.Take().number;
  if (t.kind == TokenKind::Name) {
    if (in.IsKeyword("NOT")) in.Fail("NOT may only begin a term of a style");
    std::optional<uint32_t> value = FindBuiltinName(t.text);
    if (!value) in.Fail("unknown name '" + t.text + "'");
    in.Take();
    return *value;
  }
  in.Fail("expected a number, found " + TokenCursor::Describe(t));
}

long long ParseSum(TokenCursor& in) {
  long long value = ParseUnary(in);
  for (;;) {
    if (in.TakePunct('+')) value += ParseUnary(in);
    else if (in.TakePunct('-')) value -= ParseUnary(in);
    else return value;
  }
}

long long ParseOr(TokenCursor& in) {
  long long value = ParseSum(in);
  while (in.TakePunct('|')) value = static_cast<long long>(static_cast<uint32_t>(value) | static_cast<uint32_t>(ParseSum(in)));
  return value;
}

}  // namespace

long long ParseNumber(TokenCursor& in, long long min, long long max, std::string_view what) {
  // Taken before parsing, so a range error points at where the expression began.
  SourcePlace place = in.Peek().place;
  long long value = ParseOr(in);
  if (value < min || value > max)
    throw ScriptError(place, std::string(what) + " " + std::to_string(value) + " is out of range " +
                                 std::to_string(min) + " to " + std::to_string(max));
  return value;
}

uint32_t ParseStyle(TokenCursor& in, uint32_t base) {
  uint32_t style = base;
  do {
    bool remove = in.TakeKeyword("NOT");
    // Each term is a sum only, because the '|' between terms belongs to the loop; e.g. base 3 with
    // "NOT 1 | 4" gives 6.
    uint32_t bits = static_cast<uint32_t>(ParseSum(in));
    style = remove ? style & ~bits : style | bits;
  } while (in.TakePunct('|'));
  return style;
}

}  // namespace rc16
