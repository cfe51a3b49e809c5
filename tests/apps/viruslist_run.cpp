/*
 * Starts the real viruslist binary with its standard streams bound to files in the test's
 * directory, waits for it, and gathers its exit status and output into a ProgramRun. Session keeps
 * the definitions and info builders, writes their files the first time any of run(), defsPath() or
 * infoPath() is called, and passes their paths, the mac number, the script and extraArgs on each
 * run. The free functions build the exact text the script actions print, so tests compare whole
 * outputs.
 */
#include "viruslist_run.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>

// Passed to posix_spawn so the child inherits the test's environment, PATH included.
extern char** environ;

namespace viruslist {

namespace {

std::string ReadText(const std::string& path) {
  fixtures::Bytes bytes = fixtures::ReadFileBytes(path);
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace

// Output goes to files rather than pipes, so a chatty program can never
// block on a pipe the test is not yet reading.
ProgramRun RunProgram(const fixtures::TempDir& dir, const std::vector<std::string>& args,
                      const std::string& input) {
  const std::string inPath = dir.file("stdin.txt"), outPath = dir.file("stdout.txt"),
                    errPath = dir.file("stderr.txt");
  // The stdin file is written even for empty input, so the child then reads end-of-file at once.
  fixtures::WriteFileBytes(inPath, fixtures::Bytes(input.begin(), input.end()));

  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  // Each addopen opens the file onto descriptor 0, 1 or 2 in the child only.
  posix_spawn_file_actions_addopen(&files, 0, inPath.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&files, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);

  // argv points into the strings owned by words, so words must outlive the posix_spawn call.
  std::vector<std::string> words{VIRUSLIST_BINARY};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  ProgramRun run;
  pid_t pid = 0;
  // posix_spawn reports failure through its return value; status then stays -1 and out stays
  // empty.
  int spawned = posix_spawn(&pid, VIRUSLIST_BINARY, &files, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  if (spawned != 0) {
    run.err = "cannot start " + std::string(VIRUSLIST_BINARY);
    return run;
  }
  int raw = 0;
  // No timeout: a program that never exits holds the test here.
  waitpid(pid, &raw, 0);
  // A program killed by signal 11 gives 128 + 11 = 139.
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
  run.out = ReadText(outPath);
  run.err = ReadText(errPath);
  for (const std::string& path : {inPath, outPath, errPath}) std::filesystem::remove(path);
  return run;
}

Session::Session() { info.add("", ""); }

void Session::writeFiles() {
  // A non-empty defsPath_ means both files are written; edits to defs or info after that are never
  // written.
  if (!defsPath_.empty()) return;
  defsPath_ = dir.write("VIRSCAN.DAT", defs.bytes());
  infoPath_ = dir.write("VIRSCAN.INF", info.bytes());
}

const std::string& Session::defsPath() {
  writeFiles();
  return defsPath_;
}

const std::string& Session::infoPath() {
  writeFiles();
  return infoPath_;
}

ProgramRun Session::run(const std::string& script) {
  writeFiles();
  const std::string scriptPath = dir.write("script.txt", fixtures::Bytes(script.begin(), script.end()));
  // extraArgs come after the script, as with the password file the PasswordGate fixture adds.
  std::vector<std::string> args{"--defs", defsPath_,           "--info",   infoPath_,
                                "--mac",  std::to_string(mac), "--script", scriptPath};
  args.insert(args.end(), extraArgs.begin(), extraArgs.end());
  return RunProgram(dir, args);
}

std::string LinesBlock(const std::vector<std::string>& lines) {
  std::string block;
  for (const std::string& line : lines) block += line + "\n";
  // The "." line ends a block, so an empty list gives ".\n".
  return block + ".\n";
}

// checked and default are always 0 here; tests expecting default=1 spell the line out.
std::string StateLine(bool enabled, bool visible, bool focus, int selected) {
  return "checked=0 enabled=" + std::to_string(enabled) + " visible=" + std::to_string(visible) +
         " focus=" + std::to_string(focus) + " default=0 selected=" + std::to_string(selected) + "\n";
}

// "\\t" is a backslash followed by t, two characters, not a tab.
std::string ListLine(const std::string& name, const std::string& infects) { return name + "\\t" + infects; }

std::string Returned(int result) { return "VIRUSLIST returned " + std::to_string(result) + "\n"; }

std::string Question(const std::string& name) {
  return "Are you sure you want to delete the virus definition for the virus '" + name + "'?\n";
}

}  // namespace viruslist
