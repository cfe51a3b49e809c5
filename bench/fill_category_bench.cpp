// Filling "All Viruses": FILLVIRUSLISTBOX over a loaded, sorted table into a
// list box. Floor: the same line strings built into a vector.
#include <benchmark/benchmark.h>

#include <cstring>

#include "bench_windows.h"
#include "datafiles/datafiles.h"

namespace bench {
namespace {

// Control id of the list box the benchmark adds to its host window and fills.
constexpr INT kListId = 114;
constexpr WORD kAllVirusesMask = 0xFFFF;
constexpr WORD kAllViruses = 0;
constexpr WORD kShowMac = 1;

// Fills once outside the timed loop to check the result, then times refilling the same list box
// with the same arguments; state.range(0) chooses the data pair, one of the virus counts
// registered below.
void BM_FillCategory(benchmark::State& state) {
  const DataPair& pair = Pair(static_cast<unsigned>(state.range(0)));
  LoadedTable table(pair);
  HostWindow host("Virus List");
  const HWND list = host.AddListBox(kListId);
  WORD lines = 0;
  // `count` stays mapped for every call, so each timed fill writes its line count into `lines`
  // again.
  MappedBuffer count(&lines, sizeof lines);
  FILLVIRUSLISTBOX(list, kAllVirusesMask, table.get(), count, kShowMac, kAllViruses);
  // Fails before any timing when the fill listed nothing or when its stored count disagrees with
  // the list box's own count, so an empty or mismatched fill is never measured.
  if (lines == 0 || SendMessage(list, LB_GETCOUNT, 0, 0) != lines) Fail("FILLVIRUSLISTBOX listed nothing");
  for (auto _ : state)
    benchmark::DoNotOptimize(FILLVIRUSLISTBOX(list, kAllVirusesMask, table.get(), count, kShowMac, kAllViruses));
  // Reported from the untimed first fill, which the check above has held to the list box's count.
  state.counters["lines"] = lines;
}

// The table's entries as the host sees them.
struct Entry {
  char name[VirusEntry::nameSize];
  uint16_t infoIndex, kind, status, flags;
};

// Reads each entry's bytes at i * VirusEntry::size and decodes its words low byte first: bytes
// 0x34, 0x12 give 0x1234.
std::vector<Entry> HostEntries(const LoadedTable& table) {
  std::vector<Entry> entries(table.size());
  for (DWORD i = 0; i < entries.size(); ++i) {
    BYTE bytes[VirusEntry::size];
    HugeRead(HugeOffset(table.get(), i * VirusEntry::size), bytes, VirusEntry::size);
    const auto word = [&bytes](WORD at) { return static_cast<uint16_t>(bytes[at] | (bytes[at + 1] << 8)); };
    entries[i] = Entry{{}, word(VirusEntry::infoIndex), word(VirusEntry::kind), word(VirusEntry::status),
                       word(VirusEntry::flags)};
    // The name is copied raw and may fill all nameSize bytes with no NUL, which is why the floor
    // measures it with strnlen.
    std::memcpy(entries[i].name, bytes, VirusEntry::nameSize);
  }
  return entries;
}

// An entry is dropped when deleted or hidden, or when its infoIndex lies within
// UnlistedInfoFirst..UnlistedInfoLast, both ends included.
bool Listed(const Entry& e) {
  if (e.status == DeletedMark || e.status == HiddenMark) return false;
  return e.infoIndex < UnlistedInfoFirst || e.infoIndex > UnlistedInfoLast;
}

void BM_FillCategoryFloor(benchmark::State& state) {
  const DataPair& pair = Pair(static_cast<unsigned>(state.range(0)));
  std::vector<Entry> entries;
  {
    LoadedTable table(pair);
    entries = HostEntries(table);
  }
  for (auto _ : state) {
    std::vector<std::string> lines;
    lines.reserve(entries.size());
    for (const Entry& e : entries) {
      if (!Listed(e)) continue;
      std::string line(e.name, strnlen(e.name, VirusEntry::nameSize));
      line += '\t';
      line += InfectsWord(e.kind, e.flags);
      lines.push_back(std::move(line));
    }
    benchmark::DoNotOptimize(lines.data());
  }
}

}  // namespace

// Each argument is the virus count passed to Pair.
BENCHMARK(BM_FillCategory)->Arg(2500)->Arg(16384)->Arg(65535)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FillCategoryFloor)->Arg(2500)->Arg(16384)->Arg(65535)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace bench
