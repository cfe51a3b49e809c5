/*
 * Provides the shared fixture for the control tests: one registered module with one exported
 * dialog procedure and five dialog templates, plus helpers that queue input and read the headless
 * screen. SetUp registers the module once, empties the recorders and loads the module. A test then
 * queues steps with Then or the input helpers, and Run opens a dialog through the step runner,
 * which takes each step once the dialog is idle. While the dialog runs, its procedure appends
 * every WM_COMMAND and WM_CTLCOLOR to globals. Count, CommandsFrom and CtlColorTypes read those
 * globals, either from a step or after Run returns.
 */
#include "controls_fixture.h"

#include <algorithm>

namespace controls_test {

namespace {

// Every WM_COMMAND the dialog receives, in order of arrival. SetUp clears it because it outlives
// each test.
std::vector<Command> g_commands;
std::vector<Command> g_ctlColors;  // control id, CTLCOLOR_* type
// Set by OnInit and reset in both SetUp and TearDown, so one test's lambda is never run for
// another.
std::function<void(HWND)> g_init;

// The one exported procedure that all five templates share. It records notifications into the
// globals above and ends the dialog only when OK or Cancel is clicked.
BOOL CONTROLSTESTPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_INITDIALOG:
      if (g_init) g_init(dlg);
      // TRUE lets the dialog manager give the focus to the first tab stop, which the focus and Tab
      // tests start from.
      return TRUE;
    case WM_CTLCOLOR:
      // Win16 packs the child's handle in the low word of lParam and the CTLCOLOR type in the high
      // word. The child's id is stored with that type, and FALSE leaves the default colours.
      g_ctlColors.push_back({GetDlgCtrlID(LOWORD(static_cast<DWORD>(lParam))), HIWORD(static_cast<DWORD>(lParam))});
      return FALSE;
    case WM_COMMAND:
      // In Win16, wParam carries the control id and the high word of lParam the notification code.
      g_commands.push_back({static_cast<INT>(wParam), HIWORD(static_cast<DWORD>(lParam))});
      if ((wParam == IDOK || wParam == IDCANCEL) && HIWORD(static_cast<DWORD>(lParam)) == BN_CLICKED)
        EndDialog(dlg, static_cast<INT>(wParam));
      return TRUE;
    default:
      return FALSE;
  }
}

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kDialogStyle = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE;

// Dialog units: 4 make a column, 8 a row; positions on whole cells.
const Win16DialogItem kListItems[] = {
    {kList, "LISTBOX",
     kChild | WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_USETABSTOPS, 8, 8, 120, 80, ""},
    {IDOK, "BUTTON", kChild | WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON, 140, 8, 40, 15, "OK"},
    {IDCANCEL, "BUTTON", kChild | WS_TABSTOP | BS_PUSHBUTTON, 140, 32, 40, 15, "Cancel"},
};

// The combo is 48 units tall and the list starts at y 24, two rows below the combo's top, so the
// two overlap.
const Win16DialogItem kComboItems[] = {
    {kCombo, "COMBOBOX", kChild | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST, 8, 8, 80, 48, ""},
    {kListUnderCombo, "LISTBOX", kChild | WS_BORDER | WS_TABSTOP | LBS_NOTIFY, 8, 24, 120, 64, ""},
    {IDOK, "BUTTON", kChild | WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON, 140, 8, 40, 15, "OK"},
    {IDCANCEL, "BUTTON", kChild | WS_TABSTOP | BS_PUSHBUTTON, 140, 32, 40, 15, "Cancel"},
};

// Each edit is 40 units wide, so 10 columns, and one row high. WS_GROUP on the first edit closes
// the radio group opened at Red, and Other stands in a group of its own. The tab stops run Plain,
// Automatic, Red, the edit, the password and OK.
const Win16DialogItem kButtonItems[] = {
    {kPlainCheck, "BUTTON", kChild | WS_TABSTOP | WS_GROUP | BS_CHECKBOX, 8, 8, 80, 8, "&Plain"},
    {kAutoCheck, "BUTTON", kChild | WS_TABSTOP | WS_GROUP | BS_AUTOCHECKBOX, 8, 16, 80, 8, "&Automatic"},
    {kRadioRed, "BUTTON", kChild | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 8, 32, 80, 8, "&Red"},
    {kRadioGreen, "BUTTON", kChild | BS_AUTORADIOBUTTON, 8, 40, 80, 8, "&Green"},
    {kRadioBlue, "BUTTON", kChild | BS_AUTORADIOBUTTON, 8, 48, 80, 8, "&Blue"},
    {kRadioOtherGroup, "BUTTON", kChild | WS_GROUP | BS_AUTORADIOBUTTON, 8, 56, 80, 8, "&Other"},
    {kEdit, "EDIT", kChild | WS_TABSTOP | WS_GROUP | ES_AUTOHSCROLL, 8, 72, 40, 8, ""},
    {kPassword, "EDIT", kChild | WS_TABSTOP | ES_PASSWORD | ES_AUTOHSCROLL, 8, 88, 40, 8, ""},
    {IDOK, "BUTTON", kChild | WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON, 140, 8, 40, 15, "OK"},
};

