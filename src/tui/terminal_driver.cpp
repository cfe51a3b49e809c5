#include "tui/terminal_driver.h"

#include <langinfo.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <stdexcept>

#define NCURSES_NOMACROS
#include <curses.h>

#include "tui/screen_image.h"

namespace tui {

namespace {

using win16::InputEvent;

// ncurses waits this long after Esc for the rest of a key's sequence; the
// driver then waits as long again for a key that makes it Alt+key, so a lone
// Esc arrives after about 60 ms.
constexpr int kEscapeDelayMs = 30;
constexpr int kAltWaitMs = 30;

constexpr mmask_t kMouseEvents = BUTTON1_PRESSED | BUTTON1_RELEASED | BUTTON1_CLICKED |
                                 BUTTON1_DOUBLE_CLICKED | BUTTON4_PRESSED | BUTTON5_PRESSED;

// Only one terminal is taken over, so Restore() needs no object.
bool g_active = false;

// Extended keys whose codes ncurses assigns from the terminal description.
struct ExtendedKey {
  const char* capability;
  WORD vk;
};
constexpr ExtendedKey kAltKeys[] = {
    {"kDN3", VK_DOWN}, {"kUP3", VK_UP},    {"kLFT3", VK_LEFT}, {"kRIT3", VK_RIGHT},
    {"kHOM3", VK_HOME}, {"kEND3", VK_END}, {"kNXT3", VK_NEXT}, {"kPRV3", VK_PRIOR},
};

long long NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

ColourDepth ChooseDepth() {
  if (std::getenv("NO_COLOR") || !has_colors()) return ColourDepth::None;
  if (start_color() != OK) return ColourDepth::None;
  return COLORS >= 16 ? ColourDepth::Sixteen : ColourDepth::Eight;
}

// Input that can never come again: the terminal hung up or went away.
bool InputClosed() {
  pollfd fd{STDIN_FILENO, POLLIN, 0};
  return poll(&fd, 1, 0) > 0 && (fd.revents & (POLLHUP | POLLERR | POLLNVAL));
}

// A character that does not take exactly one column would shift the rest
// of its row; it shows as a replacement mark.
wchar_t Printable(char32_t ch) {
  const wchar_t wide = static_cast<wchar_t>(ch);
  return wcwidth(wide) == 1 ? wide : L'?';
}

// The desktop draws boxes and takes Unicode input, so characters must be
// UTF-8 even where the environment names no locale (a bare container).
void UseUtf8Locale() {
  std::setlocale(LC_ALL, "");
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
}

InputEvent ResizeEvent() {
  InputEvent e;
  e.type = InputEvent::Type::Resize;
  return e;
}

}  // namespace

TerminalDriver::TerminalDriver() {
  if (g_active) throw std::runtime_error("the terminal is already in use");
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) throw std::runtime_error("no terminal");
  UseUtf8Locale();
  set_escdelay(kEscapeDelayMs);
  if (!newterm(nullptr, stdout, stdin)) throw std::runtime_error("cannot use this terminal");
  g_active = true;
  cbreak();  // Ctrl+C stays an interrupt
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  meta(stdscr, TRUE);
  mousemask(kMouseEvents, nullptr);
  mouseinterval(0);  // the decoder tells clicks apart itself, without delay
  depth_ = ChooseDepth();
  InitPalette(depth_);
  setUpKeys();
  curs_set(0);
  cursorVisibility_ = 0;
  tooSmall_ = !IsLargeEnough(COLS, LINES);
}

TerminalDriver::~TerminalDriver() { Restore(); }

// Also called from signal handlers: endwin() is not async-signal-safe, but
// the program ends right after, and a terminal left raw is the worse harm.
void TerminalDriver::Restore() {
  if (!g_active) return;
  g_active = false;
  mousemask(0, nullptr);
  curs_set(1);
  endwin();
}

int TerminalDriver::columns() const { return std::max(COLS, kMinColumns); }
int TerminalDriver::rows() const { return std::max(LINES, kMinRows); }

void TerminalDriver::setUpKeys() {
  for (const ExtendedKey& k : kAltKeys) {
    const char* sequence = tigetstr(k.capability);
    if (!sequence || sequence == reinterpret_cast<const char*>(-1)) continue;
    const int code = key_defined(sequence);
    if (code > 0) keys_.defineKey(code, win16::KeyInput{k.vk, 0, false, false, true});
  }
}

