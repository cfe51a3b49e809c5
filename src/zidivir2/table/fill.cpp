// Fills one category's list box: a line "name<TAB>infects word" for every
// entry the category lists, in table order, with the entry's address as the
// line's item data. One pass; the words are loaded once per fill and every
// line is built in the same buffer.
#include <cstring>

#include "datafiles/datafiles.h"
#include "frame/instance.h"
#include "frame/resource_ids.h"
#include "table/table.h"
#include "zidivir2/zidivir2.h"

namespace {

// LoadString is given this size, so each word holds at most 20 characters and its NUL.
constexpr int kWordBufferSize = 21;
constexpr DWORD kLineBufferSize = 257;
constexpr char kColumnSeparator = '\t';

// Zero-initialised, so a word LoadString leaves untouched reads as an empty string.
struct InfectsWords {
  char bootRecords[kWordBufferSize] = {};
  char programs[kWordBufferSize] = {};
  char bootPrograms[kWordBufferSize] = {};
};

void LoadWord(UINT id, char* buffer) {
  MappedBuffer far(buffer, kWordBufferSize);
  LoadString(LibraryInstance(), id, far, kWordBufferSize);
}

void LoadInfectsWords(InfectsWords& words) {
  LoadWord(IDS_INFECTS_BOOT, words.bootRecords);
  LoadWord(IDS_INFECTS_PROGRAMS, words.programs);
  LoadWord(IDS_INFECTS_BOOT_PROGRAMS, words.bootPrograms);
}

// Boot and program categories name their own kind of infection on every
// line; elsewhere the entry decides.
const char* InfectsWordFor(const InfectsWords& words, WORD category, WORD kind, WORD flags) {
  // The category is tested before the entry. A Multipartite boot virus shows Boot Records under
  // Boot Viruses but Boot and Programs words under Common Viruses.
  if (category == Category::boot) return words.bootRecords;
  if (category == Category::program) return words.programs;
  if (flags & Multipartite) return words.bootPrograms;
  if (kind == KindBoot) return words.bootRecords;
  return words.programs;
}

// Little-endian from the local copy: bytes 0x34, 0x12 give 0x1234.
WORD EntryWord(const BYTE* entry, WORD offset) {
  return static_cast<WORD>(entry[offset] | (entry[offset + 1] << 8));
}

// Deleted and hidden entries, and those whose info index falls in the unlisted range (both ends
// included), never reach a list box.
bool IsListable(const BYTE* entry) {
  WORD status = EntryWord(entry, VirusEntry::status);
  WORD infoIndex = EntryWord(entry, VirusEntry::infoIndex);
  if (status == DeletedMark || status == HiddenMark) return false;
  return infoIndex < UnlistedInfoFirst || infoIndex > UnlistedInfoLast;
}

// Zeroing the whole buffer each time wipes the longer tail of the previous line, so the word is
// always followed by a NUL. strnlen keeps a name without its NUL inside the entry.
void BuildLine(char* line, const BYTE* entry, const char* infectsWord) {
  std::memset(line, 0, kLineBufferSize);
  const char* name = reinterpret_cast<const char*>(entry + VirusEntry::name);
  size_t nameLength = strnlen(name, VirusEntry::nameSize);
  std::memcpy(line, name, nameLength);
  line[nameLength] = kColumnSeparator;
  std::memcpy(line + nameLength + 1, infectsWord, std::strlen(infectsWord));
}

// Item data is set only when the add succeeded; a negative index is an error and leaves the line
// without its entry address.
void AddLine(HWND listBox, FARPTR line, FARPTR entry) {
  LRESULT index = SendMessage(listBox, LB_ADDSTRING, 0, static_cast<LPARAM>(line.value));
  if (index >= 0)
    SendMessage(listBox, LB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(entry.value));
}

}  // namespace

// Always returns 0. The count counts lines that passed the filters, including any the list box
// failed to add.
WORD FILLVIRUSLISTBOX(HWND listBox, WORD mask, LPVOID table, LPWORD count, WORD showMac,
                      WORD category) {
  InfectsWords words;
  LoadInfectsWords(words);
  SendMessage(listBox, LB_RESETCONTENT, 0, 0);

  char line[kLineBufferSize];
  MappedBuffer farLine(line, kLineBufferSize);
  WORD lines = 0;
  BYTE entry[VirusEntry::size];
  // The terminator is the only way out. Each entry is copied out with HugeRead, because an entry
  // may straddle two 64 KB tiles.
  for (DWORD i = 0;; ++i) {
    FARPTR entryPtr = TableEntry(table, i);
    HugeRead(entryPtr, entry, VirusEntry::size);
    if (EntryWord(entry, VirusEntry::infoIndex) == VirusEntry::terminatorIndex) break;
    if (!IsListable(entry)) continue;
    WORD kind = EntryWord(entry, VirusEntry::kind);
    WORD flags = EntryWord(entry, VirusEntry::flags);
    if (!CategoryListsEntry(category, mask, kind, flags, showMac)) continue;
    ++lines;
    BuildLine(line, entry, InfectsWordFor(words, category, kind, flags));
    AddLine(listBox, farLine, entryPtr);
  }
  // A null count pointer is allowed and skips the store.
  if (count) FarPokeW(count, lines);
  return 0;
}
