// Shared by the virus table's tests: a loaded library on a headless desktop,
// a window to stand for the Virus List dialog, and readers of a table.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "frame_loaded_library.h"
#include "support/fixtures.h"
#include "support/window_text.h"
#include "win16/desktop.h"

namespace tabletest {

// The fields of one VirusEntry, as a test compares them.
struct Entry {
  std::string name;
  WORD infoIndex = 0;
  WORD kind = 0;
  WORD status = 0;
  WORD flags = 0;
  WORD length = 0;
  bool operator==(const Entry&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Entry& entry);

// The entries before the terminator.
std::vector<Entry> ReadEntries(FARPTR table);
// A locked table block of the entries and a terminator.
FARPTR MakeTable(const std::vector<Entry>& entries);
// The size of the block a table lives in, and freeing it.
DWORD TableBlockSize(FARPTR table);
void FreeTable(FARPTR table);

using fixtures::WindowText;

struct ShownMessage {
  std::string caption;
  std::string text;
};

class TableTest : public LoadedLibrary {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A top-level window with a static 106, like the Virus List's date line.
  HWND MakeDialogWindow(const std::string& dateLine);
  // Runs the call and answers with Enter the first message box it shows.
  std::optional<ShownMessage> AnswerMessageBox(const std::function<void()>& call);

  win16::HeadlessDriver driver{80, 25};
  fixtures::TempDir dir;
};

}  // namespace tabletest
