// A folder of its own under the system's temporary folder, removed with
// everything in it at the end. A test that cannot make one fails.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace fixtures {

using Bytes = std::vector<uint8_t>;

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  // The full path of a file or folder below it.
  std::string file(const std::string& relative) const { return path_ + "/" + relative; }
  // Write a file below it, making the folders on the way; return its full path.
  std::string write(const std::string& relative, const Bytes& bytes) const;
  std::string writeText(const std::string& relative, const std::string& text) const;
  // A file's contents; empty when it is missing.
  std::string readText(const std::string& relative) const;
  // The names in a folder below it (hidden ones too); "" names itself.
  std::set<std::string> entries(const std::string& relative = "") const;

 private:
  std::string path_;
};

}  // namespace fixtures
