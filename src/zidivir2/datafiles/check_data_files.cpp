// The check of both data files before the Virus List shows anything: only
// the format marks are tested, not checksums, counts or lengths.
#include "datafiles/datafiles.h"
#include "host/imports.h"

namespace {

// Reads the whole header from the start; passes only with formatVersion 3.
bool DefinitionsHeaderPasses(HFILE file) {
  BYTE header[DefFileHeader::size] = {};
  MappedBuffer mapped(header, sizeof header);
  FARPTR headerPtr = mapped;
  if (_lread(file, headerPtr, DefFileHeader::size) != DefFileHeader::size) return false;
  return FarPeekD(headerPtr + DefFileHeader::formatVersion) == RequiredFormatVersion;
}

// Reads the index header at 128; passes only with formatMark 0.
bool InfoIndexHeaderPasses(HFILE file) {
  BYTE header[InfoIndexHeader::size] = {};
  MappedBuffer mapped(header, sizeof header);
  FARPTR headerPtr = mapped;
  // Without the move, the first bytes of the file would be judged instead.
  if (_llseek(file, InfoFile::indexHeader, 0) != InfoFile::indexHeader) return false;
  if (_lread(file, headerPtr, InfoIndexHeader::size) != InfoIndexHeader::size) return false;
  return FarPeekW(headerPtr + InfoIndexHeader::formatMark) == 0;
}

}  // namespace

INT CheckDataFiles(LPCSTR definitionsPath, LPCSTR infoPath) {
  if (!FileExists(definitionsPath)) return 0;
  if (!FileExists(infoPath)) return 0;

  HFILE definitions = FileOpen(definitionsPath, FILE_MODE_READ);
  if (definitions == HFILE_ERROR) return 0;
  bool passed = DefinitionsHeaderPasses(definitions);
  _lclose(definitions);
  if (!passed) return 0;

  HFILE info = FileOpen(infoPath, FILE_MODE_READ);
  if (info == HFILE_ERROR) return 0;
  passed = InfoIndexHeaderPasses(info);
  _lclose(info);
  return passed ? 1 : 0;
}
