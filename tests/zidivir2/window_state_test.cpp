// The three property families that keep a dialog's state on its window.
#include <gtest/gtest.h>

#include "frame_loaded_library.h"
#include "win16/desktop.h"
#include "win16/testhooks.h"

namespace {

class WindowState : public LoadedLibrary {
 protected:
  void SetUp() override {
    LoadedLibrary::SetUp();
    win16::SetDisplayDriver(&driver);
    wnd = NewWindow();
  }
  void TearDown() override {
    win16::test::ResetHooks();
    win16::ResetDesktop();
    win16::SetDisplayDriver(nullptr);
    LoadedLibrary::TearDown();
  }

  HWND NewWindow() {
    return CreateWindow(FarText("STATIC"), FarText(""), WS_POPUP, 0, 0, 100, 50, 0, 0, instance, NULLFP);
  }
  WORD Prop(const char* name) { return GetProp(wnd, FarText(name)); }

  win16::HeadlessDriver driver{80, 25};
  HWND wnd = 0;
};

TEST_F(WindowState, AWindowWithoutPropertiesReadsZero) {
  EXPECT_FALSE(QOR_GETPTR(wnd));
  EXPECT_EQ(LP_GET(wnd), 0u);
  EXPECT_EQ(INDEX_GET(wnd), 0);
  // Freeing what is not there is harmless.
  DWORD memory = win16::test::GlobalMemoryInUse();
  QOR_FREEPTR(wnd);
  LP_FREE(wnd);
  INDEX_FREE(wnd);
  EXPECT_EQ(win16::test::GlobalMemoryInUse(), memory);
}

TEST_F(WindowState, TheParameterIsKeptAsTwoHalvesEvenWhenNotAPointer) {
  HWND other = NewWindow();
  LP_SET(wnd, 0x0042FFFE);  // a list box handle and a help context, as the Delete dialog keeps them
  EXPECT_EQ(LP_GET(wnd), 0x0042FFFEu);
  EXPECT_EQ(Prop("QorProp_SELECTOROF"), 0x0042);
  EXPECT_EQ(Prop("QorProp_OFFSETOF"), 0xFFFE);
  EXPECT_EQ(LP_GET(other), 0u);  // state is per window

  LP_FREE(wnd);
  EXPECT_EQ(LP_GET(wnd), 0u);
  EXPECT_EQ(Prop("QorProp_SELECTOROF"), 0);
  EXPECT_EQ(Prop("QorProp_OFFSETOF"), 0);
}

TEST_F(WindowState, TheCategoryIndexIsOneProperty) {
  INDEX_SET(wnd, 7);
  EXPECT_EQ(INDEX_GET(wnd), 7);
  EXPECT_EQ(Prop("DIZUZI:listbox_index"), 7);
  INDEX_SET(wnd, 0);
  EXPECT_EQ(INDEX_GET(wnd), 0);
  INDEX_SET(wnd, 3);
  INDEX_FREE(wnd);
  EXPECT_EQ(INDEX_GET(wnd), 0);
}

TEST_F(WindowState, TheRecordIsZeroedLockedAndFreedWithItsProperties) {
  DWORD memory = win16::test::GlobalMemoryInUse();
  FARPTR record = QOR_ALLOCPTR(wnd, 300);
  ASSERT_TRUE(record);
  for (WORD i = 0; i < 300; ++i) ASSERT_EQ(FarPeekB(record + i), 0) << "byte " << i;
  EXPECT_EQ(QOR_GETPTR(wnd), record);
  EXPECT_EQ(Prop("QorDlgRec_Selector"), record.sel());
  EXPECT_EQ(Prop("QorDlgRec_Offset"), record.off());
  HGLOBAL block = LOWORD(GlobalHandle(record.sel()));
  EXPECT_EQ(GlobalFlags(block) & 0xFF, 1);  // locked once, so the pointer stays valid

  QOR_FREEPTR(wnd);
  EXPECT_FALSE(QOR_GETPTR(wnd));
  EXPECT_EQ(Prop("QorDlgRec_Selector"), 0);
  EXPECT_EQ(Prop("QorDlgRec_Offset"), 0);
  EXPECT_EQ(LOWORD(GlobalHandle(record.sel())), 0);
  EXPECT_EQ(win16::test::GlobalMemoryInUse(), memory);
}

TEST_F(WindowState, ARecordThatCannotBeAllocatedOrKeptSetsNothing) {
  DWORD memory = win16::test::GlobalMemoryInUse();
  win16::test::FailNthGlobalAlloc(1);
  EXPECT_FALSE(QOR_ALLOCPTR(wnd, 42));
  EXPECT_FALSE(QOR_GETPTR(wnd));
  EXPECT_EQ(Prop("QorDlgRec_Selector"), 0);

  // A window that cannot hold the properties gets no record, and none leaks.
  HWND gone = NewWindow();
  DestroyWindow(gone);
  EXPECT_FALSE(QOR_ALLOCPTR(gone, 42));
  EXPECT_EQ(win16::test::GlobalMemoryInUse(), memory);
}

}  // namespace
