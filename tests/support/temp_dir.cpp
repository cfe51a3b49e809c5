/*
 * Makes a uniquely named folder under the system's temporary folder with mkdtemp and, on
 * destruction, removes it and everything in it, ignoring any errors there. Files are written, read
 * and listed through paths joined below it.
 */
#include "support/temp_dir.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace fixtures {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "zidivir2-test-XXXXXX").string();
  // mkdtemp fills in the X characters in place, which is why the pattern is a writable string; on
  // failure, errno gives the reason in the message.
  if (!::mkdtemp(pattern.data()))
    throw std::runtime_error("cannot create a folder like " + pattern + ": " + std::strerror(errno));
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string TempDir::write(const std::string& relative, const Bytes& bytes) const {
  return writeText(relative, std::string(bytes.begin(), bytes.end()));
}

std::string TempDir::writeText(const std::string& relative, const std::string& text) const {
  const std::filesystem::path full = std::filesystem::path(path_) / relative;
  // Missing parent folders are made first; for a bare file name the parent is the folder itself,
  // which already exists.
  std::filesystem::create_directories(full.parent_path());
  std::ofstream out(full, std::ios::binary | std::ios::trunc);
  out << text;
  if (!out) throw std::runtime_error("cannot write " + full.string());
  return full.string();
}

std::string TempDir::readText(const std::string& relative) const {
  std::ifstream in(std::filesystem::path(path_) / relative, std::ios::binary);
  // A missing file leaves the stream failed, so the result is empty.
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::set<std::string> TempDir::entries(const std::string& relative) const {
  std::set<std::string> names;
  // A folder that does not exist makes directory_iterator throw std::filesystem::filesystem_error.
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(path_) / relative))
    names.insert(entry.path().filename().string());
  return names;
}

}  // namespace fixtures
