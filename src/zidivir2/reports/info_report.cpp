// The virus information report: the virus on display laid out as labelled
// lines, a grid of characteristics (or the Macintosh line) and the comment,
// every label and value read back from the dialog's controls.
#include "reports/info_report.h"

#include "dialogs/virus_info.h"

namespace {

// Labels and titles of dialog 400; the values are VirusInfoCtl's.
namespace ReportLabel {
// Control IDs of the static labels whose text is copied into the report; name to length pair with
// VirusInfoCtl values in kFields.
constexpr INT name = 101;
constexpr INT aliases = 103;
constexpr INT infects = 105;
constexpr INT likelihood = 107;
constexpr INT length = 109;
constexpr INT characteristics = 111;
constexpr INT comments = 214;
}  // namespace ReportLabel

// The macFlag value that swaps the characteristics grid for the single Macintosh line.
constexpr WORD kMacintoshVariant = 1;
// Target columns for PutSpacesTo. Each call pads from the characters already on the line up to its
// column, so values start at the same place whatever the label's length.
constexpr WORD kValueColumn = 15;
constexpr WORD kLeftValueColumn = 20;
constexpr WORD kRightLabelColumn = 27;
constexpr WORD kRightValueColumn = 43;
constexpr WORD kNoFill = 0;
constexpr WORD kFirstRowEndColumn = 51;  // the first row is 50 characters long

// One labelled line of the report: the label's text, padding to kValueColumn, then the value
// control's text.
struct Field {
  INT label;
  INT value;
};
constexpr Field kFields[] = {
    {ReportLabel::name, VirusInfoCtl::name},
    {ReportLabel::aliases, VirusInfoCtl::aliases},
    {ReportLabel::infects, VirusInfoCtl::infects},
    {ReportLabel::likelihood, VirusInfoCtl::likelihood},
    {ReportLabel::length, VirusInfoCtl::length},
};

// One grid line holding two check boxes, each after its label, laid out across four columns.
struct GridRow {
  INT leftLabel;
  INT leftBox;
  INT rightLabel;
  INT rightBox;
  WORD fillToColumn;  // spaces after the right value, or kNoFill
};
// Three rows, written in this order; only the first pads its end.
constexpr GridRow kGrid[] = {
    {VirusInfoCtl::memoryResidentLabel, VirusInfoCtl::memoryResident, VirusInfoCtl::triggeredEventLabel,
     VirusInfoCtl::triggeredEvent, kFirstRowEndColumn},
    {VirusInfoCtl::sizeStealthLabel, VirusInfoCtl::sizeStealth, VirusInfoCtl::encryptingLabel,
     VirusInfoCtl::encrypting, kNoFill},
    {VirusInfoCtl::fullStealthLabel, VirusInfoCtl::fullStealth, VirusInfoCtl::polymorphicLabel,
     VirusInfoCtl::polymorphic, kNoFill},
};

// Each Put returns the characters it added to the line.
WORD PutControlText(ReportCursor& cursor, HWND dialog, INT id) {
  // ReadControlText fills the local buffer and returns its length, and PutChars copies that many
  // characters to the report.
  char text[ReportTextSize];
  return static_cast<WORD>(PutChars(cursor, text, ReadControlText(dialog, id, text)));
}

// "Yes" for any check state but clear, "No" for clear.
WORD PutCheckValue(ReportCursor& cursor, HWND dialog, INT id) {
  bool marked = SendMessage(GetDlgItem(dialog, id), BM_GETCHECK, 0, 0) != 0;
  char text[ReportTextSize];
  return static_cast<WORD>(PutChars(cursor, text, LoadReportString(marked ? ReportIds::yes : ReportIds::no, text)));
}

void PutFieldLine(ReportCursor& cursor, HWND dialog, const Field& field) {
  WORD length = PutControlText(cursor, dialog, field.label);
  PutSpacesTo(cursor, length, kValueColumn);
  PutControlText(cursor, dialog, field.value);
  PutLineEnd(cursor);
}

// The running length adds up every piece and its padding. Each later PutSpacesTo therefore
// measures from the start of the line, not from the last piece.
void PutGridRow(ReportCursor& cursor, HWND dialog, const GridRow& row) {
  WORD length = PutControlText(cursor, dialog, row.leftLabel);
  length += PutSpacesTo(cursor, length, kLeftValueColumn);
  length += PutCheckValue(cursor, dialog, row.leftBox);
  length += PutSpacesTo(cursor, length, kRightLabelColumn);
  length += PutControlText(cursor, dialog, row.rightLabel);
  length += PutSpacesTo(cursor, length, kRightValueColumn);
  length += PutCheckValue(cursor, dialog, row.rightBox);
  if (row.fillToColumn != kNoFill) PutSpacesTo(cursor, length, row.fillToColumn);
  PutLineEnd(cursor);
}

void PutMacintoshLine(ReportCursor& cursor, HWND dialog) {
  WORD length = PutControlText(cursor, dialog, VirusInfoCtl::macVirusLabel);
  PutSpacesTo(cursor, length, kLeftValueColumn);
  PutCheckValue(cursor, dialog, VirusInfoCtl::macVirus);
  PutLineEnd(cursor);
}

void PutTitleLine(ReportCursor& cursor, HWND dialog, INT id) {
  PutControlText(cursor, dialog, id);
  PutLineEnd(cursor);
}

}  // namespace

// The print library's callback for this report. It reads the owner dialog from the request, and
// the low word of the user value becomes macFlag; PrintCommand stores that value from its caller's
// values.
HGLOBAL BUILDVIRUSINFOFORPRINTING(LPVOID request) {
  HWND dialog = FarPeekW(request + PrintRequest::ownerWindow);
  return BUILDVIRUSINFO(dialog, LOWORD(FarPeekD(request + PrintRequest::userValue)));
}

// Allocates the report block and writes the shared header with BUILDPRINTHEADER. The header's end
// position is where the rest begins. The block is returned unlocked, and 0 means the allocation
// failed.
HGLOBAL BUILDVIRUSINFO(HWND dialog, WORD macFlag) {
  HGLOBAL block = NewReportBlock(ReportBlockSize);
  if (!block) return 0;
  FARPTR start = GlobalLock(block);
  BUILDRESTOFVIRUSINFO(dialog, start, BUILDPRINTHEADER(dialog, start), macFlag);
  GlobalUnlock(block);
  return block;
}

// Writes, in order: the five labelled fields, the characteristics title, then the Macintosh line
// or the grid, and last the comments title and comment. The lines end with CR LF.
void BUILDRESTOFVIRUSINFO(HWND dialog, LPSTR block, DWORD position, WORD macFlag) {
  FarText lineEnd("\r\n");
  ReportCursor cursor = OpenReportCursor(block, position, lineEnd);
  for (const Field& field : kFields) PutFieldLine(cursor, dialog, field);
  PutLineEnd(cursor);
  PutTitleLine(cursor, dialog, ReportLabel::characteristics);
  PutLineEnd(cursor);
  // Only a macFlag of exactly 1 selects the Macintosh line; any other value gives the three-row
  // grid.
  if (macFlag == kMacintoshVariant) {
    PutMacintoshLine(cursor, dialog);
  } else {
    for (const GridRow& row : kGrid) PutGridRow(cursor, dialog, row);
  }
  PutLineEnd(cursor);
  PutTitleLine(cursor, dialog, ReportLabel::comments);
  PutCommentSection(cursor, dialog);
}
