// The system's print service (CUPS), reached through its command-line
// clients: lpstat for the destinations, lp to submit a job.
#pragma once

#include <string>
#include <vector>

#include "dodored2/child_process.h"
#include "dodored2/delivery.h"

namespace dodored2 {

struct PrinterList {
  std::vector<std::string> names;  // UTF-8, as the service names them
  int defaultIndex = -1;           // -1 when the service has no default
  std::string whyNone;             // when there are none, for the user
};

// Empty, saying why, when there is no scheduler, no lpstat, or no destination.
PrinterList ListPrinters();

// Submits text (UTF-8) to a destination under a job title; delivered when
// the service accepted the job, cancelled when `keepWaiting` gave up on lp.
Delivery SubmitPrintJob(const std::string& destination, const std::string& title, const std::string& text,
                        const KeepWaiting& keepWaiting = {});

}  // namespace dodored2
