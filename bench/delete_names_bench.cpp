// Writing deletions: ADDQ30 with N marked entries spread over the table of
// a file, committed as the runtime commits every file written (a copy
// beside it, synced and renamed over it, the folder synced). The file is
// put back between iterations, untimed, and left at rest on the disk.
// Floor: the file read once, the records of the names marked with a hash
// set, the file written back in place and synced once. Atomic floor: the
// same, with the new bytes committed as the runtime commits them.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <map>
#include <string_view>
#include <unordered_set>

#include "bench_env.h"
#include "datafiles/datafiles.h"

namespace bench {
namespace {

constexpr unsigned kRecords = 65535;

// The file as it was, its bytes on the disk: each iteration starts from a
// file at rest, as a user's would be, and no writeback started here runs
// into the timed part. Rewritten in place, so no truncation frees blocks.
void RestoreFile(const DataPair& pair) {
  const int fd = ::open(pair.definitions.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  const auto size = static_cast<ssize_t>(pair.definitionBytes.size());
  const bool ok = fd >= 0 && ::pwrite(fd, pair.definitionBytes.data(), size_t(size), 0) == size &&
                  ::ftruncate(fd, size) == 0 && ::fsync(fd) == 0;
  if (fd >= 0) ::close(fd);
  if (!ok) Fail("cannot restore " + pair.definitions);
}

Bytes ReadBack(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

uint16_t HeaderSum(const Bytes& file) {
  uint16_t sum = 0;
  for (size_t at = 0; at < DefFileHeader::size; at += 2)
    if (at != DefFileHeader::headerChecksum) sum = static_cast<uint16_t>(sum + file[at] + (file[at + 1] << 8));
  return sum;
}

// Marks `count` entries spread evenly over the table; returns their names.
std::vector<std::string> MarkSpread(const LoadedTable& table, unsigned count) {
  std::vector<std::string> names;
  const DWORD entries = table.size();
  for (unsigned k = 0; k < count; ++k) {
    const FARPTR entry = HugeOffset(table.get(), (k * entries / count) * VirusEntry::size);
    FarPokeW(entry + VirusEntry::status, DeletedMark);
    names.push_back(FarString(entry + VirusEntry::name, VirusEntry::nameSize));
  }
  return names;
}

// Every marked name must have reached the file, with a correct header.
void CheckDeleted(const Bytes& file, const std::vector<std::string>& names, const char* who) {
  if (HeaderSum(file) != RecordView{file.data()}.Word(DefFileHeader::headerChecksum))
    Fail(std::string(who) + " left a wrong header checksum");
  std::unordered_set<std::string> deleted;
  for (size_t i = 0; i < RecordCount(file); ++i) {
    const RecordView r = Record(file, i);
    if (r.Word(VirusDefRecord::status) == DeletedMark) deleted.insert(r.Name());
  }
  for (const std::string& name : names)
    if (!deleted.count(name)) Fail(std::string(who) + " did not delete " + name);
}

// What ADDQ30 wrote for each N, for the floor to be held against.
std::map<int64_t, Bytes>& Written() {
  static std::map<int64_t, Bytes> written;
  return written;
}

void BM_DeleteNames(benchmark::State& state) {
  const DataPair& pair = Pair(kRecords);
  LoadedTable table(pair);
  const std::vector<std::string> names = MarkSpread(table, static_cast<unsigned>(state.range(0)));
  FarText path(pair.definitions);
  RestoreFile(pair);
  if (ADDQ30(table.get(), path) != 1) Fail("ADDQ30 failed");
  const Bytes written = ReadBack(pair.definitions);
  if (written.size() != pair.definitionBytes.size()) Fail("ADDQ30 changed the file's length");
  CheckDeleted(written, names, "ADDQ30");
  Written()[state.range(0)] = written;
  for (auto _ : state) {
    state.PauseTiming();
    RestoreFile(pair);
    state.ResumeTiming();
    benchmark::DoNotOptimize(ADDQ30(table.get(), path));
  }
  RestoreFile(pair);
}

void MarkRecord(uint8_t* record) {
  const auto put = [record](size_t at, uint16_t v) {
    record[at] = static_cast<uint8_t>(v);
    record[at + 1] = static_cast<uint8_t>(v >> 8);
  };
  const bool generic = (record[VirusDefRecord::kind] | (record[VirusDefRecord::kind + 1] << 8)) == KindGeneric;
  put(VirusDefRecord::status, DeletedMark);
  put(VirusDefRecord::scannerWord4, generic ? DeletedWord4Generic : DeletedWord4Other);
  record[VirusDefRecord::scannerByte49] = DeletedFillByte;
  record[VirusDefRecord::scannerByte50] = DeletedFillByte;
  put(VirusDefRecord::scannerData, DeletedClearedWord);
  put(VirusDefRecord::scannerWord10, DeletedClearedWord);
}

std::string_view FieldName(const uint8_t* record) {
  const char* field = reinterpret_cast<const char*>(record + VirusDefRecord::name);
  size_t length = 0;
  while (length < VirusDefRecord::nameSize && field[length]) ++length;
  return {field, length};
}

// The floor's work on the file's bytes in memory: records of the names
// marked, the header corrected.
void MarkNames(Bytes& file, const std::unordered_set<std::string_view>& doomed) {
  uint16_t count = RecordView{file.data()}.Word(DefFileHeader::virusCount);
  for (size_t i = 0; i < RecordCount(file); ++i) {
    uint8_t* record = file.data() + DefFileHeader::size + i * VirusDefRecord::size;
    if (RecordView{record}.Word(VirusDefRecord::status) == DeletedMark || !doomed.count(FieldName(record))) continue;
    MarkRecord(record);
    if (count > 0) --count;
  }
  file[DefFileHeader::virusCount] = static_cast<uint8_t>(count);
  file[DefFileHeader::virusCount + 1] = static_cast<uint8_t>(count >> 8);
  const uint16_t sum = HeaderSum(file);
  file[DefFileHeader::headerChecksum] = static_cast<uint8_t>(sum);
  file[DefFileHeader::headerChecksum + 1] = static_cast<uint8_t>(sum >> 8);
}

void ReadWhole(int fd, Bytes& file, const std::string& path) {
  if (fd < 0 || ::pread(fd, file.data(), file.size(), 0) != static_cast<ssize_t>(file.size()))
    Fail("the floor cannot read " + path);
}

void WriteWholeAndSync(int fd, const Bytes& file, const std::string& path) {
  if (::pwrite(fd, file.data(), file.size(), 0) != static_cast<ssize_t>(file.size()) || ::fsync(fd) != 0)
    Fail("the floor cannot write " + path);
}

// A floor's result must be ADDQ30's, byte for byte.
void CheckFloorResult(const DataPair& pair, const std::vector<std::string>& names, int64_t n, const char* who) {
  const Bytes floorWritten = ReadBack(pair.definitions);
  CheckDeleted(floorWritten, names, who);
  auto adq = Written().find(n);
  if (adq != Written().end() && adq->second != floorWritten) Fail(std::string(who) + " and ADDQ30 wrote different files");
}

struct FloorSetup {
  std::vector<std::string> names;
  std::unordered_set<std::string_view> doomed;
  Bytes file;
};

void SetUpFloor(const DataPair& pair, unsigned count, FloorSetup& setup) {
  {
    LoadedTable table(pair);
    setup.names = MarkSpread(table, count);
  }
  setup.doomed.insert(setup.names.begin(), setup.names.end());
  setup.file.resize(pair.definitionBytes.size());
}

// The file rewritten in place: the least any implementation must do.
void BM_DeleteNamesFloor(benchmark::State& state) {
  const DataPair& pair = Pair(kRecords);
  FloorSetup floor;
  SetUpFloor(pair, static_cast<unsigned>(state.range(0)), floor);
  for (auto _ : state) {
    state.PauseTiming();
    RestoreFile(pair);
    state.ResumeTiming();
    const int fd = ::open(pair.definitions.c_str(), O_RDWR);
    ReadWhole(fd, floor.file, pair.definitions);
    MarkNames(floor.file, floor.doomed);
    WriteWholeAndSync(fd, floor.file, pair.definitions);
    ::close(fd);
  }
  CheckFloorResult(pair, floor.names, state.range(0), "the floor");
  RestoreFile(pair);
}

// The same work committed all at once, as the runtime commits a file: a new
// file beside it written and synced, renamed over it, the folder synced.
// What the atomic commit costs by itself, before any DOS call is made.
void BM_DeleteNamesAtomicFloor(benchmark::State& state) {
  const DataPair& pair = Pair(kRecords);
  FloorSetup floor;
  SetUpFloor(pair, static_cast<unsigned>(state.range(0)), floor);
  const std::string folder = pair.definitions.substr(0, pair.definitions.rfind('/'));
  for (auto _ : state) {
    state.PauseTiming();
    RestoreFile(pair);
    state.ResumeTiming();
    const int fd = ::open(pair.definitions.c_str(), O_RDONLY | O_CLOEXEC);
    ReadWhole(fd, floor.file, pair.definitions);
    MarkNames(floor.file, floor.doomed);
    std::string copy = folder + "/.floor~XXXXXX";
    const int out = ::mkostemp(copy.data(), O_CLOEXEC);
    if (out < 0 || ::fchmod(out, 0644) != 0) Fail("the atomic floor cannot make " + copy);
    WriteWholeAndSync(out, floor.file, copy);
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (::rename(copy.c_str(), pair.definitions.c_str()) != 0 || dir < 0 || ::fsync(dir) != 0)
      Fail("the atomic floor cannot replace " + pair.definitions);
    ::close(dir);
    ::close(out);
    ::close(fd);
  }
  CheckFloorResult(pair, floor.names, state.range(0), "the atomic floor");
  RestoreFile(pair);
}

}  // namespace

BENCHMARK(BM_DeleteNames)->Arg(1)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DeleteNamesFloor)->Arg(1)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DeleteNamesAtomicFloor)->Arg(1)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace bench
