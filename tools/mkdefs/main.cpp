// mkdefs [--count N] [--seed S] DEFINITIONS INFORMATION, or --help, --version
// Writes a definitions file and its information file. Each file is written
// to a temporary file beside it and renamed into place, so a failed run
// never leaves a half-written data file.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "generator.h"

namespace {

// Status 1 means a data file could not be written; status 2 is what UsageError returns for a
// rejected command line.
constexpr int ExitWriteFailed = 1;
constexpr int ExitUsage = 2;
constexpr char Usage[] = "usage: mkdefs [--count N] [--seed S] DEFINITIONS INFORMATION";

std::string HelpText() {
  using std::to_string;
  return "Usage: mkdefs [--count N] [--seed S] DEFINITIONS INFORMATION\n"
         "Writes a virus definitions file and its information file that look like\n"
         "real data.\n\n"
         "  --count N    the number of viruses, " + to_string(mkdefs::MinCount) + " to " +
         to_string(mkdefs::MaxCount) + " (default " + to_string(mkdefs::DefaultCount) + ")\n" +
         "  --seed S     the generator's seed (default " + to_string(mkdefs::DefaultSeed) + "); the same\n"
         "               seed gives the same bytes\n"
         "  --help, --version\n";
}

// The paths stay empty when help or version is asked for, because ParseArguments returns before
// assigning them.
struct Arguments {
  bool showHelp = false;
  bool showVersion = false;
  mkdefs::Options options;
  std::string definitionsPath;
  std::string informationPath;
};

// Only text that from_chars consumes entirely is accepted, so "12x", "" and values beyond T's
// range give nullopt; no leading plus or spaces are allowed, and for unsigned T no minus sign.
template <class T>
std::optional<T> ParseNumber(std::string_view text) {
  T value{};
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

int UsageError(const std::string& message) {
  std::fprintf(stderr, "mkdefs: %s\n", message.c_str());
  return ExitUsage;
}

// Fills `args`; returns 0, or the exit status after printing the error.
int ParseArguments(int argc, char** argv, Arguments& args) {
  std::vector<std::string> paths;
  // Options may appear among the paths in any order, and a later --count or --seed overrides an
  // earlier one.
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg == "--help" || arg == "--version") {
      (arg == "--help" ? args.showHelp : args.showVersion) = true;
    } else if (arg == "--count" || arg == "--seed") {
      // The option is the last argument, so it has no value to take.
      if (i + 1 == argc) return UsageError(std::string(arg) + " needs a value; " + Usage);
      // The next argument is taken as the value even if it begins with '-', so "--seed -1" fails
      // as a bad number, not as an unknown option.
      std::string_view value = argv[++i];
      if (arg == "--count") {
        auto count = ParseNumber<unsigned long>(value);
        // E.g. "70000" parses but is above MaxCount (65535), and "0" is below MinCount, so both
        // are rejected.
        if (!count || *count < mkdefs::MinCount || *count > mkdefs::MaxCount)
          return UsageError("--count must be a number from 1 to 65535, not \"" +
                            std::string(value) + "\"");
        args.options.count = static_cast<unsigned>(*count);
      } else {
        auto seed = ParseNumber<uint64_t>(value);
        if (!seed)
          return UsageError("--seed must be a non-negative number, not \"" + std::string(value) +
                            "\"");
        args.options.seed = *seed;
      }
    } else if (arg.size() > 1 && arg[0] == '-') {
      return UsageError("unknown option " + std::string(arg) + "; " + Usage);
    } else {
      paths.emplace_back(arg);
    }
  }
  // Help and version win over missing or extra paths, but an earlier bad option still fails, since
  // the loop returns at once.
  if (args.showHelp || args.showVersion) return 0;
  if (paths.size() != 2) return UsageError(Usage);
  args.definitionsPath = paths[0];
  args.informationPath = paths[1];
  return 0;
}

// write may accept fewer bytes than asked, so the loop continues from where it stopped; EINTR
// retries, and a zero return counts as failure so the loop cannot spin. The caller reads errno for
// the reason.
bool WriteAll(int fd, const std::vector<uint8_t>& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// Writes bytes to a new temporary file beside `path`; its name, or nothing
// after printing why.
std::optional<std::string> WriteTemporary(const std::string& path,
                                          const std::vector<uint8_t>& bytes) {
  // mkstemp replaces the trailing XXXXXX in place, hence a mutable string; creating it beside the
  // target keeps the later rename within one directory.
  std::string temporary = path + ".XXXXXX";
  int fd = ::mkstemp(temporary.data());
  if (fd < 0) {
    std::fprintf(stderr, "mkdefs: cannot write %s: %s\n", path.c_str(), std::strerror(errno));
    return std::nullopt;
  }
  // mkstemp creates the file private; a data file gets the usual mode.
  mode_t mask = ::umask(0);
  ::umask(mask);
  bool written = ::fchmod(fd, 0666 & ~mask) == 0 && WriteAll(fd, bytes);
  // Saved before close, which may change errno, so the message names the first failure.
  int savedErrno = errno;
  // A close failure counts only if the mode change and write succeeded; otherwise the earlier
  // errno is kept.
  if (::close(fd) != 0 && written) {
    written = false;
    savedErrno = errno;
  }
  if (!written) {
    std::fprintf(stderr, "mkdefs: cannot write %s: %s\n", path.c_str(), std::strerror(savedErrno));
    ::unlink(temporary.c_str());
    return std::nullopt;
  }
  return temporary;
}

}  // namespace

int main(int argc, char** argv) {
  Arguments args;
  if (int status = ParseArguments(argc, argv, args); status != 0) return status;
  if (args.showHelp || args.showVersion) {
    // ZIDIVIR2_VERSION is joined to the neighbouring literals by string-literal concatenation, so
    // it has to expand to a string literal.
    std::fputs(args.showHelp ? HelpText().c_str() : "mkdefs " ZIDIVIR2_VERSION "\n", stdout);
    return 0;
  }

  // Both files are generated and written to temporaries before either target is touched.
  mkdefs::DataFiles files = mkdefs::GenerateDataFiles(args.options);
  auto definitions = WriteTemporary(args.definitionsPath, files.definitions);
  if (!definitions) return ExitWriteFailed;
  auto information = WriteTemporary(args.informationPath, files.information);
  // The definitions temporary already exists, so it is removed before failing.
  if (!information) {
    ::unlink(definitions->c_str());
    return ExitWriteFailed;
  }
  // Definitions is renamed first, then information; each rename replaces its target in one step.
  for (auto [temporary, path] : {std::pair{&*definitions, &args.definitionsPath},
                                 std::pair{&*information, &args.informationPath}}) {
    if (std::rename(temporary->c_str(), path->c_str()) != 0) {
      std::fprintf(stderr, "mkdefs: cannot write %s: %s\n", path->c_str(), std::strerror(errno));
      ::unlink(definitions->c_str());
      ::unlink(information->c_str());
      return ExitWriteFailed;
    }
  }
  return 0;
}
