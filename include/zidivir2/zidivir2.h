// ZIDIVIR2, the virus-list library: its 40 exports and the layouts of the
// records it exchanges with its callers. All records are little-endian and
// are read and written at these offsets through far pointers.
#pragma once

#include "win16/windows.h"

// The module as the runtime loads it (LoadLibrary("ZIDIVIR2")).
void Zidivir2Register();

// VirusListParams: the caller's parameter block (the library reads 32 bytes).
namespace VirusListParams {
constexpr WORD ownerWindow = 4;         // HWND
constexpr WORD definitionsPath = 6;     // far text
constexpr WORD infoFilePath = 10;       // far text
constexpr WORD passwordRecord = 14;     // far pointer, may be null
constexpr WORD showMacViruses = 18;     // WORD
constexpr WORD deleteHelpContext = 20;  // WORD
constexpr WORD listHelpContext = 22;    // WORD
constexpr WORD infoHelpContext = 24;    // WORD
constexpr WORD printOptions = 26;       // 3 WORDs
constexpr WORD size = 32;
}  // namespace VirusListParams

// VirusEntry: one live definition in the in-memory virus table.
namespace VirusEntry {
constexpr WORD name = 0;  // 22 bytes, NUL-terminated
constexpr WORD nameSize = 22;
constexpr WORD infoIndex = 22;
constexpr WORD kind = 24;
constexpr WORD status = 26;
constexpr WORD flags = 28;
constexpr WORD length = 30;
constexpr WORD size = 32;
constexpr WORD terminatorIndex = 0xFFFF;  // infoIndex of the entry that ends the table
}  // namespace VirusEntry

// QorDlgRec: the Virus List dialog's record, with eight CategorySlots.
namespace QorDlgRec {
constexpr WORD virusTable = 0;       // far pointer
constexpr WORD deletionPending = 4;  // WORD
constexpr WORD firstPaintDone = 6;   // WORD
constexpr WORD currentListBox = 8;   // HWND
constexpr WORD slots = 10;           // 8 CategorySlots
constexpr WORD slotSize = 4;
constexpr WORD slotListBox = 0;      // HWND, within a slot
constexpr WORD slotCount = 2;        // WORD, within a slot
constexpr WORD categoryCount = 8;
constexpr WORD size = slots + categoryCount * slotSize;
constexpr WORD SlotListBox(WORD category) { return slots + category * slotSize + slotListBox; }
constexpr WORD SlotCount(WORD category) { return slots + category * slotSize + slotCount; }
}  // namespace QorDlgRec

// VirusInfoParams: the Virus Information dialog's parameter block.
namespace VirusInfoParams {
constexpr WORD ownerWindow = 0;   // HWND
constexpr WORD listBox = 2;       // HWND
constexpr WORD infoFilePath = 4;  // far text
constexpr WORD currentIndex = 8;  // WORD
constexpr WORD itemCount = 10;    // WORD
constexpr WORD helpContext = 12;  // WORD
constexpr WORD printOptions = 14; // 3 WORDs
constexpr WORD size = 20;
}  // namespace VirusInfoParams

// PrintRequest: the 30-byte request handed to the host print dialog.
namespace PrintRequest {
constexpr WORD size = 0;          // WORD, 30
constexpr WORD reserved1 = 2;     // WORD
constexpr WORD ownerWindow = 4;   // HWND
constexpr WORD title = 6;         // far text
constexpr WORD defaultFile = 10;  // far text
constexpr WORD buildReport = 14;  // FARPROC of a ReportCallback
constexpr WORD userValue = 18;    // DWORD
constexpr WORD printOptions = 22; // 3 WORDs
constexpr WORD reserved2 = 28;    // WORD
constexpr WORD recordSize = 30;
}  // namespace PrintRequest
typedef HGLOBAL ReportCallbackSig(LPVOID request);

// Frame.
INT WEP(INT exitType);
INT ___EXPORTEDSTUB();
INT ERRORHANDLER(HWND owner, WORD code);

// Definitions and information files.
INT VIRUSSCANDATFILEREAD(HFILE file, WORD record, LPVOID buffer);
INT VIRUSSCANDATFILEWRITE(HFILE file, WORD record, LPVOID buffer);
INT VIRUSSCANDATFILEGETCOMMENT(LPCSTR infoPath, WORD infoIndex, LPSTR aliases, LPSTR comment);
INT ADDQ30(LPVOID table, LPCSTR definitionsPath);
INT SCN4_DELETE(HFILE file, LPVOID recordBuffer, LPCSTR name);
INT FIL4_READ(HFILE file, LPVOID buffer, WORD count);
INT FIL4_WRITE(HFILE file, LPVOID buffer, WORD count);
LONG FIL4_SEEK(HFILE file, LONG offset, WORD flags);
WORD STR4_LENGTH(LPCSTR text);

// Virus table.
LPVOID READVIRUSLIST(HWND dialog, LPCSTR definitionsPath, LPWORD headerCount);
INT SORTVIRUSLIST(LPVOID table);
INT VIRUSCOMPARE(LPVOID first, LPVOID second, WORD unused1, WORD unused2, WORD unused3);
void VIRUSSWAP(LPVOID first, LPVOID second);
WORD FILLVIRUSLISTBOX(HWND listBox, WORD mask, LPVOID table, LPWORD count, WORD showMac,
                      WORD category);

// Per-window state.
LPVOID QOR_ALLOCPTR(HWND wnd, DWORD size);
LPVOID QOR_GETPTR(HWND wnd);
WORD QOR_FREEPTR(HWND wnd);
WORD LP_SET(HWND wnd, DWORD value);
DWORD LP_GET(HWND wnd);
WORD LP_FREE(HWND wnd);
WORD INDEX_SET(HWND wnd, WORD index);
WORD INDEX_GET(HWND wnd);
WORD INDEX_FREE(HWND wnd);

// Dialogs.
INT VIRUSLIST(LPVOID params);
BOOL VIRUSLISTPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);
INT VIRUSDEL(HWND owner, HWND listBox, WORD helpContext);
BOOL VIRUSDELPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);
void VIRUSINFO(LPVOID params);
BOOL VIRUSINFOPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);
void ADDVAVUVEZ(HWND dlg, LPVOID entry, LPCSTR infoPath);

// Reports.
WORD SETTAB(WORD length, LPSTR dest, WORD column);
WORD BUILDPRINTHEADER(HWND wnd, LPSTR dest);
HGLOBAL BUILDVIRUSLISTFORPRINTING(LPVOID request);
HGLOBAL BUILDVIRUSLISTINFO(HWND dialog, HWND listBox);
HGLOBAL BUILDVIRUSINFOFORPRINTING(LPVOID request);
HGLOBAL BUILDVIRUSINFO(HWND dialog, WORD macFlag);
void BUILDRESTOFVIRUSINFO(HWND dialog, LPSTR block, DWORD position, WORD macFlag);
