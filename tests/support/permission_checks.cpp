/*
 * Drops CAP_DAC_OVERRIDE from the effective capability set in the constructor and raises it again
 * in the destructor, through raw capget and capset calls.
 */
#include "support/permission_checks.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace fixtures {
namespace {

bool OverridePermissions(bool overriding) {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[2]{};
  if (syscall(SYS_capget, &header, data) != 0) return false;
  const unsigned bit = 1u << CAP_DAC_OVERRIDE;
  // Raising restores the bit only if the permitted set still holds it; every other capability is
  // written back unchanged.
  data[0].effective = overriding ? (data[0].effective | (data[0].permitted & bit)) : (data[0].effective & ~bit);
  return syscall(SYS_capset, &header, data) == 0;
}

}  // namespace

PermissionChecks::PermissionChecks() : active_(OverridePermissions(false)) {}
PermissionChecks::~PermissionChecks() { OverridePermissions(true); }

}  // namespace fixtures
