/*
 * These helpers build and read virus tables in global memory for the table tests. MakeTable
 * allocates a zeroed block with room for one record more than the entries, writes each record and
 * marks the extra one with the terminator index; ReadEntries walks records until it meets that
 * index. TableBlockSize and FreeTable find the block from the pointer's selector, so they expect
 * the block-start pointer MakeTable returns. TableTest resets the hooks before and after each test
 * and supplies a dialog window and a way to answer message boxes.
 */
#include "table_helpers.h"

#include <ostream>

#include "win16/testhooks.h"

namespace tabletest {

namespace {
constexpr INT kDateLine = 106;
constexpr INT kMessageText = 1000;

// The record is zeroed first, so bytes past the name and every field not written stay zero.
void WriteEntry(FARPTR at, const Entry& entry) {
  FarFill(at, 0, VirusEntry::size);
  FarStoreString(at + VirusEntry::name, entry.name);
  FarPokeW(at + VirusEntry::infoIndex, entry.infoIndex);
  FarPokeW(at + VirusEntry::kind, entry.kind);
  FarPokeW(at + VirusEntry::status, entry.status);
  FarPokeW(at + VirusEntry::flags, entry.flags);
  FarPokeW(at + VirusEntry::length, entry.length);
}
}  // namespace

std::ostream& operator<<(std::ostream& out, const Entry& e) {
  return out << "{\"" << e.name << "\" info=" << e.infoIndex << " kind=" << e.kind << " status=" << e.status
             << " flags=" << e.flags << " length=" << e.length << "}";
}

std::vector<Entry> ReadEntries(FARPTR table) {
  std::vector<Entry> entries;
  for (DWORD i = 0;; ++i) {
    // HugeOffset carries the offset across 64 KB tiles, so tables larger than one tile can be
    // read.
    FARPTR at = HugeOffset(table, i * VirusEntry::size);
    // The terminator is recognised by its info index alone, so an entry holding that index would
    // end the list early.
    if (FarPeekW(at + VirusEntry::infoIndex) == VirusEntry::terminatorIndex) break;
    entries.push_back({FarString(at + VirusEntry::name, VirusEntry::nameSize),
                       FarPeekW(at + VirusEntry::infoIndex), FarPeekW(at + VirusEntry::kind),
                       FarPeekW(at + VirusEntry::status), FarPeekW(at + VirusEntry::flags),
                       FarPeekW(at + VirusEntry::length)});
  }
  return entries;
}

FARPTR MakeTable(const std::vector<Entry>& entries) {
  // GHND zeroes the block, and the extra record holds the terminator; the block stays locked until
  // FreeTable.
  HGLOBAL block = GlobalAlloc(GHND, (entries.size() + 1) * VirusEntry::size);
  FARPTR table = GlobalLock(block);
  for (size_t i = 0; i < entries.size(); ++i) WriteEntry(HugeOffset(table, i * VirusEntry::size), entries[i]);
  FarPokeW(HugeOffset(table, entries.size() * VirusEntry::size) + VirusEntry::infoIndex,
           VirusEntry::terminatorIndex);
  return table;
}

DWORD TableBlockSize(FARPTR table) { return GlobalSize(LOWORD(GlobalHandle(table.sel()))); }

void FreeTable(FARPTR table) {
  HGLOBAL block = LOWORD(GlobalHandle(table.sel()));
  GlobalUnlock(block);
  GlobalFree(block);
}

void TableTest::SetUp() {
  LoadedLibrary::SetUp();
  win16::test::ResetHooks();
  win16::SetDisplayDriver(&driver);
}

void TableTest::TearDown() {
  // Hooks such as forced allocation failures are cleared again here, so they cannot reach the next
  // test.
  win16::test::ResetHooks();
  win16::test::SetGlobalMemoryLimit(0);
  win16::ResetDesktop();
  win16::SetDisplayDriver(nullptr);
  LoadedLibrary::TearDown();
}

HWND TableTest::MakeDialogWindow(const std::string& dateLine) {
  HWND dialog = CreateWindow(FarText("STATIC"), FarText("Virus List"), WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, 0,
                             0, instance, NULLFP);
  CreateWindow(FarText("STATIC"), FarText(dateLine), WS_CHILD | WS_VISIBLE | SS_CENTER, 0, 0, 300, 16, dialog,
               kDateLine, instance, NULLFP);
  return dialog;
}

// Enter is queued first so that it answers the box the call opens. While the call runs, every idle
// moment records the caption and message text of the active window; once calling is false, later
// idle moments record nothing.
std::optional<ShownMessage> TableTest::AnswerMessageBox(const std::function<void()>& call) {
  std::optional<ShownMessage> shown;
  bool calling = true;
  driver.whenIdle([&] {
    if (!calling) return;
    HWND box = GetActiveWindow();
    shown = ShownMessage{WindowText(box), WindowText(GetDlgItem(box, kMessageText))};
  });
  driver.key(VK_RETURN);
  call();
  calling = false;
  // Input left over means no box took it: throw it away for the next call.
  while (!driver.queueEmpty()) driver.nextEvent(false);
  return shown;
}

}  // namespace tabletest
