// The small box that stands while a print job is handed to the print
// service: the screen keeps answering, and its Cancel gives up on the job.
#pragma once

#include <string>

#include "duvavod2/module_reference.h"
#include "win16/windows.h"

namespace dodored2 {

class PrintingBox {
 public:
  // Nothing shows until the first wait: a job taken at once needs no box.
  PrintingBox(HWND dialog, std::string printer);
  ~PrintingBox();
  PrintingBox(const PrintingBox&) = delete;
  PrintingBox& operator=(const PrintingBox&) = delete;

  // Called while the job is being handed over: shows the box, takes the
  // user's input, and says whether to go on waiting.
  bool keepWaiting();

 private:
  void open();
  bool takeMessages();

  ModuleReference module_;
  HWND dialog_;
  std::string printer_;
  HWND box_ = 0;
  bool opened_ = false;
};

}  // namespace dodored2
