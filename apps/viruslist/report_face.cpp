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

bool CopyToStandardOutput(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::cout << in.rdbuf();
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
  order.path = folder.path() + "/" + kReportFileName;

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
  if (!CopyToStandardOutput(order.path)) return Fail("the report was not saved", 1);
  return 0;
}
