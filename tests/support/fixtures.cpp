/*
 * Builds the exact bytes of the two data files in memory for tests. DefinitionsBuilder and
 * InfoFileBuilder collect fields, records and overrides through chained setters, and only bytes()
 * lays them out, so setters may come in any order and bytes() may be called more than once. Both
 * lay the regular fields first and the overrides (headerBytes, entry, bytesAt) after them, so
 * overrides win; the definitions checksum is worked out last, over the header as the overrides
 * left it. Peek and Poke read and write little-endian words through at(), so an offset past the
 * end throws std::out_of_range.
 */
#include "support/fixtures.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "win16/text.h"

namespace fixtures {
namespace {

// Grows the file with zeros when the bytes reach past its end, so records and placed bytes may lie
// beyond the current size; e.g. 4 bytes at offset 8 of a 10-byte file give a 12-byte file.
void Place(Bytes& file, size_t offset, const Bytes& bytes) {
  if (file.size() < offset + bytes.size()) file.resize(offset + bytes.size(), 0);
  std::copy(bytes.begin(), bytes.end(), file.begin() + static_cast<std::ptrdiff_t>(offset));
}

// A record counts toward the default virusCount unless its status is one of these two marks.
bool IsLive(uint16_t status) { return status != DeletedMark && status != HiddenMark; }

}  // namespace

Bytes ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened leaves the stream failed, so the iterators yield nothing and the
  // result is empty.
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFileBytes(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  // A failed open also fails the write, so this one check covers both.
  if (!out) throw std::runtime_error("cannot write " + path);
}

uint16_t Peek16(const Bytes& bytes, size_t at) {
  // The byte at `at` is the low half; e.g. 0x34 then 0x12 read as 0x1234. Either byte past the end
  // throws.
  return static_cast<uint16_t>(bytes.at(at) | (bytes.at(at + 1) << 8));
}

uint32_t Peek32(const Bytes& bytes, size_t at) {
  // The low word comes first, so 0x78, 0x56, 0x34, 0x12 read as 0x12345678.
  return Peek16(bytes, at) | (static_cast<uint32_t>(Peek16(bytes, at + 2)) << 16);
}

void Poke16(Bytes& bytes, size_t at, uint16_t value) {
  bytes.at(at) = static_cast<uint8_t>(value);
  bytes.at(at + 1) = static_cast<uint8_t>(value >> 8);
}

void Poke32(Bytes& bytes, size_t at, uint32_t value) {
  Poke16(bytes, at, static_cast<uint16_t>(value));
  Poke16(bytes, at + 2, static_cast<uint16_t>(value >> 16));
}

uint16_t HeaderChecksum(const Bytes& definitionsFile) {
  uint16_t sum = 0;
  // The sum wraps at 65536 and skips the checksum word itself, so it is the same whatever that
  // word holds.
  for (size_t at = 0; at < DefFileHeader::size; at += 2)
    if (at != DefFileHeader::headerChecksum)
      sum = static_cast<uint16_t>(sum + Peek16(definitionsFile, at));
  return sum;
}

Bytes TextRecord(const std::string& aliasesUtf8, const std::string& commentUtf8) {
  // Each text is ended by one NUL, so the record is both converted texts plus 2 bytes, and an
  // empty alias gives a record that starts with NUL.
  std::string oem = win16::text::Utf8ToOem(aliasesUtf8);
  oem += '\0';
  oem += win16::text::Utf8ToOem(commentUtf8);
  oem += '\0';
  return Bytes(oem.begin(), oem.end());
}

// Definitions file.

DefinitionsBuilder& DefinitionsBuilder::formatVersion(uint32_t value) {
  formatVersion_ = value;
  return *this;
}

DefinitionsBuilder& DefinitionsBuilder::date(uint8_t month, uint8_t day, uint16_t year) {
  month_ = month;
  day_ = day;
  year_ = year;
  return *this;
}

DefinitionsBuilder& DefinitionsBuilder::virusCount(uint16_t value) {
  virusCount_ = value;
  return *this;
}

DefinitionsBuilder& DefinitionsBuilder::checksum(uint16_t value) {
  checksum_ = value;
  return *this;
}

DefinitionsBuilder& DefinitionsBuilder::headerBytes(size_t offset, const Bytes& bytes) {
  headerBytes_.emplace_back(offset, bytes);
  return *this;
}

size_t DefinitionsBuilder::add(const DefRecord& r) {
  // Starts from raw, zero-padded or cut to the record size, so raw supplies every byte that the
  // named fields do not cover.
  Bytes record = r.raw;
  record.resize(VirusDefRecord::size, 0);
  Poke16(record, VirusDefRecord::infoIndex, r.infoIndex);
  Poke16(record, VirusDefRecord::kind, r.kind);
  Poke16(record, VirusDefRecord::status, r.status);
  Poke16(record, VirusDefRecord::flags, r.flags);
  Poke16(record, VirusDefRecord::length, r.length);
  // The field is cleared first, so a short name is NUL-padded; a name of nameSize bytes or more is
  // cut and gets no NUL.
  std::fill_n(record.begin() + VirusDefRecord::name, VirusDefRecord::nameSize, 0);
  std::copy_n(r.name.begin(), std::min<size_t>(r.name.size(), VirusDefRecord::nameSize),
              record.begin() + VirusDefRecord::name);
  records_.push_back(std::move(record));
  // Statuses are kept apart from the records, so the default count follows DefRecord.status even
  // after recordBytes overwrites the status bytes.
  statuses_.push_back(r.status);
  return records_.size() - 1;
}

DefinitionsBuilder& DefinitionsBuilder::recordBytes(size_t record, size_t offset,
                                                    const Bytes& bytes) {
  Bytes& target = records_.at(record);
  // Edits stay within the fixed record size; at() rejects a record number that add() never
  // returned.
  if (offset + bytes.size() > target.size()) throw std::out_of_range("bytes beyond the record");
  std::copy(bytes.begin(), bytes.end(), target.begin() + static_cast<std::ptrdiff_t>(offset));
  return *this;
}

DefinitionsBuilder& DefinitionsBuilder::trailing(const Bytes& bytes) {
  trailing_ = bytes;
  return *this;
}

Bytes DefinitionsBuilder::bytes() const {
  Bytes file(DefFileHeader::size, 0);
  Poke32(file, DefFileHeader::formatVersion, formatVersion_);
  file[DefFileHeader::dateMonth] = month_;
  file[DefFileHeader::dateDay] = day_;
  Poke16(file, DefFileHeader::dateYear, year_);
  // Counts live statuses; e.g. statuses 0, DeletedMark, 0 give 2.
  uint16_t live = static_cast<uint16_t>(std::count_if(statuses_.begin(), statuses_.end(), IsLive));
  Poke16(file, DefFileHeader::virusCount, virusCount_.value_or(live));
  for (const auto& [offset, bytes] : headerBytes_) {
    // Each override must fit inside the header; they are placed in call order, so a later one wins
    // where two overlap.
    if (offset + bytes.size() > DefFileHeader::size)
      throw std::out_of_range("bytes beyond the header");
    Place(file, offset, bytes);
  }
  // Computed after the overrides, so it matches the final header unless checksum() fixed a value.
  Poke16(file, DefFileHeader::headerChecksum, checksum_.value_or(HeaderChecksum(file)));
  // Records follow the header back to back, and trailing bytes come after the last of them.
  for (const Bytes& record : records_) file.insert(file.end(), record.begin(), record.end());
  file.insert(file.end(), trailing_.begin(), trailing_.end());
  return file;
}

// Information file.

uint16_t InfoFileBuilder::add(const std::string& aliases, const std::string& comment) {
  // Indices follow the order of adding; where each record lies is decided only in bytes().
  uint16_t index = static_cast<uint16_t>(added_.size());
  added_.emplace_back(index, TextRecord(aliases, comment));
  return index;
}

InfoFileBuilder& InfoFileBuilder::formatMark(uint16_t value) {
  formatMark_ = value;
  return *this;
}

InfoFileBuilder& InfoFileBuilder::indexLimit(uint16_t value) {
  indexLimit_ = value;
  return *this;
}

InfoFileBuilder& InfoFileBuilder::recordBase(uint32_t value) {
  recordBase_ = value;
  return *this;
}

InfoFileBuilder& InfoFileBuilder::recordUnit(uint16_t value) {
  recordUnit_ = value;
  return *this;
}

InfoFileBuilder& InfoFileBuilder::entryWidth(uint16_t value) {
  entryWidth_ = value;
  return *this;
}

InfoFileBuilder& InfoFileBuilder::entry(uint16_t index, uint32_t value) {
  // A later call for the same index replaces the value.
  entries_[index] = value;
  return *this;
}

InfoFileBuilder& InfoFileBuilder::textsAt(uint32_t offset, const std::string& aliases,
                                          const std::string& comment) {
  return bytesAt(offset, TextRecord(aliases, comment));
}

InfoFileBuilder& InfoFileBuilder::bytesAt(uint32_t offset, const Bytes& bytes) {
  placed_.emplace_back(offset, bytes);
  return *this;
}

InfoFileBuilder& InfoFileBuilder::fileLength(uint32_t length) {
  fileLength_ = length;
  return *this;
}

size_t InfoFileBuilder::entryCount() const {
  size_t count = added_.size();
  // The map's last key is the highest index, so entry(9, ...) on its own gives a table of 10
  // entries.
  if (!entries_.empty()) count = std::max<size_t>(count, entries_.rbegin()->first + 1u);
  return count;
}

uint32_t InfoFileBuilder::effectiveRecordBase() const {
  // By default recordBase is the table's end; e.g. 3 entries of width 2 put it at indexTable + 6.
  return recordBase_.value_or(
      static_cast<uint32_t>(InfoFile::indexTable + entryCount() * entryWidth_));
}

Bytes InfoFileBuilder::bytes() const {
  size_t count = entryCount();
  size_t tableEnd = InfoFile::indexTable + count * entryWidth_;
  uint32_t base = effectiveRecordBase();
  // Header area and table start as zeros; records and placed bytes extend the file.
  Bytes file(tableEnd, 0);

  size_t header = InfoFile::indexHeader;
  Poke16(file, header + InfoIndexHeader::formatMark, formatMark_);
  Poke16(file, header + InfoIndexHeader::indexLimit,
         indexLimit_.value_or(static_cast<uint16_t>(count == 0 ? 0 : count - 1)));
  Poke32(file, header + InfoIndexHeader::recordBase, base);
  Poke16(file, header + InfoIndexHeader::recordUnit, recordUnit_);
  Poke16(file, header + InfoIndexHeader::entryWidth, entryWidth_);

  // Added records go after the table, at whole units from recordBase.
  std::map<uint16_t, uint32_t> values;
  if (!added_.empty()) {
    // Record positions are counted in units, so adding records needs a unit from 1 to 0x7FFF.
    if (recordUnit_ == 0 || recordUnit_ >= 0x8000)
      throw std::logic_error("add() needs a positive recordUnit");
    // Records start at the first unit boundary not before the table's end; e.g. base 100, table
    // end 105, unit 4 give value (5 + 3) / 4 = 2, at offset 108.
    size_t first = std::max<size_t>(tableEnd, base);
    uint32_t value = static_cast<uint32_t>((first - base + recordUnit_ - 1) / recordUnit_);
    for (const auto& [index, record] : added_) {
      values[index] = value;
      Place(file, base + static_cast<size_t>(value) * recordUnit_, record);
      // Each record takes whole units, rounded up: a 9-byte record with unit 4 moves the next one
      // on by 3 units.
      value += static_cast<uint32_t>((record.size() + recordUnit_ - 1) / recordUnit_);
    }
  }
  // A value from entry() replaces an added record's value for the same index, but that record
  // still stays in the file.
  for (const auto& [index, value] : entries_) values[index] = value;
  for (const auto& [index, value] : values) {
    uint8_t le[4] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                     static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)};
    // wideEntryWidth writes all four bytes; any other width writes at most the low two, and widths
    // 0 and 1 write only what fits.
    size_t held = entryWidth_ == InfoFile::wideEntryWidth ? 4 : std::min<size_t>(entryWidth_, 2);
    Place(file, InfoFile::indexTable + static_cast<size_t>(index) * entryWidth_,
          Bytes(le, le + held));
  }
  // Placed bytes go last and may overwrite the header, the table or the records.
  for (const auto& [offset, bytes] : placed_) Place(file, offset, bytes);
  // The length is applied after everything else, so it may cut off records or placed bytes.
  if (fileLength_) file.resize(*fileLength_, 0);
  return file;
}

}  // namespace fixtures
