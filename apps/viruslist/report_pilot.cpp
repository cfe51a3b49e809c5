/*
 * Drives the library's dialogs as a scripted user would. Each call of act looks at the active
 * window, picks the dialog the current step expects, queues keys or a click through the headless
 * driver, and moves step_ on. A message box is handled before the step is looked at: its text is
 * kept and Enter closes it. Every failure goes through giveUp, which keeps the first problem and
 * presses Escape so the open dialogs close one by one. The steps run from choosing a category or
 * virus, through Print... and saving to the file, to Escape on each dialog until Done.
 */
#include "report_pilot.h"

#include "dialog_reading.h"
#include "options.h"
#include "dodored2/print_dialog.h"
#include "duvavod2/message_box.h"
#include "win16/text.h"

namespace {

// The controls of the library's dialogs, by their template numbers.
constexpr INT kCategoryCombo = 102;
constexpr INT kFirstListBox = 114;  // the list of "All Viruses"
constexpr INT kInfoButton = 110;
constexpr INT kListPrintButton = 109;
constexpr INT kInfoPrintButton = 218;
constexpr INT kPreviousVirusButton = 216;

// A run that keeps meeting windows it cannot handle stops rather than loops.
constexpr int kMaxActions = 200;

// True only when both controls exist; each dialog is told apart by a pair of its own controls.
bool Has(HWND dlg, INT a, INT b) { return GetDlgItem(dlg, a) && GetDlgItem(dlg, b); }
bool IsVirusList(HWND dlg) { return Has(dlg, kCategoryCombo, kListPrintButton); }
bool IsVirusInfo(HWND dlg) { return Has(dlg, kInfoPrintButton, kPreviousVirusButton); }
bool IsPrintDialog(HWND dlg) { return Has(dlg, PrintDialogControls::fileButton, PrintDialogControls::fileName); }
// A message box is known by its text control alone, whatever dialog it covers.
bool IsMessageBox(HWND dlg) { return GetDlgItem(dlg, MessageBoxDialog::messageText) != 0; }

// The category's line in the combo box: its number, or its name in any case.
int FindCategory(HWND combo, const std::string& category) {
  const std::vector<std::string> names = ComboLinesUtf8(combo);
  // When CategoryNumber gives a value, that value is the line index itself, checked against the
  // line count: with five lines, 3 gives 3 and 7 gives -1. Otherwise the first line matching the
  // text, ignoring case, wins.
  if (auto number = CategoryNumber(category)) return *number < int(names.size()) ? *number : -1;
  for (size_t i = 0; i < names.size(); ++i)
    if (SameTextIgnoringCase(names[i], category)) return int(i);
  return -1;
}

std::string CategoryNames(HWND combo) {
  // Joined with ", " so the error for an unknown category lists every choice.
  std::string names;
  for (const std::string& name : ComboLinesUtf8(combo)) names += (names.empty() ? "" : ", ") + name;
  return names;
}

}  // namespace

ReportPilot::ReportPilot(win16::HeadlessDriver& driver, ReportOrder order)
    : driver_(driver), order_(std::move(order)), step_(order_.virus.empty() ? Step::ChooseCategory : Step::SelectVirus) {}

bool ReportPilot::act() {
  // Every call counts, including the nested call from chooseCategory; past the limit it returns
  // false and the refill stops.
  if (++actions_ > kMaxActions) return false;
  const HWND active = GetActiveWindow();
  // Checked before Done, so a box that opens while the last dialog closes is still read and
  // closed.
  if (active && IsMessageBox(active)) return readMessageBox(active);
  if (step_ == Step::Done) return false;
  const HWND dlg = expectedDialog();
  // giveUp presses Escape here; the next call judges whatever window is active by then.
  if (!dlg) return giveUp("an unexpected window is open: \"" + WindowTextUtf8(active) + "\"");
  switch (step_) {
    case Step::ChooseCategory: return chooseCategory(dlg);
    case Step::SelectVirus: return selectVirus(dlg);
    case Step::PressListPrint:
    case Step::PressInfoPrint: {
      // afterSaving_ remembers where Print was pressed, so saveToFile resumes at CloseList or
      // CloseInfo. step_ is set before the click because the print dialog is the active window on
      // the next call.
      afterSaving_ = step_ == Step::PressListPrint ? Step::CloseList : Step::CloseInfo;
      step_ = Step::SaveToFile;
      return click(GetDlgItem(dlg, afterSaving_ == Step::CloseList ? kListPrintButton : kInfoPrintButton));
    }
    case Step::SaveToFile: return saveToFile();
    // The information dialog closes first, then the list behind it on the next call.
    case Step::CloseInfo:
      step_ = Step::CloseList;
      return press(VK_ESCAPE);
    case Step::CloseList:
      step_ = Step::Done;
      return press(VK_ESCAPE);
    case Step::Done: break;
  }
  return false;
}

