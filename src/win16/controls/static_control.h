// The STATIC class: texts (left, centred, right, word-wrapped, with '&'
// mnemonics), frames and rectangles.
#pragma once

#include "user/window.h"

namespace win16::controls {

LRESULT StaticProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);
void PaintStatic(HWND wnd, Canvas& canvas);

}  // namespace win16::controls
