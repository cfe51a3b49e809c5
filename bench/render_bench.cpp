// Drawing: one Down key in a focused list box, then the headless screen
// composed and flushed. Drawing touches only the visible lines, so the
// 65,535-line list should cost about what the 100-line list costs.
#include <benchmark/benchmark.h>

#include "bench_windows.h"

namespace bench {
namespace {

constexpr INT kListId = 114;

void BM_Render(benchmark::State& state) {
  const auto lineCount = static_cast<unsigned>(state.range(0));
  HostWindow host("Virus List");
  const HWND list = host.AddListBox(kListId);
  AddLines(list, ListLines(Pair(65535), lineCount));
  SetFocus(list);
  SendMessage(list, LB_SETCURSEL, 0, 0);
  win16::PresentScreen();
  const LRESULT last = static_cast<LRESULT>(lineCount) - 1;
  for (auto _ : state) {
    // At the end the selection starts again from the top.
    if (SendMessage(list, LB_GETCURSEL, 0, 0) == last) SendMessage(list, LB_SETCURSEL, 0, 0);
    SendMessage(list, WM_KEYDOWN, VK_DOWN, 0);
    win16::PresentScreen();
  }
  if (Desktop().dump().find("Virus List") == std::string::npos) Fail("the list's window is not on the screen");
}

}  // namespace

BENCHMARK(BM_Render)->Arg(100)->Arg(65535)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace bench
