// Windows: text, destruction order, z order, coordinates, focus messages.
#include "user_fixture.h"
#include "win16/memory.h"

namespace user_test {
namespace {

class WindowTest : public DesktopTest {
 protected:
  HWND Main() {
    return CreateWindow(FarText(kMainClass), FarText("Main"), WS_OVERLAPPEDWINDOW | WS_VISIBLE, 16, 32, 320,
                        160, 0, 0, instance, NULLFP);
  }
  // Each child is 40 by 16 at (x, y) in its parent's client area, and `id` becomes its control id,
  // which GetDlgCtrlID and GWW_ID read back.
  HWND Child(HWND parent, WORD id, int x = 0, int y = 0) {
    return CreateWindow(FarText(kMainClass), FarText(""), WS_CHILD | WS_VISIBLE, INT(x), INT(y), 40, 16, parent,
                        id, instance, NULLFP);
  }
  // Walks from GW_CHILD along GW_HWNDNEXT, giving the children in z order from first to last.
  std::vector<HWND> Children(HWND parent) {
    std::vector<HWND> out;
    for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) out.push_back(c);
    return out;
  }
};

TEST_F(WindowTest, GetWindowTextStopsAtItsMaximumAndNeverWritesPastIt) {
  const HWND w = Main();
  SetWindowText(w, FarText("Hello, world"));
  EXPECT_EQ(GetWindowTextLength(w), 12);
  char buffer[16];
  // The buffer is filled with 'x' so that any byte written past the requested maximum would show.
  std::fill(std::begin(buffer), std::end(buffer), 'x');
  MappedBuffer far(buffer, sizeof buffer);
  // A maximum of 6 copies 5 characters and the terminator and returns 5. buffer[6] must still be
  // 'x'.
  EXPECT_EQ(GetWindowText(w, far, 6), 5);
  EXPECT_EQ(std::string(buffer, 7), std::string("Hello\0x", 7));
  // A maximum of 0 writes nothing, so the 'H' from the previous call stays.
  EXPECT_EQ(GetWindowText(w, far, 0), 0);
  EXPECT_EQ(buffer[0], 'H');
  EXPECT_EQ(GetWindowText(w, far, 16), 12);
  EXPECT_STREQ(buffer, "Hello, world");
}

TEST_F(WindowTest, DestroyingAWindowSendsWmDestroyToItBeforeItsChildren) {
  const HWND main = Main();
  const HWND first = Child(main, 1);
  const HWND second = Child(main, 2);
  const HWND grandchild = Child(first, 3);
  // The log is cleared so only the messages sent during destruction are checked.
  Log().clear();
  EXPECT_TRUE(DestroyWindow(main));
  std::vector<HWND> order;
  for (const Logged& l : Messages(WM_DESTROY)) order.push_back(l.wnd);
  // Destruction goes depth first, each window before its children: main, then first and its
  // grandchild, then second, with siblings in creation order.
  EXPECT_EQ(order, (std::vector<HWND>{main, first, grandchild, second}));
  for (HWND h : {main, first, second, grandchild}) EXPECT_FALSE(IsWindow(h));
  // A second destroy of the same handle fails because it is no longer a window.
  EXPECT_FALSE(DestroyWindow(main));
}

TEST_F(WindowTest, SetWindowPosReordersSiblingsAndGetWindowWalksThem) {
  const HWND main = Main();
  const HWND a = Child(main, 1), b = Child(main, 2), c = Child(main, 3);
  EXPECT_EQ(Children(main), (std::vector<HWND>{a, b, c}));  // creation order is tab order
  // HWND_TOP moves c to the front, so {a, b, c} becomes {c, a, b}. Naming a sibling instead places
  // c directly after it, giving {a, c, b}. HWND_BOTTOM then sends a to the end, giving {c, b, a}.
  SetWindowPos(c, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(Children(main), (std::vector<HWND>{c, a, b}));
  SetWindowPos(c, a, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(Children(main), (std::vector<HWND>{a, c, b}));
  SetWindowPos(a, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(Children(main), (std::vector<HWND>{c, b, a}));
  EXPECT_EQ(GetWindow(b, GW_HWNDPREV), c);
  EXPECT_EQ(GetWindow(b, GW_HWNDFIRST), c);
  EXPECT_EQ(GetWindow(b, GW_HWNDLAST), a);
  EXPECT_EQ(GetParent(b), main);
  EXPECT_EQ(GetDlgCtrlID(b), 2);
  EXPECT_EQ(GetWindowWord(b, GWW_ID), 2);
}

TEST_F(WindowTest, CoordinatesAreRelativeToTheParentsClientArea) {
  const HWND main = Main();  // at (16, 32): its frame puts the client at (24, 48)
  RECT client;
  GetClientRect(main, &client);
  // The client is 304 by 128. Given the client origin of (24, 48), the frame takes 8 on each side
  // and 16 at the top and at the bottom.
  EXPECT_EQ(client.right, 320 - 16);
  EXPECT_EQ(client.bottom, 160 - 32);
  const HWND child = Child(main, 1, 8, 16);
  RECT r;
  GetWindowRect(child, &r);
  // The child's client position (8, 16) lands at 24 + 8 = 32 and 48 + 16 = 64 on screen, and its
  // width of 40 puts its right edge at 72.
  EXPECT_EQ(r.left, 32);
  EXPECT_EQ(r.top, 64);
  EXPECT_EQ(r.right, 72);
  SetWindowPos(main, 0, 40, 48, 0, 0, SWP_NOSIZE | SWP_NOZORDER);  // children move along
  GetWindowRect(child, &r);
  // Moving main from (16, 32) to (40, 48) shifts the client by 24 across and 16 down, so the
  // child's left becomes 32 + 24 = 56 and its top 64 + 16 = 80.
  EXPECT_EQ(r.left, 56);
  POINT p{60, 100};
  ScreenToClient(child, &p);
  // The screen point (60, 100) minus the child's origin (56, 80) gives (4, 20). ClientToScreen
  // then restores the original point.
  EXPECT_EQ(p.x, 4);
  EXPECT_EQ(p.y, 20);
  ClientToScreen(child, &p);
  EXPECT_EQ(p.x, 60);
  EXPECT_EQ(p.y, 100);
}

TEST_F(WindowTest, FocusMovesWithKillAndSetFocusNamingEachOther) {
  const HWND main = Main();
  const HWND a = Child(main, 1), b = Child(main, 2);
  SetFocus(a);
  Log().clear();
  // SetFocus returns the window that had focus. Exactly two messages follow, each naming the other
  // window in wParam.
  EXPECT_EQ(SetFocus(b), a);
  ASSERT_EQ(Log().size(), 2u);
  EXPECT_EQ(Log()[0].msg, UINT(WM_KILLFOCUS));
  EXPECT_EQ(Log()[0].wnd, a);
  EXPECT_EQ(Log()[0].wParam, b);
  EXPECT_EQ(Log()[1].msg, UINT(WM_SETFOCUS));
  EXPECT_EQ(Log()[1].wnd, b);
  EXPECT_EQ(Log()[1].wParam, a);
  EXPECT_EQ(GetFocus(), b);
}

TEST_F(WindowTest, StyleWordsFollowEnabledAndVisibleStates) {
  const HWND main = Main();
  const HWND a = Child(main, 1);
  // EnableWindow returns whether the window was disabled before the call: FALSE here, and TRUE
  // when re-enabling.
  EXPECT_FALSE(EnableWindow(a, FALSE));  // it was enabled
  EXPECT_TRUE(GetWindowLong(a, GWL_STYLE) & WS_DISABLED);
  EXPECT_TRUE(EnableWindow(a, TRUE));
  // ShowWindow returns whether the window was visible before the call.
  EXPECT_TRUE(ShowWindow(a, SW_HIDE));
  EXPECT_FALSE(IsWindowVisible(a));
  EXPECT_FALSE(GetWindowLong(a, GWL_STYLE) & WS_VISIBLE);
  ShowWindow(main, SW_HIDE);
  // This sets a's own WS_VISIBLE again, but IsWindowVisible also needs the parent to be visible.
  ShowWindow(a, SW_SHOW);
  EXPECT_FALSE(IsWindowVisible(a));  // its parent is hidden
}

}  // namespace
}  // namespace user_test

namespace user_test {
namespace {

TEST_F(DesktopTest, AListBoxCreatedAtRunTimeTakesAnotherControlsPlace) {
  constexpr INT kSecondList = 300;
  std::string dump;
  Then([&] {
    const HWND dlg = GetActiveWindow();
    const HWND old = GetDlgItem(dlg, kList);
    RECT r;
    GetWindowRect(old, &r);
    POINT corner{r.left, r.top};
    ScreenToClient(dlg, &corner);
    // The old list's screen rectangle, with its corner converted to dialog client coordinates,
    // sizes and places the new list box. The old list is then hidden and the new one shown.
    const HWND list = CreateWindow(FarText("listbox"), NULLFP, WS_CHILD | WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY,
                                   corner.x, corner.y, INT(r.right - r.left), INT(r.bottom - r.top), dlg,
                                   kSecondList, instance, NULLFP);
    ASSERT_TRUE(list);
    // LB_ADDSTRING takes the far address of the text in lParam. The later screen dump must contain
    // this string.
    SendMessage(list, LB_ADDSTRING, 0, LPARAM(FarText("Second list").get().value));
    ShowWindow(old, SW_HIDE);
    ShowWindow(list, SW_SHOW);
    RECT placed;
    GetWindowRect(list, &placed);
    EXPECT_EQ(std::vector<int>({placed.left, placed.top, placed.right, placed.bottom}),
              std::vector<int>({r.left, r.top, r.right, r.bottom}));
    EXPECT_EQ(GetDlgItem(dlg, kSecondList), list);
    // Focus starts on Apply, so a single Tab shows where the new list falls in tab order: last,
    // since it was created after every template control.
    SetFocus(GetDlgItem(dlg, kApply));
  });
  Key(VK_TAB);  // the new list comes last in the tab order
  Then([&] {
    EXPECT_EQ(FocusId(), kSecondList);
    dump = screen.dump();
    EndDialog(GetActiveWindow(), 0);
  });
  RunDialog();
  EXPECT_NE(dump.find("Second list"), std::string::npos);
}

}  // namespace
}  // namespace user_test
