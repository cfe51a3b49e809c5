/*
 * Turns the preprocessed tokens of one script into a ResourceScript of string entries and dialog
 * templates. ParseScript runs the preprocessor and hands the tokens to a Parser. The Parser's Run
 * loop sends each top-level statement either to the string-table reader or to the dialog reader.
 * All reading goes through a single TokenCursor, and parsed entries collect in two maps keyed by
 * id, so duplicates are caught and the result comes out in ascending id order. Any statement it
 * cannot take stops the run with a ScriptError at the token where reading stopped.
 */
#include "parser.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "control_kinds.h"
#include "expression.h"
#include "preprocessor.h"
#include "style_names.h"

namespace rc16 {

namespace {

// These are the bounds handed to ParseNumber: coordinates and sizes must fit a signed 16-bit
// value, and ids must fit an unsigned 16-bit one.
constexpr long long kMinShort = -32768, kMaxShort = 32767, kMaxWord = 65535;
// The three bits OR to 0x80880000, the same value as WS_POPUPWINDOW among the built-in names. A
// dialog keeps them only when it has no STYLE option.
constexpr uint32_t kDefaultDialogStyle = 0x80000000 | 0x00800000 | 0x00080000;  // WS_POPUP|WS_BORDER|WS_SYSMENU
constexpr uint32_t kCaptionStyle = 0x00C00000;                                   // WS_CAPTION
constexpr uint32_t kSetFontStyle = 0x40;                                         // DS_SETFONT

// Load and memory options may follow a resource's type; they mean nothing here.
constexpr std::string_view kMemoryOptions[] = {"PRELOAD", "LOADONCALL", "FIXED", "MOVEABLE",
                                               "DISCARDABLE", "PURE", "IMPURE", "SHARED", "NONSHARED"};

// The cast to unsigned char keeps toupper defined for Windows-1252 bytes above 0x7F, which are
// negative where char is signed.
std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

class Parser {
 public:
  Parser(std::vector<Token> tokens, const std::string& path) : in_(std::move(tokens), path) {}

  // A top-level statement is either STRINGTABLE or "id DIALOG ...", and anything else fails in
  // ParseNamedResource. Walking the maps afterwards yields entries sorted by id whatever order the
  // script used, e.g. dialogs 200 then 100 come out as 100, 200.
  ResourceScript Run() {
    while (!in_.AtEnd()) {
      if (in_.TakeKeyword("STRINGTABLE")) {
        ParseStringTable();
      } else {
        ParseNamedResource();
      }
    }
    ResourceScript script;
    for (auto& [id, entry] : strings_) script.strings.push_back(std::move(entry));
    for (auto& [id, dialog] : dialogs_) script.dialogs.push_back(std::move(dialog));
    return script;
  }

 private:
  // Consumes any run of these words in any order, e.g. "MOVEABLE PURE DISCARDABLE", and leaves the
  // cursor on the first other token.
  void SkipMemoryOptions() {
    while (std::any_of(std::begin(kMemoryOptions), std::end(kMemoryOptions),
                       [&](std::string_view option) { return in_.IsKeyword(option); }))
      in_.Take();
  }

  void ExpectBlockStart(std::string_view what) {
    if (!in_.TakeKeyword("BEGIN") && !in_.TakePunct('{'))
      in_.Fail("expected BEGIN or '{' to open " + std::string(what) + ", found " + TokenCursor::Describe(in_.Peek()));
  }
  bool TakeBlockEnd() { return in_.TakeKeyword("END") || in_.TakePunct('}'); }

  // Each entry is an id, an optional comma and a quoted text. The place is taken before the id is
  // read, so a duplicate is reported where its entry starts. emplace keeps the first text and
  // returns false for the second.
  void ParseStringTable() {
    SkipMemoryOptions();
    ExpectBlockStart("the string table");
    while (!TakeBlockEnd()) {
      // TakeBlockEnd is false on the end sentinel, so without this check a missing END would
      // surface as an id error on "the end of the script".
      if (in_.AtEnd()) in_.Fail("string table not closed with END");
      SourcePlace place = in_.Peek().place;
      auto id = static_cast<uint16_t>(ParseNumber(in_, 0, kMaxWord, "string id"));
      in_.TakePunct(',');
      std::string text = in_.ExpectText("the string's text");
      if (!strings_.emplace(id, StringEntry{id, std::move(text)}).second)
        throw ScriptError(place, "string id " + std::to_string(id) + " is defined twice");
    }
  }

