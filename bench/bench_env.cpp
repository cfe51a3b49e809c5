/*
 * Builds and keeps the fixtures the benchmarks share: generated data pairs written into a
 * temporary folder, the loaded library, a headless desktop, and byte-level readers for definitions
 * records. Each fixture is a function-local static, made on its first call and kept until exit,
 * when the folder and its files are removed. Fail ends the process with status 2, so no case runs
 * on a fixture that failed.
 */
#include "bench_env.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

#include "datafiles/datafiles.h"
#include "generator.h"

namespace bench {

namespace {

// The run's temporary folder, removed with its files at exit.
class TempFolder {
 public:
  TempFolder() {
    char pattern[] = "/tmp/zidivir2-bench-XXXXXX";
    // mkdtemp fills the X's in place; Fail does not return, so path_ is set only on success.
    if (!::mkdtemp(pattern)) Fail("cannot make a temporary folder");
    path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

void WriteFile(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) Fail("cannot write " + path);
}

}  // namespace

void Fail(const std::string& what) {
  std::fprintf(stderr, "zidivir2-bench: %s\n", what.c_str());
  std::exit(2);
}

const DataPair& Pair(unsigned count) {
  // The map caches pairs by count, so each count is generated and written once; references
  // returned stay valid because map nodes never move.
  static TempFolder folder;
  static std::map<unsigned, DataPair> pairs;
  auto it = pairs.find(count);
  if (it != pairs.end()) return it->second;
  mkdefs::Options options;
  options.count = count;
  mkdefs::DataFiles files = mkdefs::GenerateDataFiles(options);
  DataPair pair;
  // The count is in the file names, so pairs of different counts share the one folder.
  pair.definitions = folder.path() + "/VIRSCAN" + std::to_string(count) + ".DAT";
  pair.information = folder.path() + "/VIRSCAN" + std::to_string(count) + ".INF";
  WriteFile(pair.definitions, files.definitions);
  WriteFile(pair.information, files.information);
  // Moved only after writing, kept for the host-side readers.
  pair.definitionBytes = std::move(files.definitions);
  return pairs.emplace(count, std::move(pair)).first->second;
}

HINSTANCE Library() {
  // Runs once; Zidivir2Register comes before LoadLibrary, and a handle below 32 is a Win16 load
  // error.
  static const HINSTANCE instance = [] {
    Zidivir2Register();
    HINSTANCE loaded = LoadLibrary(FarText("ZIDIVIR2"));
    if (loaded < 32) Fail("ZIDIVIR2 does not load");
    return loaded;
  }();
  return instance;
}

win16::HeadlessDriver& Desktop() {
  static win16::HeadlessDriver driver(80, 25);
  static const bool installed = [] {
    // The driver becomes the display driver once, on the first call.
    win16::SetDisplayDriver(&driver);
    return true;
  }();
  (void)installed;
  return driver;
}

std::string RecordView::Name() const {
  const char* name = reinterpret_cast<const char*>(bytes + VirusDefRecord::name);
  // strnlen stops at the field's end when a name fills it with no NUL.
  return std::string(name, strnlen(name, VirusDefRecord::nameSize));
}

bool RecordView::Live() const {
  const uint16_t status = Word(VirusDefRecord::status);
  // Live means the status is neither the deleted nor the hidden mark.
  return status != DeletedMark && status != HiddenMark;
}

size_t RecordCount(const Bytes& definitions) {
  // A file shorter than the header gives 0; a trailing partial record is dropped by the integer
  // division.
  return definitions.size() < DefFileHeader::size ? 0
                                                  : (definitions.size() - DefFileHeader::size) / VirusDefRecord::size;
}

RecordView Record(const Bytes& definitions, size_t index) {
  // No bounds check: callers keep index below RecordCount.
  return RecordView{definitions.data() + DefFileHeader::size + index * VirusDefRecord::size};
}

const char* InfectsWord(uint16_t kind, uint16_t flags) {
  // The multipartite flag wins over the kind.
  if (flags & Multipartite) return "Boot/Programs";
  if (kind == KindBoot) return "Boot Records";
  return "Programs";
}

LoadedTable::LoadedTable(const DataPair& pair) {
  Library();
  WORD headerCount = 0;
  // The library writes the header count through this buffer; the value is not used afterwards.
  MappedBuffer count(&headerCount, sizeof headerCount);
  // No dialog: the date line has nowhere to go, which the loader tolerates.
  table_ = READVIRUSLIST(0, FarText(pair.definitions), count);
  if (!table_) Fail("READVIRUSLIST failed on " + pair.definitions);
  // The library sorts the table in place.
  SORTVIRUSLIST(table_);
}

LoadedTable::~LoadedTable() {
  // The block's handle is found from the table's selector, then unlocked and freed.
  HGLOBAL block = LOWORD(GlobalHandle(table_.sel()));
  GlobalUnlock(block);
  GlobalFree(block);
}

DWORD LoadedTable::size() const {
  DWORD n = 0;
  while (FarPeekW(HugeOffset(table_, n * VirusEntry::size) + VirusEntry::infoIndex) != VirusEntry::terminatorIndex) ++n;
  return n;
}

}  // namespace bench
