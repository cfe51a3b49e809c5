// SETTAB and the banner that opens both reports.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame_loaded_library.h"
#include "reports_fixture.h"
#include "win16/desktop.h"

namespace {

using reporttest::Asterisks;
using reporttest::CRLF;

TEST(ReportSetTab, FillsWithSpacesUpToTheColumnAndNeverShortens) {
  struct Case {
    WORD length, column, spaces;
  };
  const Case cases[] = {
      {8, 12, 3},  {10, 40, 29}, {0, 70, 69},  // fills so the next character stands in the column
      {14, 15, 0}, {39, 40, 0},                // the line already reaches column - 1
      {20, 15, 0}, {100, 2, 0},                // the line is past the column: no separating space
      {0, 1, 0},   {5, 1, 0},                  // column 1 never needs a fill
      {0, 0, 0},                               // column 0 must not wrap round to 65535 spaces
  };
  for (const Case& c : cases) {
    std::string buffer(100, '#');
    MappedBuffer far(buffer.data(), DWORD(buffer.size()));
    EXPECT_EQ(SETTAB(c.length, far, c.column), c.spaces) << c.length << " to column " << c.column;
    EXPECT_EQ(buffer, std::string(c.spaces, ' ') + std::string(100 - c.spaces, '#'))
        << "only the spaces are written, no NUL: " << c.length << " to column " << c.column;
  }
}

TEST(ReportSetTab, ContinuesIntoTheNextTileOfAHugeBlock) {
  HGLOBAL block = GlobalAlloc(GHND, 0x20000);
  FARPTR start = GlobalLock(block);
  EXPECT_EQ(SETTAB(0, HugeOffset(start, 0xFFF0), 40), 39);
  std::string bytes(0x40, '\0');
  HugeRead(HugeOffset(start, 0xFFE0), bytes.data(), DWORD(bytes.size()));
  EXPECT_EQ(bytes, std::string(16, '\0') + std::string(39, ' ') + std::string(9, '\0'));
  GlobalUnlock(block);
  GlobalFree(block);
}

TEST(ReportSetTabDeathTest, StopsAtTheEndOfABlockThatIsNotHuge) {
  HGLOBAL block = GlobalAlloc(GHND, 0x10000);
  HGLOBAL neighbour = GlobalAlloc(GHND, 0x10000);
  FARPTR end = GlobalLock(block) + 0xFFF0;
  GlobalLock(neighbour);
  EXPECT_DEATH(SETTAB(0, end, 40), "general protection fault");
  GlobalFree(neighbour);
  GlobalFree(block);
}

class ReportBanner : public LoadedLibrary {
 protected:
  void SetUp() override {
    LoadedLibrary::SetUp();
    win16::SetDisplayDriver(&driver);
  }
  void TearDown() override {
    win16::ResetDesktop();
    win16::SetDisplayDriver(nullptr);
    LoadedLibrary::TearDown();
  }

  struct Banner {
    WORD result = 0;
    std::string text;
  };
  // The banner for a window with this caption, written at the start of a
  // report-sized block.
  Banner BannerFor(const std::string& caption) {
    HWND wnd = CreateWindow(FarText("STATIC"), FarText(caption), WS_POPUP, 0, 0, 100, 50, 0, 0, instance, NULLFP);
    HGLOBAL block = GlobalAlloc(GHND, 250000);
    FARPTR start = GlobalLock(block);
    Banner banner;
    banner.result = BUILDPRINTHEADER(wnd, start);
    banner.text = FarString(start, 4096);
    GlobalUnlock(block);
    GlobalFree(block);
    DestroyWindow(wnd);
    return banner;
  }

  win16::HeadlessDriver driver{80, 25};
};

TEST_F(ReportBanner, CentresTheCaptionBetweenTwoRowsOfAsterisks) {
  struct Case {
    std::string caption;
    size_t indent;
    std::string written;  // the caption as the title line shows it
  };
  const std::string long300(300, 'L');
  const Case cases[] = {
      {"Virus List", 29, "Virus List"},
      {"Virus Information", 25, "Virus Information"},
      {"", 34, ""},
      {std::string(66, 'C'), 1, std::string(66, 'C')},
      {std::string(67, 'C'), 0, std::string(67, 'C')},
      {std::string(68, 'C'), 0, std::string(68, 'C')},
      {std::string(69, 'C'), 0, std::string(69, 'C')},  // centring column 0
      {std::string(120, 'C'), 0, std::string(120, 'C')},
      {long300, 0, long300.substr(0, 255)},  // a window text is read up to 255 characters
  };
  for (const Case& c : cases) {
    Banner banner = BannerFor(c.caption);
    const std::string expected =
        Asterisks() + CRLF + std::string(c.indent, ' ') + c.written + CRLF + Asterisks() + CRLF + CRLF + CRLF;
    EXPECT_EQ(banner.text, expected) << "caption of " << c.caption.size();
    EXPECT_EQ(banner.result, expected.size()) << "caption of " << c.caption.size();
  }
}

}  // namespace