  // The id must be a number or a built-in name. Names from #define were already replaced by the
  // preprocessor, so any other name left here was never defined. Only DIALOG is accepted as the
  // type.
  void ParseNamedResource() {
    SourcePlace place = in_.Peek().place;
    if (in_.Peek().kind != TokenKind::Number && in_.Peek().kind != TokenKind::Name)
      in_.Fail("expected a resource statement, found " + TokenCursor::Describe(in_.Peek()));
    if (in_.Peek().kind == TokenKind::Name && !FindBuiltinName(in_.Peek().text))
      in_.Fail("unknown statement or undefined resource id '" + in_.Peek().text + "'");
    auto id = static_cast<uint16_t>(ParseNumber(in_, 0, kMaxWord, "resource id"));
    if (!in_.TakeKeyword("DIALOG")) {
      const Token& type = in_.Peek();
      in_.Fail(type.kind == TokenKind::Name ? "unsupported resource type '" + type.text + "'"
                                            : "expected a resource type after the id");
    }
    // The whole dialog is parsed before the duplicate check, so errors inside a second definition
    // are reported first, and the duplicate error points at its id.
    DialogResource dialog = ParseDialog(id);
    if (dialogs_.count(id)) throw ScriptError(place, "dialog " + std::to_string(id) + " is defined twice");
    dialogs_.emplace(id, std::move(dialog));
  }

  // Reads "x, y, cx, cy" with commas between the parts and none after the last. Each part must fit
  // a signed 16-bit value.
  void ParseRectangle(int16_t& x, int16_t& y, int16_t& cx, int16_t& cy) {
    x = static_cast<int16_t>(ParseNumber(in_, kMinShort, kMaxShort, "x"));
    in_.ExpectPunct(',', "after x");
    y = static_cast<int16_t>(ParseNumber(in_, kMinShort, kMaxShort, "y"));
    in_.ExpectPunct(',', "after y");
    cx = static_cast<int16_t>(ParseNumber(in_, kMinShort, kMaxShort, "width"));
    in_.ExpectPunct(',', "after the width");
    cy = static_cast<int16_t>(ParseNumber(in_, kMinShort, kMaxShort, "height"));
  }

  // Options come after the rectangle, then the control block. Controls are appended in script
  // order.
  DialogResource ParseDialog(uint16_t id) {
    DialogResource dialog;
    dialog.id = id;
    SkipMemoryOptions();
    ParseRectangle(dialog.x, dialog.y, dialog.cx, dialog.cy);
    ParseDialogOptions(dialog);
    ExpectBlockStart("the dialog's controls");
    while (!TakeBlockEnd()) {
      if (in_.AtEnd()) in_.Fail("dialog " + std::to_string(id) + " not closed with END");
      dialog.controls.push_back(ParseControl());
    }
    return dialog;
  }

  // STYLE replaces the default frame; CAPTION and FONT add the bits they need.
  void ParseDialogOptions(DialogResource& dialog) {
    // STYLE replaces only this local value, while CAPTION and FONT set their bits directly on
    // dialog.style, so option order does not matter. For example, CAPTION "x" followed by STYLE
    // WS_CHILD still ends as 0x40000000|0x00C00000 = 0x40C00000.
    uint32_t style = kDefaultDialogStyle;
    for (;;) {
      if (in_.TakeKeyword("STYLE")) {
        style = ParseStyle(in_, 0);
      } else if (in_.TakeKeyword("CAPTION")) {
        dialog.caption = in_.ExpectText("the caption");
        dialog.style |= kCaptionStyle;
      } else if (in_.TakeKeyword("FONT")) {
        // A font size of 0 is rejected, because the lower bound passed is 1.
        dialog.pointSize = static_cast<uint16_t>(ParseNumber(in_, 1, kMaxWord, "font size"));
        in_.ExpectPunct(',', "after the font size");
        dialog.fontName = in_.ExpectText("the font name");
        dialog.style |= kSetFontStyle;
      } else if (in_.Peek().kind == TokenKind::Name && !in_.IsKeyword("BEGIN")) {
        in_.Fail("unsupported dialog option '" + in_.Peek().text + "' (or BEGIN missing)");
      } else {
        break;
      }
    }
    // Merges the chosen frame with the bits CAPTION and FONT already set.
    dialog.style |= style;
  }

