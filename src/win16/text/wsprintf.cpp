// wsprintf with Win16 semantics: arguments are 16-bit words as the caller
// pushed them, %s takes a far text, and the output never passes 1024 bytes
// nor the destination selector's limit.
#include <algorithm>
#include <string>

#include "kernel/descriptors.h"
#include "win16/memory.h"
#include "win16/runtime.h"
#include "win16/text.h"

namespace {

constexpr size_t kMaxOutput = 1024;  // bytes, the NUL included
constexpr const char* kNullText = "(null)";

struct Conversion {
  bool leftAlign = false;
  bool zeroPad = false;
  bool alternate = false;
  size_t width = 0;
  int precision = -1;  // -1: none given
  bool isLong = false;
  char type = 0;
};

// The argument words, taken in order; running out is a program error.
class ArgumentWords {
 public:
  ArgumentWords(const std::vector<WORD>& words, const std::string& format) : words_(words), format_(format) {}

  WORD Word() {
    if (next_ == words_.size()) win16::FatalError("wsprintf: too few arguments for the format \"" + format_ + "\"");
    return words_[next_++];
  }
  DWORD Dword() {
    WORD low = Word();
    return MAKELONG(low, Word());
  }

 private:
  const std::vector<WORD>& words_;
  const std::string& format_;
  size_t next_ = 0;
};

// Output bounded by a capacity; characters past it are dropped.
class BoundedOutput {
 public:
  explicit BoundedOutput(size_t capacity) : capacity_(capacity) {}
  void Put(char c) {
    if (text_.size() < capacity_) text_ += c;
  }
  void Put(const std::string& s) { text_.append(s, 0, capacity_ - text_.size()); }
  void Repeat(char c, size_t n) { text_.append(std::min(n, capacity_ - text_.size()), c); }
  bool Full() const { return text_.size() == capacity_; }
  const std::string& Text() const { return text_; }

 private:
  size_t capacity_;
  std::string text_;
};

// Room for the text and its NUL at dest: at most kMaxOutput, never past the
// selector's limit. A destination without room for even the NUL faults.
size_t DestinationRoom(LPSTR dest) {
  const win16::detail::Descriptor* d = win16::detail::Descriptors().Find(dest.sel());
  size_t room = d && d->kind == win16::detail::SegmentKind::Data && d->limit > dest.off() ? d->limit - dest.off() : 0;
  if (room == 0) FarPokeB(dest, 0);
  return std::min(room, kMaxOutput);
}

// Parses the flags, width, precision and size of the conversion that starts
// after the '%' at format[pos]; pos ends on the type character.
Conversion ParseConversion(const std::string& format, size_t& pos) {
  Conversion c;
  for (;; ++pos) {
    char f = pos < format.size() ? format[pos] : 0;
    if (f == '-') c.leftAlign = true;
    else if (f == '0') c.zeroPad = true;
    else if (f == '#') c.alternate = true;
    else break;
  }
  const auto digits = [&](size_t& value) {
    while (pos < format.size() && format[pos] >= '0' && format[pos] <= '9')
      value = std::min<size_t>(value * 10 + (format[pos++] - '0'), kMaxOutput);
  };
  digits(c.width);
  if (pos < format.size() && format[pos] == '.') {
    ++pos;
    size_t precision = 0;
    digits(precision);
    c.precision = static_cast<int>(precision);
  }
  if (pos < format.size() && (format[pos] == 'l' || format[pos] == 'L')) {
    c.isLong = true;
    ++pos;
  }
  c.type = pos < format.size() ? format[pos] : 0;
  return c;
}

void Pad(BoundedOutput& out, const Conversion& c, const std::string& body) {
  size_t padding = c.width > body.size() ? c.width - body.size() : 0;
  if (!c.leftAlign) out.Repeat(' ', padding);
  out.Put(body);
  if (c.leftAlign) out.Repeat(' ', padding);
}

void FormatNumber(BoundedOutput& out, const Conversion& c, DWORD magnitude, bool negative) {
  static constexpr char kLowerDigits[] = "0123456789abcdef";
  static constexpr char kUpperDigits[] = "0123456789ABCDEF";
  bool hex = c.type == 'x' || c.type == 'X';
  const char* symbols = c.type == 'X' ? kUpperDigits : kLowerDigits;
  DWORD base = hex ? 16 : 10;
  std::string digits;
  do {
    digits.insert(digits.begin(), symbols[magnitude % base]);
    magnitude /= base;
  } while (magnitude);
  if (c.precision > 0 && digits.size() < static_cast<size_t>(c.precision))
    digits.insert(0, static_cast<size_t>(c.precision) - digits.size(), '0');
  std::string prefix = negative ? "-" : "";
  if (hex && c.alternate && digits.find_first_not_of('0') != std::string::npos) prefix = c.type == 'X' ? "0X" : "0x";
  size_t length = prefix.size() + digits.size();
  if (c.zeroPad && !c.leftAlign && c.precision < 0 && c.width > length)
    digits.insert(0, c.width - length, '0');
  Pad(out, c, prefix + digits);
}

void FormatText(BoundedOutput& out, const Conversion& c, FARPTR text) {
  std::string s = text ? FarString(text, c.precision >= 0 ? static_cast<DWORD>(c.precision) : 0xFFFFFFFF) : kNullText;
  if (c.precision >= 0 && s.size() > static_cast<size_t>(c.precision)) s.resize(static_cast<size_t>(c.precision));
  Pad(out, c, s);
}

// Formats one conversion; false when the type is not one wsprintf knows.
bool FormatConversion(BoundedOutput& out, const Conversion& c, ArgumentWords& args) {
  switch (c.type) {
    case 'c': {
      WORD w = c.isLong ? LOWORD(args.Dword()) : args.Word();
      Pad(out, c, std::string(1, static_cast<char>(LOBYTE(w))));
      return true;
    }
    case 'd':
    case 'i': {
      LONG v = c.isLong ? static_cast<LONG>(args.Dword()) : static_cast<INT>(args.Word());
      DWORD magnitude = v < 0 ? 0u - static_cast<DWORD>(v) : static_cast<DWORD>(v);
      FormatNumber(out, c, magnitude, v < 0);
      return true;
    }
    case 'u':
    case 'x':
    case 'X':
      FormatNumber(out, c, c.isLong ? args.Dword() : args.Word(), false);
      return true;
    case 's':
      FormatText(out, c, FARPTR(args.Dword()));
      return true;
    default:
      return false;
  }
}

}  // namespace

int wvsprintf(LPSTR dest, LPCSTR format, const std::vector<WORD>& argWords) {
  size_t room = DestinationRoom(dest);
  std::string fmt = FarString(format);
  ArgumentWords args(argWords, fmt);
  BoundedOutput out(room - 1);
  for (size_t pos = 0; pos < fmt.size() && !out.Full(); ++pos) {
    if (fmt[pos] != '%') {
      out.Put(fmt[pos]);
      continue;
    }
    size_t start = pos++;
    if (pos < fmt.size() && fmt[pos] == '%') {
      out.Put('%');
      continue;
    }
    Conversion c = ParseConversion(fmt, pos);
    // An unknown conversion, or one cut off by the end of the format, is
    // copied as it stands.
    if (!FormatConversion(out, c, args)) out.Put(fmt.substr(start, pos - start + (c.type ? 1 : 0)));
  }
  FarStoreString(dest, out.Text());
  return static_cast<int>(out.Text().size());
}
