// Arbitrary sequences of user actions against the Virus List and the
// dialogs it opens, on a small pair. Bytes become actions a user can take
// in whatever dialog is active (keys, clicks on its controls and lines,
// clicks anywhere, typing), so every input is a valid session; when they
// run out, Esc closes what is open. Afterwards the definitions file must be
// exactly as it was, unless the call reports that OK wrote confirmed
// deletions, and then exactly as those deletions make it.
//
// Input: a byte of options (Macintosh setting, password), then actions.
// With ZIDIVIR2_FUZZ_VERBOSE set, each input's outcome goes to stderr.
#include <sodium.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "dialogs/ids.h"
#include "duvavod2/duvavod2.h"
#include "ruzidu2/ruzidu2.h"
#include "datafiles/datafiles.h"
#include "model/file_model.h"
#include "support/sample_pair.h"
#include "support/session.h"

namespace {

using fuzz::Bytes;
using fuzz::Check;

// Keys allowed to close everything once the input is used up.
constexpr int kMostClosingKeys = 32;
constexpr char kPassword[] = "a";
constexpr BYTE kPasswordOption = 0x04;
constexpr INT kPrintFileName = 1004;  // the print dialog's file name field

struct Key {
  WORD vk;
  bool shift = false, alt = false;
};
// Every key a dialog here reacts to, and the mnemonics of all of them.
constexpr Key kKeys[] = {
    {VK_TAB},         {VK_TAB, true},   {VK_RETURN},      {VK_ESCAPE},      {VK_SPACE},
    {VK_UP},          {VK_DOWN},        {VK_LEFT},        {VK_RIGHT},       {VK_HOME},
    {VK_END},         {VK_PRIOR},       {VK_NEXT},        {VK_BACK},        {VK_DELETE},
    {VK_F1},          {VK_F4},          {VK_DOWN, false, true},
    {'S', false, true}, {'V', false, true}, {'I', false, true}, {'P', false, true}, {'D', false, true},
    {'H', false, true}, {'R', false, true}, {'N', false, true}, {'Y', false, true}, {'C', false, true},
    {'F', false, true},
};
// Letters only: no path separator or dot can be typed into a file name.
constexpr char kTypable[] = "abcdekvyzABZ";

// An action is a byte that picks what is done and a byte (two for a cell)
// that picks the key, control, line or character. Keys take three of the
// eight kinds.
enum Action { kClickControl, kClickLine, kDoubleClickLine, kClickCell, kType, kActions = 8 };

// What the Virus List holds at the moment its loop last waited.
struct Observed {
  bool pending = false;
  std::vector<std::string> deletedNames;  // in table order
};

std::vector<HWND> VisibleChildren(HWND dialog) {
  std::vector<HWND> children;
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    if (IsWindowVisible(child)) children.push_back(child);
  return children;
}

class UserActions {
 public:
  UserActions(const uint8_t* data, size_t size, win16::HeadlessDriver& driver)
      : data_(data), size_(size), driver_(driver) {}

  // The driver asks for input: the next action, or once they run out a key
  // that closes the active dialog: Esc, or Enter where Esc does nothing (a
  // question with Yes and No).
  bool next() {
    HWND active = GetActiveWindow();
    if (!active) return false;
    observe(active);
    if (at_ < size_) {
      take(active);
      return true;
    }
    if (++closingKeys_ > kMostClosingKeys) fuzz::Fail("the dialogs do not close with Esc and Enter");
    driver_.key(active == lastClosed_ ? VK_RETURN : VK_ESCAPE);
    lastClosed_ = active == lastClosed_ ? 0 : active;
    return true;
  }

  const Observed& observed() const { return observed_; }

 private:
  BYTE byte() { return at_ < size_ ? data_[at_++] : 0; }

  void take(HWND active) {
    const BYTE op = byte();
    const BYTE param = byte();
    switch (op % kActions) {
      case kClickControl: return clickControl(active, param);
      case kClickLine: return clickLine(active, param, false);
      case kDoubleClickLine: return clickLine(active, param, true);
      case kClickCell: return driver_.click(param % driver_.columns(), byte() % driver_.rows());
      case kType: return type(active, kTypable[param % (std::size(kTypable) - 1)]);
      default: return press(active, kKeys[param % std::size(kKeys)]);
    }
  }

