// The Virus Information dialog (dialog 400): its controls, and the routines
// its procedure, its commands and ADDVAVUVEZ share.
#pragma once

#include "zidivir2/zidivir2.h"

namespace VirusInfoCtl {
// Value fields.
constexpr INT name = 102;
constexpr INT aliases = 104;
constexpr INT infects = 106;
constexpr INT likelihood = 108;
constexpr INT length = 110;
constexpr INT comments = 215;
// Characteristic check boxes and their labels.
constexpr INT memoryResident = 113;
constexpr INT memoryResidentLabel = 112;
constexpr INT sizeStealth = 115;
constexpr INT sizeStealthLabel = 114;
constexpr INT fullStealth = 117;
constexpr INT fullStealthLabel = 116;
constexpr INT triggeredEvent = 119;
constexpr INT triggeredEventLabel = 118;
constexpr INT encrypting = 211;
constexpr INT encryptingLabel = 210;
constexpr INT polymorphic = 213;
constexpr INT polymorphicLabel = 212;
constexpr INT macVirus = 219;  // lies over memoryResident
constexpr INT macVirusLabel = 220;
// Buttons.
constexpr INT close = IDOK;
constexpr INT print = 218;
constexpr INT help = 19999;
constexpr INT previous = 216;
constexpr INT next = 217;
}  // namespace VirusInfoCtl

// The Virus List's category selector, where ADDVAVUVEZ reads the category.
constexpr INT ParentCategorySelector = 102;

// Room BuildInfectsText needs: three items of up to 19 characters in the
// longest format.
constexpr WORD InfectsTextSize = 128;

// Composes what the entry infects, worded for the category being browsed.
void BuildInfectsText(LPVOID entry, LPSTR text, WORD category);

// Enables Previous unless index is the first line, Next unless it is the last.
void EnablePrevNext(HWND dlg, WORD index, WORD count);
// Gives newDefault the focus and the default look; other, Close, Help and
// Print become plain push buttons.
void SetDefaultButton(HWND dlg, INT newDefault, INT other);

// The entry on a line of the list box, or null when the line carries none.
FARPTR VirusInfoLineEntry(HWND listBox, WORD index);

// The dialog's commands; params is its VirusInfoParams.
void VirusInfoPreviousCommand(HWND dlg, FARPTR params);
void VirusInfoNextCommand(HWND dlg, FARPTR params);
void VirusInfoPrintCommand(HWND dlg, FARPTR params);