const Win16DialogItem kStaticItems[] = {
    {401, "STATIC", kChild | SS_LEFT, 8, 8, 40, 16, "Wrapped &words in a row"},
    {402, "STATIC", kChild | SS_CENTER, 8, 24, 40, 8, "Mid"},
    {403, "STATIC", kChild | SS_RIGHT | SS_NOPREFIX, 8, 32, 40, 8, "A&B"},
    {404, "STATIC", kChild | SS_BLACKFRAME, 56, 8, 40, 24, ""},
    {405, "STATIC", kChild | SS_LEFT, 60, 16, 32, 8, "in"},
    {406, "BUTTON", kChild | BS_GROUPBOX, 8, 48, 88, 24, "Group"},
    {407, "STATIC", kChild | SS_LEFT, 8, 80, 80, 16, "Line one\nLine two"},
    {408, "STATIC", kChild | SS_LEFT, 8, 96, 40, 8, "Full Stealth Virus"},
    {409, "STATIC", kChild | SS_LEFT, 16, 64, 40, 8, "Edge"},  // on the group box's bottom row
};

// The group box comes first, so it lies above the check box it frames.
const Win16DialogItem kGroupItems[] = {
    {kGroupBox, "BUTTON", kChild | BS_GROUPBOX, 8, 8, 100, 32, "Options"},
    {kGroupedCheck, "BUTTON", kChild | WS_TABSTOP | BS_AUTOCHECKBOX, 16, 24, 80, 8, "&Sound"},
    {IDOK, "BUTTON", kChild | WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON, 8, 48, 40, 15, "OK"},
};

// Placed at the screen's top-left: the client area starts at row 1 (below
// the caption) and column 1 (inside the frame).
const Win16DialogTemplate kDialogs[] = {
    {kListDialog, kDialogStyle, 0, 0, 200, 104, "List", "Helv", 8, kListItems, 3},
    {kComboDialog, kDialogStyle, 0, 0, 200, 104, "Combo", "Helv", 8, kComboItems, 4},
    {kButtonDialog, kDialogStyle, 0, 0, 200, 112, "Buttons", "Helv", 8, kButtonItems, 9},
    {kStaticDialog, kDialogStyle, 0, 0, 120, 112, "Statics", "Helv", 8, kStaticItems, 9},
    {kGroupDialog, kDialogStyle, 0, 0, 120, 72, "Group", "Helv", 8, kGroupItems, 3},
};

// This module has no other resources, and the count of 5 matches the dialog array.
const Win16Resources kResources = {nullptr, 0, kDialogs, 5};
// Ordinal 1 is the ordinal that Run asks GetProcAddress for.
const Win16Export kExports[] = {WIN16_EXPORT(1, CONTROLSTESTPROC, true)};

// Every test's SetUp calls this, so the static flag lets the module register only once per
// process.
void RegisterTestModule() {
  static bool done = false;
  if (done) return;
  done = true;
  Win16RegisterModule({"CTLTEST", "CTLTEST.DLL", 0, nullptr, nullptr, kExports, 1, &kResources, nullptr});
}

}  // namespace

void ControlsTest::SetUp() {
  RegisterTestModule();
  // The recorders are globals that outlive each test, so each test starts them empty.
  g_commands.clear();
  g_ctlColors.clear();
  g_init = nullptr;
  win16::SetDisplayDriver(&screen);
  instance = LoadLibrary(FarText("CTLTEST"));
  // Loading by name must find the registered module under the handle LoadLibrary gave.
  ASSERT_EQ(GetModuleHandle(FarText("CTLTEST")), instance);
}

void ControlsTest::TearDown() {
  FreeLibrary(instance);
  // Removes the windows left on the desktop before the screen driver is detached.
  win16::ResetDesktop();
  win16::SetDisplayDriver(nullptr);
  g_init = nullptr;
}

// Runs DialogBoxParam inside the step runner, which takes the queued steps as the dialog goes
// idle. The procedure comes from export ordinal 1, and the result is the value passed to
// EndDialog.
INT ControlsTest::Run(WORD dialog) {
  const FARPROC proc = GetProcAddress(instance, MAKEINTRESOURCE(1));
  return steps.run([&] { return DialogBoxParam(instance, MAKEINTRESOURCE(dialog), 0, proc, 0); });
}

void ControlsTest::OnInit(std::function<void(HWND)> init) { g_init = std::move(init); }

