// Models of what the library must do with the two data files, written from
// the file formats alone, for the fuzz targets to hold the library's
// results against. Bytes a file does not have read as zero.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "datafiles/datafiles.h"

namespace fuzz::model {

using Bytes = std::vector<uint8_t>;

uint16_t Word(const Bytes& bytes, size_t at);
uint32_t Dword(const Bytes& bytes, size_t at);

// The 16-bit sum of the header's words but the checksum's own.
uint16_t HeaderChecksum(const Bytes& definitions);

// The records the loader reads: (length - 256) / 96 of them, at most 65535.
size_t RecordCount(const Bytes& definitions);

struct Entry {
  std::string name;  // at most 21 characters
  uint16_t infoIndex = 0, kind = 0, status = 0, flags = 0, length = 0;
};
// The entries a loaded table must hold, in file order, up to (not
// including) the first whose infoIndex ends the table.
std::vector<Entry> TableEntries(const Bytes& definitions);

// Whether a category lists an entry, and the infects word of its line.
bool Listed(uint16_t category, const Entry& entry, uint16_t showMac);
std::string InfectsWord(uint16_t category, const Entry& entry);

// One SCN4_DELETE pass: the file as it must be afterwards and the result.
struct Deletion {
  Bytes file;
  int result = 0;
};
Deletion DeleteName(const Bytes& definitions, const std::string& name);

// One text fetch from an information file, texts still in OEM characters.
struct Texts {
  int result = 0;
  std::string aliases, comment;
};
Texts FetchTexts(const Bytes& info, uint16_t infoIndex);

}  // namespace fuzz::model