  // The print dialog's file name stays the default one beside the library:
  // nothing is typed (not even a space) or erased anywhere in that dialog,
  // since a letter there can be a mnemonic that focuses the name first.
  static bool IsPrintDialog(HWND active) { return GetDlgItem(active, kPrintFileName) != 0; }

  void press(HWND active, const Key& key) {
    const bool edits = key.vk == VK_BACK || key.vk == VK_DELETE || key.vk == VK_SPACE;
    if (edits && IsPrintDialog(active)) return driver_.key(VK_TAB);
    driver_.key(key.vk, key.shift, false, key.alt);
  }

  void type(HWND active, char c) {
    if (IsPrintDialog(active)) return driver_.key(VK_TAB);
    driver_.type(std::string(1, c));
  }

  static std::pair<int, int> Centre(HWND wnd) {
    RECT r;
    GetWindowRect(wnd, &r);
    return {(r.left + r.right) / 2 / win16::kCellWidth, (r.top + r.bottom - 1) / 2 / win16::kCellHeight};
  }

  void clickControl(HWND active, BYTE param) {
    const std::vector<HWND> children = VisibleChildren(active);
    if (children.empty()) return driver_.key(VK_TAB);
    const auto [col, row] = Centre(children[param % children.size()]);
    driver_.click(col, row);
  }

  // A line of a visible list box, by its row inside the box.
  void clickLine(HWND active, BYTE param, bool twice) {
    // Only the Virus List has list boxes: its category list boxes.
    std::vector<HWND> lists;
    if (QOR_GETPTR(active))
      for (HWND child : VisibleChildren(active))
        if (GetDlgCtrlID(child) >= VirusListCtl::firstListBox && GetDlgCtrlID(child) <= VirusListCtl::lastListBox)
          lists.push_back(child);
    if (lists.empty()) return clickControl(active, param);
    RECT r;
    GetWindowRect(lists[param % lists.size()], &r);
    const int top = r.top / win16::kCellHeight + 1, rows = std::max(1, int(r.bottom - r.top) / win16::kCellHeight - 2);
    const int col = r.left / win16::kCellWidth + 2, row = top + (param / int(lists.size())) % rows;
    twice ? driver_.doubleClick(col, row) : driver_.click(col, row);
  }

  void observe(HWND active) {
    for (HWND w = active; w; w = GetParent(w)) {
      FARPTR record = QOR_GETPTR(w);
      if (!record) continue;
      observed_.pending = FarPeekW(record + QorDlgRec::deletionPending) != 0;
      observed_.deletedNames.clear();
      const FARPTR table(FarPeekD(record + QorDlgRec::virusTable));
      if (!table) return;
      for (DWORD at = 0;; at += VirusEntry::size) {
        const FARPTR entry = HugeOffset(table, at);
        if (FarPeekW(entry + VirusEntry::infoIndex) == VirusEntry::terminatorIndex) break;
        if (FarPeekW(entry + VirusEntry::status) == DeletedMark)
          observed_.deletedNames.push_back(FarString(entry + VirusEntry::name, VirusEntry::nameSize));
      }
      return;
    }
  }

  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
  int closingKeys_ = 0;
  HWND lastClosed_ = 0;  // the dialog the last Esc was meant to close
  win16::HeadlessDriver& driver_;
  Observed observed_;
};

struct Files {
  std::string definitions, information;
  Bytes originalDefinitions;
};

const Files& SampleFiles() {
  static const Files files = [] {
    Files f;
    f.originalDefinitions = fuzz::SampleDefinitions();
    f.information = fuzz::WritePrivateFile("VIRSCAN.INF", fuzz::SampleInformation());
    const std::string help = fuzz::SampleHelpFile();
    HelpSetFile(fuzz::WritePrivateFile("help.txt", Bytes(help.begin(), help.end())));
    // No print service: printing fails at once instead of reaching a printer.
    const std::string noPrograms = fuzz::Workspace() + "/no-programs";
    std::filesystem::create_directories(noPrograms);
    setenv("PATH", noPrograms.c_str(), 1);
    return f;
  }();
  return files;
}

// A password record for "a", hashed at the lowest cost so a check is quick.
std::array<BYTE, PasswordRecord::size> PasswordRecordFor(const char* password) {
  std::array<BYTE, PasswordRecord::size> record{};
  char hash[crypto_pwhash_STRBYTES];
  if (sodium_init() < 0 || crypto_pwhash_str(hash, password, std::strlen(password), crypto_pwhash_OPSLIMIT_MIN,
                                             crypto_pwhash_MEMLIMIT_MIN) != 0)
    fuzz::Fail("cannot hash the password");
  record[PasswordRecord::configured] = 1;
  std::memcpy(record.data() + PasswordRecord::hash, hash, std::strlen(hash) + 1);
  return record;
}

// Files in the working folder: a report saved under a relative name would
// add one.
size_t FilesInWorkingFolder() {
  std::error_code ignored;
  size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(".", ignored))
    if (entry.is_regular_file(ignored)) ++files;
  return files;
}

