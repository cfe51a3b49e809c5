#include "dodored2/print_service.h"

#include <algorithm>
#include <sstream>


namespace dodored2 {
namespace {

// lpstat's answers are read as text, so they must come in one language.
const std::vector<std::string> kUntranslated = {"LC_ALL=C", "LANG=C"};
constexpr const char* kDefaultPrefix = "system default destination: ";
// lp that has not taken the job by then never will.
constexpr int kSecondsForLp = 120;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(line);
  return lines;
}

std::string DefaultDestination() {
  const ProgramRun run = RunProgram({"lpstat", "-d"}, "", kUntranslated);
  if (!run.exitedZero) return {};
  for (const std::string& line : Lines(run.output))
    if (line.rfind(kDefaultPrefix, 0) == 0) return line.substr(std::string(kDefaultPrefix).size());
  return {};
}

// The first line of what the program said about its failure, if anything.
std::string Complaint(const ProgramRun& run) {
  const std::vector<std::string> lines = Lines(run.errors);
  return lines.empty() ? run.failure : lines.front();
}

// lp answers "request id is office-12 (1 file(s))": the job to name.
std::string JobNamed(const std::string& lpOutput) {
  constexpr const char* kRequestPrefix = "request id is ";
  for (const std::string& line : Lines(lpOutput)) {
    if (line.rfind(kRequestPrefix, 0) != 0) continue;
    const std::string rest = line.substr(std::string(kRequestPrefix).size());
    return ", job " + rest.substr(0, rest.find(' '));
  }
  return {};
}

}  // namespace

PrinterList ListPrinters() {
  PrinterList list;
  const ProgramRun run = RunProgram({"lpstat", "-e"}, "", kUntranslated);
  if (!run.exitedZero) {
    list.whyNone = "No print service answers";
    return list;
  }
  list.names = Lines(run.output);
  if (list.names.empty()) {
    list.whyNone = "No printer is set up";
    return list;
  }
  const auto found = std::find(list.names.begin(), list.names.end(), DefaultDestination());
  if (found != list.names.end()) list.defaultIndex = static_cast<int>(found - list.names.begin());
  return list;
}

Delivery SubmitPrintJob(const std::string& destination, const std::string& title, const std::string& text,
                        const KeepWaiting& keepWaiting) {
  const ProgramRun run = RunProgram({"lp", "-d", destination, "-t", title}, text, {}, kSecondsForLp, keepWaiting);
  if (run.cancelled) return Delivery::Cancelled();
  if (!run.started) return Delivery::Failed("no print service: " + run.failure);
  if (!run.exitedZero) return Delivery::Failed("the print job for " + destination + " was refused: " + Complaint(run));
  return Delivery::Done("Sent to " + destination + JobNamed(run.output));
}

}  // namespace dodored2
