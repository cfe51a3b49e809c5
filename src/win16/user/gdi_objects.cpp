// Fonts, brushes and cursors draw nothing here: the screen is made of
// character cells. A font or brush keeps what it was made with, so that
// GetObject can tell a program what it asked for.
#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

#include "win16/desktop.h"
#include "win16/memory.h"
#include "win16/user.h"

namespace {

// Stock handles are this base plus the stock index; created objects are numbered from their own
// base.
constexpr HANDLE kStockObjectBase = 0x5000;
constexpr HANDLE kCreatedObjectBase = 0x5100;
constexpr HCURSOR kArrowCursor = 0x4F01;
constexpr HCURSOR kWaitCursor = 0x4F02;
// LoadCursor compares these with the offset of an integer name whose selector is 0.
constexpr WORD kArrowId = 32512;
constexpr WORD kWaitId = 32514;

struct GdiState {
  // Stock handles never enter this map, so GetObject and DeleteObject treat them as unknown.
  std::map<HANDLE, std::vector<BYTE>> live;  // the LOGFONT or LOGBRUSH bytes
  HANDLE next = kCreatedObjectBase;
  HCURSOR cursor = kArrowCursor;
};

GdiState& Gdi() {
  static GdiState state;
  return state;
}

// Handles are issued upward, skipping any still live. If the counter wraps round below the created
// base, it is stepped back up to that base.
HANDLE NewObject(std::vector<BYTE> logical) {
  GdiState& g = Gdi();
  while (g.live.contains(g.next) || g.next < kCreatedObjectBase) g.next++;
  g.live.emplace(g.next, std::move(logical));
  return g.next++;
}

// Low byte first, as the 16-bit structures store words.
void Put16(std::vector<BYTE>& bytes, size_t at, WORD value) {
  bytes[at] = BYTE(value);
  bytes[at + 1] = BYTE(value >> 8);
}

}  // namespace

namespace win16 {
CursorShape CurrentCursor() { return Gdi().cursor == kWaitCursor ? CursorShape::Wait : CursorShape::Arrow; }
}  // namespace win16

// Indices below 0 or above SYSTEM_FONT give 0.
HANDLE GetStockObject(INT object) {
  if (object < 0 || object > SYSTEM_FONT) return 0;
  return HANDLE(kStockObjectBase + object);
}

HFONT CreateFont(INT height, INT width, INT escapement, INT orientation, INT weight, BYTE italic,
                 BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision,
                 BYTE quality, BYTE pitchAndFamily, LPCSTR face) {
  // The buffer starts zeroed. Five words are written from LF_HEIGHT and eight bytes from
  // LF_ITALIC. The face is cut to LF_FACESIZE - 1 characters so its terminating zero survives.
  std::vector<BYTE> font(LOGFONT_SIZE, 0);
  const INT words[] = {height, width, escapement, orientation, weight};
  for (size_t i = 0; i < std::size(words); ++i) Put16(font, LF_HEIGHT + 2 * i, WORD(words[i]));
  const BYTE bytes[] = {italic, underline, strikeOut, charSet, outPrecision, clipPrecision, quality, pitchAndFamily};
  std::copy(std::begin(bytes), std::end(bytes), font.begin() + LF_ITALIC);
  const std::string name = face ? FarString(face) : std::string();
  std::copy_n(name.begin(), std::min<size_t>(name.size(), LF_FACESIZE - 1), font.begin() + LF_FACENAME);
  return NewObject(std::move(font));
}

HBRUSH CreateSolidBrush(DWORD color) {
  std::vector<BYTE> brush(LOGBRUSH_SIZE, 0);
  // The 32-bit colour is stored as its low word followed by its high word.
  Put16(brush, LOGBRUSH_COLOR, WORD(color));
  Put16(brush, LOGBRUSH_COLOR + 2, WORD(color >> 16));
  return NewObject(std::move(brush));
}

// Copies at most bufferSize bytes and returns the count. Unknown or stock handles, a non-positive
// size or a null buffer give 0.
INT GetObject(HANDLE object, INT bufferSize, LPVOID buffer) {
  const auto found = Gdi().live.find(object);
  if (found == Gdi().live.end() || bufferSize <= 0 || !buffer) return 0;
  const WORD count = WORD(std::min<size_t>(size_t(bufferSize), found->second.size()));
  FarWrite(buffer, found->second.data(), count);
  return INT(count);
}

BOOL DeleteObject(HANDLE object) { return Gdi().live.erase(object) ? TRUE : FALSE; }

// Only instance 0 with an integer name (selector 0) can match.
HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name) {
  if (instance != 0 || name.sel() != 0) return 0;  // only the system's cursors exist
  if (name.off() == kArrowId) return kArrowCursor;
  if (name.off() == kWaitId) return kWaitCursor;
  return 0;
}

// Any handle other than the wait cursor, 0 included, selects the arrow. The previous handle is
// returned.
HCURSOR SetCursor(HCURSOR cursor) {
  const HCURSOR previous = Gdi().cursor;
  Gdi().cursor = cursor == kWaitCursor ? kWaitCursor : kArrowCursor;
  // Long work follows the wait cursor without a pause for input: show it now.
  if (Gdi().cursor == kWaitCursor && previous != kWaitCursor) win16::PresentScreen();
  return previous;
}

void MessageBeep(UINT) {}
