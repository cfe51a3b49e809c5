/*
 * Checks the library's resources byte for byte. The string table is read through LoadString, and
 * three dialog templates (100, 300 and 400) are read through Win16FindDialog. For each dialog the
 * test compares the frame style, caption, font, placement and control order. For selected controls
 * it also compares class, exact style, place and text. The string count in the module must also
 * match the table, so no unlisted string can exist.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame_loaded_library.h"

namespace {

using FrameResources = LoadedLibrary;

struct StringRow {
  UINT id;
  std::string text;
};

// Ids run from 0 to 47 with 43 left out, which makes 47 rows; EveryStringByteForByte compares that
// count with the module's stringCount.
const StringRow kStringTable[] = {
    {0, "Virus List"},
    {1, "All Viruses"},
    {2, "Common Viruses"},
    {3, "Program Viruses"},
    {4, "Boot Viruses"},
    {5, "Stealth Viruses"},
    {6, "Polymorphic Viruses"},
    {7, "Multipartite Viruses"},
    {8, "Macintosh Viruses"},
    {9, "Unable to view Virus List\n\nVirus List is missing or damaged"},
    {10, "Couldn't allocate enough memory"},
    {11, "File read error"},
    {12, "File write error"},
    {13, "Error creating list boxes."},
    {14, "divurid.txt"},
    {15, "vavuvez.txt"},
    {16, "%u Viruses Displayed"},
    {17, "Definitions Date: %s"},
    {18, "Are you sure you want to delete the virus definition for the virus '%s'?"},
    {19, "Print Virus Information"},
    {20, "Print Virus List"},
    {21, "Common"},
    {22, "Rare"},
    {23, "Yes"},
    {24, "No"},
    {25, "Programs"},
    {26, "Boot Records"},
    {27, "Boot/Programs"},
    {28, "Floppy"},
    {29, "Hard Disk"},
    {30, "Master"},
    {31, ".COM"},
    {32, ".EXE"},
    {33, ".SYS"},
    {34, "%s Files"},
    {35, "%s and %s Files"},
    {36, "%s, %s, and %s Files"},
    {37, "%s Boot Records"},
    {38, "%s and %s Boot Records"},
    {39, "%s, %s, and %s Boot"},
    {40, "%u bytes"},
    {41, "N/A"},
    {42, "Error Printing."},
    {44, "Display:"},
    {45, "Virus Name"},
    {46, std::string(69, '*')},
    {47, "Couldn't write the deletions to the virus definitions file"},
};

// length receives LoadString's return value, which must equal the text's size without the
// terminator.
std::string Load(HINSTANCE instance, UINT id, int& length) {
  char buffer[256];
  // The buffer is prefilled with 0xCC bytes rather than zeros. An empty result for a missing id
  // therefore only passes if LoadString itself wrote the terminating zero.
  std::fill(std::begin(buffer), std::end(buffer), '\xCC');
  MappedBuffer far(buffer, sizeof buffer);
  // All 256 bytes are offered; the longest string in the table needs well under that, so no string
  // is cut short here.
  length = LoadString(instance, id, far, sizeof buffer);
  return std::string(buffer);
}

TEST_F(FrameResources, EveryStringByteForByte) {
  for (const StringRow& row : kStringTable) {
    int length = -1;
    EXPECT_EQ(Load(instance, row.id, length), row.text) << "string " << row.id;
    EXPECT_EQ(length, static_cast<int>(row.text.size())) << "string " << row.id;
  }
  EXPECT_EQ(Win16ModuleResources(instance)->stringCount, std::size(kStringTable));
}

TEST_F(FrameResources, ThereIsNoString43) {
  int length = -1;
  // A missing id must give length 0 and still leave an empty, terminated string in the buffer.
  EXPECT_EQ(Load(instance, 43, length), "");
  EXPECT_EQ(length, 0);
}

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
// Only these bits must be set: the test masks the dialog's style with them, so extra style bits
// pass.
constexpr DWORD kFrame = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;

// When the dialog is missing, the failure is recorded and a static empty template is returned. Its
// itemCount of 0 lets the caller's loops carry on.
const Win16DialogTemplate& Dialog(HINSTANCE instance, WORD id) {
  const Win16DialogTemplate* found = Win16FindDialog(instance, MAKEINTRESOURCE(id));
  if (!found) ADD_FAILURE() << "no dialog " << id;
  static const Win16DialogTemplate empty{};
  return found ? *found : empty;
}

// Gives the control ids in the order the template stores them.
std::vector<WORD> ControlOrder(const Win16DialogTemplate& d) {
  std::vector<WORD> ids;
  for (WORD i = 0; i < d.itemCount; ++i) ids.push_back(d.items[i].id);
  return ids;
}

TEST_F(FrameResources, DialogFramesAndControlOrder) {
  struct Row {
    WORD id;
    const char* caption;
    short x, y, cx, cy;
    std::vector<WORD> order;
  } rows[] = {
      {100, "Virus List", 18, 18, 235, 192, {101, 102, 104, 103, 114, 105, 106, 1, 2, 110, 109, 112, 19999}},
      {300, "Delete Virus Definition", 18, 18, 220, 64, {101, 102, 1, 2, 19999}},
      {400, "Virus Information", 7, 17, 238, 196,
       {1,   218, 19999, 216, 217, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111,
        219, 112, 113,   220, 115, 114, 117, 116, 119, 118, 211, 210, 213, 212, 214, 215}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE("dialog " + std::to_string(row.id));
    const Win16DialogTemplate& d = Dialog(instance, row.id);
    // Compares the frame bits with a mask, unlike the controls' styles, which are compared
    // exactly.
    EXPECT_EQ(d.style & kFrame, kFrame);
    EXPECT_STREQ(d.caption, row.caption);
    EXPECT_STREQ(d.fontName, "Helv");
    EXPECT_EQ(d.pointSize, 8);
    // The four values are compared as vectors so that a mismatch prints the whole placement.
    EXPECT_EQ((std::vector<short>{d.x, d.y, d.cx, d.cy}), (std::vector<short>{row.x, row.y, row.cx, row.cy}));
    EXPECT_EQ(ControlOrder(d), row.order);
  }
}

TEST_F(FrameResources, ControlKindsPlacesAndTexts) {
  struct Row {
    WORD dialog, control;
    const char* className;
    DWORD style;
    short x, y, cx, cy;
    const char* text;
  } rows[] = {
      {100, 101, "STATIC", kChild | SS_LEFT | WS_GROUP, 5, 8, 29, 8, "Di&splay:"},
      {100, 102, "COMBOBOX", kChild | CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 37, 6, 81, 50, ""},
      {100, 114, "LISTBOX",
       kChild | WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_USETABSTOPS, 5, 36, 163, 130, ""},
      {100, 105, "STATIC", kChild | SS_CENTER | WS_GROUP | SS_NOPREFIX, 5, 169, 163, 8, ""},
      {100, 106, "STATIC", kChild | SS_CENTER | WS_GROUP | SS_NOPREFIX, 5, 178, 163, 8, ""},
      {100, 1, "BUTTON", kChild | BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 182, 8, 46, 15, "OK"},
      {100, 112, "BUTTON", kChild | BS_PUSHBUTTON | WS_TABSTOP, 182, 84, 46, 15, "&Delete..."},
      {100, 19999, "BUTTON", kChild | BS_PUSHBUTTON | WS_TABSTOP, 182, 103, 46, 15, "&Help"},
      {300, 101, "STATIC", kChild | SS_BLACKFRAME, 5, 5, 154, 51, ""},
      {300, 102, "STATIC", kChild | SS_LEFT | WS_GROUP | SS_NOPREFIX, 14, 11, 136, 40, ""},
      {300, 1, "BUTTON", kChild | BS_DEFPUSHBUTTON | WS_TABSTOP, 170, 5, 44, 15, "&Yes"},
      {300, 2, "BUTTON", kChild | BS_PUSHBUTTON | WS_TABSTOP, 170, 24, 44, 15, "&No"},
      {400, 1, "BUTTON", kChild | BS_DEFPUSHBUTTON | WS_TABSTOP, 191, 5, 42, 15, "&Close"},
      {400, 216, "BUTTON", kChild | BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP, 33, 175, 76, 15, "<< &Previous Virus"},
      {400, 217, "BUTTON", kChild | BS_PUSHBUTTON | WS_TABSTOP, 126, 175, 76, 15, "&Next Virus >>"},
      {400, 109, "STATIC", kChild | SS_LEFT | WS_GROUP, 4, 49, 42, 8, "Length:"},
      {400, 111, "BUTTON", kChild | BS_GROUPBOX, 4, 66, 229, 47, "Characteristics"},
      {400, 219, "BUTTON", kChild | BS_CHECKBOX, 36, 76, 8, 10, ""},
      {400, 113, "BUTTON", kChild | BS_CHECKBOX, 36, 75, 9, 11, ""},
      {400, 220, "STATIC", kChild | SS_LEFT | WS_GROUP, 50, 77, 50, 9, "Mac Virus"},
      {400, 213, "BUTTON", kChild | BS_CHECKBOX, 136, 99, 8, 9, ""},
      {400, 215, "STATIC", kChild | SS_LEFT | WS_GROUP | SS_NOPREFIX, 10, 128, 218, 35, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE("dialog " + std::to_string(row.dialog) + " control " + std::to_string(row.control));
    const Win16DialogTemplate& d = Dialog(instance, row.dialog);
    const Win16DialogItem* item = nullptr;
    // If an id occurred twice, the last control with that id would be the one checked.
    for (WORD i = 0; i < d.itemCount; ++i)
      if (d.items[i].id == row.control) item = &d.items[i];
    ASSERT_NE(item, nullptr);
    EXPECT_STREQ(item->className, row.className);
    // The style must match exactly, so any extra or missing bit fails.
    EXPECT_EQ(item->style, row.style);
    EXPECT_EQ((std::vector<short>{item->x, item->y, item->cx, item->cy}),
              (std::vector<short>{row.x, row.y, row.cx, row.cy}));
    EXPECT_STREQ(item->text, row.text);
  }
}

}  // namespace