void CheckTheFile(INT result, const Observed& observed, const Files& files) {
  const Bytes after = fuzz::ReadPrivateFile(files.definitions);
  Check(result == 0 || result == 1, "VIRUSLIST returns neither 0 nor 1");
  if (result == 0) {
    Check(after == files.originalDefinitions, "the definitions file changed although VIRUSLIST returned 0");
    return;
  }
  Check(observed.pending, "VIRUSLIST returned 1 without a confirmed deletion");
  const file_model::Deletion expected = file_model::DeleteNames(files.originalDefinitions, observed.deletedNames);
  Check(expected.marked > 0, "VIRUSLIST returned 1 although no record was marked");
  Check(after == expected.file, "OK wrote other changes than the confirmed deletions");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Files files = SampleFiles();
  fuzz::Session session;
  files.definitions = fuzz::WritePrivateFile("VIRSCAN.DAT", files.originalDefinitions);
  // Reports an earlier input saved would change what Print asks.
  for (const char* report : {"divurid.txt", "vavuvez.txt"}) std::filesystem::remove(fuzz::Workspace() + "/" + report);

  const BYTE options = size > 0 ? data[0] : 0;
  auto password = PasswordRecordFor(kPassword);
  MappedBuffer passwordPtr(password.data(), password.size());
  std::array<BYTE, VirusListParams::size> params{};
  MappedBuffer paramsPtr(params.data(), params.size());
  FarText defsPath(files.definitions), infoPath(files.information);
  const FARPTR p = paramsPtr.get();
  FarPokeD(p + VirusListParams::definitionsPath, defsPath.get().value);
  FarPokeD(p + VirusListParams::infoFilePath, infoPath.get().value);
  if (options & kPasswordOption) FarPokeD(p + VirusListParams::passwordRecord, passwordPtr.get().value);
  FarPokeW(p + VirusListParams::showMacViruses, options % 3);
  FarPokeW(p + VirusListParams::deleteHelpContext, fuzz::kDeleteHelpContext);
  FarPokeW(p + VirusListParams::listHelpContext, fuzz::kListHelpContext);
  FarPokeW(p + VirusListParams::infoHelpContext, fuzz::kInfoHelpContext);

  UserActions actions(size > 0 ? data + 1 : data, size > 0 ? size - 1 : 0, session.driver());
  session.setInput([&actions] { return actions.next(); });
  const size_t filesBefore = FilesInWorkingFolder();
  const INT result = VIRUSLIST(p);
  Check(FilesInWorkingFolder() == filesBefore, "a file was saved outside the target's own folder");
  if (std::getenv("ZIDIVIR2_FUZZ_VERBOSE")) {
    std::fprintf(stderr, "VIRUSLIST returned %d; deletions confirmed:", result);
    for (const std::string& name : actions.observed().deletedNames) std::fprintf(stderr, " '%s'", name.c_str());
    std::fprintf(stderr, "\n");
  }
  Check(GetActiveWindow() == 0, "a dialog is still open after VIRUSLIST returned");
  CheckTheFile(result, actions.observed(), files);
  return 0;
}
