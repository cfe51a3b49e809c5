// zidivir2-peak-memory: the resident peak of `viruslist --script` opening
// every category of a 65,535-virus pair must stay under 32 MB. A child
// writes the pair with the mkdefs generator, another runs viruslist, and the
// kernel reports that one's peak (wait4). Exit status 0 when under the
// limit, 1 over it, 2 when the check itself could not run.
//
//   zidivir2-peak-memory [VIRUSLIST]
//
// Linux carries a process's peak across exec, counting the memory it had
// when it forked; so this process never holds the data itself.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "generator.h"

namespace {

constexpr unsigned kViruses = 65535;
constexpr long kLimitKilobytes = 32 * 1024;
constexpr int kCategories = 8;  // with Macintosh viruses shown
constexpr int kCategorySelector = 102;

[[noreturn]] void Stop(const std::string& why) {
  std::fprintf(stderr, "zidivir2-peak-memory: %s\n", why.c_str());
  std::exit(2);
}

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

// Runs `work` in a child process; returns its peak resident size in
// kilobytes, or -1 when it did not end with status 0.
long PeakOfChild(const std::function<void()>& work) {
  const pid_t child = ::fork();
  if (child < 0) Stop("cannot fork");
  if (child == 0) {
    work();
    ::_exit(0);
  }
  int status = 0;
  struct rusage usage {};
  if (::wait4(child, &status, 0, &usage) != child) Stop("cannot wait for a child");
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return usage.ru_maxrss;
}

void WritePair(const std::string& definitions, const std::string& information) {
  mkdefs::Options options;
  options.count = kViruses;
  const mkdefs::DataFiles files = mkdefs::GenerateDataFiles(options);
  if (!WriteFile(definitions, files.definitions) || !WriteFile(information, files.information)) ::_exit(1);
}

void RunViruslist(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const int null = ::open("/dev/null", O_WRONLY);
  if (null >= 0) ::dup2(null, STDOUT_FILENO);
  ::execv(argv[0], argv.data());
  ::_exit(127);
}

std::string WriteScript(const std::string& path) {
  std::ofstream script(path);
  for (int category = 1; category < kCategories; ++category)
    script << "select " << kCategorySelector << ' ' << category << '\n';
  script << "select " << kCategorySelector << " 0\n";
  script << "key Esc\n";
  if (!script) Stop("cannot write " + path);
  return path;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string viruslist = argc > 1 ? argv[1] : VIRUSLIST_BINARY;
  char pattern[] = "/tmp/zidivir2-peak-XXXXXX";
  if (!::mkdtemp(pattern)) Stop("cannot make a temporary folder");
  const std::string folder = pattern;
  const std::string definitions = folder + "/VIRSCAN.DAT", information = folder + "/VIRSCAN.INF";
  if (PeakOfChild([&] { WritePair(definitions, information); }) < 0) Stop("cannot write the data pair");
  const std::string script = WriteScript(folder + "/every-category.script");
  const long peak = PeakOfChild(
      [&] { RunViruslist({viruslist, "--defs", definitions, "--info", information, "--script", script}); });
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  if (peak < 0) Stop("viruslist did not end cleanly");
  const bool under = peak < kLimitKilobytes;
  std::printf("viruslist --script, every category of %u viruses: peak resident %.1f MB (limit %ld MB): %s\n",
              kViruses, peak / 1024.0, kLimitKilobytes / 1024, under ? "under" : "OVER");
  return under ? 0 : 1;
}
