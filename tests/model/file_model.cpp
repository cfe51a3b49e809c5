/*
 * A reference model of the definitions and information files, built on little-endian readers where
 * bytes past the end read as zero. Records are located at a fixed stride after the header, and
 * TableEntries, Listed and InfectsWord derive what a loaded list shows from them. DeleteNames
 * picks records by name and hands them to AfterMarking, which rewrites each through MarkedRecord,
 * then lowers virusCount and recomputes the header checksum last, because the count word is part
 * of that sum. FetchTexts follows the information file's index header to one record and splits it
 * into two NUL-ended texts.
 */
#include "model/file_model.h"

#include <algorithm>
#include <cstring>
#include <set>

namespace file_model {

namespace {

// TableEntries stops at the first non-deleted, non-hidden record carrying this value and does not
// return that record.
constexpr uint16_t kTableEnd = 0xFFFF;  // the infoIndex that ends a loaded table
// Any entry whose infoIndex falls in this inclusive range is left out of every category by Listed.
constexpr uint16_t kUnlistedFirst = 0x0F00, kUnlistedLast = 0x0FFF;
// 21: TableEntries cuts a full 22-byte name field to this length.
constexpr size_t kLongestName = defs::nameSize - 1;

// Bits of a record's flags.
constexpr uint16_t kInfectsCom = 0x0001, kInfectsExe = 0x0002, kInfectsSys = 0x0004, kProgramOther = 0x0008;
constexpr uint16_t kInfectsFloppy = 0x0010, kInfectsHardDisk = 0x0020;
constexpr uint16_t kSizeStealth = 0x0200, kFullStealth = 0x0400, kPolymorphic = 0x1000;
constexpr uint16_t kCommon = 0x4000, kMultipartite = 0x8000;

// Categories in the selector's order.
enum : uint16_t { kAll, kCommonViruses, kProgram, kBootViruses, kStealth, kPolymorphicViruses, kMultipartiteViruses };

// The information file.
constexpr size_t kIndexHeader = 128;
constexpr size_t kIndexTable = kIndexHeader + 64;
constexpr size_t kIndexLimit = 2, kRecordBase = 4, kRecordUnit = 8, kEntryWidth = 10;
constexpr uint16_t kWideEntry = 4;
constexpr uint32_t kLastTableOffset = 0xFFFF;  // where the last reachable entry may start
constexpr size_t kMaxAliases = 40, kMaxComment = 301;
constexpr size_t kMaxRecord = kMaxAliases + 1 + kMaxComment + 1;
constexpr size_t kWorkBlock = kMaxRecord + 8;  // a record and a zero tail

// Reads past the end give 0, so Word and Dword never fail on short data. The 64-bit offset keeps
// position + i in FetchTexts from wrapping.
uint8_t Byte(const Bytes& bytes, uint64_t at) { return at < bytes.size() ? bytes[at] : 0; }

// The name field up to its NUL; a full field gives all 22 bytes.
std::string NameField(const Bytes& file, size_t record) {
  // Indexes the vector directly without the zero-fill of Byte, so callers pass only whole records;
  // strnlen keeps a field with no NUL to 22 bytes.
  const char* field = reinterpret_cast<const char*>(&file[RecordAt(record) + defs::name]);
  return std::string(field, strnlen(field, defs::nameSize));
}

// A text of the working block starting at `start`: its last 8 bytes are
// always zero, so every text ends inside it.
std::string BlockText(const Bytes& block, size_t start) {
  std::string text;
  // Ends at the first zero byte or at the block's end, whichever comes first.
  for (size_t at = start; at < block.size() && block[at]; ++at) text += char(block[at]);
  return text;
}

}  // namespace

// Little-endian: bytes 0x34 then 0x12 give 0x1234.
uint16_t Word(const Bytes& bytes, size_t at) { return uint16_t(Byte(bytes, at) | Byte(bytes, at + 1) << 8); }

// The low word comes first, so bytes 78 56 34 12 give 0x12345678.
uint32_t Dword(const Bytes& bytes, size_t at) { return Word(bytes, at) | uint32_t(Word(bytes, at + 2)) << 16; }

// Has no bounds check: at + 1 must lie inside bytes.
void PutWord(Bytes& bytes, size_t at, uint16_t value) {
  bytes[at] = uint8_t(value);
  bytes[at + 1] = uint8_t(value >> 8);
}

// Record 2 starts at 256 + 2 * 96 = 448.
size_t RecordAt(size_t record) { return defs::headerSize + record * defs::recordSize; }

// Adds the 128 words at even offsets 0 to 254, skipping the checksum's own word, and wraps modulo
// 65536 through the uint16_t.
uint16_t HeaderChecksum(const Bytes& definitions) {
  uint16_t sum = 0;
  for (size_t at = 0; at < defs::headerSize; at += 2)
    if (at != defs::checksum) sum = uint16_t(sum + Word(definitions, at));
  return sum;
}

// A file of 256 + 3 * 96 + 50 bytes holds 3 whole records; the trailing 50 bytes are ignored.
size_t WholeRecords(const Bytes& definitions) {
  return definitions.size() < defs::headerSize ? 0 : (definitions.size() - defs::headerSize) / defs::recordSize;
}

// The cap matches a 16-bit count.
size_t RecordCount(const Bytes& definitions) { return std::min<size_t>(WholeRecords(definitions), 0xFFFF); }

// Deleted and hidden records are skipped before the end mark is tested, so such a record with
// infoIndex 0xFFFF does not end the table.
std::vector<Entry> TableEntries(const Bytes& definitions) {
  std::vector<Entry> entries;
  for (size_t record = 0; record < RecordCount(definitions); ++record) {
    const size_t at = RecordAt(record);
    Entry e;
    e.status = Word(definitions, at + defs::status);
    if (e.status == defs::deletedMark || e.status == defs::hiddenMark) continue;
    e.infoIndex = Word(definitions, at + defs::infoIndex);
    if (e.infoIndex == kTableEnd) break;
    e.name = NameField(definitions, record).substr(0, kLongestName);
    e.kind = Word(definitions, at + defs::kind);
    e.flags = Word(definitions, at + defs::flags);
    e.length = Word(definitions, at + defs::length);
    entries.push_back(e);
  }
  return entries;
}

// Deleted, hidden and unlisted entries are refused before the category is examined. Macintosh
// entries appear only under kAll with showMac exactly 1, or under a category number above 6. Every
// other category needs a non-Macintosh entry with at least one of its flag bits set.
bool Listed(uint16_t category, const Entry& entry, uint16_t showMac) {
  if (entry.status == defs::deletedMark || entry.status == defs::hiddenMark) return false;
  if (entry.infoIndex >= kUnlistedFirst && entry.infoIndex <= kUnlistedLast) return false;
  const bool macintosh = entry.kind == defs::kindMacintosh;
  switch (category) {
    case kAll: return !macintosh || showMac == 1;
    case kCommonViruses: return !macintosh && (entry.flags & kCommon);
    case kProgram: return !macintosh && (entry.flags & (kInfectsCom | kInfectsExe | kInfectsSys | kProgramOther));
    case kBootViruses: return !macintosh && (entry.flags & (kInfectsFloppy | kInfectsHardDisk));
    case kStealth: return !macintosh && (entry.flags & (kSizeStealth | kFullStealth));
    case kPolymorphicViruses: return !macintosh && (entry.flags & kPolymorphic);
    case kMultipartiteViruses: return !macintosh && (entry.flags & kMultipartite);
    default: return macintosh;
  }
}

// The boot and program categories fix the word. Otherwise the multipartite flag wins over the
// kind.
std::string InfectsWord(uint16_t category, const Entry& entry) {
  if (category == kBootViruses) return "Boot Records";
  if (category == kProgram) return "Programs";
  if (entry.flags & kMultipartite) return "Boot/Programs";
  return entry.kind == defs::kindBoot ? "Boot Records" : "Programs";
}

// Copies the 96 bytes of the original record, so record must be whole in definitions. word4 is set
// to 0xCDCD only when the kind is generic; otherwise it is set to 0.
Bytes MarkedRecord(const Bytes& definitions, size_t record) {
  const auto at = definitions.begin() + long(RecordAt(record));
  Bytes r(at, at + defs::recordSize);
  PutWord(r, defs::status, defs::deletedMark);
  PutWord(r, defs::word4, Word(r, defs::kind) == defs::kindGeneric ? 0xCDCD : 0);
  r[defs::byte49] = r[defs::byte50] = 0xCD;
  PutWord(r, defs::word34, 0);
  PutWord(r, defs::word10, 0);
  return r;
}

// Each record is rebuilt from the untouched definitions, so a repeated index gives the same bytes
// twice. However, a repeat still counts twice against virusCount.
Bytes AfterMarking(const Bytes& definitions, const std::vector<size_t>& records) {
  Bytes file = definitions;
  for (size_t record : records) {
    const Bytes marked = MarkedRecord(definitions, record);
    std::copy(marked.begin(), marked.end(), file.begin() + long(RecordAt(record)));
  }
  const uint16_t count = Word(file, defs::virusCount);
  // With a count of 5, two records leave 3, while seven records leave 0 instead of wrapping.
  PutWord(file, defs::virusCount, records.size() >= count ? 0 : uint16_t(count - records.size()));
  // Done last because the virusCount word lies inside the summed header.
  PutWord(file, defs::checksum, HeaderChecksum(file));
  return file;
}

// Searches every whole record, including any beyond 65535, unlike RecordCount. Only deletedMark is
// skipped, so hidden records can be marked. The set merges duplicate names.
Deletion DeleteNames(const Bytes& definitions, const std::vector<std::string>& names) {
  // A file without a whole header has no records and keeps its header:
  // the sum cannot be formed from words the file lacks.
  if (definitions.size() < defs::headerSize) return {definitions, 0};
  const std::set<std::string> doomed(names.begin(), names.end());
  std::vector<size_t> records;
  for (size_t record = 0; record < WholeRecords(definitions); ++record) {
    if (Word(definitions, RecordAt(record) + defs::status) == defs::deletedMark) continue;
    const std::string name = NameField(definitions, record);
    // An empty field yields an empty name, which never matches, so empty names in the list mark
    // nothing.
    if (!name.empty() && doomed.count(name)) records.push_back(record);
  }
  return {AfterMarking(definitions, records), records.size()};
}

// Any refusal returns result 0. If the comment check fails, the aliases already found are kept.
Texts FetchTexts(const Bytes& info, uint16_t infoIndex) {
  Texts t;
  if (info.size() < kIndexTable) return t;
  // The header at 128 must begin with a zero word. The limit lies at 130, the base dword at 132,
  // the unit at 136 and the entry width at 138.
  if (Word(info, kIndexHeader) != 0) return t;
  const uint16_t width = Word(info, kIndexHeader + kEntryWidth);
  if (width > kMaxRecord) return t;
  // An index above the limit falls back to entry 0 rather than failing.
  if (infoIndex > Word(info, kIndexHeader + kIndexLimit)) infoIndex = 0;

  const uint32_t tableOffset = uint32_t(infoIndex) * width;
  if (tableOffset > kLastTableOffset) return t;  // beyond a 16-bit move into the table
  const size_t entryAt = kIndexTable + tableOffset;
  uint32_t value = 0;
  // A width of 4 reads a dword, 1 reads a byte, and any other non-zero width up to kMaxRecord
  // reads a word; a width of 0 leaves the value at 0.
  if (width == kWideEntry) value = Dword(info, entryAt);
  else if (width == 1) value = Byte(info, entryAt);
  else if (width > 1) value = Word(info, entryAt);
  // The unit is sign-extended, so a negative unit wraps the 32-bit position. With base 1000, value
  // 3 and unit 16, the position is 1048.
  const int32_t unit = int16_t(Word(info, kIndexHeader + kRecordUnit));
  const uint32_t position = Dword(info, kIndexHeader + kRecordBase) + value * uint32_t(unit);

  // 343 bytes of record are followed by 8 zero bytes (351 in all), so both texts always end inside
  // the block.
  Bytes block(kWorkBlock, 0);
  for (size_t i = 0; i < kMaxRecord; ++i) block[i] = Byte(info, uint64_t(position) + i);
  const std::string aliases = BlockText(block, 0);
  // Up to 40 characters are accepted; 41 refuse the fetch.
  if (aliases.size() > kMaxAliases) return t;
  t.aliases = aliases;
  // The comment starts just past the aliases' NUL.
  const std::string comment = BlockText(block, aliases.size() + 1);
  if (comment.size() > kMaxComment) return t;
  t.comment = comment;
  t.result = 1;
  return t;
}

}  // namespace file_model