void TerminalDriver::present(const win16::Grid& grid) {
  if (tooSmall_) {
    showTooSmall();
    return;
  }
  const win16::Grid image = WithWaitMark(grid);
  for (const CellPosition& p : ChangedCells(shown_, image))
    if (p.col < COLS && p.row < LINES) drawCell(p.col, p.row, image.at(p.col, p.row));
  shown_ = image;
  placeCursor(grid);
  doupdate();
}

void TerminalDriver::drawCell(int col, int row, const win16::Cell& cell) {
  const wchar_t text[2] = {Printable(cell.ch), L'\0'};
  const unsigned attrs = CellAttributes(cell.role, cell.attrs, depth_);
  cchar_t shown;
  setcchar(&shown, text, attr_t(attrs & ~A_COLOR), short(PAIR_NUMBER(int(attrs))), nullptr);
  // The last cell of the screen reports an error for the scroll it cannot
  // do, but is drawn all the same.
  mvwadd_wch(stdscr, row, col, &shown);
}

void TerminalDriver::placeCursor(const win16::Grid& grid) {
  const bool show = grid.caret && grid.cursor != win16::CursorShape::Wait && grid.caret->first < COLS &&
                    grid.caret->second < LINES;
  if (show) wmove(stdscr, grid.caret->second, grid.caret->first);
  wnoutrefresh(stdscr);
  const int visibility = show ? 1 : 0;
  if (visibility != cursorVisibility_) {
    curs_set(visibility);
    cursorVisibility_ = visibility;
  }
}

void TerminalDriver::showTooSmall() {
  werase(stdscr);
  const std::string message = TooSmallMessage(COLS, LINES);
  // Wrapped by the terminal's width when even the message does not fit.
  mvwaddnstr(stdscr, std::max(LINES / 2 - 1, 0), 0, message.c_str(), int(message.size()));
  wnoutrefresh(stdscr);
  if (cursorVisibility_ != 0) {
    curs_set(0);
    cursorVisibility_ = 0;
  }
  doupdate();
  shown_ = win16::Grid();  // redraw everything once the desktop is back
}

void TerminalDriver::onResize() {
  tooSmall_ = !IsLargeEnough(COLS, LINES);
  shown_ = win16::Grid();
  werase(stdscr);
  clearok(stdscr, TRUE);
  if (tooSmall_) showTooSmall();
  if (resizeHandler_) resizeHandler_();
}

void TerminalDriver::readMouse() {
  MEVENT event{};
  if (getmouse(&event) != OK || tooSmall_) return;
  for (const win16::MouseInput& m : mouse_.decode(event.bstate, event.x, event.y, NowMs())) {
    InputEvent e;
    e.type = InputEvent::Type::Mouse;
    e.mouse = m;
    queue_.push_back(e);
  }
}

// Ctrl+L: the whole screen is drawn again, whatever else has written on it.
void TerminalDriver::redrawAll() {
  shown_ = win16::Grid();
  clearok(curscr, TRUE);
  queue_.push_back(InputEvent{});  // the desktop presents the screen again
}

void TerminalDriver::takeDecodedKeys() {
  while (auto key = keys_.next()) {
    if (key->ctrl && !key->alt && key->vk == 'L') {
      if (tooSmall_) showTooSmall();
      else redrawAll();
      continue;
    }
    if (tooSmall_) continue;  // nothing to act on until the desktop shows again
    InputEvent e;
    e.type = InputEvent::Type::Key;
    e.key = *key;
    e.key.time = static_cast<DWORD>(NowMs());
    queue_.push_back(e);
  }
}

std::optional<InputEvent> TerminalDriver::takeQueued() {
  if (queue_.empty()) return std::nullopt;
  InputEvent e = queue_.front();
  queue_.pop_front();
  return e;
}

std::optional<InputEvent> TerminalDriver::nextEvent(bool wait) {
  for (;;) {
    if (auto e = takeQueued()) return e;
    wtimeout(stdscr, keys_.pending() ? kAltWaitMs : wait ? -1 : 0);
    const int code = wgetch(stdscr);
    if (code == ERR) {
      if (keys_.pending()) {
        keys_.waitExpired();
        takeDecodedKeys();
        continue;
      }
      if (!wait || InputClosed()) return std::nullopt;
      continue;  // interrupted by a signal: wait again
    }
    if (code == KEY_RESIZE) {
      onResize();
      return ResizeEvent();
    }
    if (code == KEY_MOUSE) {
      readMouse();
      continue;
    }
    keys_.feed(code);
    takeDecodedKeys();
  }
}

}  // namespace tui
