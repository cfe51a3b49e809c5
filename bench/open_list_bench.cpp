// Opening the Virus List: VIRUSLIST from the call until "All Viruses" is on
// the screen, then Cancel. Floor: one read of the file and a sort of its live
// names in the same collation.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "bench_env.h"
#include "datafiles/datafiles.h"
#include "win16/text.h"

namespace bench {
namespace {

constexpr INT kCategorySelector = 102;
constexpr INT kAllVirusesList = 114;

// The parameter block with the two paths behind it, in one global block.
class ParamsBlock {
 public:
  explicit ParamsBlock(const DataPair& pair) {
    const DWORD defsAt = VirusListParams::size;
    const DWORD infoAt = defsAt + static_cast<DWORD>(pair.definitions.size()) + 1;
    handle_ = GlobalAlloc(GHND, infoAt + static_cast<DWORD>(pair.information.size()) + 1);
    params_ = GlobalLock(handle_);
    FarStoreString(params_ + static_cast<long>(defsAt), pair.definitions);
    FarStoreString(params_ + static_cast<long>(infoAt), pair.information);
    FarPokeD(params_ + VirusListParams::definitionsPath, (params_ + static_cast<long>(defsAt)).value);
    FarPokeD(params_ + VirusListParams::infoFilePath, (params_ + static_cast<long>(infoAt)).value);
    FarPokeW(params_ + VirusListParams::showMacViruses, 1);
  }
  ~ParamsBlock() {
    GlobalUnlock(handle_);
    GlobalFree(handle_);
  }
  FARPTR get() const { return params_; }

 private:
  HGLOBAL handle_;
  FARPTR params_;
};

std::string ControlText(HWND dialog, INT id) {
  char text[256] = {};
  MappedBuffer far(text, sizeof text);
  GetWindowText(GetDlgItem(dialog, id), far, sizeof text);
  return text;
}

// The first time the dialog waits for the user, what it shows must be the
// filled "All Viruses" list; every time, the user then presses Esc.
void OpenAndCancel(const ParamsBlock& params, bool check) {
  win16::HeadlessDriver& driver = Desktop();
  bool checked = !check;
  driver.setRefill([&] {
    if (!GetActiveWindow()) return false;
    if (!checked) {
      const HWND dialog = GetActiveWindow();
      if (ControlText(dialog, kCategorySelector) != "All Viruses") Fail("the list does not show All Viruses");
      if (SendDlgItemMessage(dialog, kAllVirusesList, LB_GETCOUNT, 0, 0) <= 0) Fail("All Viruses is empty");
      if (driver.dump().find("All Viruses") == std::string::npos) Fail("All Viruses is not on the screen");
      checked = true;
    }
    driver.key(VK_ESCAPE);
    return true;
  });
  if (VIRUSLIST(params.get()) != 0) Fail("VIRUSLIST did not end with Cancel");
  driver.setRefill(nullptr);
}

void BM_OpenList(benchmark::State& state) {
  const DataPair& pair = Pair(static_cast<unsigned>(state.range(0)));
  Library();
  ParamsBlock params(pair);
  OpenAndCancel(params, true);
  for (auto _ : state) OpenAndCancel(params, false);
}

Bytes ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void BM_OpenListFloor(benchmark::State& state) {
  const DataPair& pair = Pair(static_cast<unsigned>(state.range(0)));
  for (auto _ : state) {
    const Bytes file = ReadWholeFile(pair.definitions);
    std::vector<std::string> names;
    names.reserve(RecordCount(file));
    for (size_t i = 0; i < RecordCount(file); ++i) {
      const RecordView r = Record(file, i);
      if (r.Live()) names.push_back(r.Name());
    }
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return win16::text::CompareAnsi(a, b) < 0; });
    benchmark::DoNotOptimize(names.data());
  }
}

}  // namespace

BENCHMARK(BM_OpenList)->Arg(2500)->Arg(16384)->Arg(65535)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OpenListFloor)->Arg(2500)->Arg(16384)->Arg(65535)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace bench
