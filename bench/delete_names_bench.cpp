// Writing deletions: ADDQ30 with N marked entries spread over the table of
// a file, committed as the runtime commits every file written (a copy
// beside it, synced and renamed over it, the folder synced). The file is
// put back between iterations, untimed. Floor: the file read once, the
// records of the names marked with a hash set, the file written back and
// synced once.
#include <benchmark/benchmark.h>

#include <fcntl.h>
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

void RestoreFile(const DataPair& pair) {
  std::ofstream out(pair.definitions, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(pair.definitionBytes.data()),
            static_cast<std::streamsize>(pair.definitionBytes.size()));
  if (!out) Fail("cannot restore " + pair.definitions);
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

void BM_DeleteNamesFloor(benchmark::State& state) {
  const DataPair& pair = Pair(kRecords);
  std::vector<std::string> names;
  {
    LoadedTable table(pair);
    names = MarkSpread(table, static_cast<unsigned>(state.range(0)));
  }
  const std::unordered_set<std::string_view> doomed(names.begin(), names.end());
  Bytes file(pair.definitionBytes.size());
  for (auto _ : state) {
    state.PauseTiming();
    RestoreFile(pair);
    state.ResumeTiming();
    const int fd = ::open(pair.definitions.c_str(), O_RDWR);
    if (fd < 0 || ::pread(fd, file.data(), file.size(), 0) != static_cast<ssize_t>(file.size()))
      Fail("the floor cannot read " + pair.definitions);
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
    if (::pwrite(fd, file.data(), file.size(), 0) != static_cast<ssize_t>(file.size()) || ::fsync(fd) != 0)
      Fail("the floor cannot write " + pair.definitions);
    ::close(fd);
  }
  const Bytes floorWritten = ReadBack(pair.definitions);
  CheckDeleted(floorWritten, names, "the floor");
  auto adq = Written().find(state.range(0));
  if (adq != Written().end() && adq->second != floorWritten) Fail("the floor and ADDQ30 wrote different files");
  RestoreFile(pair);
}

}  // namespace

BENCHMARK(BM_DeleteNames)->Arg(1)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DeleteNamesFloor)->Arg(1)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace bench
