/*
 * Models the definitions file and the information file in plain byte arithmetic, so a call's
 * result can be checked against them. Byte reads zero past the end of a buffer, and Word and Dword
 * build little-endian values on it, so short files act as if padded with zeros. TableEntries,
 * Listed and InfectsWord derive what a list shows from the records. DeleteName marks matching
 * records and then rewrites the header's count before its checksum, since the sum covers every
 * header word but the checksum. FetchTexts follows the information file's index to a record and
 * splits it into aliases and comment.
 */
#include "support/file_models.h"

#include <algorithm>
#include <cstring>

#include "table/table.h"

namespace fuzz::model {

namespace {

constexpr size_t kNameField = VirusDefRecord::nameSize;
constexpr size_t kLongestName = kNameField - 1;

uint8_t Byte(const Bytes& bytes, uint64_t at) { return at < bytes.size() ? bytes[at] : 0; }

// Unlike Byte, this writes without a bounds check, so both at and at + 1 must lie inside bytes.
void PutWord(Bytes& bytes, size_t at, uint16_t value) {
  bytes[at] = uint8_t(value);
  bytes[at + 1] = uint8_t(value >> 8);
}

// Record 2, for example, starts at the header size plus twice the record size.
size_t RecordAt(size_t record) { return DefFileHeader::size + record * VirusDefRecord::size; }

// The name field up to its NUL; a full field gives all 22 bytes.
std::string NameField(const Bytes& file, size_t record) {
  const uint8_t* field = &file[RecordAt(record) + VirusDefRecord::name];
  return std::string(reinterpret_cast<const char*>(field), strnlen(reinterpret_cast<const char*>(field), kNameField));
}

// The whole name must match: a name of kNameField bytes fills the field with no NUL, a shorter one
// needs a NUL right after it, so "AB" matches a field "AB\0…" but not "ABC…"; a longer name never
// matches.
bool NameMatches(const Bytes& file, size_t record, const std::string& name) {
  if (name.size() > kNameField) return false;
  const size_t at = RecordAt(record) + VirusDefRecord::name;
  if (std::memcmp(&file[at], name.data(), name.size()) != 0) return false;
  return name.size() == kNameField || file[at + name.size()] == 0;
}

void MarkRecord(Bytes& file, size_t record) {
  const size_t at = RecordAt(record);
  PutWord(file, at + VirusDefRecord::status, DeletedMark);
  PutWord(file, at + VirusDefRecord::scannerWord4,
          Word(file, at + VirusDefRecord::kind) == KindGeneric ? DeletedWord4Generic : DeletedWord4Other);
  file[at + VirusDefRecord::scannerByte49] = DeletedFillByte;
  file[at + VirusDefRecord::scannerByte50] = DeletedFillByte;
  PutWord(file, at + VirusDefRecord::scannerData, 0);
  PutWord(file, at + VirusDefRecord::scannerWord10, 0);
}

// A text of the working block starting at `start`: the block is 351 bytes
// whose last 8 are always zero, so every text ends inside it.
std::string BlockText(const Bytes& block, size_t start) {
  std::string text;
  for (size_t at = start; at < block.size() && block[at]; ++at) text += char(block[at]);
  return text;
}

}  // namespace

uint16_t Word(const Bytes& bytes, size_t at) { return uint16_t(Byte(bytes, at) | Byte(bytes, at + 1) << 8); }

uint32_t Dword(const Bytes& bytes, size_t at) { return Word(bytes, at) | uint32_t(Word(bytes, at + 2)) << 16; }

uint16_t HeaderChecksum(const Bytes& definitions) {
  uint16_t sum = 0;
  // Sums with wraparound modulo 65536, skipping the checksum word itself.
  for (size_t at = 0; at < DefFileHeader::size; at += 2)
    if (at != DefFileHeader::headerChecksum) sum = uint16_t(sum + Word(definitions, at));
  return sum;
}

size_t RecordCount(const Bytes& definitions) {
  if (definitions.size() < DefFileHeader::size) return 0;
  // A trailing partial record is ignored and the count is capped at 0xFFFF.
  return std::min<size_t>((definitions.size() - DefFileHeader::size) / VirusDefRecord::size, 0xFFFF);
}

std::vector<Entry> TableEntries(const Bytes& definitions) {
  std::vector<Entry> entries;
  for (size_t record = 0; record < RecordCount(definitions); ++record) {
    const size_t at = RecordAt(record);
    Entry e;
    e.status = Word(definitions, at + VirusDefRecord::status);
    // Deleted and hidden records are skipped before the terminator test, so one of them carrying
    // the terminator index does not end the table.
    if (e.status == DeletedMark || e.status == HiddenMark) continue;
    e.infoIndex = Word(definitions, at + VirusDefRecord::infoIndex);
    if (e.infoIndex == VirusEntry::terminatorIndex) break;
    // At most 21 characters, even from a full 22-byte field.
    e.name = NameField(definitions, record).substr(0, kLongestName);
    e.kind = Word(definitions, at + VirusDefRecord::kind);
    e.flags = Word(definitions, at + VirusDefRecord::flags);
    e.length = Word(definitions, at + VirusDefRecord::length);
    entries.push_back(e);
  }
  return entries;
}

bool Listed(uint16_t category, const Entry& entry, uint16_t showMac) {
  if (entry.status == DeletedMark || entry.status == HiddenMark) return false;
  if (entry.infoIndex >= UnlistedInfoFirst && entry.infoIndex <= UnlistedInfoLast) return false;
  const bool macintosh = entry.kind == KindMacintosh;
  switch (category) {
    // Macintosh records appear in All Viruses only when showMac is exactly 1, and otherwise only
    // in the default category.
    case Category::allViruses: return !macintosh || showMac == 1;
    case Category::common: return !macintosh && (entry.flags & Common);
    case Category::program: return !macintosh && (entry.flags & (InfectsCom | InfectsExe | InfectsSys | ProgramOther));
    case Category::boot: return !macintosh && (entry.flags & (InfectsFloppy | InfectsHardDisk));
    case Category::stealth: return !macintosh && (entry.flags & (SizeStealth | FullStealth));
    case Category::polymorphic: return !macintosh && (entry.flags & Polymorphic);
    case Category::multipartite: return !macintosh && (entry.flags & Multipartite);
    default: return macintosh;
  }
}

std::string InfectsWord(uint16_t category, const Entry& entry) {
  // The Boot and Program categories fix the word; elsewhere multipartite wins over the record's
  // kind.
  if (category == Category::boot) return "Boot Records";
  if (category == Category::program) return "Programs";
  if (entry.flags & Multipartite) return "Boot/Programs";
  return entry.kind == KindBoot ? "Boot Records" : "Programs";
}

Deletion DeleteName(const Bytes& definitions, const std::string& name) {
  Deletion d{definitions, 0};
  if (name.empty()) {
    // An empty name gives -1 and leaves the file unchanged.
    d.result = -1;
    return d;
  }
  // A file without a whole header has no records, and its header is not
  // rewritten: the sum cannot be formed from words the file lacks.
  if (definitions.size() < DefFileHeader::size) return d;
  // Unlike RecordCount, this count is not capped at 0xFFFF.
  const size_t records = (definitions.size() - DefFileHeader::size) / VirusDefRecord::size;
  for (size_t record = 0; record < records; ++record) {
    if (!NameMatches(d.file, record, name)) continue;
    MarkRecord(d.file, record);
    ++d.result;
  }
  // The count drops by the number marked, wrapping modulo 65536: 3 with 2 marks gives 1, 0 with 1
  // mark gives 0xFFFF.
  PutWord(d.file, DefFileHeader::virusCount, uint16_t(Word(d.file, DefFileHeader::virusCount) - d.result));
  PutWord(d.file, DefFileHeader::headerChecksum, HeaderChecksum(d.file));
  return d;
}

Texts FetchTexts(const Bytes& info, uint16_t infoIndex) {
  Texts t;
  if (info.size() < InfoFile::indexTable) return t;
  const size_t header = InfoFile::indexHeader;
  if (Word(info, header + InfoIndexHeader::formatMark) != 0) return t;
  const uint16_t width = Word(info, header + InfoIndexHeader::entryWidth);
  if (width > InfoFile::maxEntryWidth) return t;
  // An index above the limit falls back to entry 0.
  if (infoIndex > Word(info, header + InfoIndexHeader::indexLimit)) infoIndex = 0;

  // The product wraps to 16 bits: index 0x4000 with width 4 gives 0x10000, so offset 0.
  const size_t entryAt = InfoFile::indexTable + uint16_t(infoIndex * width);
  uint32_t value = 0;
  // Width 0 leaves value 0, a width of 1 reads a byte, the wide width a dword, any other width a
  // word.
  if (width == InfoFile::wideEntryWidth) value = Dword(info, entryAt);
  else if (width == 1) value = Byte(info, entryAt);
  else if (width > 1) value = Word(info, entryAt);
  // The unit is signed, so a negative unit moves backwards; the position wraps in 32 bits.
  const int32_t unit = int16_t(Word(info, header + InfoIndexHeader::recordUnit));
  const uint32_t position = Dword(info, header + InfoIndexHeader::recordBase) + value * uint32_t(unit);

  Bytes block(InfoFile::workBlockSize, 0);
  // Bytes past the file's end read as zero, and the rest of the block stays zero.
  for (size_t i = 0; i < InfoFile::maxRecord; ++i) block[i] = Byte(info, uint64_t(position) + i);
  const std::string aliases = BlockText(block, 0);
  // Returning here leaves result unset to 1 and neither text filled.
  if (aliases.size() > InfoFile::maxAliases) return t;
  t.aliases = aliases;
  // The comment starts one byte past the aliases' NUL.
  const std::string comment = BlockText(block, aliases.size() + 1);
  if (comment.size() > InfoFile::maxComment) return t;
  t.comment = comment;
  t.result = 1;
  return t;
}

}  // namespace fuzz::model
