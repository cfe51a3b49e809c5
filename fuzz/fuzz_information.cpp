// Arbitrary bytes as an information file: the check of the pair and the
// text fetch for several indexes, each held against the format. The output
// buffers are global blocks of exactly the documented sizes, so a text
// written one byte too long faults.
#include <cstring>

#include "datafiles/datafiles.h"
#include "model/file_model.h"
#include "support/session.h"
#include "win16/text.h"

namespace {

using fuzz::Bytes;
using fuzz::Check;

// Bytes 0 to 127 are not interpreted: the first of them choose indexes
// besides the fixed ones.
constexpr size_t kChosenIndexes = 4;
constexpr WORD kFixedIndexes[] = {0, 1, 2, 0x0FFF, 0xFFFF};
constexpr BYTE kUnwritten = 0xAA;

const std::string& GoodDefinitionsFile() {
  static const std::string path = [] {
    Bytes header(DefFileHeader::size, 0);
    header[DefFileHeader::formatVersion] = BYTE(RequiredFormatVersion);
    return fuzz::WritePrivateFile("GOOD.DAT", header);
  }();
  return path;
}

std::string ToAnsi(const std::string& oem) {
  std::string ansi;
  for (char c : oem) ansi += char(win16::text::OemToAnsiChar(static_cast<unsigned char>(c)));
  return ansi;
}

// The NUL-terminated text at the start of a block, which must end inside it.
std::string BlockText(const fuzz::ExactBlock& block, DWORD size, const char* what) {
  const BYTE* bytes = FarSpan(block.ptr, size);
  const size_t length = strnlen(reinterpret_cast<const char*>(bytes), size);
  if (length == size) fuzz::Fail(std::string("the ") + what + " output holds no NUL");
  return std::string(reinterpret_cast<const char*>(bytes), length);
}

void FetchAndCheck(const std::string& path, const Bytes& bytes, WORD infoIndex) {
  fuzz::ExactBlock aliases(InfoFile::aliasesOutputSize), comment(InfoFile::commentOutputSize);
  FarFill(aliases.ptr, kUnwritten, InfoFile::aliasesOutputSize);
  FarFill(comment.ptr, kUnwritten, InfoFile::commentOutputSize);
  const INT result = VIRUSSCANDATFILEGETCOMMENT(FarText(path), infoIndex, aliases.ptr, comment.ptr);

  const file_model::Texts expected = file_model::FetchTexts(bytes, infoIndex);
  Check(result == expected.result, "VIRUSSCANDATFILEGETCOMMENT's result differs from the file's");
  Check(BlockText(aliases, InfoFile::aliasesOutputSize, "aliases") == ToAnsi(expected.aliases),
        "the aliases differ from the file's record");
  Check(BlockText(comment, InfoFile::commentOutputSize, "comment") == ToAnsi(expected.comment),
        "the comment differs from the file's record");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const Bytes bytes(data, data + size);
  fuzz::Session session;
  const std::string path = fuzz::WritePrivateFile("VIRSCAN.INF", bytes);

  const bool passes = bytes.size() >= InfoFile::indexTable && file_model::Word(bytes, InfoFile::indexHeader) == 0;
  Check(CheckDataFiles(FarText(GoodDefinitionsFile()), FarText(path)) == (passes ? 1 : 0),
        "CheckDataFiles does not judge the information file by its format mark");

  for (WORD index : kFixedIndexes) FetchAndCheck(path, bytes, index);
  for (size_t i = 0; i < kChosenIndexes; ++i) FetchAndCheck(path, bytes, file_model::Word(bytes, 2 * i));
  return 0;
}