// Queued, not sent now: the key reaches the screen only when its step runs, with Ctrl left up.
void ControlsTest::Key(WORD vk, bool shift, bool alt) {
  Then([this, vk, shift, alt] { screen.key(vk, shift, false, alt); });
}

void ControlsTest::Type(const std::string& text) {
  Then([this, text] { screen.type(text); });
}

// The letter doubles as its virtual-key code, as 'A' to 'Z' do in Windows. Shift and Alt stay up.
void ControlsTest::Ctrl(char letter) {
  Then([this, letter] { screen.key(WORD(letter), false, true, false); });
}

// Moves the headless clock forward, so timing such as the list box's one-second prefix search sees
// the gap.
void ControlsTest::Pause(DWORD milliseconds) {
  Then([this, milliseconds] { screen.advanceClock(milliseconds); });
}

void ControlsTest::Click(INT id, int col, int row) {
  // The cell is worked out when the step runs, from the control's position at that moment.
  Then([this, id, col, row] {
    const auto [x, y] = CellIn(id, col, row);
    screen.click(x, y);
  });
}

void ControlsTest::DoubleClick(INT id, int col, int row) {
  Then([this, id, col, row] {
    const auto [x, y] = CellIn(id, col, row);
    screen.doubleClick(x, y);
  });
}

void ControlsTest::Wheel(INT id, bool up) {
  Then([this, id, up] {
    const auto [x, y] = CellIn(id, 2, 2);
    screen.wheel(x, y, up);
  });
}

void ControlsTest::End() {
  // Ends whichever dialog is active with 0, so Run returns 0 unless a button ended the dialog
  // first.
  Then([] { EndDialog(GetActiveWindow(), 0); });
}

std::pair<int, int> ControlsTest::CellIn(INT id, int col, int row) const {
  RECT r;
  GetWindowRect(Item(id), &r);
  // Rounds the window's pixel edges to the nearest cell and then adds the offset. For example,
  // with 8-pixel-wide cells a left edge of 36 gives (36 + 4) / 8 = 4 + col.
  return {(r.left + win16::kCellWidth / 2) / win16::kCellWidth + col,
          (r.top + win16::kCellHeight / 2) / win16::kCellHeight + row};
}

std::string ControlsTest::Cells(int col, int row, int width) const {
  win16::PresentScreen();  // what the screen shows now, after any change made in this step
  std::string out;
  const win16::Grid& grid = screen.screen();
  // Stops at the grid's edge, so the result can be shorter than width.
  for (int c = col; c < col + width && grid.contains(c, row); ++c) {
    const char32_t ch = grid.at(c, row).ch;
    // Encodes each character as UTF-8: one byte below 0x80, two below 0x800 and three otherwise.
    // For example, U+2500 gives E2 94 80.
    if (ch < 0x80) {
      out += static_cast<char>(ch);
    } else if (ch < 0x800) {
      out += static_cast<char>(0xC0 | (ch >> 6));
      out += static_cast<char>(0x80 | (ch & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (ch >> 12));
      out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (ch & 0x3F));
    }
  }
  return out;
}

std::string ControlsTest::CellsIn(INT id, int col, int row, int width) const {
  const auto [x, y] = CellIn(id, col, row);
  return Cells(x, y, width);
}

win16::Cell ControlsTest::CellOf(INT id, int col, int row) const {
  // Composes the screen first, as Cells does, so the cell shows changes made earlier in the same
  // step.
  win16::PresentScreen();
  const auto [x, y] = CellIn(id, col, row);
  return screen.screen().at(x, y);
}

int ControlsTest::Count(INT id, WORD code) const {
  int n = 0;
  // The comparison adds 1 or 0 for each recorded command.
  for (const Command& c : g_commands) n += c.id == id && c.code == code;
  return n;
}

std::vector<WORD> ControlsTest::CtlColorTypes(INT id) const {
  std::vector<WORD> types;
  for (const Command& c : g_ctlColors)
    if (c.id == id && std::find(types.begin(), types.end(), c.code) == types.end()) types.push_back(c.code);
  return types;
}

std::vector<Command> ControlsTest::CommandsFrom(INT id) const {
  std::vector<Command> out;
  for (const Command& c : g_commands)
    if (c.id == id) out.push_back(c);
  return out;
}

void AddLines(HWND list, const std::vector<std::string>& lines, UINT msg) {
  // Each far text lives only as long as its own SendMessage call.
  for (const std::string& line : lines) SendMessage(list, msg, 0, FarText(line).get().value);
}

std::string LineText(HWND list, int index, UINT msg) {
  // A zeroed 512-byte buffer mapped into far memory; the returned string stops at the first NUL in
  // it.
  char buffer[512] = {};
  MappedBuffer far(buffer, sizeof buffer);
  SendMessage(list, msg, static_cast<WPARAM>(index), far.get().value);
  return buffer;
}

}  // namespace controls_test
