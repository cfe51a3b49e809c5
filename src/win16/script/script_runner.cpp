// Runs a script as the headless driver's input: when the modal loop is idle,
// the runner takes actions until one of them queues input.
#include <cstdlib>
#include <istream>
#include <ostream>
#include <sstream>

#include "script/control_queries.h"
#include "script/script_keys.h"
#include "user/user_state.h"
#include "win16/script.h"
#include "win16/text.h"

namespace win16 {

namespace {

// Strips spaces, tabs and carriage returns from both ends; text made only of those yields an empty
// string.
std::string Trim(const std::string& s) {
  const size_t first = s.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  const size_t last = s.find_last_not_of(" \t\r");
  return s.substr(first, last - first + 1);
}

// A control with that id anywhere under the window, direct children first.
HWND FindControl(HWND parent, WORD id) {
  // Searches depth first: GetDlgItem covers the direct children, then each child's subtree is
  // searched in sibling order; the result is 0 when no window below parent has the id.
  if (const HWND direct = GetDlgItem(parent, id)) return direct;
  for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
    if (const HWND found = FindControl(c, id)) return found;
  return 0;
}

// Quotes the window's text, converted to UTF-8, for use in error messages.
std::string DialogName(HWND wnd) { return "\"" + text::AnsiToUtf8(user::WindowTextOf(wnd)) + "\""; }

// Accepts only one to six decimal digits with no sign, so std::stol cannot overflow; value is set
// even when it exceeds max, and the result is then false, as for "70000" against 0xFFFF.
bool ParseNumber(const std::string& s, long max, long& value) {
  if (s.empty() || s.size() > 6) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  value = std::stol(s);
  return value <= max;
}

// The middle cell rounds towards the top left: a control at column 10 that is four cells wide
// gives column 11, and a one-cell control gives its own cell.
POINT CentreOf(HWND control) {
  const CellRect cells = user::WindowCells(control);
  return POINT{INT(cells.left + (cells.width() - 1) / 2), INT(cells.top + (cells.height() - 1) / 2)};
}

}  // namespace

// Only references are kept, so the three streams must outlive the runner.
ScriptRunner::ScriptRunner(std::istream& script, std::ostream& out, std::ostream& err)
    : script_(script), out_(out), err_(err) {}

// Reads bytes straight from the stream buffer, so a last line without a newline is still returned,
// and false comes only when no byte is left. A trailing CR counts toward kLongestLine before it is
// removed.
bool ScriptRunner::readLine(std::string& text) {
  text.clear();
  std::streambuf* in = script_.rdbuf();
  int c = in ? in->sbumpc() : EOF;
  if (c == EOF) return false;
  ++lastLine_;
  for (; c != EOF && c != '\n'; c = in->sbumpc()) {
    if (text.size() == kLongestLine)
      fail(lastLine_, "the line is longer than " + std::to_string(kLongestLine) + " bytes");
    text += static_cast<char>(c);
  }
  if (!text.empty() && text.back() == '\r') text.pop_back();
  return true;
}

// Skips blank lines and lines starting with '#'. The verb ends at the first space only, so a tab
// does not split it; rest keeps the inner spacing after that space, and args are its
// whitespace-separated words.
std::optional<ScriptRunner::Action> ScriptRunner::nextAction() {
  std::string text;
  while (readLine(text)) {
    const std::string trimmed = Trim(text);
    if (trimmed.empty() || trimmed[0] == '#') continue;
    Action action;
    // readLine has already counted this line, so lastLine_ is its number.
    action.line = lastLine_;
    const size_t space = trimmed.find(' ');
    action.verb = trimmed.substr(0, space);
    action.rest = space == std::string::npos ? std::string() : trimmed.substr(space + 1);
    std::istringstream words(action.rest);
    for (std::string word; words >> word;) action.args.push_back(word);
    return action;
  }
  return std::nullopt;
}

// The refill callback captures this, so the runner must outlive the driver's use of it; input
// actions go through driver_, so attach must run before any of them.
void ScriptRunner::attach(HeadlessDriver& driver) {
  driver_ = &driver;
  driver.setRefill([this] { return takeNextActions(); });
}

// Flushes out_ first so that earlier output appears before the message, then exits the process;
// callers rely on this never returning and take no step after it.
void ScriptRunner::fail(int line, const std::string& message) const {
  out_.flush();
  err_ << "script line " << line << ": " << message << std::endl;
  std::exit(kScriptFailureStatus);
}

// Returns true as soon as one action queues input; dump and output actions queue nothing, so the
// loop goes on to the next line. Running out of lines here is fatal, because input was asked for
// while the script had none left.
bool ScriptRunner::takeNextActions() {
  while (const std::optional<Action> action = nextAction())
    if (perform(*action)) return true;
  const HWND active = GetActiveWindow();
  fail(lastLine_, "the script ended while " + (active ? "dialog " + DialogName(active) : std::string("a dialog")) +
                      " is still open");
}

// Handles the lines left after the driver stops asking for input: only dump may remain, and any
// other verb fails.
void ScriptRunner::finish() {
  while (const std::optional<Action> action = nextAction()) {
    if (action->verb != "dump") fail(action->line, "no dialog is open to take \"" + action->verb + "\"");
    dump();
  }
}

// Returns true when the action queued input. click takes one argument and select and dblclick take
// two, all checked by controlFor before performInput runs; key and type need no control.
bool ScriptRunner::perform(const Action& action) {
  const std::string& verb = action.verb;
  if (verb == "dump") {
    if (!action.args.empty()) fail(action.line, "usage: dump");
    dump();
    return false;
  }
  if (verb == "key" || verb == "type") return performInput(action, 0);
  if (verb == "click") return performInput(action, controlFor(action, 1));
  if (verb == "select" || verb == "dblclick") return performInput(action, controlFor(action, 2));
  if (verb == "text" || verb == "lines" || verb == "state") {
    performOutput(action, controlFor(action, 1));
    return false;
  }
  fail(action.line, "unknown action \"" + verb + "\"");
}

// Fails rather than returning null: the argument count must match, a window must be active, and
// the id must be a decimal number up to 65535 of a control somewhere under the active window.
HWND ScriptRunner::controlFor(const Action& action, size_t argCount) const {
  if (action.args.size() != argCount)
    fail(action.line, "usage: " + action.verb + (argCount == 1 ? " ID" : " ID INDEX"));
  const HWND active = GetActiveWindow();
  if (!active) fail(action.line, "no window is active");
  long id = 0;
  if (!ParseNumber(action.args[0], 0xFFFF, id)) fail(action.line, "bad control id \"" + action.args[0] + "\"");
  const HWND control = FindControl(active, WORD(id));
  if (!control) fail(action.line, "no control " + action.args[0] + " in dialog " + DialogName(active));
  return control;
}

// select accepts any list-like control, while dblclick accepts only the LISTBOX class. The index
// must be below the control's line count, so with 3 lines, index 3 fails.
int ScriptRunner::indexFor(const Action& action, HWND control) const {
  if (!script::IsListLike(control) || (action.verb == "dblclick" && !user::IsClass(control, "LISTBOX")))
    fail(action.line, "control " + action.args[0] + " is not a list box" +
                          (action.verb == "select" ? " or combo box" : ""));
  long index = 0;
  if (!ParseNumber(action.args[1], 0xFFFF, index)) fail(action.line, "bad index \"" + action.args[1] + "\"");
  const int count = script::ControlLineCount(control);
  if (index >= count)
    fail(action.line, "index " + action.args[1] + " is out of range: control " + action.args[0] + " has " +
                          std::to_string(count) + " lines");
  return int(index);
}

// key and type ignore control; the other verbs need it to be visible.
bool ScriptRunner::performInput(const Action& action, HWND control) {
  if (action.verb == "key") {
    if (action.args.size() != 1) fail(action.line, "usage: key NAME");
    const std::optional<KeyInput> key = script::ParseKeyName(action.args[0]);
    if (!key) fail(action.line, "unknown key \"" + action.args[0] + "\"");
    driver_->key(*key);
    return true;
  }
  if (action.verb == "type") {
    // The text is the rest of the line, so its inner spaces are kept.
    if (action.rest.empty()) fail(action.line, "usage: type TEXT");
    driver_->type(action.rest);
    return true;
  }
  if (!IsWindowVisible(control)) fail(action.line, "control " + action.args[0] + " is not visible");
  if (action.verb == "click") {
    const POINT at = CentreOf(control);
    driver_->click(at.x, at.y);
    return true;
  }
  const int index = indexFor(action, control);
  // The control answers with the screen cell of that line, the column in the low word and the row
  // in the high word, or -1 when the line cannot be shown.
  const LRESULT cell = SendMessage(control, user::WM_W16_LINECELL, WPARAM(index), 0);
  if (cell == -1) fail(action.line, "line " + action.args[1] + " of control " + action.args[0] + " cannot be shown");
  const int col = LOWORD(DWORD(cell));
  const int row = HIWORD(DWORD(cell));
  if (action.verb == "select") driver_->click(col, row);
  else driver_->doubleClick(col, row);
  return true;
}

// lines ends its list with a line holding only '.', so a reader can tell where it stops even for
// an empty list; any other verb reaching the final branch is state.
void ScriptRunner::performOutput(const Action& action, HWND control) {
  if (action.verb == "text") {
    out_ << script::ForOutput(user::WindowTextOf(control)) << '\n';
  } else if (action.verb == "lines") {
    if (!script::IsListLike(control))
      fail(action.line, "control " + action.args[0] + " is not a list box or combo box");
    for (const std::string& line : script::ControlLines(control)) out_ << script::ForOutput(line) << '\n';
    out_ << ".\n";
  } else {
    out_ << script::ControlStateLine(control) << '\n';
  }
  out_.flush();
}

// Screens are numbered from 1 across the whole run, with one block of rows per dump.
void ScriptRunner::dump() {
  const Grid screen = ComposeScreen();
  out_ << "--- screen " << ++screens_ << " ---\n";
  for (int row = 0; row < screen.rows(); ++row) out_ << screen.rowText(row) << '\n';
  out_.flush();
}

}  // namespace win16
