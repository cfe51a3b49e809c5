// Writing deletions: ADDQ30 with marked entries spread over the table of a
// file, one pass over the file per marked entry. The file is put back
// between iterations, untimed. Floor: the same passes over the file's bytes
// in memory, comparing each record's name, then one checksum.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>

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
void CheckDeleted(const DataPair& pair, const std::vector<std::string>& names) {
  const Bytes file = ReadBack(pair.definitions);
  if (file.size() != pair.definitionBytes.size()) Fail("ADDQ30 changed the file's length");
  if (HeaderSum(file) != RecordView{file.data()}.Word(DefFileHeader::headerChecksum))
    Fail("ADDQ30 left a wrong header checksum");
  for (const std::string& name : names) {
    bool found = false;
    for (size_t i = 0; i < RecordCount(file) && !found; ++i) {
      const RecordView r = Record(file, i);
      found = r.Name() == name && r.Word(VirusDefRecord::status) == DeletedMark;
    }
    if (!found) Fail("ADDQ30 did not delete " + name);
  }
}

void BM_DeleteNames(benchmark::State& state) {
  const DataPair& pair = Pair(kRecords);
  LoadedTable table(pair);
  const std::vector<std::string> names = MarkSpread(table, static_cast<unsigned>(state.range(0)));
  FarText path(pair.definitions);
  RestoreFile(pair);
  if (ADDQ30(table.get(), path) != 1) Fail("ADDQ30 failed");
  CheckDeleted(pair, names);
  for (auto _ : state) {
    state.PauseTiming();
    RestoreFile(pair);
    state.ResumeTiming();
    benchmark::DoNotOptimize(ADDQ30(table.get(), path));
  }
  RestoreFile(pair);
}

// The comparison deletion makes, byte by byte (most records differ in the
// first byte).
bool NameMatches(const uint8_t* record, const std::string& name) {
  const uint8_t* field = record + VirusDefRecord::name;
  if (name.size() > VirusDefRecord::nameSize) return false;
  for (size_t i = 0; i < name.size(); ++i)
    if (field[i] != static_cast<uint8_t>(name[i])) return false;
  return name.size() == VirusDefRecord::nameSize || field[name.size()] == 0;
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

void BM_DeleteNamesFloor(benchmark::State& state) {
  const DataPair& pair = Pair(kRecords);
  std::vector<std::string> names;
  {
    LoadedTable table(pair);
    names = MarkSpread(table, static_cast<unsigned>(state.range(0)));
  }
  Bytes file = pair.definitionBytes;
  const size_t records = RecordCount(file);
  for (auto _ : state) {
    uint16_t count = RecordView{file.data()}.Word(DefFileHeader::virusCount);
    for (const std::string& name : names) {
      for (size_t i = 0; i < records; ++i) {
        uint8_t* record = file.data() + DefFileHeader::size + i * VirusDefRecord::size;
        if (NameMatches(record, name)) {
          MarkRecord(record);
          --count;
        }
      }
    }
    file[DefFileHeader::virusCount] = static_cast<uint8_t>(count);
    file[DefFileHeader::virusCount + 1] = static_cast<uint8_t>(count >> 8);
    const uint16_t sum = HeaderSum(file);
    file[DefFileHeader::headerChecksum] = static_cast<uint8_t>(sum);
    file[DefFileHeader::headerChecksum + 1] = static_cast<uint8_t>(sum >> 8);
    benchmark::DoNotOptimize(file.data());
  }
}

}  // namespace

BENCHMARK(BM_DeleteNames)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DeleteNamesFloor)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace bench
