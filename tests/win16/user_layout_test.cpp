#include <initializer_list>

#include "user_fixture.h"

namespace user_test {
namespace {

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;

// Check boxes a dialog unit or two above their labels, inside a group box,
// as dialogs made for a proportional font place them.
const Win16DialogItem kItems[] = {
    {1, "BUTTON", kChild | BS_GROUPBOX, 4, 66, 229, 47, "Characteristics"},
    {11, "BUTTON", kChild | BS_CHECKBOX, 36, 75, 9, 11, ""},
    {12, "STATIC", kChild | SS_LEFT, 50, 76, 63, 9, "Memory Resident"},
    {13, "BUTTON", kChild | BS_CHECKBOX, 36, 87, 9, 10, ""},
    {14, "STATIC", kChild | SS_LEFT, 50, 88, 63, 9, "Size Stealth"},
    {15, "BUTTON", kChild | BS_CHECKBOX, 136, 99, 8, 9, ""},
    {16, "STATIC", kChild | SS_LEFT, 148, 100, 50, 9, "Triggered Event"},
};
const Win16DialogTemplate kLayout{60, DS_MODALFRAME | WS_POPUP | WS_CAPTION, 0, 0, 238, 120, "Layout",
                                  nullptr, 0, kItems, 7};

int TopRow(HWND wnd) {
  RECT r;
  GetWindowRect(wnd, &r);
  return r.top / win16::kCellHeight;
}

TEST_F(DesktopTest, CheckBoxesKeepTheirLabelsRowInsideTheirFrame) {
  Then([this] {
    EXPECT_EQ(TopRow(Item(11)), TopRow(Item(12)));
    EXPECT_EQ(TopRow(Item(13)), TopRow(Item(14)));
    EXPECT_EQ(TopRow(Item(15)), TopRow(Item(16)));
    RECT frame;
    GetWindowRect(Item(1), &frame);
    const int borderTop = frame.top / win16::kCellHeight;
    const int borderBottom = frame.bottom / win16::kCellHeight - 1;
    for (INT id : {11, 12, 13, 14, 15, 16}) {
      EXPECT_GT(TopRow(Item(id)), borderTop) << id;
      EXPECT_LT(TopRow(Item(id)), borderBottom) << id;
    }
    // The label is wider than its dialog units in cells, and room is free beside it.
    EXPECT_NE(screen.dump().find("Triggered Event"), std::string::npos);
    EndDialog(GetActiveWindow(), 0);
  });
  steps.run([&] { return DialogBoxIndirectParam(instance, &kLayout, 0, dialogProc, 0); });
}

}  // namespace
}  // namespace user_test
