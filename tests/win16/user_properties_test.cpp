// Window properties: names compared without regard to case, absent reads 0.
#include "user_fixture.h"

namespace user_test {
namespace {

class PropertiesTest : public DesktopTest {
 protected:
  // Creates a hidden popup of the module's class with no parent, enough to carry properties.
  HWND NewWindow() {
    return CreateWindow(FarText(kMainClass), FarText(""), WS_POPUP, 0, 0, 80, 32, 0, 0, instance, NULLFP);
  }
};

TEST_F(PropertiesTest, NamesMatchWhateverTheirCaseAndAbsentOnesReadZero) {
  const HWND w = NewWindow();
  EXPECT_TRUE(SetProp(w, FarText("QorDlgRec_Selector"), 0x1234));
  EXPECT_EQ(GetProp(w, FarText("QORDLGREC_SELECTOR")), 0x1234);
  EXPECT_TRUE(SetProp(w, FarText("qordlgrec_selector"), 0x5678));  // the same property
  EXPECT_EQ(GetProp(w, FarText("QorDlgRec_Selector")), 0x5678);
  EXPECT_TRUE(SetProp(w, FarText("Pr\xE9t"), 7));  // ANSI letters fold too: é and É
  EXPECT_EQ(GetProp(w, FarText("PR\xC9T")), 7);
  // A name that was never set reads 0.
  EXPECT_EQ(GetProp(w, FarText("QorProp_OFFSETOF")), 0);
  // RemoveProp matches the name regardless of case and returns the value it removes. A second
  // removal finds nothing and returns 0.
  EXPECT_EQ(RemoveProp(w, FarText("QorDlgRec_selector")), 0x5678);
  EXPECT_EQ(GetProp(w, FarText("QorDlgRec_Selector")), 0);
  EXPECT_EQ(RemoveProp(w, FarText("QorDlgRec_Selector")), 0);
}

TEST_F(PropertiesTest, ValuesBelongToOneWindowAndGoWithIt) {
  const HWND a = NewWindow();
  const HWND b = NewWindow();
  SetProp(a, FarText("DIZUZI:listbox_index"), 3);
  SetProp(b, FarText("DIZUZI:listbox_index"), 4);
  SetProp(a, MAKEINTRESOURCE(12), 9);  // a number names the same property as "#12"
  EXPECT_EQ(GetProp(a, FarText("DIZUZI:listbox_index")), 3);
  EXPECT_EQ(GetProp(b, FarText("DIZUZI:listbox_index")), 4);
  EXPECT_EQ(GetProp(a, FarText("#12")), 9);
  // Destroying `a` drops its properties: reads give 0 and SetProp on the dead handle fails. The
  // property of the same name on `b` is untouched.
  DestroyWindow(a);
  EXPECT_EQ(GetProp(a, FarText("DIZUZI:listbox_index")), 0);
  EXPECT_FALSE(SetProp(a, FarText("DIZUZI:listbox_index"), 1));
  EXPECT_EQ(GetProp(b, FarText("DIZUZI:listbox_index")), 4);
}

}  // namespace
}  // namespace user_test
