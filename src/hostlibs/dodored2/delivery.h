// How handing the report over ended: delivered, or not and why, or given
// up by the user.
#pragma once

#include <string>

namespace dodored2 {

struct Delivery {
  bool delivered = false;
  std::string reason;  // when not delivered, for the user
  std::string where;   // when delivered: the file, or the printer and job
  bool cancelled = false;

  static Delivery Done(std::string where = {}) { return {true, {}, std::move(where)}; }
  static Delivery Failed(std::string why) { return {false, std::move(why), {}}; }
  static Delivery Cancelled() { return {false, {}, {}, true}; }
};

}  // namespace dodored2
