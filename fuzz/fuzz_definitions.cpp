// Arbitrary bytes as a definitions file, through everything that reads or
// writes it: the check of the pair, the load, the sort, the fill of all
// eight categories and one deletion pass, each held against the format.
#include <algorithm>
#include <array>
#include <cstring>

#include "dialogs/ids.h"
#include "datafiles/datafiles.h"
#include "model/file_model.h"
#include "support/session.h"
#include "table/table.h"
#include "win16/text.h"

namespace {

using fuzz::Bytes;
using fuzz::Check;

// What the header count holds when the load never read the header.
constexpr WORD kUnread = 0xBEEF;
// The first header bytes are not interpreted: they choose what to vary.
constexpr size_t kChoiceByte = 0;
// Header byte whose value, taken modulo the record count, picks the record whose name is deleted.
constexpr size_t kRecordChoiceByte = 1;
// When this bit is set in the choice byte, the name to delete is read from the header at
// kHeaderNameAt instead.
constexpr uint8_t kNameFromHeader = 0x80;
constexpr size_t kHeaderNameAt = 38;
constexpr size_t kLongestHeaderName = 40;

using EntryBytes = std::array<BYTE, VirusEntry::size>;

// Written once and reused, with InfoFile::indexTable zero bytes, so the pair check varies only
// with the definitions file.
const std::string& GoodInfoFile() {
  static const std::string path = fuzz::WritePrivateFile("GOOD.INF", Bytes(InfoFile::indexTable, 0));
  return path;
}

// Stops at the end of the bytes, at a NUL or after `longest` characters; a start past the end
// gives an empty text.
std::string TextAt(const Bytes& bytes, size_t at, size_t longest) {
  std::string text;
  for (; at < bytes.size() && bytes[at] && text.size() < longest; ++at) text += char(bytes[at]);
  return text;
}

void CheckThePairCheck(const std::string& path, const Bytes& bytes) {
  // The size test comes first, so a file shorter than the header is judged failing without reading
  // its version.
  const bool passes = bytes.size() >= DefFileHeader::size &&
                      file_model::Dword(bytes, DefFileHeader::formatVersion) == RequiredFormatVersion;
  const INT result = CheckDataFiles(FarText(path), FarText(GoodInfoFile()));
  Check(result == (passes ? 1 : 0), "CheckDataFiles does not judge the header by its format version");
}

// A file with at least one byte of body loads; anything shorter fails with
// one message and leaves the count unread.
FARPTR Load(fuzz::Session& session, HWND owner, const std::string& path, const Bytes& bytes) {
  // Preset so that a load which never writes the count leaves a value the check can tell apart.
  WORD headerCount = kUnread;
  MappedBuffer countPtr(&headerCount, sizeof headerCount);
  const int boxesBefore = session.boxesAnswered();
  FARPTR table = READVIRUSLIST(owner, FarText(path), countPtr);
  // A load needs at least one byte past the header; a file exactly the header's size fails.
  const bool loads = bytes.size() > DefFileHeader::size;
  Check(bool(table) == loads, "READVIRUSLIST succeeds exactly when the file has a body");
  Check(session.boxesAnswered() - boxesBefore == (loads ? 0 : 1), "a failed load shows one message, a load none");
  Check(headerCount == (loads ? file_model::Word(bytes, DefFileHeader::virusCount) : kUnread),
        "the header count is not the header's virusCount");
  return table;
}

// The entries up to the terminator, which must lie inside the block.
std::vector<EntryBytes> ReadTable(FARPTR table) {
  // The block size comes from the selector's global handle; the terminator is searched only within
  // it.
  const DWORD blockSize = GlobalSize(LOWORD(GlobalHandle(table.sel())));
  std::vector<EntryBytes> entries;
  for (DWORD at = 0;; at += VirusEntry::size) {
    Check(at + VirusEntry::size <= blockSize, "the table has no terminator inside its block");
    EntryBytes e;
    HugeRead(HugeOffset(table, at), e.data(), e.size());
    // The terminator is an entry whose infoIndex word is 0xFFFF, tested byte by byte.
    if (e[VirusEntry::infoIndex] == 0xFF && e[VirusEntry::infoIndex + 1] == 0xFF) return entries;
    entries.push_back(e);
  }
}

file_model::Entry Parse(const EntryBytes& e) {
  const char* name = reinterpret_cast<const char*>(e.data() + VirusEntry::name);
  const size_t length = strnlen(name, VirusEntry::nameSize);
  // A name filling all nameSize bytes with no NUL fails the check.
  Check(length < VirusEntry::nameSize, "an entry's name has no NUL inside the entry");
  Bytes bytes(e.begin(), e.end());
  file_model::Entry entry;
  entry.name.assign(name, length);
  entry.infoIndex = file_model::Word(bytes, VirusEntry::infoIndex);
  entry.kind = file_model::Word(bytes, VirusEntry::kind);
  entry.status = file_model::Word(bytes, VirusEntry::status);
  entry.flags = file_model::Word(bytes, VirusEntry::flags);
  entry.length = file_model::Word(bytes, VirusEntry::length);
  return entry;
}

bool SameEntry(const file_model::Entry& a, const file_model::Entry& b) {
  return a.name == b.name && a.infoIndex == b.infoIndex && a.kind == b.kind && a.status == b.status &&
         a.flags == b.flags && a.length == b.length;
}

void CheckLoadedEntries(const std::vector<EntryBytes>& loaded, const Bytes& bytes) {
  // The loaded table must match the model's entries in count and in order, field by field through
  // SameEntry.
  const std::vector<file_model::Entry> expected = file_model::TableEntries(bytes);
  Check(loaded.size() == expected.size(), "the table does not hold the file's live records");
  for (size_t i = 0; i < loaded.size(); ++i)
    Check(SameEntry(Parse(loaded[i]), expected[i]), "an entry differs from its record");
}

// The sort only reorders the entries before the terminator, into name order.
std::vector<EntryBytes> SortAndCheck(FARPTR table, std::vector<EntryBytes> before) {
  SORTVIRUSLIST(table);
  std::vector<EntryBytes> after = ReadTable(table);
  Check(after.size() == before.size(), "the sort moved the terminator");
  // Adjacent names may compare equal, so duplicate names pass.
  for (size_t i = 1; i < after.size(); ++i)
    Check(win16::text::CompareAnsi(Parse(after[i - 1]).name, Parse(after[i]).name) <= 0,
          "the table is not in name order after the sort");
  std::vector<EntryBytes> sortedAfter = after;
  // Sorting both byte arrays makes equal multisets compare equal, so an entry that was moved
  // passes and one that was altered does not.
  std::sort(before.begin(), before.end());
  std::sort(sortedAfter.begin(), sortedAfter.end());
  Check(before == sortedAfter, "the sort changed an entry instead of moving it");
  // The sorted order is returned so the fill checks compare lines in table order.
  return after;
}

std::string LineText(HWND listBox, WORD line) {
  const LRESULT length = SendMessage(listBox, LB_GETTEXTLEN, line, 0);
  // A negative length, as LB_ERR, means the list box has no such line.
  Check(length >= 0, "a counted line is missing");
  // One byte more for the NUL that LB_GETTEXT writes; the resize then drops it.
  std::string text(size_t(length) + 1, '\0');
  MappedBuffer buffer(text.data(), DWORD(text.size()));
  SendMessage(listBox, LB_GETTEXT, line, LPARAM(buffer.get().value));
  text.resize(size_t(length));
  return text;
}

// For each category, walks the entries in table order, keeping only those the model lists for it,
// and requires line n to be the next such entry's name, a tab and its infects word, with item data
// equal to that entry's far address in the table.
void FillAndCheck(HWND listBox, FARPTR table, const std::vector<EntryBytes>& entries, WORD showMac) {
  for (WORD category = 0; category < Category::count; ++category) {
    WORD count = kUnread;
    MappedBuffer countPtr(&count, sizeof count);
    Check(FILLVIRUSLISTBOX(listBox, CategoryTable::masks[category], table, countPtr, showMac, category) == 0,
          "FILLVIRUSLISTBOX returns something other than 0");
    WORD line = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
      const file_model::Entry entry = Parse(entries[i]);
      if (!file_model::Listed(category, entry, showMac)) continue;
      Check(LineText(listBox, line) == entry.name + "\t" + file_model::InfectsWord(category, entry),
            "a list line is not the name, a tab and the infects word");
      const DWORD data = DWORD(SendMessage(listBox, LB_GETITEMDATA, line, 0));
      Check(data == HugeOffset(table, DWORD(i) * VirusEntry::size).value, "a line does not point to its entry");
      ++line;
    }
    Check(count == line, "the stored count is not the number of entries listed");
    // The same list box is refilled for every category, so lines left from an earlier category
    // would fail this.
    Check(SendMessage(listBox, LB_GETCOUNT, 0, 0) == line, "the list box holds other lines than its category's");
  }
}

