// The desktop: the screen as a grid of character cells composed from the
// window tree, the display drivers that show it and feed it input, and the
// headless driver used by tests and scripts.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "win16/user.h"

namespace win16 {

// Cells are 8x16 pixels of the virtual screen.
constexpr int kCellWidth = 8;
constexpr int kCellHeight = 16;

// What a cell shows; a driver picks colours by role.
enum class CellRole : uint8_t {
  Desktop,            // background behind every window
  WindowFace,         // client area of a plain (registered-class) window
  DialogFace,         // client area of a dialog
  DialogFrame,        // border of a dialog or framed window
  CaptionActive,      // caption row of the active window
  CaptionInactive,    // caption row of any other window
  StaticText,         // static texts and labels
  DisabledText,       // any text of a disabled control
  Frame,              // black frames, group boxes
  ListFace,           // list box lines
  ListSelected,       // the selected line of a list that does not have the focus
  ListSelectedFocus,  // the selected line of the focused list
  Button,             // a push button
  DefaultButton,      // the default push button
  FocusedControl,     // the focus mark of a button, check box or radio button
  CheckMark,          // the box or mark of a check box or radio button
  EditFace,           // the field of an edit or combo box
  EditSelection,      // selected text in an edit field
  ScrollBar,          // scroll bar track and arrows
  ScrollThumb,        // scroll bar thumb
  DropDown,           // an open combo box list
  WaitState,          // shown while the wait cursor is set
};

// Attribute bits of a cell.
constexpr uint8_t kAttrUnderline = 0x01;  // mnemonic letters
constexpr uint8_t kAttrBold = 0x02;
constexpr uint8_t kAttrReverse = 0x04;

struct Cell {
  char32_t ch = U' ';
  CellRole role = CellRole::Desktop;
  uint8_t attrs = 0;
  bool operator==(const Cell&) const = default;
};

enum class CursorShape { Arrow, Wait };

// The composed screen.
class Grid {
 public:
  Grid() = default;
  Grid(int columns, int rows) : columns_(columns), rows_(rows), cells_(size_t(columns) * rows) {}
  int columns() const { return columns_; }
  int rows() const { return rows_; }
  Cell& at(int col, int row) { return cells_[size_t(row) * columns_ + col]; }
  const Cell& at(int col, int row) const { return cells_[size_t(row) * columns_ + col]; }
  bool contains(int col, int row) const { return col >= 0 && row >= 0 && col < columns_ && row < rows_; }
  // One row as UTF-8 with trailing blanks removed.
  std::string rowText(int row) const;

  // Where a terminal shows its cursor (the caret of a focused edit), if anywhere.
  std::optional<std::pair<int, int>> caret;
  CursorShape cursor = CursorShape::Arrow;

 private:
  int columns_ = 0, rows_ = 0;
  std::vector<Cell> cells_;
};

// Input, as a driver reports it.
struct KeyInput {
  WORD vk = 0;         // virtual key; 0 for a character with no key of its own
  char32_t ch = 0;     // the character the key types, 0 for none
  bool shift = false, ctrl = false, alt = false;
  DWORD time = 0;      // when it was pressed, in milliseconds of a steady clock
};
enum class MouseAction { Down, Up, DoubleClick, WheelUp, WheelDown };
struct MouseInput {
  int col = 0, row = 0;  // screen cell
  MouseAction action = MouseAction::Down;
};
struct InputEvent {
  enum class Type {
    Wake,    // nothing to deliver, but the driver did something (ran a callback): look again
    Key,
    Mouse,
    Resize,  // the screen changed size: read columns()/rows() again
  };
  Type type = Type::Wake;
  KeyInput key;
  MouseInput mouse;
};

class DisplayDriver {
 public:
  virtual ~DisplayDriver() = default;
  virtual int columns() const = 0;
  virtual int rows() const = 0;
  // Receives every composed screen; a driver flushes only the cells that changed.
  virtual void present(const Grid& grid) = 0;
  // The next input event. Without `wait`, nullopt means none is pending; with
  // it, nullopt means input has ended for good (the desktop then stops).
  virtual std::optional<InputEvent> nextEvent(bool wait) = 0;
};

// An in-memory screen with an input queue that tests and scripts fill.
class HeadlessDriver : public DisplayDriver {
 public:
  explicit HeadlessDriver(int columns = 80, int rows = 25);

