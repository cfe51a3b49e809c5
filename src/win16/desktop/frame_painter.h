// The look of framed top-level windows: dialogs and registered-class windows.
#pragma once

#include "desktop/canvas.h"

namespace win16 {
// Border, caption row (active or inactive) and face.
void PaintFramedWindow(HWND wnd, Canvas& canvas);
}  // namespace win16
