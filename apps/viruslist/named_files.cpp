#include "named_files.h"

#include <sys/stat.h>

#include <optional>

namespace {

// A folder is left to the reader, which cannot read it and says so.
bool RegularOrMissing(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return true;
  return S_ISREG(st.st_mode) || S_ISDIR(st.st_mode);
}

}  // namespace

bool CheckNamedFiles(const Options& options, std::string& error) {
  const std::optional<std::string> named[] = {options.definitionsPath, options.infoPath, options.passwordFile};
  for (const std::optional<std::string>& path : named) {
    if (!path || RegularOrMissing(*path)) continue;
    error = "'" + *path + "' is not a regular file";
    return false;
  }
  return true;
}
