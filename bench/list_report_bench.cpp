// The list report: BUILDVIRUSLISTINFO over a list box of list lines, read
// from a window laid out as the Virus List's. Floor: the same text built
// with memcpy into a preallocated buffer.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>

#include "bench_windows.h"

namespace bench {
namespace {

constexpr INT kCategorySelector = 102;
constexpr INT kInfectsCaption = 104;
constexpr INT kListId = 114;
constexpr size_t kInfectsColumn = 40;  // counted from 1

// The window the report reads: caption, category, column caption, lines.
struct ReportWindow {
  explicit ReportWindow(const std::vector<std::string>& lines) : host("Virus List") {
    host.AddStatic(kCategorySelector, "All Viruses");
    host.AddStatic(kInfectsCaption, "Infects");
    list = host.AddListBox(kListId);
    AddLines(list, lines);
  }
  HostWindow host;
  HWND list = 0;
};

std::string ReportText(HGLOBAL block) {
  if (!block) Fail("BUILDVIRUSLISTINFO returned no block");
  FARPTR start = GlobalLock(block);
  std::string text;
  for (DWORD at = 0;; ++at) {
    const BYTE c = FarPeekB(HugeOffset(start, at));
    if (!c) break;
    text += static_cast<char>(c);
  }
  GlobalUnlock(block);
  return text;
}

// The text the report must hold: its fixed head, then one line per list
// line, then two empty lines. Built into `out`, which has room for it.
size_t BuildFloorText(char* out, const std::string& head, const std::vector<std::string>& lines) {
  char* p = out;
  std::memcpy(p, head.data(), head.size());
  p += head.size();
  for (const std::string& line : lines) {
    const size_t tab = std::min(line.find('\t'), line.size());
    const size_t restAt = std::min(tab + 1, line.size());
    std::memcpy(p, line.data(), tab);
    p += tab;
    const size_t spaces = tab + 1 < kInfectsColumn ? kInfectsColumn - 1 - tab : 0;
    std::memset(p, ' ', spaces);
    p += spaces;
    std::memcpy(p, line.data() + restAt, line.size() - restAt);
    p += line.size() - restAt;
    std::memcpy(p, "\r\n", 2);
    p += 2;
  }
  std::memcpy(p, "\r\n\r\n", 5);
  return static_cast<size_t>(p - out) + 4;
}

// The report of an empty list is exactly the head and the closing lines.
std::string ReportHead() {
  ReportWindow empty({});
  std::string text = ReportText(BUILDVIRUSLISTINFO(empty.host.get(), empty.list));
  if (text.size() < 4) Fail("the empty list's report is too short");
  return text.substr(0, text.size() - 4);
}

void BM_ListReport(benchmark::State& state) {
  Library();
  const std::vector<std::string> lines = ListLines(Pair(65535), static_cast<unsigned>(state.range(0)));
  const std::string head = ReportHead();
  ReportWindow window(lines);
  // The report must be the text the floor builds.
  HGLOBAL first = BUILDVIRUSLISTINFO(window.host.get(), window.list);
  const std::string text = ReportText(first);
  GlobalFree(first);
  std::vector<char> expected(head.size() + lines.size() * 64 + 8);
  const std::string floorText(expected.data(), BuildFloorText(expected.data(), head, lines));
  if (text != floorText) {
    size_t at = 0;
    while (at < text.size() && at < floorText.size() && text[at] == floorText[at]) ++at;
    Fail("the list report differs from the floor's text at byte " + std::to_string(at) + ": \"" +
         text.substr(at > 40 ? at - 40 : 0, 80) + "\" against \"" + floorText.substr(at > 40 ? at - 40 : 0, 80) + "\"");
  }
  for (auto _ : state) {
    HGLOBAL block = BUILDVIRUSLISTINFO(window.host.get(), window.list);
    state.PauseTiming();
    GlobalFree(block);
    state.ResumeTiming();
  }
}

void BM_ListReportFloor(benchmark::State& state) {
  Library();
  const std::vector<std::string> lines = ListLines(Pair(65535), static_cast<unsigned>(state.range(0)));
  const std::string head = ReportHead();
  std::vector<char> buffer(head.size() + lines.size() * 64 + 8);
  for (auto _ : state) {
    benchmark::DoNotOptimize(BuildFloorText(buffer.data(), head, lines));
    benchmark::ClobberMemory();
  }
}

}  // namespace

BENCHMARK(BM_ListReport)->Arg(2500)->Arg(16384)->Arg(65535)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ListReportFloor)->Arg(2500)->Arg(16384)->Arg(65535)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace bench