  int columns() const override { return columns_; }
  int rows() const override { return rows_; }
  void present(const Grid& grid) override;
  std::optional<InputEvent> nextEvent(bool wait) override;

  // Queue input. Callbacks run when the modal loop is idle and asks for input.
  void key(const KeyInput& key);
  void key(WORD vk, bool shift = false, bool ctrl = false, bool alt = false);
  void type(const std::string& utf8);
  void click(int col, int row);
  void doubleClick(int col, int row);
  void wheel(int col, int row, bool up);
  void whenIdle(std::function<void()> callback);
  void resize(int columns, int rows);
  // Keys queued after this are stamped `ms` milliseconds later than those
  // before: how tests show a user's pause without waiting for it.
  void advanceClock(DWORD ms) { clock_ += ms; }
  // Asked for more input when the queue runs dry; may queue some. Returns
  // false when it has nothing more to give.
  void setRefill(std::function<bool()> refill) { refill_ = std::move(refill); }
  bool queueEmpty() const { return queue_.empty(); }

  // The last presented screen.
  const Grid& screen() const { return screen_; }
  // Its rows as UTF-8, right-trimmed, each ended by a line feed.
  std::string dump() const;

 private:
  struct Item {
    std::optional<InputEvent> event;
    std::function<void()> callback;
  };
  int columns_, rows_;
  Grid screen_;
  std::deque<Item> queue_;
  std::function<bool()> refill_;
  DWORD clock_ = 0;
};

// Installs the driver the desktop shows itself on (not owned). Without one,
// a modal loop that needs input stops with a diagnostic.
void SetDisplayDriver(DisplayDriver* driver);
DisplayDriver* GetDisplayDriver();
// Composes the screen from the window tree now.
Grid ComposeScreen();
// Composes the screen and hands it to the driver.
void PresentScreen();
// Presents the screen and turns one pending input event into queued
// messages, without waiting: how a loop that also watches something else
// stays responsive. False when no event was pending.
bool PollInput();
// The screen of the current driver (80x25 without one) in pixels.
RECT ScreenRect();
// Keeps this many rows at the bottom of the screen free of dialogs (a key
// line that must stay in sight); 0 gives dialogs the whole screen.
void ReserveBottomRows(int rows);
// Whether a dialog with a scrolling list takes the spare rows of a taller
// work area for its tallest list (off until a program asks: a dialog is
// otherwise laid out at its template's size).
void SetListsGrowWithScreen(bool grow);
bool ListsGrowWithScreen();
// The screen without the reserved rows, in pixels: where dialogs go.
RECT WorkArea();
// Moves a rectangle (screen pixels) so that it lies in the work area; one
// larger than that keeps its top-left corner in it.
void KeepRectOnScreen(RECT* rect);
CursorShape CurrentCursor();

// Runs before each screen goes to the driver: a host keeps its status line in
// step with the dialog in front this way. Empty to remove.
void SetBeforePresentHook(std::function<void()> hook);

// A short notice for the user (where a report went), for a host's status
// line; it lasts until the next key or click. UTF-8; "" when there is none.
void SetStatusNotice(std::string utf8);
const std::string& StatusNotice();

// Whether the dialog shows a text longer than its rows, which PgUp and PgDn
// scroll when the focus has no use for those keys.
bool DialogHasLongText(HWND dlg);

// F1 in a dialog: the help library hooks it. Without a handler F1 reaches
// the focused control like any other key.
void SetHelpKeyHandler(std::function<void(HWND activeDialog)> handler);

// Destroys every window and empties the queue: a clean desktop for the next test.
void ResetDesktop();

}  // namespace win16
