// Numbers of the controls of the Virus List and Delete dialogs; the
// templates' and strings' numbers are in frame/resource_ids.h.
#pragma once

#include "frame/resource_ids.h"
#include "win16/types.h"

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

// The private message the Virus List posts itself after its first paint.
constexpr UINT WM_AFTERFIRSTPAINT = 0x0400 + 150;

// Tab stop of the list lines' infects column, in dialog units.
constexpr WORD InfectsTabStop = 120;
