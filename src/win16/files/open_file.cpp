// OpenFile: opens like _lopen and describes the outcome in the 136-byte
// open-file block.
#include <string>

#include "files/file_services.h"
#include "files/host_paths.h"
#include "win16/files.h"
#include "win16/memory.h"

using namespace win16::files;

namespace {

constexpr BYTE kFixedDisk = 1;
// The room for the name, counting its NUL: the bytes from the path field to the end of the block.
constexpr WORD kPathNameSize = OFSTRUCT_SIZE - OFS_SZPATHNAME;

void FillOpenBlock(FARPTR info, WORD error, const std::string& hostPath) {
  // The whole block is zeroed first, so every field not set below reads as zero, and so does the
  // tail after the name.
  FarFill(info, 0, OFSTRUCT_SIZE);
  FarPokeB(info + OFS_CBYTES, static_cast<BYTE>(OFSTRUCT_SIZE));
  FarPokeB(info + OFS_FFIXEDDISK, kFixedDisk);
  FarPokeW(info + OFS_NERRCODE, error);
  std::string name = AnsiFullPath(hostPath);
  // A name of kPathNameSize bytes or more is cut to kPathNameSize - 1 bytes, leaving room for the
  // NUL.
  if (name.size() >= kPathNameSize) name.resize(kPathNameSize - 1);
  FarStoreString(info + OFS_SZPATHNAME, name);
}

}  // namespace

HFILE OpenFile(LPCSTR path, LPVOID info, UINT style) {
  std::string ansiPath = FarString(path);
  OpenIntent intent = (style & OF_CREATE) ? OpenIntent::Create : OpenIntent::Existing;
  std::string hostPath;
  DosResult r = OpenPath(ansiPath, style, intent, 0, &hostPath);
  // If OpenPath fails before resolving the path, hostPath stays empty, so the path converted as
  // written goes into the block instead.
  if (hostPath.empty()) hostPath = HostPathAsGiven(ansiPath);
  // The block is filled even when the open fails, so the caller can read the error code from it.
  FillOpenBlock(info, r.error, hostPath);
  if (!r.ok()) return HFILE_ERROR;

  HFILE handle = static_cast<HFILE>(r.value);
  // With OF_EXIST the file is only tested: it is closed at once, but its handle value is still
  // returned as the success result.
  if (style & OF_EXIST) ClosePath(handle);
  return handle;
}
