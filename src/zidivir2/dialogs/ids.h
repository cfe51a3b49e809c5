// Numbers of the library's dialog templates, their controls, and the strings
// the dialogs load.
#pragma once

#include "win16/types.h"

// Dialog templates.
constexpr WORD DlgVirusList = 100;
constexpr WORD DlgDeleteVirus = 300;
constexpr WORD DlgVirusInfo = 400;

// Dialog 100, the Virus List.
namespace VirusListCtl {
constexpr INT categorySelector = 102;
constexpr INT infectsCaption = 104;
constexpr INT countLine = 105;
constexpr INT dateLine = 106;
constexpr INT print = 109;
constexpr INT info = 110;
constexpr INT erase = 112;
constexpr INT firstListBox = 114;  // category i's list box is firstListBox + i
constexpr INT lastListBox = 122;
constexpr INT help = 19999;
}  // namespace VirusListCtl

// Dialog 300, Delete Virus Definition.
namespace DeleteCtl {
constexpr INT question = 102;
constexpr INT help = 19999;
}  // namespace DeleteCtl

// Strings.
namespace Ids {
constexpr UINT caption = 0;
constexpr UINT displayedCount = 16;  // "%u Viruses Displayed"
constexpr UINT deleteQuestion = 18;
constexpr UINT macintoshCategory = 8;
}  // namespace Ids

// The private message the Virus List posts itself after its first paint.
constexpr UINT WM_AFTERFIRSTPAINT = 0x0400 + 150;

// Tab stop of the list lines' infects column, in dialog units.
constexpr WORD InfectsTabStop = 120;
