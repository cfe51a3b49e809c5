// The Infects text of the Virus Information dialog: up to three items joined
// by a format from the string table. The category the user browses decides
// whether a virus is described by the files or by the boot records it infects.
#include "datafiles/datafiles.h"
#include "dialogs/virus_info.h"
#include "frame/instance.h"
#include "frame/resource_ids.h"
#include "table/table.h"

namespace {

constexpr int kItemSize = 20;
constexpr WORD kMaxItems = 3;
constexpr int kFormatSize = 256;

struct InfectsItem {
  WORD flag;
  UINT stringId;
};

constexpr InfectsItem kFileItems[kMaxItems] = {
    {InfectsCom, IDS_EXTENSION_COM}, {InfectsExe, IDS_EXTENSION_EXE}, {InfectsSys, IDS_EXTENSION_SYS}};
constexpr InfectsItem kBootItems[kMaxItems] = {
    {InfectsFloppy, IDS_FLOPPY}, {InfectsHardDisk, IDS_HARD_DISK}, {InfectsMaster, IDS_MASTER}};

// Format string by item count; 0 means no text at all.
constexpr UINT kFileFormats[kMaxItems + 1] = {0, IDS_FILES_ONE, IDS_FILES_TWO, IDS_FILES_THREE};
constexpr UINT kBootFormats[kMaxItems + 1] = {0, IDS_BOOT_ONE, IDS_BOOT_TWO, IDS_BOOT_THREE};

bool UsesBootWording(WORD kind, WORD category) {
  switch (kind) {
    case KindGeneric:
    case KindGenericAlt:
    case KindMacintosh:
      return category == Category::boot;
    case KindBoot:
      return category != Category::program;
    default:
      return false;
  }
}

}  // namespace

void BuildInfectsText(LPVOID entry, LPSTR text, WORD category) {
  const WORD kind = FarPeekW(entry + VirusEntry::kind);
  const WORD flags = FarPeekW(entry + VirusEntry::flags);
  const bool boot = UsesBootWording(kind, category);
  const InfectsItem* candidates = boot ? kBootItems : kFileItems;

  char items[kMaxItems][kItemSize] = {};
  MappedBuffer item0(items[0], kItemSize);
  MappedBuffer item1(items[1], kItemSize);
  MappedBuffer item2(items[2], kItemSize);
  const FARPTR itemBuffers[kMaxItems] = {item0, item1, item2};
  WORD count = 0;
  for (WORD i = 0; i < kMaxItems; ++i)
    if (flags & candidates[i].flag)
      LoadString(LibraryInstance(), candidates[i].stringId, itemBuffers[count++], kItemSize);

  const UINT formatId = boot ? kBootFormats[count] : kFileFormats[count];
  if (formatId == 0) {
    FarPokeB(text, 0);
    return;
  }
  char format[kFormatSize];
  MappedBuffer formatBuffer(format, sizeof format);
  LoadString(LibraryInstance(), formatId, formatBuffer, kFormatSize);
  wsprintf(text, formatBuffer, itemBuffers[0], itemBuffers[1], itemBuffers[2]);
}
