#include <gtest/gtest.h>

#include "ruzidu2/ruzidu2.h"
#include "win16/desktop.h"
#include "win16/windows.h"

namespace {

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
  const CenterCase cases[] = {
      {"centred over its parent", {160, 96, 480, 288}, 160, 96, 240, 144},
      {"centred on the screen without a parent", {}, 160, 96, 240, 144},
      {"pushed back from the right and bottom edges", {560, 352, 640, 400}, 160, 96, 480, 304},
      {"pushed back from the left and top edges", {-80, -32, 80, 64}, 160, 96, 0, 0},
      {"larger than the screen keeps its corner on it", {160, 96, 480, 288}, 800, 480, 0, 0},
  };
  for (const CenterCase& c : cases) {
    SCOPED_TRACE(c.name);
    HWND parent = c.parent.right ? Popup(c.parent.left, c.parent.top, c.parent.right - c.parent.left,
                                         c.parent.bottom - c.parent.top)
                                 : 0;
    HWND dlg = Popup(8, 16, c.width, c.height);
    DlgCenterOnParent(dlg, parent);
    RECT r;
    GetWindowRect(dlg, &r);
    EXPECT_EQ(r.left, c.left);
    EXPECT_EQ(r.top, c.top);
    EXPECT_EQ(r.right - r.left, c.width);
    EXPECT_EQ(r.bottom - r.top, c.height);
    DestroyWindow(dlg);
    if (parent) DestroyWindow(parent);
  }
}

TEST_F(DialogLook, FontsReachControlsAndPlaces) {
  HWND dlg = Popup(0, 0, 320, 160);
  HWND value = CreateWindow(FarText("STATIC"), FarText("x"), WS_CHILD | WS_VISIBLE, 0, 0, 80, 16, dlg,
                            static_cast<HMENU>(102), 0, NULLFP);
  CtlSetPlainFont(dlg, 102);
  const HFONT plain = static_cast<HFONT>(SendMessage(value, WM_GETFONT, 0, 0));
  EXPECT_NE(plain, 0);
  CtlSetPlainFont(dlg, 999);  // no such control: nothing happens

  WORD place[2] = {0xBEEF, 0xBEEF};
  MappedBuffer far(place, sizeof place);
  EXPECT_EQ(FontCreateForControl(value, far, 400, 0), 0);
  EXPECT_NE(place[0], 0xBEEF);
  EXPECT_NE(place[0], 0);
  EXPECT_EQ(place[1], 0xBEEF);  // one WORD stored, no more

  place[0] = 0xBEEF;
  EXPECT_NE(FontCreateForControl(value, NULLFP, 400, 0), 0);
  EXPECT_NE(FontCreateForControl(0x7777, far, 400, 0), 0);
  EXPECT_EQ(place[0], 0xBEEF);
  DestroyWindow(dlg);
}

TEST_F(DialogLook, ColourMessagesAllGetTheDialogFaceBrush) {
  const HBRUSH face = CtlColorHandler(WM_CTLCOLOR, 0, MAKELPARAM(0, CTLCOLOR_DLG));
  EXPECT_NE(face, 0);
  for (WORD type : {CTLCOLOR_MSGBOX, CTLCOLOR_EDIT, CTLCOLOR_LISTBOX, CTLCOLOR_BTN, CTLCOLOR_SCROLLBAR,
                    CTLCOLOR_STATIC})
    EXPECT_EQ(CtlColorHandler(WM_CTLCOLOR, 0, MAKELPARAM(0, type)), face);
}

}  // namespace
