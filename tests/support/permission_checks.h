// Makes the file system check this process's permissions for a scope, as
// it would for an ordinary user, even when the tests run as root: the
// capability that lets root write anywhere is dropped from the effective
// set and raised again at the end.
#pragma once

namespace fixtures {

class PermissionChecks {
 public:
  PermissionChecks();
  ~PermissionChecks();
  PermissionChecks(const PermissionChecks&) = delete;
  PermissionChecks& operator=(const PermissionChecks&) = delete;
  // False when the capability could not be dropped.
  bool active() const { return active_; }

 private:
  bool active_;
};

}  // namespace fixtures
