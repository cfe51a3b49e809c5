// ADDVAVUVEZ: fills every value control of the Virus Information dialog for
// one virus. Nothing is kept between calls: the category and the information
// file's texts are read anew each time.
#include "datafiles/datafiles.h"
#include "dialogs/virus_info.h"
#include "frame/instance.h"
#include "frame/resource_ids.h"
#include "table/table.h"

namespace {

constexpr int kTextSize = 256;
// A boot virus occupies one sector, whatever its definition says.
constexpr WORD kBootVirusLength = 512;

struct Characteristic {
  INT checkBox;
  INT label;
};

// The pairs a Macintosh virus hides; the Mac Virus pair takes their place.
constexpr Characteristic kCharacteristics[] = {
    {VirusInfoCtl::memoryResident, VirusInfoCtl::memoryResidentLabel},
    {VirusInfoCtl::sizeStealth, VirusInfoCtl::sizeStealthLabel},
    {VirusInfoCtl::fullStealth, VirusInfoCtl::fullStealthLabel},
    {VirusInfoCtl::triggeredEvent, VirusInfoCtl::triggeredEventLabel},
    {VirusInfoCtl::encrypting, VirusInfoCtl::encryptingLabel},
    {VirusInfoCtl::polymorphic, VirusInfoCtl::polymorphicLabel},
};

void SetText(HWND dlg, INT id, const char* text, DWORD size) {
  MappedBuffer buffer(const_cast<char*>(text), size);
  SetDlgItemText(dlg, id, buffer);
}

void LoadText(UINT id, char* text) {
  MappedBuffer buffer(text, kTextSize);
  LoadString(LibraryInstance(), id, buffer, kTextSize);
}

// A name that fills its whole field has no NUL: the copy stops at the field.
void ShowName(HWND dlg, FARPTR entry) {
  char name[VirusEntry::nameSize + 1] = {};
  FarRead(entry + VirusEntry::name, name, VirusEntry::nameSize);
  SetText(dlg, VirusInfoCtl::name, name, sizeof name);
}

// The owner that is not the Virus List has no category: browse as "All".
WORD BrowsedCategory(HWND dlg) {
  HWND selector = GetDlgItem(GetParent(dlg), ParentCategorySelector);
  if (!selector) return Category::allViruses;
  LRESULT selection = SendMessage(selector, CB_GETCURSEL, 0, 0);
  return selection < 0 ? Category::allViruses : static_cast<WORD>(selection);
}

void ShowInfects(HWND dlg, FARPTR entry) {
  char infects[InfectsTextSize] = {};
  MappedBuffer buffer(infects, sizeof infects);
  BuildInfectsText(entry, buffer, BrowsedCategory(dlg));
  SetDlgItemText(dlg, VirusInfoCtl::infects, buffer);
}

void ShowLikelihood(HWND dlg, WORD flags) {
  char likelihood[kTextSize];
  LoadText((flags & Common) ? IDS_LIKELIHOOD_COMMON : IDS_LIKELIHOOD_RARE, likelihood);
  SetText(dlg, VirusInfoCtl::likelihood, likelihood, sizeof likelihood);
}

void ShowLength(HWND dlg, WORD kind, WORD length) {
  char format[kTextSize];
  char text[kTextSize];
  LoadText(IDS_LENGTH_BYTES, format);
  MappedBuffer formatBuffer(format, sizeof format);
  MappedBuffer textBuffer(text, sizeof text);
  wsprintf(textBuffer, formatBuffer, kind == KindBoot ? kBootVirusLength : length);
  if (kind == KindMacintosh) LoadText(IDS_LENGTH_NOT_APPLICABLE, text);
  SetDlgItemText(dlg, VirusInfoCtl::length, textBuffer);
}

void ShowCharacteristicPairs(HWND dlg, bool macintosh) {
  const INT pairs = macintosh ? SW_HIDE : SW_SHOW;
  const INT macPair = macintosh ? SW_SHOW : SW_HIDE;
  for (const Characteristic& c : kCharacteristics) {
    ShowWindow(GetDlgItem(dlg, c.checkBox), pairs);
    ShowWindow(GetDlgItem(dlg, c.label), pairs);
  }
  ShowWindow(GetDlgItem(dlg, VirusInfoCtl::macVirus), macPair);
  ShowWindow(GetDlgItem(dlg, VirusInfoCtl::macVirusLabel), macPair);
}

void Check(HWND dlg, INT id, bool checked) { SendDlgItemMessage(dlg, id, BM_SETCHECK, checked ? 1 : 0, 0); }

// Hidden boxes are set too, so they hold their flags whichever pair shows.
void CheckCharacteristics(HWND dlg, WORD kind, WORD flags) {
  Check(dlg, VirusInfoCtl::memoryResident, flags & MemoryResident);
  Check(dlg, VirusInfoCtl::sizeStealth, flags & SizeStealth);
  Check(dlg, VirusInfoCtl::fullStealth, flags & FullStealth);
  Check(dlg, VirusInfoCtl::triggeredEvent, flags & TriggeredEvent);
  Check(dlg, VirusInfoCtl::encrypting, flags & Encrypting);
  Check(dlg, VirusInfoCtl::macVirus, kind == KindMacintosh);
  Check(dlg, VirusInfoCtl::polymorphic, flags & Polymorphic);
}

// Whatever the fetch delivers: texts it could not read stay empty.
void ShowAliasesAndComments(HWND dlg, FARPTR entry, LPCSTR infoPath) {
  char aliases[InfoFile::aliasesOutputSize] = {};
  char comments[InfoFile::commentOutputSize] = {};
  MappedBuffer aliasesBuffer(aliases, sizeof aliases);
  MappedBuffer commentsBuffer(comments, sizeof comments);
  VIRUSSCANDATFILEGETCOMMENT(infoPath, FarPeekW(entry + VirusEntry::infoIndex), aliasesBuffer, commentsBuffer);
  SetDlgItemText(dlg, VirusInfoCtl::aliases, aliasesBuffer);
  SetDlgItemText(dlg, VirusInfoCtl::comments, commentsBuffer);
}

}  // namespace

void ADDVAVUVEZ(HWND dlg, LPVOID entry, LPCSTR infoPath) {
  if (!entry) return;
  const WORD kind = FarPeekW(entry + VirusEntry::kind);
  const WORD flags = FarPeekW(entry + VirusEntry::flags);
  ShowName(dlg, entry);
  ShowInfects(dlg, entry);
  ShowLikelihood(dlg, flags);
  ShowLength(dlg, kind, FarPeekW(entry + VirusEntry::length));
  ShowCharacteristicPairs(dlg, kind == KindMacintosh);
  CheckCharacteristics(dlg, kind, flags);
  ShowAliasesAndComments(dlg, entry, infoPath);
}
