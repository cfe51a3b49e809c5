// The comment of the virus information report. A comment that fits on one
// line is written as it is; a longer one is wrapped at spaces, from a
// scratch copy of the whole text.
#include <algorithm>

#include "dialogs/virus_info.h"
#include "reports/info_report.h"

namespace {

constexpr INT kOneLineLimit = 69;
constexpr size_t kWrapWidth = 70;
constexpr DWORD kScratchSlack = 9;
constexpr INT kLongestWindowText = 0x7FFF;
constexpr char kSpace = ' ';

// The length of the next piece of the rest of the comment: up to the last
// space among the 2nd to 70th characters, which stays at the front of what
// follows. A window with no such space is cut after its 70th character.
size_t NextPieceLength(const char* rest, size_t restLength) {
  if (restLength <= kWrapWidth) return restLength;
  for (size_t at = kWrapWidth - 1; at >= 1; --at)
    if (rest[at] == kSpace) return at;
  return kWrapWidth;
}

// One line per piece; a piece that starts with the space of its break is
// written without it.
void PutWrappedComment(ReportCursor& cursor, const char* text, size_t length) {
  for (size_t at = 0; at < length;) {
    const char* piece = text + at;
    size_t pieceLength = NextPieceLength(piece, length - at);
    size_t skipped = piece[0] == kSpace ? 1 : 0;
    PutChars(cursor, piece + skipped, static_cast<DWORD>(pieceLength - skipped));
    PutLineEnd(cursor);
    at += pieceLength;
  }
}

// Without a scratch block the comment is left out.
void PutLongComment(ReportCursor& cursor, HWND comment, INT length) {
  HGLOBAL scratch = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, static_cast<DWORD>(length) + kScratchSlack);
  if (!scratch) return;
  FARPTR text = GlobalLock(scratch);
  INT copied = GetWindowText(comment, text, static_cast<INT>(std::min<int>(length + 1, kLongestWindowText)));
  if (copied > 0)
    PutWrappedComment(cursor, reinterpret_cast<const char*>(FarSpan(text, static_cast<DWORD>(copied))),
                      static_cast<size_t>(copied));
  GlobalUnlock(scratch);
  GlobalFree(scratch);
}

}  // namespace

void PutCommentSection(ReportCursor& cursor, HWND dialog) {
  HWND comment = GetDlgItem(dialog, VirusInfoCtl::comments);
  INT length = GetWindowTextLength(comment);
  if (length <= kOneLineLimit) {
    char text[ReportTextSize];
    PutChars(cursor, text, ReadControlText(dialog, VirusInfoCtl::comments, text));
  } else {
    PutLongComment(cursor, comment, length);
  }
  PutLineEnd(cursor);
  PutLineEnd(cursor);
}
