// The report face: the library's own report, saved through its Print
// command into a private temporary folder, copied to standard output.
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

#include "faces.h"
#include "host_program.h"
#include "report_pilot.h"
#include "win16/runtime.h"
#include "win16/text.h"

namespace {

constexpr const char* kAllViruses = "0";
constexpr const char* kReportFileName = "report.txt";

// A folder of our own for the saved report, removed with it at the end.
class PrivateFolder {
 public:
  PrivateFolder() {
    const char* base = getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/viruslist-XXXXXX";
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~PrivateFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  PrivateFolder(const PrivateFolder&) = delete;
  PrivateFolder& operator=(const PrivateFolder&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// A report for a terminal: a virus name or comment holding an escape
// sequence must not clear the screen or set the title, so control
// characters other than tabs and line ends show in caret form.
std::string ForTerminal(const std::string& report) {
  std::string shown;
  size_t start = 0;
  while (start < report.size()) {
    size_t end = report.find('\n', start);
    const bool ended = end != std::string::npos;
    if (!ended) end = report.size();
    const bool crlf = ended && end > start && report[end - 1] == '\r';
    shown += win16::text::VisibleControls(report.substr(start, end - start - (crlf ? 1 : 0)), "\t");
    if (crlf) shown += '\r';
    if (ended) shown += '\n';
    start = end + 1;
  }
  return shown;
}

// Written to a file or a pipe, the report stays byte for byte as the
// library made it.
bool CopyToStandardOutput(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  if (isatty(STDOUT_FILENO)) {
    std::cout << ForTerminal(std::string(std::istreambuf_iterator<char>(in), {}));
  } else {
    std::cout << in.rdbuf();
  }
  std::cout.flush();
  return bool(std::cout);
}

}  // namespace

int RunReportFace(const Options& givenOptions, const std::optional<std::string>& passwordHash) {
  Options options = givenOptions;
  if (options.virus) options.showMacViruses = 1;  // a virus is looked for among all of them
  PrivateFolder folder;
  if (folder.path().empty()) return Fail("cannot make a temporary folder", 1);

  ReportOrder order;
  order.category = options.report.value_or(kAllViruses);
  order.virus = options.virus.value_or("");
  // The path is typed into the print dialog, which holds ANSI text: a
  // temporary folder it cannot hold as it is goes as its alias.
  const std::string reportPath = folder.path() + "/" + kReportFileName;
  const std::optional<std::string> typedPath = win16::AnsiPathFor(reportPath);
  if (!typedPath) return Fail("the temporary folder's path is too long: '" + folder.path() + "'", 1);
  order.path = win16::text::AnsiToUtf8(*typedPath);

  win16::HeadlessDriver driver(options.columns, options.rows);
  win16::SetDisplayDriver(&driver);
  ReportPilot pilot(driver, order);
  driver.setRefill([&pilot] { return pilot.act(); });
  INT result = 0;
  std::string error;
  const bool called = CallVirusList(options, passwordHash, result, error);
  win16::SetDisplayDriver(nullptr);

  if (!called) return Fail(error, 1);
  if (pilot.message()) {
    std::cerr << *pilot.message() << std::endl;
    return 1;
  }
  if (pilot.problem()) return Fail(*pilot.problem(), pilot.badArgument() ? 2 : 1);
  if (result == -1) return Fail("the Virus List dialog could not be created", 1);
  if (!CopyToStandardOutput(reportPath)) return Fail("the report was not saved", 1);
  return 0;
}
