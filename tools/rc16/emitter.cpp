/*
 * Turns a parsed ResourceScript into C++ source text. String entries become a kStrings array, each
 * dialog's controls a kDialogNItems array, the dialogs one kDialogs array, and a Win16Resources
 * object named by the caller points at the arrays with their counts. Item arrays are written
 * before kDialogs because its rows name them. Every text goes through CppStringLiteral, so each
 * byte is reproduced as it is.
 */
#include "emitter.h"

#include <cstdio>
#include <sstream>

namespace rc16 {

// Quote and backslash get a backslash, printable ASCII is kept, and any other byte becomes an
// octal escape; e.g. bytes E9 0A give "\351\012".
std::string CppStringLiteral(const std::string& bytes) {
  std::string out = "\"";
  for (char c : bytes) {
    auto byte = static_cast<unsigned char>(c);
    if (byte == '"' || byte == '\\') {
      out += '\\';
      out += c;
    } else if (byte >= 0x20 && byte < 0x7F) {
      out += c;
    } else {
      // Always three digits, so a digit that follows cannot join the escape.
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\%03o", byte);
      out += escape;
    }
  }
  return out + "\"";
}

namespace {

// Eight hex digits with a u suffix, e.g. 0x50000000u, so the emitted literal is unsigned.
std::string Hex(uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08Xu", value);
  return text;
}

void EmitStrings(std::ostream& out, const ResourceScript& script) {
  if (script.strings.empty()) return;
  out << "const Win16StringResource kStrings[] = {\n";
  for (const StringEntry& s : script.strings) out << "    {" << s.id << ", " << CppStringLiteral(s.text) << "},\n";
  out << "};\n\n";
}

// The script's name goes into a comment: keep it to one printable line.
std::string CommentSafe(std::string text) {
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  return text;
}

std::string ItemsName(const DialogResource& d) { return "kDialog" + std::to_string(d.id) + "Items"; }

// A dialog without controls gets no array; EmitDialogs writes nullptr for it, and both call
// ItemsName so the names match.
void EmitDialogItems(std::ostream& out, const DialogResource& d) {
  if (d.controls.empty()) return;
  out << "const Win16DialogItem " << ItemsName(d) << "[] = {\n";
  for (const DialogControl& c : d.controls)
    out << "    {" << c.id << ", " << CppStringLiteral(c.className) << ", " << Hex(c.style) << ", " << c.x << ", "
        << c.y << ", " << c.cx << ", " << c.cy << ", " << CppStringLiteral(c.text) << "},\n";
  out << "};\n\n";
}

void EmitDialogs(std::ostream& out, const ResourceScript& script) {
  if (script.dialogs.empty()) return;
  for (const DialogResource& d : script.dialogs) EmitDialogItems(out, d);
  out << "const Win16DialogTemplate kDialogs[] = {\n";
  for (const DialogResource& d : script.dialogs)
    out << "    {" << d.id << ", " << Hex(d.style) << ", " << d.x << ", " << d.y << ", " << d.cx << ", " << d.cy
        << ", " << CppStringLiteral(d.caption) << ", " << CppStringLiteral(d.fontName) << ", " << d.pointSize
        << ", " << (d.controls.empty() ? "nullptr" : ItemsName(d)) << ", " << d.controls.size() << "},\n";
  out << "};\n\n";
}

}  // namespace

std::string EmitResources(const ResourceScript& script, const std::string& symbol,
                          const std::string& scriptName) {
  std::ostringstream out;
  out << "// Compiled by rc16 from " << CommentSafe(scriptName) << "; edit the script, not this file.\n"
      << "#include \"win16/module.h\"\n\n"
      << "namespace {\n\n";
  EmitStrings(out, script);
  EmitDialogs(out, script);
  out << "}  // namespace\n\n"
      << "extern const Win16Resources " << symbol << ";\n"
      << "const Win16Resources " << symbol << "{" << (script.strings.empty() ? "nullptr" : "kStrings") << ", "
      << script.strings.size() << ", " << (script.dialogs.empty() ? "nullptr" : "kDialogs") << ", "
      << script.dialogs.size() << "};\n";
  return out.str();
}

}  // namespace rc16