HWND ReportPilot::expectedDialog() const {
  const HWND active = GetActiveWindow();
  if (!active) return 0;
  switch (step_) {
    case Step::ChooseCategory:
    case Step::SelectVirus:
    case Step::PressListPrint:
    case Step::CloseList: return IsVirusList(active) ? active : 0;
    case Step::PressInfoPrint:
    case Step::CloseInfo: return IsVirusInfo(active) ? active : 0;
    case Step::SaveToFile: return IsPrintDialog(active) ? active : 0;
    case Step::Done: break;
  }
  return 0;
}

// Alt+S takes the focus to the category box; the arrow keys then walk its
// list, each step choosing a category as the user would.
bool ReportPilot::chooseCategory(HWND dlg) {
  const HWND combo = GetDlgItem(dlg, kCategoryCombo);
  const int wanted = FindCategory(combo, order_.category);
  if (wanted < 0)
    return giveUp("there is no category '" + order_.category + "'; the categories are: " + CategoryNames(combo),
                  true);
  // CB_GETCURSEL gives -1 when no line is selected.
  const int current = int(SendMessage(combo, CB_GETCURSEL, 0, 0));
  if (current == wanted) {
    step_ = Step::PressListPrint;
    // Already chosen: Print is pressed in this same refill rather than waiting for another call.
    return act();
  }
  // Keys are sent once only; if the next call still finds another line selected, or the box is
  // disabled, the run gives up instead of sending them again.
  if (categoryKeysSent_ || !IsWindowEnabled(combo))
    return giveUp("the category '" + order_.category + "' could not be chosen");
  categoryKeysSent_ = true;
  driver_.key(win16::KeyInput{'S', U's', false, false, true});
  const WORD arrow = wanted > current ? VK_DOWN : VK_UP;
  // One arrow per line between current and wanted: from 1 to 4, three downs; with nothing selected
  // and wanted 2, counting from -1 gives three downs.
  for (int i = current < 0 ? -1 : current; i != wanted; i += wanted > current ? 1 : -1) driver_.key(arrow);
  return true;
}

bool ReportPilot::selectVirus(HWND dlg) {
  const HWND list = GetDlgItem(dlg, kFirstListBox);
  const std::vector<std::string> lines = ListLinesUtf8(list);
  for (size_t i = 0; i < lines.size(); ++i) {
    // The first line whose name matches, ignoring case, is selected; an empty list falls through
    // to giveUp.
    if (!SameTextIgnoringCase(NameOfLine(lines[i]), order_.virus)) continue;
    SendMessage(list, LB_SETCURSEL, WPARAM(i), 0);
    step_ = Step::PressInfoPrint;
    return click(GetDlgItem(dlg, kInfoButton));
  }
  return giveUp("there is no virus named '" + order_.virus + "'");
}

// File, then the name field (its whole text selected), the path, and OK.
bool ReportPilot::saveToFile() {
  // Set before the keys, since Enter closes the print dialog and the next call must expect the
  // dialog Print was pressed in.
  step_ = afterSaving_;
  driver_.key(win16::KeyInput{'F', U'f', false, false, true});
  driver_.key(win16::KeyInput{'N', U'n', false, false, true});
  driver_.type(order_.path);
  return press(VK_RETURN);
}

bool ReportPilot::readMessageBox(HWND box) {
  // Only the first box's text is kept; later boxes are still closed with Enter.
  if (!message_) message_ = WindowTextUtf8(GetDlgItem(box, MessageBoxDialog::messageText));
  return press(VK_RETURN);
}

// Cancels whatever is open; the library's dialogs then close one by one.
bool ReportPilot::giveUp(const std::string& problem, bool badArgument) {
  // Later calls, such as those met while Escape closes the dialogs, keep the first problem and its
  // badArgument but still press Escape.
  if (!problem_) {
    problem_ = problem;
    badArgument_ = badArgument;
  }
  return press(VK_ESCAPE);
}

bool ReportPilot::press(WORD vk) {
  driver_.key(vk);
  // Always true, so the refill goes on; act returns false only past the limit, at Done, or when
  // its switch falls through.
  return true;
}

bool ReportPilot::click(HWND control) {
  if (!control) return giveUp("a button of the dialog is missing");
  RECT r;
  GetWindowRect(control, &r);
  // The control's centre in pixels is turned into a cell: a button spanning x 80 to 160 with a
  // cell width of 8 is clicked at column 15.
  driver_.click((r.left + r.right) / 2 / win16::kCellWidth, (r.top + r.bottom) / 2 / win16::kCellHeight);
  return true;
}