void FreeTable(FARPTR table) {
  // The handle is recovered from the table's selector, unlocked, then freed.
  HGLOBAL block = LOWORD(GlobalHandle(table.sel()));
  GlobalUnlock(block);
  GlobalFree(block);
}

// Either the name of a record the header chooses, or a text from the
// header itself (which may be empty or too long for any record).
std::string DeletionName(const Bytes& bytes) {
  const size_t records = file_model::RecordCount(bytes);
  // With records 5 and a record choice byte of 12, record 2 is chosen and its name read at
  // DefFileHeader::size + 2 * VirusDefRecord::size + VirusDefRecord::name.
  if (records == 0 || (bytes[kChoiceByte] & kNameFromHeader)) return TextAt(bytes, kHeaderNameAt, kLongestHeaderName);
  const size_t record = bytes[kRecordChoiceByte] % records;
  return TextAt(bytes, DefFileHeader::size + record * VirusDefRecord::size + VirusDefRecord::name,
                VirusDefRecord::nameSize);
}

void DeleteAndCheck(const std::string& path, const Bytes& bytes) {
  const std::string name = DeletionName(bytes);
  const file_model::Deletion expected = file_model::DeleteNames(bytes, {name});
  HFILE file = _lopen(FarText(path), READ_WRITE);
  Check(file != HFILE_ERROR, "the definitions file cannot be opened for writing");
  // A scratch block exactly one record in size, passed as the record buffer.
  fuzz::ExactBlock record(VirusDefRecord::size);
  const INT result = SCN4_DELETE(file, record.ptr, FarText(name));
  _lclose(file);
  // An empty name must return -1 and leave the file byte for byte as it was; any other name must
  // return the model's count of marked records and leave the model's file.
  const INT expectedResult = name.empty() ? -1 : INT(expected.marked);
  Check(result == expectedResult, "SCN4_DELETE returns another count than the records it had to mark");
  Check(fuzz::ReadPrivateFile(path) == (name.empty() ? bytes : expected.file), "SCN4_DELETE left the file otherwise than documented");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const Bytes bytes(data, data + size);
  fuzz::Session session;
  const std::string path = fuzz::WritePrivateFile("VIRSCAN.DAT", bytes);
  CheckThePairCheck(path, bytes);

  HWND owner = fuzz::MakeOwnerWindow("Virus List");
  fuzz::MakeChild(owner, "STATIC", 0, VirusListCtl::dateLine, "");
  HWND listBox = fuzz::MakeChild(owner, "LISTBOX", 0, VirusListCtl::firstListBox, "");
  // The table checks run only when the load succeeds; on failure only the pair check and the
  // deletion run.
  if (FARPTR table = Load(session, owner, path, bytes)) {
    std::vector<EntryBytes> entries = ReadTable(table);
    CheckLoadedEntries(entries, bytes);
    entries = SortAndCheck(table, entries);
    // The choice byte modulo 3 gives a showMac of 0, 1 or 2.
    FillAndCheck(listBox, table, entries, WORD(bytes[kChoiceByte] % 3));
    FreeTable(table);
  }
  DestroyWindow(owner);
  // Deletion runs after the window is destroyed and the table freed, on the file as it was
  // written, whether or not it loaded.
  DeleteAndCheck(path, bytes);
  return 0;
}
