// The in-memory display: tests and scripts queue input and read the screen.
#include "desktop/desktop_internal.h"

namespace win16 {

namespace {

InputEvent KeyEvent(const KeyInput& key) {
  InputEvent e;
  e.type = InputEvent::Type::Key;
  e.key = key;
  return e;
}

InputEvent MouseEvent(int col, int row, MouseAction action) {
  InputEvent e;
  e.type = InputEvent::Type::Mouse;
  e.mouse = MouseInput{col, row, action};
  return e;
}

// Decodes UTF-8 leniently: a stray byte stands for itself.
std::u32string DecodeUtf8(const std::string& s) {
  std::u32string out;
  for (size_t i = 0; i < s.size();) {
    const unsigned char b = static_cast<unsigned char>(s[i]);
    // The lead byte sets how many bytes follow. A single byte, or a sequence cut off at the end of
    // the string, is kept as its own byte value.
    const int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    if (extra == 0 || i + size_t(extra) >= s.size()) {
      out += char32_t(b);
      ++i;
      continue;
    }
    // The mask keeps the payload bits of the lead byte. C3 A9 gives 0x03<<6 | 0x29 = U+00E9.
    char32_t cp = b & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + size_t(k)]) & 0x3F);
    out += cp;
    i += size_t(extra) + 1;
  }
  return out;
}

}  // namespace

HeadlessDriver::HeadlessDriver(int columns, int rows)
    : columns_(columns), rows_(rows), screen_(columns, rows) {}

void HeadlessDriver::present(const Grid& grid) { screen_ = grid; }

// With an empty queue and wait set, refill_ is asked to add input. If it acts but queues nothing,
// an empty event is returned so the caller looks again. A queued callback runs before its event is
// returned.
std::optional<InputEvent> HeadlessDriver::nextEvent(bool wait) {
  if (queue_.empty()) {
    if (!wait || !refill_ || !refill_()) return std::nullopt;
    if (queue_.empty()) return InputEvent{};  // the source acted without input: look again
  }
  Item item = std::move(queue_.front());
  queue_.pop_front();
  if (item.callback) item.callback();
  return item.event ? *item.event : InputEvent{};
}

void HeadlessDriver::key(const KeyInput& key) {
  KeyInput stamped = key;
  // Each key is stamped with the driver's clock_.
  stamped.time = clock_;
  queue_.push_back(Item{KeyEvent(stamped), nullptr});
}

void HeadlessDriver::key(WORD vk, bool shift, bool ctrl, bool alt) {
  KeyInput k{vk, 0, shift, ctrl, alt};
  // Letters get an upper or lower case character depending on shift. Digits and space get their
  // own character, and every other key gets 0.
  if (vk >= 'A' && vk <= 'Z') k.ch = shift ? char32_t(vk) : char32_t(vk - 'A' + 'a');
  else if ((vk >= '0' && vk <= '9') || vk == VK_SPACE) k.ch = char32_t(vk);
  key(k);
}

void HeadlessDriver::type(const std::string& utf8) {
  for (char32_t c : DecodeUtf8(utf8)) {
    const bool upper = c >= 'A' && c <= 'Z';
    // Shift is set only for upper-case letters.
    key(KeyInput{VirtualKeyForChar(c), c, upper, false, false});
  }
}

void HeadlessDriver::click(int col, int row) {
  queue_.push_back(Item{MouseEvent(col, row, MouseAction::Down), nullptr});
  queue_.push_back(Item{MouseEvent(col, row, MouseAction::Up), nullptr});
}

// The queue gets down, up, double-click, up, in that order.
void HeadlessDriver::doubleClick(int col, int row) {
  click(col, row);
  queue_.push_back(Item{MouseEvent(col, row, MouseAction::DoubleClick), nullptr});
  queue_.push_back(Item{MouseEvent(col, row, MouseAction::Up), nullptr});
}

void HeadlessDriver::wheel(int col, int row, bool up) {
  queue_.push_back(Item{MouseEvent(col, row, up ? MouseAction::WheelUp : MouseAction::WheelDown), nullptr});
}

// The callback runs when the queue reaches it, and nextEvent then returns an empty event.
void HeadlessDriver::whenIdle(std::function<void()> callback) {
  queue_.push_back(Item{std::nullopt, std::move(callback)});
}

void HeadlessDriver::resize(int columns, int rows) {
  InputEvent e;
  e.type = InputEvent::Type::Resize;
  // The new size takes effect when the event is taken, before it is returned, so whatever handles
  // the resize already sees the new size.
  queue_.push_back(Item{e, [this, columns, rows] {
                          columns_ = columns;
                          rows_ = rows;
                        }});
}

// One line per row, with trailing spaces trimmed by rowText.
std::string HeadlessDriver::dump() const {
  std::string out;
  for (int row = 0; row < screen_.rows(); ++row) {
    out += screen_.rowText(row);
    out += '\n';
  }
  return out;
}

}  // namespace win16
