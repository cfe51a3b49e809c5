/*
 * Checks the message box shown by the library's ERRORHANDLER export for each error code. SetUp
 * installs an 80 by 25 headless display driver. ShowError queues an Enter key and an idle
 * callback, then calls the export. While the box waits, the callback captures the active window's
 * caption and a dump of the screen. The test then looks for every known message in that dump, so a
 * code must show its own lines and none of the others. TearDown resets the desktop before it
 * detaches the driver.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame_loaded_library.h"
#include "support/window_text.h"
#include "win16/desktop.h"

namespace {

const std::vector<std::string> kDamaged = {"Unable to view Virus List", "Virus List is missing or damaged"};
const std::vector<std::string> kMemory = {"Couldn't allocate enough memory"};
const std::vector<std::string> kRead = {"File read error"};
const std::vector<std::string> kWrite = {"File write error"};
const std::vector<std::string> kListBoxes = {"Error creating list boxes."};
const std::vector<std::string> kDeletions = {"Couldn't write the deletions to the virus definitions file"};
// Holds every message, so that each case can also check that the other messages are absent.
const std::vector<std::string> kAllTexts[] = {kDamaged, kMemory, kRead, kWrite, kListBoxes, kDeletions};

class FrameErrorHandler : public LoadedLibrary {
 protected:
  void SetUp() override {
    LoadedLibrary::SetUp();
    win16::SetDisplayDriver(&driver_);
  }
  void TearDown() override {
    win16::ResetDesktop();
    win16::SetDisplayDriver(nullptr);
    LoadedLibrary::TearDown();
  }

  struct Shown {
    std::string caption;
    std::string screen;
    INT result = -1;
  };

  // Calls ERRORHANDLER through its export, reads the box while it is up and
  // closes it with Enter.
  Shown ShowError(WORD code) {
    Shown shown;
    // The callback runs while the modal box is waiting for input, before the queued Enter reaches
    // it. The screen is presented first so that the dump holds what the box drew.
    driver_.whenIdle([&] {
      shown.caption = fixtures::WindowText(GetActiveWindow());
      win16::PresentScreen();
      shown.screen = driver_.dump();
    });
    // Enter is queued before the call because the export only returns once its box is closed.
    driver_.key(VK_RETURN);
    FARPROC handler = GetProcAddress(instance, FarText("ERRORHANDLER"));
    shown.result = CallProc<INT(HWND, WORD)>(handler, HWND{0}, code);
    return shown;
  }

  win16::HeadlessDriver driver_{80, 25};
};

TEST_F(FrameErrorHandler, EachCodeShowsItsTextAndUnknownCodesShowTheFirst) {
  struct Case {
    WORD code;
    const std::vector<std::string>& text;
  } cases[] = {
      {1, kDamaged}, {2, kMemory}, {3, kRead},    {4, kWrite},
      {5, kListBoxes}, {6, kDeletions}, {0, kDamaged}, {7, kDamaged}, {0xFFFF, kDamaged},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("code " + std::to_string(c.code));
    Shown shown = ShowError(c.code);
    EXPECT_EQ(shown.result, IDOK);
    EXPECT_EQ(shown.caption, "Virus List");
    EXPECT_NE(shown.screen.find("(i)"), std::string::npos) << shown.screen;  // the information icon
    for (const std::vector<std::string>& text : kAllTexts) {
      // A text is expected only when it is the case's own. For example, code 7 refers to kDamaged,
      // so both of kDamaged's lines must appear and kMemory's line must not.
      bool expected = &text == &c.text || text == c.text;
      for (const std::string& line : text)
        EXPECT_EQ(shown.screen.find(line) != std::string::npos, expected) << line << "\n" << shown.screen;
    }
  }
}

}  // namespace
