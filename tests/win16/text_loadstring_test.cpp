// LoadString through a registered module's string table.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "win16/memory.h"
#include "win16/module.h"
#include "win16/text.h"

namespace {

// Id 43 is left out on purpose to act as the unknown id. Id 44 is present but empty.
constexpr Win16StringResource kStrings[] = {
    {0, "Virus List"},
    {42, "Error Printing."},
    {44, ""},
    {50, "Caf\xE9"},
};
// Four strings and no dialogs.
constexpr Win16Resources kResources = {kStrings, 4, nullptr, 0};

class TextLoadString : public ::testing::Test {
 protected:
  // The buffer is refilled with '#' before each test, so the checks show exactly which bytes
  // LoadString wrote.
  void SetUp() override {
    Win16RegisterModule(Win16ModuleDefinition{"TEXTRES", "TEXTRES.DLL", 0, nullptr, nullptr, nullptr, 0,
                                              &kResources, nullptr});
    instance_ = LoadLibrary(FarText("TEXTRES"));
    // This confirms the loaded instance resolves to this table and not to another module's.
    ASSERT_EQ(Win16ModuleResources(instance_), &kResources);
    buffer_.fill('#');
  }
  // Frees the library, balancing the LoadLibrary in SetUp so each test loads the module afresh.
  void TearDown() override { FreeLibrary(instance_); }

  // Loads into a buffer prefilled with '#'.
  int Load(UINT id, int max) { return LoadString(instance_, id, dest_, max); }
  std::string Buffer() const { return std::string(buffer_.data(), buffer_.size()); }

  HINSTANCE instance_ = 0;
  std::array<char, 20> buffer_;
  // Members are initialised in declaration order, so buffer_ already exists when dest_ takes its
  // address.
  MappedBuffer dest_{buffer_.data(), static_cast<DWORD>(buffer_.size())};
};

TEST_F(TextLoadString, CopiesTheTextAndItsNul) {
  // The count excludes the NUL. The 15 characters and the NUL fill bytes 0 to 15, and bytes 16 to
  // 19 keep their '#'.
  EXPECT_EQ(Load(42, 20), 15);
  EXPECT_EQ(Buffer(), std::string("Error Printing.\0####", 20));
  EXPECT_EQ(Load(50, 20), 4);
  EXPECT_STREQ(buffer_.data(), "Caf\xE9");
}

TEST_F(TextLoadString, TruncatesToTheBufferSize) {
  // A maximum of 6 leaves room for 5 characters and the NUL.
  EXPECT_EQ(Load(42, 6), 5);
  EXPECT_EQ(Buffer(), std::string("Error\0##############", 20));
  // A maximum of 1 has room only for the NUL, so the result is 0 and the buffer holds an empty
  // text.
  EXPECT_EQ(Load(0, 1), 0);
  EXPECT_EQ(buffer_[0], '\0');
}

TEST_F(TextLoadString, UnknownIdsAndEmptyTextsGiveAnEmptyBuffer) {
  // An unknown id writes only a NUL at byte 0.
  EXPECT_EQ(Load(43, 20), 0);
  EXPECT_EQ(Buffer(), std::string("\0###################", 20));
  // Byte 0 is restored so the next check proves the empty text writes its own NUL.
  buffer_[0] = '#';
  EXPECT_EQ(Load(44, 20), 0);
  EXPECT_EQ(buffer_[0], '\0');
  EXPECT_EQ(LoadString(0x1234, 0, dest_, 20), 0);  // not a loaded module
}

TEST_F(TextLoadString, NoRoomCopiesNothing) {
  // Neither a zero nor a negative maximum writes anything, not even the NUL.
  EXPECT_EQ(Load(42, 0), 0);
  EXPECT_EQ(Load(42, -5), 0);
  EXPECT_EQ(Buffer(), std::string(20, '#'));
}

}  // namespace
