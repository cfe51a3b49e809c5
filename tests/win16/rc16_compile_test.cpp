/*
 * Runs the rc16 resource compiler as a separate process through rc16_test::Compile and checks the
 * rows it writes. Generated string, control and dialog rows are told apart by their field counts:
 * 2, 8 and 11. The tests cover text escaping and comment removal, the default class and style of
 * each dialog statement, style expressions and dialog options, and the error messages. Each error
 * must give file and line and must leave no output file.
 */
#include <gtest/gtest.h>

#include "rc16_runner.h"
#include "win16/user.h"

namespace {

using rc16_test::Compile;
using rc16_test::Result;

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;

TEST(Rc16Texts, EscapesQuotesCommentsAndCodePage) {
  Result r = Compile(
      "// a comment with a \"quote\n"
      "/* a block\n   comment */\n"
      "#include \"ids.h\"\n"
      "STRINGTABLE DISCARDABLE\n"
      "BEGIN\n"
      "    ID_CAFE, \"caf\xC3\xA9 \xE2\x82\xAC\"\n"
      "    2 \"say \"\"hi\"\"\"\n"
      "    3, \"a\\tb\\\\c\\\"d\\n\"\n"
      "    4, \"\\101\\0602\"\n"
      "    5, \"x // y /* z */\"\n"
      "END\n",
      {{"ids.h", "#pragma once\n#define ID_CAFE 1  // the first\n"}});
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  // The UTF-8 text of id 1 must come out in the single-byte form shown. The octal escapes \101 and
  // \060 give 'A' and '0', followed by a literal '2'.
  std::vector<std::pair<long long, std::string>> expected = {
      {1, "caf\xE9 \x80"}, {2, "say \"hi\""}, {3, "a\tb\\c\"d\n"}, {4, "A02"}, {5, "x // y /* z */"}};
  ASSERT_EQ(r.strings.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(r.strings[i].Number(0), expected[i].first);
    EXPECT_EQ(r.strings[i].fields[1], expected[i].second) << "string " << expected[i].first;
  }
}

TEST(Rc16Dialogs, EachStatementGetsThePlatformDefaultStyle) {
  Result r = Compile(
      "7 DIALOG 1, 2, 100, 50\n"
      "BEGIN\n"
      "  LTEXT \"l\", 10, 0, 0, 1, 1\n"
      "  CTEXT \"c\", 11, 0, 0, 1, 1\n"
      "  RTEXT \"r\", 12, 0, 0, 1, 1\n"
      "  PUSHBUTTON \"p\", 13, 0, 0, 1, 1\n"
      "  DEFPUSHBUTTON \"d\", 14, 0, 0, 1, 1\n"
      "  CHECKBOX \"x\", 15, 0, 0, 1, 1\n"
      "  AUTOCHECKBOX \"a\", 16, 0, 0, 1, 1\n"
      "  RADIOBUTTON \"o\", 17, 0, 0, 1, 1\n"
      "  AUTORADIOBUTTON \"q\", 18, 0, 0, 1, 1\n"
      "  GROUPBOX \"g\", 19, 0, 0, 1, 1\n"
      "  EDITTEXT 20, 0, 0, 1, 1\n"
      "  LISTBOX 21, 0, 0, 1, 1\n"
      "  COMBOBOX 22, 0, 0, 1, 1\n"
      "  CONTROL \"k\", 23, \"button\", 0x0003, 0, 0, 1, 1\n"
      "END\n");
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  struct Expected {
    long long id;
    const char* className;
    DWORD style;
  } expected[] = {
      {10, "STATIC", kChild | SS_LEFT | WS_GROUP},
      {11, "STATIC", kChild | SS_CENTER | WS_GROUP},
      {12, "STATIC", kChild | SS_RIGHT | WS_GROUP},
      {13, "BUTTON", kChild | BS_PUSHBUTTON | WS_TABSTOP},
      {14, "BUTTON", kChild | BS_DEFPUSHBUTTON | WS_TABSTOP},
      {15, "BUTTON", kChild | BS_CHECKBOX | WS_TABSTOP},
      {16, "BUTTON", kChild | BS_AUTOCHECKBOX | WS_TABSTOP},
      {17, "BUTTON", kChild | BS_RADIOBUTTON},
      {18, "BUTTON", kChild | BS_AUTORADIOBUTTON},
      {19, "BUTTON", kChild | BS_GROUPBOX},
      {20, "EDIT", kChild | ES_LEFT | WS_BORDER | WS_TABSTOP},
      {21, "LISTBOX", kChild | LBS_NOTIFY | WS_BORDER},
      {22, "COMBOBOX", kChild | CBS_SIMPLE | WS_TABSTOP},
      {23, "BUTTON", kChild | BS_AUTOCHECKBOX},
  };
  ASSERT_EQ(r.items.size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE("control " + std::to_string(expected[i].id));
    EXPECT_EQ(r.items[i].Number(0), expected[i].id);
    EXPECT_EQ(r.items[i].fields[1], expected[i].className);
    // Number parses with base 0, so the style field is read correctly whether the compiler writes
    // it in decimal or hex.
    EXPECT_EQ(r.items[i].Number(2), static_cast<long long>(expected[i].style));
  }
  // No STYLE: a popup with border and system menu.
  ASSERT_EQ(r.dialogs.size(), 1u);
  EXPECT_EQ(r.dialogs[0].Number(1), static_cast<long long>(WS_POPUP | WS_BORDER | WS_SYSMENU));
}

TEST(Rc16Dialogs, StyleExpressionsPlacesAndDialogOptions) {
  // LEFT expands to 10+5 and is evaluated to 15, and 0x20 becomes 32. NOT removes a flag from the
  // statement's default style before the other flags are ORed in.
  Result r = Compile(
      "#define FRAMED (WS_BORDER | 0x4)\n"
      "#define LEFT 10+5\n"
      "9 DIALOG DISCARDABLE -3, LEFT, 0x20, 40\n"
      "STYLE DS_MODALFRAME | WS_POPUP | WS_SYSMENU\n"
      "CAPTION \"Caption\"\n"
      "FONT 8, \"Helv\"\n"
      "{\n"
      "  PUSHBUTTON \"&Go\", IDOK, 1, 2, 3, 4, NOT WS_TABSTOP | WS_GROUP | FRAMED\n"
      "  CONTROL \"\", -1, static, SS_BLACKFRAME | NOT WS_VISIBLE, 5, 6, 7, 8\n"
      "  CHECKBOX \"\", 30, 0, 0, 1, 1, NOT WS_TABSTOP\n"
      "}\n");
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  ASSERT_EQ(r.items.size(), 3u);
  EXPECT_EQ(r.items[0].Number(0), IDOK);
  EXPECT_EQ(r.items[0].Number(2), static_cast<long long>(kChild | WS_GROUP | WS_BORDER | 0x4));
  EXPECT_EQ(r.items[0].fields[7], "&Go");
  // Id -1 is stored as its 16-bit form 0xFFFF. The unquoted lower-case class name static is
  // written as STATIC, and NOT WS_VISIBLE drops the visible flag from the child default.
  EXPECT_EQ(r.items[1].Number(0), 0xFFFF);
  EXPECT_EQ(r.items[1].fields[1], "STATIC");
  EXPECT_EQ(r.items[1].Number(2), static_cast<long long>(WS_CHILD | SS_BLACKFRAME));
  EXPECT_EQ((std::vector<long long>{r.items[1].Number(3), r.items[1].Number(4), r.items[1].Number(5),
                                    r.items[1].Number(6)}),
            (std::vector<long long>{5, 6, 7, 8}));
  EXPECT_EQ(r.items[2].Number(2), static_cast<long long>(kChild | BS_CHECKBOX));

  ASSERT_EQ(r.dialogs.size(), 1u);
  const rc16_test::Row& d = r.dialogs[0];
  EXPECT_EQ(d.Number(0), 9);
  // CAPTION adds the caption bar and FONT the font flag, as on the platform.
  EXPECT_EQ(d.Number(1), static_cast<long long>(DS_MODALFRAME | WS_POPUP | WS_SYSMENU | WS_CAPTION | DS_SETFONT));
  EXPECT_EQ((std::vector<long long>{d.Number(2), d.Number(3), d.Number(4), d.Number(5)}),
            (std::vector<long long>{-3, 15, 32, 40}));
  EXPECT_EQ(d.fields[6], "Caption");
  EXPECT_EQ(d.fields[7], "Helv");
  // Field 8 is the FONT point size. Field 10 is the control count, 3 here; field 9, the item
  // reference, is not checked.
  EXPECT_EQ(d.Number(8), 8);
  EXPECT_EQ(d.Number(10), 3);
}

// Each case names the line where the compiler must report the error. An unterminated text or
// comment is reported on the line where it opens, a repeated id on its second definition, and a
// missing END on the last line read.
TEST(Rc16Errors, BadScriptsNameTheLineAndWriteNothing) {
  struct Case {
    const char* script;
    int line;
    const char* message;
  } cases[] = {
      {"STRINGTABLE\nBEGIN\n  1, \"open\nEND\n", 3, "unterminated text"},
      {"STRINGTABLE\nBEGIN\n  1, \"a\"\n  1, \"b\"\nEND\n", 4, "string id 1 is defined twice"},
      {"STRINGTABLE\nBEGIN\n  70000, \"a\"\nEND\n", 3, "string id 70000 is out of range"},
      {"STRINGTABLE\nBEGIN\n  1, \"\\q\"\nEND\n", 3, "unknown escape '\\q'"},
      {"STRINGTABLE\nBEGIN\n  1, \"\xE4\xB8\xAD\"\nEND\n", 3, "U+4E2D has no Windows-1252 form"},
      {"STRINGTABLE\nBEGIN\n  1, \"a\"\n", 3, "string table not closed with END"},
      {"1 DIALOG 0, 0, 10, 10\nBEGIN\n  PUSHBUTTON \"x\", 1, 0, 0, 1, 1, WS_BOGUS\nEND\n", 3,
       "unknown name 'WS_BOGUS'"},
      {"1 DIALOG 0, 0, 10, 10\nBEGIN\n\n  SPINNER 1, 0, 0, 1, 1\nEND\n", 4, "unknown control statement 'SPINNER'"},
      {"1 DIALOG 0, 0, 10\nBEGIN\nEND\n", 2, "expected ',' after the width"},
      {"1 MENU\nBEGIN\nEND\n", 1, "unsupported resource type 'MENU'"},
      {"\n#if 1\n", 2, "unsupported directive #if"},
      {"/* open\n\n", 1, "unterminated comment"},
      {"#include \"missing.h\"\n", 1, "cannot read included file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    Result r = Compile(c.script);
    EXPECT_NE(r.exitCode, 0);
    // Errors are expected in the form in.rc:LINE: error: MESSAGE, because the script is always
    // saved as in.rc.
    EXPECT_NE(r.errors.find("in.rc:" + std::to_string(c.line) + ": error: "), std::string::npos) << r.errors;
    EXPECT_NE(r.errors.find(c.message), std::string::npos) << r.errors;
    EXPECT_FALSE(r.wroteOutput);
  }
}

TEST(Rc16Errors, AHeaderMayHoldOnlyDirectives) {
  // An error inside an included file is reported with that file's own name and line.
  Result r = Compile("#include \"ids.h\"\n", {{"ids.h", "#define A 1\nSTRINGTABLE\n"}});
  EXPECT_NE(r.exitCode, 0);
  EXPECT_NE(r.errors.find("ids.h:2: error: an included header may hold only directives"), std::string::npos)
      << r.errors;
}

}  // namespace
