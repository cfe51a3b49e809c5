// What the library must do with the two data files, written from the file
// formats alone, with constants of its own: tests and fuzz targets hold the
// library's results against it. Bytes a file does not have read as zero.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace file_model {

using Bytes = std::vector<uint8_t>;

// The definitions file: a 256-byte header, then 96-byte records.
namespace defs {
constexpr size_t headerSize = 256;
constexpr size_t formatVersion = 16;  // 32-bit, 3
constexpr size_t checksum = 34;       // 16-bit sum of the header's other words
constexpr size_t virusCount = 36;
constexpr size_t recordSize = 96;
// Offsets inside a record.
constexpr size_t infoIndex = 0;
constexpr size_t kind = 2;
constexpr size_t word4 = 4;
constexpr size_t status = 6;
constexpr size_t flags = 8;
constexpr size_t word10 = 10;
constexpr size_t name = 12;
constexpr size_t nameSize = 22;
constexpr size_t word34 = 34;
constexpr size_t byte49 = 49;
constexpr size_t byte50 = 50;
constexpr size_t length = 66;
constexpr uint16_t deletedMark = 0xDEAD;
constexpr uint16_t hiddenMark = 0xFADE;
constexpr uint16_t kindGeneric = 0;
constexpr uint16_t kindBoot = 2;
constexpr uint16_t kindMacintosh = 3;
}  // namespace defs

uint16_t Word(const Bytes& bytes, size_t at);
uint32_t Dword(const Bytes& bytes, size_t at);
void PutWord(Bytes& bytes, size_t at, uint16_t value);

size_t RecordAt(size_t record);
// The 16-bit sum of the header's words but the checksum's own.
uint16_t HeaderChecksum(const Bytes& definitions);
// Whole records after the header (an incomplete last one does not count).
size_t WholeRecords(const Bytes& definitions);
// The records the loader reads: the whole records, at most 65535.
size_t RecordCount(const Bytes& definitions);

struct Entry {
  std::string name;  // at most 21 characters
  uint16_t infoIndex = 0, kind = 0, status = 0, flags = 0, length = 0;
};
// The entries a loaded table must hold, in file order, up to (not
// including) the first whose infoIndex ends the table.
std::vector<Entry> TableEntries(const Bytes& definitions);

// Whether a category (0 to 7, as the selector lists them) lists an entry,
// and the infects word of its line.
bool Listed(uint16_t category, const Entry& entry, uint16_t showMac);
std::string InfectsWord(uint16_t category, const Entry& entry);

// A record as deletion leaves it, from the record as it was.
Bytes MarkedRecord(const Bytes& definitions, size_t record);

// The file after deletion marked exactly these records: each as
// MarkedRecord gives it, virusCount lowered by their number but never below
// 0, the checksum made right.
Bytes AfterMarking(const Bytes& definitions, const std::vector<size_t>& records);

// Deleting a set of names: every record bearing one of them (the name
// field up to its NUL, or all 22 bytes) that is not already deleted is
// marked; virusCount falls by the records marked, never below 0; the
// checksum is made right. An empty name marks nothing.
struct Deletion {
  Bytes file;
  size_t marked = 0;
};
Deletion DeleteNames(const Bytes& definitions, const std::vector<std::string>& names);

// One text fetch from an information file, texts still in OEM characters.
struct Texts {
  int result = 0;
  std::string aliases, comment;
};
Texts FetchTexts(const Bytes& info, uint16_t infoIndex);

}  // namespace file_model
