/*
 * Paints windows that have no class painter. The whole window is filled with the dialog or window
 * face. A border follows only when FrameInsets gives a nonzero top. A WS_CAPTION window also gets
 * its top row redrawn in the active or inactive caption role, with its title centered in bold.
 */
#include "desktop/frame_painter.h"

#include "user/dialog.h"
#include "user/user_state.h"

namespace win16 {

void PaintFramedWindow(HWND wnd, Canvas& canvas) {
  const user::Window* w = user::FindWindowRecord(wnd);
  if (!w) return;
  const int width = canvas.width();
  const int height = canvas.height();
  const CellRole face = user::IsDialogWindow(wnd) ? CellRole::DialogFace : CellRole::WindowFace;
  canvas.fill(0, 0, width, height, face);
  const RECT insets = user::FrameInsets(*w);
  if (insets.top == 0) return;
  canvas.frame(0, 0, width, height, CellRole::DialogFrame);
  if (!(w->style & WS_CAPTION)) return;
  const CellRole caption = GetActiveWindow() == wnd ? CellRole::CaptionActive : CellRole::CaptionInactive;
  canvas.put(0, 0, U'\u250C', caption);
  canvas.hline(1, 0, width - 2, caption);
  canvas.put(width - 1, 0, U'\u2510', caption);
  const std::string title = " " + w->text + " ";
  // The title is padded with one space on each side and centered between the corners. With width
  // 20 and "Open", 6 cells start at column 7; a title wider than width-2 is cut.
  const int room = std::max(0, width - 2);
  const int shown = std::min<int>(room, int(title.size()));
  canvas.text(1 + (room - shown) / 2, 0, title, caption, kAttrBold, shown);
}

}  // namespace win16
