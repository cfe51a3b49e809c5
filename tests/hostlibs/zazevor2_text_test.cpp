// ZAZEVOR2 date text, paths and far string copy.
#include <gtest/gtest.h>

#include <string>

#include "zazevor2/zazevor2.h"

namespace {

// Arguments come as month, day, year and print as year-month-day, with at least 4, 2 and 2 digits.
// Wider values print in full: 65535, 100, 65535 gives "65535-65535-100".
TEST(Zazevor2FormatDate, PrintsYearMonthDayAsTheyCome) {
  struct Case {
    WORD month, day, year;
    const char* text;
  } cases[] = {
      {1, 2, 1995, "1995-01-02"}, {12, 31, 2024, "2024-12-31"},           {0, 0, 0, "0000-00-00"},
      {13, 40, 99, "0099-13-40"}, {65535, 100, 65535, "65535-65535-100"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The buffer is exactly the text plus its NUL, and the return value is the text length without
    // the NUL.
    std::string buffer(std::string(c.text).size() + 1, 'X');  // just room for the text and NUL
    MappedBuffer dest(buffer.data(), static_cast<DWORD>(buffer.size()));
    EXPECT_EQ(FormatDate(dest, c.month, c.day, c.year), static_cast<INT>(buffer.size() - 1));
    EXPECT_EQ(FarString(dest), c.text);
  }
}

// At most 127 characters are copied into the zeroed 128-byte buffer, so the path always ends in a
// NUL.
std::string AfterStrip(const std::string& path) {
  char buffer[128] = {};
  path.copy(buffer, sizeof buffer - 1);
  MappedBuffer far(buffer, sizeof buffer);
  PathStripName(far);
  return FarString(far);
}

std::string AfterAppend(const std::string& path, const std::string& name) {
  char buffer[128] = {};
  path.copy(buffer, sizeof buffer - 1);
  MappedBuffer far(buffer, sizeof buffer);
  PathAppendName(far, FarText(name));
  return FarString(far);
}

// Everything after the last separator, whether backslash or slash, is dropped. A path with no
// separator becomes empty, and one ending in a separator is unchanged.
TEST(Zazevor2Paths, StripRemovesTheLastComponentOnly) {
  struct Case {
    const char* path;
    const char* stripped;
  } cases[] = {
      {"C:\\APPS\\ZIDIVIR2.DLL", "C:\\APPS\\"},
      {"/opt/av/zidivir2.dll", "/opt/av/"},
      {"/opt\\av/lib", "/opt\\av/"},
      {"C:\\APPS\\", "C:\\APPS\\"},
      {"ZIDIVIR2.DLL", ""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(AfterStrip(c.path), c.stripped) << c.path;
}

// A path that already ends in a separator gets none added. Otherwise the joining separator matches
// the path's last separator ("a\\b/c" gets a slash), or is a backslash when the path has none. An
// empty path gets no separator.
TEST(Zazevor2Paths, AppendAddsTheSeparatorThePathUses) {
  struct Case {
    const char* path;
    const char* name;
    const char* joined;
  } cases[] = {
      {"C:\\APPS\\", "divurid.txt", "C:\\APPS\\divurid.txt"},
      {"C:\\APPS", "divurid.txt", "C:\\APPS\\divurid.txt"},
      {"/opt/av", "divurid.txt", "/opt/av/divurid.txt"},
      {"/opt/av/", "divurid.txt", "/opt/av/divurid.txt"},
      {"a\\b/c", "x", "a\\b/c/x"},
      {"apps", "x", "apps\\x"},
      {"", "x", "x"},
  };
  for (const Case& c : cases) EXPECT_EQ(AfterAppend(c.path, c.name), c.joined) << c.path;
}

// "abc" plus its NUL fills 4 of the 8 bytes. The fifth must still be 'X', so nothing beyond the
// NUL is written.
TEST(Zazevor2Strings, CopyIncludesTheNulAndReturnsTheDestination) {
  char buffer[8];
  std::fill(std::begin(buffer), std::end(buffer), 'X');
  MappedBuffer dest(buffer, sizeof buffer);
  EXPECT_EQ(StrCopyFar(dest, FarText("abc")), dest.get());
  EXPECT_EQ(std::string(buffer, 5), std::string("abc\0X", 5));
}

}  // namespace

namespace {

// The module is loaded by name after registration, and an export is called through its address.
// The return value of 10 is the length of "2001-03-04".
TEST(Zazevor2Module, LoadsByNameWithCallableExports) {
  Zazevor2Register();
  HINSTANCE module = LoadLibrary(FarText("ZAZEVOR2"));
  ASSERT_GE(module, 32);
  FARPROC formatDate = GetProcAddress(module, FarText("FormatDate"));
  ASSERT_TRUE(formatDate);
  char text[16];
  MappedBuffer dest(text, sizeof text);
  EXPECT_EQ((CallProc<INT(LPSTR, WORD, WORD, WORD)>(formatDate, dest.get(), WORD{3}, WORD{4}, WORD{2001})), 10);
  EXPECT_STREQ(text, "2001-03-04");
  FreeLibrary(module);
}

}  // namespace
