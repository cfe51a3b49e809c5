// What every benchmark case stands on: data pairs written by the mkdefs
// generator into a temporary folder, ZIDIVIR2 loaded once, a headless
// desktop, and host-side views of the data for the floor cases.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "win16/desktop.h"
#include "zidivir2/zidivir2.h"

namespace bench {

using Bytes = std::vector<uint8_t>;

// A definitions/information pair of `count` viruses, written once per count
// for the whole run into a folder that is removed at exit.
struct DataPair {
  std::string definitions;  // host paths
  std::string information;
  Bytes definitionBytes;  // the definitions file as written
};
const DataPair& Pair(unsigned count);

// Loads ZIDIVIR2 (first call only) and returns its instance.
HINSTANCE Library();
// The headless desktop every case draws on, installed on first use.
win16::HeadlessDriver& Desktop();

// One record of a definitions file, seen from the host.
struct RecordView {
  const uint8_t* bytes;
  uint16_t Word(size_t offset) const { return static_cast<uint16_t>(bytes[offset] | (bytes[offset + 1] << 8)); }
  // The name up to its NUL, at most the field's 22 bytes.
  std::string Name() const;
  bool Live() const;
};
size_t RecordCount(const Bytes& definitions);
RecordView Record(const Bytes& definitions, size_t index);

// The infects word a list line of "All Viruses" shows for an entry.
const char* InfectsWord(uint16_t kind, uint16_t flags);

// A VirusTable loaded and sorted by the library itself; freed on destruction.
class LoadedTable {
 public:
  explicit LoadedTable(const DataPair& pair);
  ~LoadedTable();
  LoadedTable(const LoadedTable&) = delete;
  LoadedTable& operator=(const LoadedTable&) = delete;
  FARPTR get() const { return table_; }
  // Entry count before the terminator.
  DWORD size() const;

 private:
  FARPTR table_;
};

// Stops the run with a message: a case whose set-up or result is wrong
// measures nothing.
[[noreturn]] void Fail(const std::string& what);

}  // namespace bench
