// Composing the screen: every visible window drawn by its class painter,
// bottom of the z order first, children inside their parent's client area.
#include "desktop/desktop_internal.h"
#include "desktop/frame_painter.h"
#include "user/user_state.h"

namespace win16 {

namespace {

using namespace win16::user;

// Paints the window, then its children clipped to the part of its client area that is still
// visible. Children are painted from last to first, so the first child ends on top.
void PaintTree(Grid& grid, HWND wnd, const CellRect& clip) {
  const Window* w = FindWindowRecord(wnd);
  if (!w || !w->visible()) return;
  const CellRect cells = WindowCells(wnd);
  const CellRect visible = cells.intersect(clip);
  if (visible.empty()) return;
  Canvas canvas(grid, wnd, cells, visible);
  if (w->cls && w->cls->paint) w->cls->paint(wnd, canvas);
  else PaintFramedWindow(wnd, canvas);
  // The record is looked up again and the child list is copied, because the painter can change or
  // destroy the window while it paints.
  w = FindWindowRecord(wnd);
  if (!w) return;
  const CellRect inside = ClientCells(wnd).intersect(visible);
  const std::vector<HWND> children = w->children;
  for (auto it = children.rbegin(); it != children.rend(); ++it) PaintTree(grid, *it, inside);
}

// Overlays run after the whole tree of their top-level window and are clipped only to the screen,
// so they can reach past their parent's client area. A parent's overlay is drawn before its
// children's.
void PaintOverlays(Grid& grid, HWND wnd, const CellRect& screen) {
  const Window* w = FindWindowRecord(wnd);
  if (!w || !w->visible()) return;
  if (w->cls && w->cls->paintOverlay) {
    Canvas canvas(grid, wnd, WindowCells(wnd), screen);
    w->cls->paintOverlay(wnd, canvas);
    w = FindWindowRecord(wnd);
    if (!w) return;
  }
  const std::vector<HWND> children = w->children;
  for (HWND c : children) PaintOverlays(grid, c, screen);
}

}  // namespace

Grid ComposeScreen() {
  const RECT screen = ScreenRect();
  // Screen pixels divided by the cell size give the grid size in cells.
  Grid grid(screen.right / kCellWidth, screen.bottom / kCellHeight);
  const CellRect all{0, 0, grid.columns(), grid.rows()};
  const std::vector<HWND> tops = DesktopWindow().children;
  // Top-level windows are painted from last to first, so the first one in the list ends on top.
  for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
    PaintTree(grid, *it, all);
    PaintOverlays(grid, *it, all);
  }
  grid.cursor = CurrentCursor();
  return grid;
}

void PresentScreen() {
  DisplayDriver* driver = GetDisplayDriver();
  if (!driver) return;
  RunBeforePresentHook();
  driver->present(ComposeScreen());
}

}  // namespace win16
