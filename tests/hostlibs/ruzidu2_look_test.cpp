/*
 * Tests the dialog look helpers: where DlgCenterOnParent places a dialog, with or without a
 * parent, and how it keeps it on screen; the plain font given to a control or stored through a far
 * pointer; and the brush CtlColorHandler returns for each colour message type. Fonts and brushes
 * are read back with GetObject into far buffers.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "ruzidu2/ruzidu2.h"
#include "win16/desktop.h"
#include "win16/windows.h"

namespace {

// A visible STATIC popup at a pixel position and size, with no parent.
HWND Popup(INT x, INT y, INT width, INT height) {
  return CreateWindow(FarText("STATIC"), FarText(""), WS_POPUP | WS_VISIBLE, x, y, width, height, 0, 0, 0,
                      NULLFP);
}

class DialogLook : public ::testing::Test {
 protected:
  void SetUp() override { win16::SetDisplayDriver(&screen); }  // 80x25 cells: 640x400 pixels
  void TearDown() override {
    win16::ResetDesktop();
    win16::SetDisplayDriver(nullptr);
  }
  win16::HeadlessDriver screen;
};

struct CenterCase {
  const char* name;
  RECT parent;  // empty: no parent
  INT width, height;
  INT left, top;  // where the dialog must land
};

TEST_F(DialogLook, CenterOnParentKeepsTheDialogOnScreen) {
  // Over a parent spanning 160 to 480 and 96 to 288, the centre is (320, 192), so a 160x96 dialog
  // lands at (240, 144); near the right edge it would land at (520, 328) and is pushed back to
  // (640-160, 400-96) = (480, 304).
  const CenterCase cases[] = {
      {"centred over its parent", {160, 96, 480, 288}, 160, 96, 240, 144},
      {"centred on the screen without a parent", {}, 160, 96, 240, 144},
      {"pushed back from the right and bottom edges", {560, 352, 640, 400}, 160, 96, 480, 304},
      {"pushed back from the left and top edges", {-80, -32, 80, 64}, 160, 96, 0, 0},
      {"larger than the screen keeps its corner on it", {160, 96, 480, 288}, 800, 480, 0, 0},
  };
  for (const CenterCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A parent is made only when the rectangle is not empty.
    HWND parent = c.parent.right ? Popup(c.parent.left, c.parent.top, c.parent.right - c.parent.left,
                                         c.parent.bottom - c.parent.top)
                                 : 0;
    // The dialog starts at (8, 16), away from every expected spot, so a call that does nothing is
    // caught.
    HWND dlg = Popup(8, 16, c.width, c.height);
    DlgCenterOnParent(dlg, parent);
    RECT r;
    GetWindowRect(dlg, &r);
    EXPECT_EQ(r.left, c.left);
    EXPECT_EQ(r.top, c.top);
    // Centring moves the dialog but must keep its size.
    EXPECT_EQ(r.right - r.left, c.width);
    EXPECT_EQ(r.bottom - r.top, c.height);
    DestroyWindow(dlg);
    if (parent) DestroyWindow(parent);
  }
}

// What a font or brush was made with, read back as a program would.
struct FontLook {
  // Height and weight are read as WORDs; italic and pitch-and-family are single bytes of the
  // LOGFONT.
  INT height, weight;
  BYTE italic, pitchAndFamily;
  std::string face;
  bool operator==(const FontLook&) const = default;
};
// Lets gtest print both looks when a comparison fails.
std::ostream& operator<<(std::ostream& out, const FontLook& f) {
  return out << f.face << " " << f.height << "pt weight " << f.weight << (f.italic ? " italic" : "") << " pitch/family 0x"
             << std::hex << int{f.pitchAndFamily} << std::dec;
}

// GetObject fills a LOGFONT through a far buffer; the fields are then read at their offsets, the
// face as a string of at most LF_FACESIZE bytes.
FontLook LookOf(HFONT font) {
  BYTE logFont[LOGFONT_SIZE] = {};
  MappedBuffer far(logFont, sizeof logFont);
  EXPECT_EQ(GetObject(font, sizeof logFont, far), LOGFONT_SIZE) << "not a font: " << font;
  return {INT(FarPeekW(far.get() + LF_HEIGHT)), INT(FarPeekW(far.get() + LF_WEIGHT)), logFont[LF_ITALIC],
          logFont[LF_PITCHANDFAMILY], FarString(far.get() + LF_FACENAME, LF_FACESIZE)};
}

// The values stand out in the dialogs' own typeface and size (Helv, 8 points),
// variable pitch and Swiss, at the weight asked for: 400 for plain text.
TEST_F(DialogLook, FontsReachControlsAndPlaces) {
  // 0x22 combines variable pitch (2) with the Swiss family (0x20).
  const FontLook plainLook{8, 400, 0, 0x22, "Helv"};
  HWND dlg = Popup(0, 0, 320, 160);
  HWND value = CreateWindow(FarText("STATIC"), FarText("x"), WS_CHILD | WS_VISIBLE, 0, 0, 80, 16, dlg,
                            static_cast<HMENU>(102), 0, NULLFP);
  CtlSetPlainFont(dlg, 102);
  const HFONT plain = static_cast<HFONT>(SendMessage(value, WM_GETFONT, 0, 0));
  EXPECT_EQ(LookOf(plain), plainLook);
  // A missing control id must not fail or change anything.
  CtlSetPlainFont(dlg, 999);  // no such control: nothing happens

  // Both WORDs start with a marker so a write beyond the first one shows.
  WORD place[2] = {0xBEEF, 0xBEEF};
  MappedBuffer far(place, sizeof place);
  // Returns 0 on success and stores the font handle in the first WORD.
  EXPECT_EQ(FontCreateForControl(value, far, 400, 0), 0);
  EXPECT_EQ(LookOf(place[0]), plainLook);
  EXPECT_EQ(place[1], 0xBEEF);  // one WORD stored, no more
  EXPECT_EQ(FontCreateForControl(value, far, 700, 0), 0);
  EXPECT_EQ(LookOf(place[0]), (FontLook{8, 700, 0, 0x22, "Helv"}));

  place[0] = 0xBEEF;
  // A null far pointer and a window handle that does not exist both return nonzero and store
  // nothing.
  EXPECT_NE(FontCreateForControl(value, NULLFP, 400, 0), 0);
  EXPECT_NE(FontCreateForControl(0x7777, far, 400, 0), 0);
  EXPECT_EQ(place[0], 0xBEEF);
  DestroyWindow(dlg);
}

// Every part of a dialog is painted on one solid light grey face.
TEST_F(DialogLook, ColourMessagesAllGetTheDialogFaceBrush) {
  // The brush for the dialog itself is the one every other type is compared against.
  const HBRUSH face = CtlColorHandler(WM_CTLCOLOR, 0, MAKELPARAM(0, CTLCOLOR_DLG));
  BYTE logBrush[LOGBRUSH_SIZE] = {};
  MappedBuffer far(logBrush, sizeof logBrush);
  ASSERT_EQ(GetObject(face, sizeof logBrush, far), LOGBRUSH_SIZE);
  // Style 0 is BS_SOLID.
  EXPECT_EQ(FarPeekW(far.get() + LOGBRUSH_STYLE), 0);            // solid
  EXPECT_EQ(FarPeekD(far.get() + LOGBRUSH_COLOR), 0x00C0C0C0u);  // RGB(192, 192, 192)
  // Each other control type must get the very same brush handle, not just a brush of the same
  // colour.
  for (WORD type : {CTLCOLOR_MSGBOX, CTLCOLOR_EDIT, CTLCOLOR_LISTBOX, CTLCOLOR_BTN, CTLCOLOR_SCROLLBAR,
                    CTLCOLOR_STATIC})
    EXPECT_EQ(CtlColorHandler(WM_CTLCOLOR, 0, MAKELPARAM(0, type)), face);
}

}  // namespace
