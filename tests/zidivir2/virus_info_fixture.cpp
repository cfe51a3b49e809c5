/*
 * Runs the real Virus List dialog in-process against data files built in code, and turns user
 * actions into queued steps. Add collects definitions and information records; RunVirusList writes
 * both files, builds a parameter block naming them and calls VIRUSLIST through the step runner,
 * which runs each queued step while the dialog waits for input. Input helpers queue steps that
 * click the screen cell of a control or of a list line, found from window rectangles or by
 * searching the composed screen for the line's name. Query helpers read controls of whichever
 * window is active when they are called.
 */
#include "virus_info_fixture.h"

#include <algorithm>
#include <vector>

#include "support/window_text.h"
#include "win16/testhooks.h"

namespace infotest {

namespace {

// A block with the parameter record followed by the two paths.
struct ParamsBlock {
  HGLOBAL handle = 0;
  FARPTR params;
};

// Lays out the record, then defsPath and its NUL, then infoPath and its NUL; a 20-character
// defsPath puts infoAt at VirusListParams::size + 21. The record's path fields point back into
// this same block.
ParamsBlock MakeParams(const std::string& defsPath, const std::string& infoPath) {
  const DWORD defsAt = VirusListParams::size;
  const DWORD infoAt = defsAt + DWORD(defsPath.size()) + 1;
  ParamsBlock block;
  // GHND zero-fills the block, so any record field not poked below stays zero.
  block.handle = GlobalAlloc(GHND, infoAt + DWORD(infoPath.size()) + 1);
  block.params = GlobalLock(block.handle);
  FARPTR p = block.params;
  FarStoreString(p + long(defsAt), defsPath);
  FarStoreString(p + long(infoAt), infoPath);
  FarPokeD(p + VirusListParams::definitionsPath, (p + long(defsAt)).value);
  FarPokeD(p + VirusListParams::infoFilePath, (p + long(infoAt)).value);
  FarPokeW(p + VirusListParams::showMacViruses, 1);
  FarPokeW(p + VirusListParams::listHelpContext, kListHelpContext);
  FarPokeW(p + VirusListParams::infoHelpContext, kInfoHelpContext);
  return block;
}

// Asks for the length first and sizes the buffer one larger for the NUL; a negative length (no
// such line) fails the expectation and reads into a one-byte buffer, giving "".
std::string LineText(HWND list, WORD line) {
  const LRESULT length = SendMessage(list, LB_GETTEXTLEN, line, 0);
  EXPECT_GE(length, 0) << "no line " << line;
  std::vector<char> text(size_t(std::max<LRESULT>(length, 0)) + 1, '\0');
  MappedBuffer mapped(text.data(), DWORD(text.size()));
  SendMessage(list, LB_GETTEXT, line, LPARAM(mapped.get().value));
  return text.data();
}

// The line's text up to its tab: the virus name.
std::string LineName(HWND list, WORD line) {
  const std::string whole = LineText(list, line);
  // With no tab, find gives npos and substr returns the whole text.
  return whole.substr(0, whole.find('\t'));
}

// The word must match cell by cell and be followed by a blank cell or the grid's edge, so "Alp" is
// not found inside "Alpha".
bool ShowsWordAt(const win16::Grid& grid, int col, int row, const std::string& word) {
  for (size_t i = 0; i < word.size(); ++i)
    if (!grid.contains(col + int(i), row) || grid.at(col + int(i), row).ch != char32_t(word[i])) return false;
  return !grid.contains(col + int(word.size()), row) || grid.at(col + int(word.size()), row).ch == U' ';
}

// Where a user sees the line: the screen cell of its name inside the list box.
POINT LineCell(HWND list, WORD line) {
  const std::string name = LineName(list, line);
  RECT r;
  GetWindowRect(list, &r);
  const win16::Grid grid = win16::ComposeScreen();
  for (int row = r.top / win16::kCellHeight; row < r.bottom / win16::kCellHeight; ++row)
    for (int col = r.left / win16::kCellWidth; col < r.right / win16::kCellWidth; ++col)
      if (ShowsWordAt(grid, col, row, name)) return POINT{INT(col), INT(row)};
  ADD_FAILURE() << "line " << line << " (" << name << ") is not on the screen";
  return POINT{};
}

}  // namespace

void VirusInfoTest::SetUp() {
  LoadedLibrary::SetUp();
  win16::test::ResetHooks();
  win16::SetDisplayDriver(&driver);
  // While any window is active the fallback presses Esc and reports that it acted; once none is
  // active it returns false.
  steps.whenDone([this] {
    if (!GetActiveWindow()) return false;
    driver.key(VK_ESCAPE);
    return true;
  });
  info.add("", "");  // index 0, where out-of-range indexes land
}

void VirusInfoTest::TearDown() {
  win16::ResetDesktop();
  win16::SetDisplayDriver(nullptr);
  win16::test::ResetHooks();
  LoadedLibrary::TearDown();
}

void VirusInfoTest::Add(const Virus& virus) {
  // The information record goes in first because its index is what the definition points to.
  const uint16_t index = info.add(virus.aliases, virus.comment);
  defs.add(
      {.name = virus.name, .infoIndex = index, .kind = virus.kind, .flags = virus.flags, .length = virus.length});
}

INT VirusInfoTest::RunVirusList() {
  // The files are written at run time, so every Add queued before this call is included; infoPath
  // stays in the member for tests to read.
  const std::string defsPath = dir.write("VIRSCAN.DAT", defs.bytes());
  infoPath = dir.write("VIRSCAN.INF", info.bytes());
  ParamsBlock block = MakeParams(defsPath, infoPath);
  // Steps queued earlier run inside VIRUSLIST's modal loop; the block is freed only after
  // VIRUSLIST returns.
  const INT result = steps.run([&] { return VIRUSLIST(block.params); });
  GlobalUnlock(block.handle);
  GlobalFree(block.handle);
  return result;
}

void VirusInfoTest::Click(INT id) {
  Then([this, id] {
    HWND control = Item(id);
    ASSERT_TRUE(control) << "no control " << id << " in " << Caption();
    RECT r;
    GetWindowRect(control, &r);
    // Clicks the control's centre cell; bottom - 1 is used because a rectangle's bottom edge lies
    // outside it.
    driver.click((r.left + r.right) / 2 / win16::kCellWidth, (r.top + r.bottom - 1) / 2 / win16::kCellHeight);
  });
}

void VirusInfoTest::ClickLine(INT listBox, WORD line) {
  Then([this, listBox, line] {
    POINT at = LineCell(Item(listBox), line);
    driver.click(at.x, at.y);
  });
}

void VirusInfoTest::DoubleClickLine(INT listBox, WORD line) {
  Then([this, listBox, line] {
    POINT at = LineCell(Item(listBox), line);
    driver.doubleClick(at.x, at.y);
  });
}

void VirusInfoTest::Key(WORD vk) {
  Then([this, vk] { driver.key(vk); });
}

void VirusInfoTest::ShowCategory(WORD category) {
  Then([this, category] {
    // Focus is given to the category list box directly, then Home selects category 0 and each Down
    // moves one category on.
    SetFocus(Item(kCategories));
    driver.key(VK_HOME);
    for (WORD i = 0; i < category; ++i) driver.key(VK_DOWN);
  });
}

void VirusInfoTest::OpenInfoOnLine(WORD line, WORD category) {
  // Each category's list box has id kAllViruses plus the category, so category 1's is 115.
  ClickLine(INT(kAllViruses + category), line);
  Click(kInfo);
}

void VirusInfoTest::OpenInfoOn(WORD category, const std::string& name) {
  Then([this, category, name] {
    HWND list = Item(INT(kAllViruses + category));
    // Searching from -1 covers every line; the trailing tab makes "Al" match only a line whose
    // name is exactly "Al".
    const LRESULT line = SendMessage(list, LB_FINDSTRING, WPARAM(-1), LPARAM(FarText(name + "\t").get().value));
    ASSERT_GE(line, 0) << name << " is not listed in category " << category;
    POINT at = LineCell(list, WORD(line));
    driver.click(at.x, at.y);
  });
  Click(kInfo);
}

// Every query helper goes through the active window, so the same ids reach whichever dialog is on
// top.
HWND VirusInfoTest::Item(INT id) { return GetDlgItem(GetActiveWindow(), id); }

std::string VirusInfoTest::Caption() { return fixtures::WindowText(GetActiveWindow()); }

std::string VirusInfoTest::Text(INT id) { return win16::text::AnsiToUtf8(fixtures::WindowText(Item(id))); }

bool VirusInfoTest::Checked(INT id) { return SendMessage(Item(id), BM_GETCHECK, 0, 0) != 0; }
bool VirusInfoTest::Visible(INT id) { return IsWindowVisible(Item(id)); }
bool VirusInfoTest::Enabled(INT id) { return IsWindowEnabled(Item(id)); }
bool VirusInfoTest::Focused(INT id) { return GetFocus() == Item(id); }
bool VirusInfoTest::LooksDefault(INT id) {
  // The low four style bits hold the button type, so this reads whether the button currently has
  // the default look.
  return (GetWindowLong(Item(id), GWL_STYLE) & 0x0F) == BS_DEFPUSHBUTTON;
}
LRESULT VirusInfoTest::Selection(INT listBox) { return SendMessage(Item(listBox), LB_GETCURSEL, 0, 0); }
// Each row is searched on its own; text split over two rows is not found.
bool VirusInfoTest::ScreenShows(const std::string& utf8) {
  const win16::Grid grid = win16::ComposeScreen();
  for (int row = 0; row < grid.rows(); ++row)
    if (grid.rowText(row).find(utf8) != std::string::npos) return true;
  return false;
}

std::string VirusInfoTest::Line(INT listBox, WORD index) {
  return win16::text::AnsiToUtf8(LineText(Item(listBox), index));
}

}  // namespace infotest
