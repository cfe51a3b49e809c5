/*
 * Polls /proc every 10 ms for up to one second, until the process's stat entry is missing or shows
 * a zombie.
 */
#include "support/processes.h"

#include <unistd.h>

#include <fstream>
#include <string>

namespace fixtures {
namespace {

bool Gone(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string pidField, name, state;
  // The state is the third field; a stat that cannot be read counts as gone.
  return !(stat >> pidField >> name >> state) || state == "Z";
}

}  // namespace

bool ProcessEnds(pid_t pid) {
  for (int i = 0; i < 100 && !Gone(pid); ++i) usleep(10000);
  return Gone(pid);
}

}  // namespace fixtures
