// The host program's side of a VIRUSLIST call: its module and main window,
// and the parameter block it hands the library.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "options.h"
#include "win16/windows.h"

// Loads ZIDIVIR2 and the program's own module; false with an error.
bool LoadModules(HINSTANCE& library, std::string& error);
// The main window the dialog is owned by: it names the program and the keys.
HWND CreateMainWindow();
// After the screen changed size: the main window fills it again (the
// runtime then lays the open dialogs out again above its key line).
void FitWindowsToScreen();

// One whole call as every face makes it: loads the modules, sets the help
// file, opens the main window and calls VIRUSLIST over it. `afterCall` runs
// once the library has returned, while the main window is still open.
// False, with an error, when a data file's path cannot be given to the
// library or the modules cannot be loaded.
bool CallVirusList(const Options& options, const std::optional<std::string>& passwordHash, INT& result,
                   std::string& error, const std::function<void()>& afterCall = {});

// A VirusListParams block in global memory, with its texts and password
// record, freed when it goes.
class VirusListCall {
 public:
  // The paths in the ANSI form the library is to open them by.
  VirusListCall(const std::string& ansiDefinitionsPath, const std::string& ansiInfoPath, unsigned showMacViruses,
                const std::optional<std::string>& passwordHash, HWND owner);
  ~VirusListCall();
  VirusListCall(const VirusListCall&) = delete;
  VirusListCall& operator=(const VirusListCall&) = delete;
  INT run();

 private:
  FARPTR allocate(DWORD bytes);
  FARPTR text(const std::string& ansi);

  FARPTR params_;
  std::vector<HGLOBAL> blocks_;
};

// Help contexts viruslist passes for the three dialogs.
constexpr WORD kListHelpContext = 100;
constexpr WORD kDeleteHelpContext = 300;
constexpr WORD kInfoHelpContext = 400;