  DialogControl ParseControl() {
    // The token is held before the keyword attempts, so the error can name the one that matched
    // nothing.
    const Token& keyword = in_.Peek();
    // CONTROL is tried first, then each kControlKinds keyword in table order. The first match
    // consumes the keyword.
    if (in_.TakeKeyword("CONTROL")) return ParseGenericControl();
    for (const ControlKind& kind : kControlKinds)
      if (in_.TakeKeyword(kind.keyword)) return ParseStandardControl(kind);
    in_.Fail(keyword.kind == TokenKind::Name ? "unknown control statement '" + keyword.text + "'"
                                             : "expected a control statement, found " + TokenCursor::Describe(keyword));
  }

  // KIND ["text",] id, x, y, cx, cy [, style]
  DialogControl ParseStandardControl(const ControlKind& kind) {
    DialogControl control;
    control.className = kind.className;
    if (kind.hasText) {
      control.text = in_.ExpectText("the control's text");
      in_.ExpectPunct(',', "after the control's text");
    }
    control.id = ParseControlId();
    in_.ExpectPunct(',', "after the control id");
    ParseRectangle(control.x, control.y, control.cx, control.cy);
    // Every standard control starts from kChildVisible plus its kind's base style. An explicit
    // style after a comma is read by ParseStyle with that value passed in.
    control.style = kChildVisible | kind.baseStyle;
    if (in_.TakePunct(',')) control.style = ParseStyle(in_, control.style);
    RejectExtendedStyle();
    return control;
  }

  // CONTROL "text", id, class, style, x, y, cx, cy
  DialogControl ParseGenericControl() {
    DialogControl control;
    control.text = in_.ExpectText("the control's text");
    in_.ExpectPunct(',', "after the control's text");
    control.id = ParseControlId();
    in_.ExpectPunct(',', "after the control id");
    control.className = ParseClassName();
    in_.ExpectPunct(',', "after the class name");
    // In the generic form the style comes before the rectangle, and ParseStyle is handed
    // kChildVisible.
    control.style = ParseStyle(in_, kChildVisible);
    in_.ExpectPunct(',', "after the style");
    ParseRectangle(control.x, control.y, control.cx, control.cy);
    RejectExtendedStyle();
    return control;
  }

  // Called after a control's last field, so a further comma can only open an extended-style field,
  // which is refused here.
  void RejectExtendedStyle() {
    if (in_.IsPunct(',')) in_.Fail("extended styles are not supported in a 16-bit dialog");
  }

  // -1 is the usual id of controls nobody addresses; it is stored as 65535.
  uint16_t ParseControlId() { return static_cast<uint16_t>(ParseNumber(in_, -1, kMaxWord, "control id")); }

  // A quoted class is taken as written, while a bare name must be a predefined class. A predefined
  // match is returned uppercased, so "button" and button both give "BUTTON", while "MyClass" stays
  // as written.
  std::string ParseClassName() {
    std::string name;
    if (in_.Peek().kind == TokenKind::Text) {
      name = in_.Take().text;
    } else if (in_.Peek().kind == TokenKind::Name) {
      // The name is copied before it is taken, so a failed check reports the place of the name
      // itself.
      name = in_.Peek().text;
      if (std::find(std::begin(kPredefinedClasses), std::end(kPredefinedClasses), Upper(name)) ==
          std::end(kPredefinedClasses))
        in_.Fail("unknown window class '" + name + "'; quote the name of a registered class");
      in_.Take();
    } else {
      in_.Fail("expected a window class, found " + TokenCursor::Describe(in_.Peek()));
    }
    // Only an empty quoted text reaches this, because the other paths either set a name from a
    // token or fail.
    if (name.empty()) in_.Fail("empty window class name");
    std::string upper = Upper(name);
    bool predefined = std::find(std::begin(kPredefinedClasses), std::end(kPredefinedClasses), upper) !=
                      std::end(kPredefinedClasses);
    return predefined ? upper : name;
  }

  TokenCursor in_;
  // Keyed by id, which gives the duplicate check and the sorted output in Run.
  std::map<uint16_t, StringEntry> strings_;
  std::map<uint16_t, DialogResource> dialogs_;
};

}  // namespace

// Preprocessing finishes for every file before parsing starts. The path gives the end-of-script
// token its file name.
ResourceScript ParseScript(const std::string& scriptPath) {
  return Parser(Preprocess(scriptPath), scriptPath).Run();
}

}  // namespace rc16
