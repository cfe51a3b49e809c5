// Exact data files built in code, and the temporary folders tests put them
// in. Field offsets and marks come from the library's own definitions.
//
//   TempDir dir;
//   DefinitionsBuilder defs;
//   defs.add({.name = "Kavor.B", .infoIndex = 1, .kind = KindBoot, .flags = InfectsFloppy});
//   InfoFileBuilder info;
//   info.add("", "");                       // index 0
//   info.add("Kavor, Kávor-2", "Boot virus.");  // index 1, UTF-8 stored as CP437
//   std::string defsPath = dir.write("DEFS.DAT", defs.bytes());
//   std::string infoPath = dir.write("INFO.DAT", info.bytes());
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "datafiles/datafiles.h"
#include "support/temp_dir.h"

namespace fixtures {

Bytes ReadFileBytes(const std::string& path);  // empty when the file is missing
void WriteFileBytes(const std::string& path, const Bytes& bytes);

uint16_t Peek16(const Bytes& bytes, size_t at);
uint32_t Peek32(const Bytes& bytes, size_t at);
void Poke16(Bytes& bytes, size_t at, uint16_t value);
void Poke32(Bytes& bytes, size_t at, uint32_t value);

// The 16-bit sum of the header's words except the one at headerChecksum.
uint16_t HeaderChecksum(const Bytes& definitionsFile);

// One definition. The named fields are laid over `raw` (the record's other
// bytes, zero-padded to 96). A name of 22 characters fills the field with
// no NUL; longer names are cut to 22.
struct DefRecord {
  std::string name;  // ANSI bytes
  uint16_t infoIndex = 0;
  uint16_t kind = KindGeneric;
  uint16_t status = 0;
  uint16_t flags = 0;
  uint16_t length = 0;
  Bytes raw = {};
};

class DefinitionsBuilder {
 public:
  // Defaults: formatVersion 3, date 1994-06-15, virusCount = the records
  // that are neither deleted nor hidden, a correct checksum.
  DefinitionsBuilder& formatVersion(uint32_t value);
  DefinitionsBuilder& date(uint8_t month, uint8_t day, uint16_t year);
  DefinitionsBuilder& virusCount(uint16_t value);
  DefinitionsBuilder& checksum(uint16_t value);  // instead of the correct one
  // Header bytes laid over the fields (but under an automatic checksum).
  DefinitionsBuilder& headerBytes(size_t offset, const Bytes& bytes);
  // Returns the record's number.
  size_t add(const DefRecord& record);
  DefinitionsBuilder& recordBytes(size_t record, size_t offset, const Bytes& bytes);
  // Bytes of an incomplete record after the last whole one.
  DefinitionsBuilder& trailing(const Bytes& bytes);

  Bytes bytes() const;
  void writeTo(const std::string& path) const { WriteFileBytes(path, bytes()); }

 private:
  uint32_t formatVersion_ = RequiredFormatVersion;
  uint8_t month_ = 6, day_ = 15;
  uint16_t year_ = 1994;
  std::optional<uint16_t> virusCount_;
  std::optional<uint16_t> checksum_;
  std::vector<std::pair<size_t, Bytes>> headerBytes_;
  std::vector<Bytes> records_;
  std::vector<uint16_t> statuses_;
  Bytes trailing_;
};

// The information file: index header at 128, index table at 192, then the
// text records. Texts are given in UTF-8 and stored in code page 437.
class InfoFileBuilder {
 public:
  // Texts for the next index (0, 1, ...), stored after the table, each
  // record aligned to recordUnit. Returns the index.
  uint16_t add(const std::string& aliases, const std::string& comment);

  // Defaults: formatMark 0, indexLimit = last entry, recordBase right after
  // the table, recordUnit 1, entryWidth 2.
  InfoFileBuilder& formatMark(uint16_t value);
  InfoFileBuilder& indexLimit(uint16_t value);
  InfoFileBuilder& recordBase(uint32_t value);
  InfoFileBuilder& recordUnit(uint16_t value);
  InfoFileBuilder& entryWidth(uint16_t value);
  // An index-table entry's value, written in entryWidth bytes (a width
  // other than 4 holds 16 bits; widths 0 and 1 hold what fits).
  InfoFileBuilder& entry(uint16_t index, uint32_t value);
  // A text record at a file offset: aliases, NUL, comment, NUL.
  InfoFileBuilder& textsAt(uint32_t offset, const std::string& aliases, const std::string& comment);
  InfoFileBuilder& bytesAt(uint32_t offset, const Bytes& bytes);
  // Cuts (or zero-extends) the file to this length.
  InfoFileBuilder& fileLength(uint32_t length);

  // Where recordBase lies in the file that bytes() builds.
  uint32_t effectiveRecordBase() const;
  Bytes bytes() const;
  void writeTo(const std::string& path) const { WriteFileBytes(path, bytes()); }

 private:
  size_t entryCount() const;

  uint16_t formatMark_ = 0;
  std::optional<uint16_t> indexLimit_;
  std::optional<uint32_t> recordBase_;
  uint16_t recordUnit_ = 1;
  uint16_t entryWidth_ = 2;
  std::map<uint16_t, uint32_t> entries_;
  std::vector<std::pair<uint16_t, Bytes>> added_;  // index, record
  std::vector<std::pair<uint32_t, Bytes>> placed_;
  std::optional<uint32_t> fileLength_;
};

// A text record's bytes: aliases and comment in code page 437, each ended by NUL.
Bytes TextRecord(const std::string& aliasesUtf8, const std::string& commentUtf8);

}  // namespace fixtures
