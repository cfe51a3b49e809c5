/*
 * Loads the library once per input in a private folder and checks, when the session ends, that
 * global memory and open descriptors are back at their starting counts. Workspace creates the
 * folder on first use and registers its removal at exit; RegisterOnce registers the module and
 * points its directory there before the first load. A Session installs the headless driver,
 * answers each waiting dialog with Enter up to a fixed count, and aborts through Fail on any
 * broken expectation. The helper functions create windows and global blocks that fault on any
 * access past their end.
 */
#include "support/session.h"

#include <dirent.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "win16/runtime.h"
#include "win16/testhooks.h"

namespace fuzz {

namespace {

// A dialog that still waits after this many Enters never closes.
constexpr int kMostAnswers = 64;

// Under ZIDIVIR2_FUZZ_DIR when it is set (fuzz/run.sh removes that folder,
// also after a crash), else in memory-backed /dev/shm when there is one.
std::string MakeWorkspace() {
  const char* chosen = std::getenv("ZIDIVIR2_FUZZ_DIR");
  const std::string base = chosen ? chosen : std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
  std::string pattern = base + "/zidivir2-fuzz-XXXXXX";
  // mkdtemp replaces the XXXXXX in the string itself, so pattern becomes the folder's name.
  if (!mkdtemp(pattern.data())) Fail("cannot make a private folder under " + base);
  return pattern;
}

void RemoveWorkspace() {
  // The folder is removed at exit, so a failure is ignored rather than thrown.
  std::error_code ignored;
  std::filesystem::remove_all(Workspace(), ignored);
}

// Open descriptors of this process: a file the library opened and never
// closed shows here.
size_t OpenDescriptors() {
  size_t count = 0;
  // The count includes "." and ".." and the descriptor opendir holds, but those extras are the
  // same on each call, so comparing two counts cancels them. Without /proc both counts are 0.
  if (DIR* dir = opendir("/proc/self/fd")) {
    while (readdir(dir)) ++count;
    closedir(dir);
  }
  return count;
}

void RegisterOnce() {
  static bool done = false;
  if (done) return;
  done = true;
  // The module directory is set before any load, so the library finds its files in the workspace.
  Zidivir2Register();
  win16::SetModuleDirectory(Workspace());
}

}  // namespace

void Fail(const std::string& what) {
  std::fprintf(stderr, "fuzz check failed: %s\n", what.c_str());
  // Flushed so the message is out before abort ends the process.
  std::fflush(stderr);
  std::abort();
}

const std::string& Workspace() {
  // Never destroyed: the exit handler that removes the folder needs it.
  static const std::string* path = [] {
    auto made = new std::string(MakeWorkspace());
    std::atexit(RemoveWorkspace);
    return made;
  }();
  return *path;
}

std::string WritePrivateFile(const std::string& name, const Bytes& bytes) {
  const std::string path = Workspace() + "/" + name;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  if (!out) Fail("cannot write " + path);
  return path;
}

Bytes ReadPrivateFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened reads as no bytes.
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

Session::Session() {
  RegisterOnce();
  win16::test::ResetHooks();
  win16::SetDisplayDriver(&driver_);
  driver_.setRefill([this] { return answerWithEnter(); });
  // Both baselines are taken before LoadLibrary, so whatever the library allocates or opens must
  // be released by the time it is freed.
  memoryBefore_ = win16::test::GlobalMemoryInUse();
  openFilesBefore_ = OpenDescriptors();
  library_ = LoadLibrary(FarText("ZIDIVIR2"));
  if (library_ < 32) Fail("ZIDIVIR2 does not load");
}

Session::~Session() {
  // Windows go before the library is freed, and both measurements come only after the library, the
  // driver and the hooks are gone.
  win16::ResetDesktop();
  FreeLibrary(library_);
  win16::SetDisplayDriver(nullptr);
  win16::test::ResetHooks();
  const DWORD memoryAfter = win16::test::GlobalMemoryInUse();
  if (memoryAfter != memoryBefore_)
    Fail("global memory in use went from " + std::to_string(memoryBefore_) + " to " + std::to_string(memoryAfter) +
         " bytes");
  if (OpenDescriptors() != openFilesBefore_) Fail("a file was left open");
}

bool Session::answerWithEnter() {
  // No active window means nothing waits; returning false ends the input. The count runs over the
  // whole session, not per dialog.
  if (!GetActiveWindow()) return false;
  if (++answered_ > kMostAnswers) Fail("a dialog does not close on Enter");
  driver_.key(VK_RETURN);
  return true;
}

HWND MakeOwnerWindow(const std::string& caption) {
  HWND wnd = CreateWindow(FarText("STATIC"), FarText(caption), WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0,
                          60 * win16::kCellWidth, 20 * win16::kCellHeight, 0, 0, 0, NULLFP);
  if (!wnd) Fail("cannot create an owner window");
  return wnd;
}

HWND MakeChild(HWND parent, const char* className, DWORD style, INT id, const std::string& text) {
  HWND wnd = CreateWindow(FarText(className), FarText(text), WS_CHILD | WS_VISIBLE | style, 0, 0,
                          40 * win16::kCellWidth, 4 * win16::kCellHeight, parent, static_cast<HMENU>(id), 0,
                          NULLFP);
  if (!wnd) Fail(std::string("cannot create a ") + className + " control");
  return wnd;
}

ExactBlock::ExactBlock(DWORD bytes) {
  handle = GlobalAlloc(GMEM_MOVEABLE, bytes);
  if (handle) ptr = GlobalLock(handle);
  // Also fails for zero bytes, since a zero-byte block cannot be locked.
  if (!ptr) Fail("cannot allocate a block of " + std::to_string(bytes) + " bytes");
}

ExactBlock::~ExactBlock() {
  // Unlocked first: a locked block is not freed.
  GlobalUnlock(handle);
  GlobalFree(handle);
}

Bytes TakeBlock(HGLOBAL block) {
  const DWORD size = GlobalSize(block);
  Bytes bytes(size);
  FARPTR p = GlobalLock(block);
  if (size && !p) Fail("a returned block cannot be locked");
  // A block of size zero has no memory to lock, so nothing is read; HugeRead follows blocks larger
  // than 64 KB across tiles.
  if (size) HugeRead(p, bytes.data(), size);
  GlobalUnlock(block);
  // A nonzero return means the block could not be freed, which comes from a lock the library left
  // on it.
  if (GlobalFree(block) != 0) Fail("a returned block is still locked");
  return bytes;
}

}  // namespace fuzz
