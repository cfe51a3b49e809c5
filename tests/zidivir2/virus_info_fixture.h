// Drives the real Virus List and Virus Information dialogs on a headless
// desktop: data files built in code, VIRUSLIST called in-process, and steps
// that act as a user would (clicks, keys) or look at the active dialog. Each
// step runs once the modal loop is idle after the previous step's input.
#pragma once

#include <functional>
#include <string>

#include "frame_loaded_library.h"
#include "support/fixtures.h"
#include "support/steps.h"
#include "win16/desktop.h"

namespace infotest {

// Controls of the two dialogs the tests use.
constexpr INT kCategories = 102;  // Virus List
constexpr INT kAllViruses = 114;  // Virus List: category 0's list box
constexpr INT kInfo = 110;        // Virus List
constexpr INT kName = 102;        // Virus Information from here on
constexpr INT kAliases = 104;
constexpr INT kInfects = 106;
constexpr INT kLikelihood = 108;
constexpr INT kLength = 110;
constexpr INT kComments = 215;
constexpr INT kClose = 1;
constexpr INT kPrevious = 216;
constexpr INT kNext = 217;
constexpr INT kPrint = 218;
constexpr INT kHelp = 19999;
constexpr INT kMacVirus = 219;

// Help contexts the tests' Virus List passes on.
constexpr WORD kListHelpContext = 3000;
constexpr WORD kInfoHelpContext = 4000;

struct Virus {
  std::string name;
  WORD kind = KindGeneric;
  WORD flags = 0;
  WORD length = 0;
  std::string aliases = {};  // UTF-8, stored in code page 437
  std::string comment = {};
};

class VirusInfoTest : public LoadedLibrary {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A definition with its own information record. The list shows the
  // viruses sorted by name.
  void Add(const Virus& virus);
  // Writes the files and runs VIRUSLIST through the steps. When the steps
  // run out, Esc closes whatever is still open.
  INT RunVirusList();

  void Then(std::function<void()> step) { steps.add(std::move(step)); }
  // Input steps, on the active dialog.
  void Click(INT id);
  void ClickLine(INT listBox, WORD line);
  void DoubleClickLine(INT listBox, WORD line);
  void Key(WORD vk);
  // Chooses a category with the keyboard, as its list box shows.
  void ShowCategory(WORD category);
  // Selects a line of the category on display and presses Info.
  void OpenInfoOnLine(WORD line, WORD category = 0);
  void OpenInfoOn(WORD category, const std::string& name);

 public:
  // What the active dialog shows.
  static HWND Item(INT id);
  static std::string Caption();
  static std::string Text(INT id);  // UTF-8
  static bool Checked(INT id);
  static bool Visible(INT id);
  static bool Enabled(INT id);
  static bool Focused(INT id);
  static bool LooksDefault(INT id);
  static LRESULT Selection(INT listBox);
  static std::string Line(INT listBox, WORD index);  // UTF-8
  static bool ScreenShows(const std::string& utf8);   // on one row of the screen

 protected:
  win16::HeadlessDriver driver{80, 25};
  fixtures::StepRunner steps{driver};
  fixtures::TempDir dir;
  fixtures::DefinitionsBuilder defs;
  fixtures::InfoFileBuilder info;
  std::string infoPath;
};

}  // namespace infotest
