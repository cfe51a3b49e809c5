/*
 * Finds the files shipped with viruslist, looking first beside the program and then in the
 * installed data folder reached from the program's folder. It fills any data path the command line
 * left empty from the sample pair, or builds one message naming every option still needed.
 */
#include "shipped_files.h"

#include <filesystem>
#include <tuple>

#include "win16/runtime.h"

namespace {

constexpr const char* kSampleDefinitions = "sample.dat";
constexpr const char* kSampleInformation = "sample.inf";

}  // namespace

std::vector<std::string> ShippedFileFolders() {
  const std::filesystem::path program = win16::ModuleDirectory();
  // The relative INSTALLED_DATA_DIR is resolved lexically, so any ".." is folded without touching
  // the disk.
  return {program.string(), (program / INSTALLED_DATA_DIR).lexically_normal().string()};
}

std::optional<std::string> FindShippedFile(const std::string& name) {
  for (const std::string& folder : ShippedFileFolders()) {
    std::filesystem::path path = std::filesystem::path(folder) / name;
    std::error_code error;
    // Only regular files count; an error from is_regular_file counts as not found and the next
    // folder is tried.
    if (std::filesystem::is_regular_file(path, error)) return path.string();
  }
  return std::nullopt;
}

bool ChooseDataFiles(Options& options, std::string& error) {
  std::string missingOptions;
  for (auto [path, file, option] : {std::tuple{&options.definitionsPath, kSampleDefinitions, "--defs PATH"},
                                    std::tuple{&options.infoPath, kSampleInformation, "--info PATH"}}) {
    // A path given on the command line is kept as it is.
    if (!path->empty()) continue;
    if (std::optional<std::string> shipped = FindShippedFile(file)) {
      *path = *shipped;
    } else {
      // Collected so one message names both: with neither file found it reads "--defs PATH --info
      // PATH".
      missingOptions += (missingOptions.empty() ? "" : " ") + std::string(option);
    }
  }
  if (missingOptions.empty()) return true;
  const std::vector<std::string> folders = ShippedFileFolders();
  error = "no sample data files in '" + folders[0] + "' or '" + folders[1] + "'; name the data files with " +
          missingOptions;
  return false;
}
