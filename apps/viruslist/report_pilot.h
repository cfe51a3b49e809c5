// Gets a report out of the library's real dialogs, headlessly, the way a
// user would: in the Virus List choose the category (or select the virus
// and press Info...), press Print..., choose File in the print dialog, type
// the path and press OK, then close what is open. A message box on the way
// is read, closed, and makes the run a failure.
#pragma once

#include <optional>
#include <string>

#include "win16/desktop.h"

struct ReportOrder {
  std::string category;  // the list report: a category's number or name
  std::string virus;     // or the information report of this virus
  std::string path;      // where the print dialog saves it
};

class ReportPilot {
 public:
  ReportPilot(win16::HeadlessDriver& driver, ReportOrder order);

  // The driver's refill: queues the next user action on the active window;
  // false when there is nothing left to do.
  bool act();

  // The text of a message box met on the way (the first one).
  const std::optional<std::string>& message() const { return message_; }
  // What else went wrong, and whether it was the command line's fault.
  const std::optional<std::string>& problem() const { return problem_; }
  bool badArgument() const { return badArgument_; }

 private:
  enum class Step { ChooseCategory, SelectVirus, PressListPrint, PressInfoPrint, SaveToFile, CloseInfo, CloseList, Done };

  bool chooseCategory(HWND dlg);
  bool selectVirus(HWND dlg);
  bool saveToFile();
  bool readMessageBox(HWND box);
  bool giveUp(const std::string& problem, bool badArgument = false);
  bool press(WORD vk);
  bool click(HWND control);
  // The window of the step's dialog when it is the active one, or 0.
  HWND expectedDialog() const;

  win16::HeadlessDriver& driver_;
  ReportOrder order_;
  Step step_;
  Step afterSaving_ = Step::CloseList;
  bool categoryKeysSent_ = false;
  int actions_ = 0;
  std::optional<std::string> message_;
  std::optional<std::string> problem_;
  bool badArgument_ = false;
};
