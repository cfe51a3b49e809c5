// The Virus List dialog's initialisation, its category list boxes and its
// count line.
#include "datafiles/datafiles.h"
#include "dialogs/ids.h"
#include "dialogs/virus_list.h"
#include "frame/instance.h"
#include "host/imports.h"
#include "table/table.h"

namespace {

constexpr INT kPlainFontControls[] = {VirusListCtl::categorySelector, VirusListCtl::firstListBox,
                                      VirusListCtl::countLine, VirusListCtl::dateLine};

FARPTR ParamsPointer(FARPTR params, WORD offset) { return FARPTR(FarPeekD(params + offset)); }

// Walks the zero-ended CategoryTable::stringIds list, loads each category name from the library's
// strings and appends it to the selector combo box. The Macintosh name is left out when showMac is
// 0. The first entry is then selected.
void FillCategorySelector(HWND dlg, WORD showMac) {
  HWND selector = GetDlgItem(dlg, VirusListCtl::categorySelector);
  char name[257];
  // The 257-byte array leaves room for LoadString's 256-character limit. MappedBuffer hands the
  // local array to the string and message calls as a far pointer.
  MappedBuffer buffer(name, sizeof name);
  for (const WORD* id = CategoryTable::stringIds; *id; ++id) {
    if (*id == IDS_CATEGORY_MACINTOSH && showMac == 0) continue;
    LoadString(LibraryInstance(), *id, buffer, 256);
    SendMessage(selector, CB_ADDSTRING, 0, static_cast<LPARAM>(buffer.get().value));
  }
  SendMessage(selector, CB_SETCURSEL, 0, 0);
}

// Loads, sorts and lists category 0. False when the load failed (it has
// reported why).
bool LoadTable(HWND dlg, FARPTR params, FARPTR record) {
  WORD showMac = FarPeekW(params + VirusListParams::showMacViruses);
  // READVIRUSLIST writes the all-viruses count into the record's slot. The returned table is
  // stored in the record before the null test, so a failed load leaves a null table there.
  FARPTR table = READVIRUSLIST(dlg, ParamsPointer(params, VirusListParams::definitionsPath),
                               record + QorDlgRec::SlotCount(Category::allViruses));
  FarPokeD(record + QorDlgRec::virusTable, table.value);
  if (!table) return false;
  SORTVIRUSLIST(table);
  // FILLVIRUSLISTBOX gets a throwaway count. The all-viruses slot therefore keeps the count
  // READVIRUSLIST wrote, and that is the count InitVirusListDialog shows.
  WORD scratchCount = 0;
  MappedBuffer count(&scratchCount, sizeof scratchCount);
  FILLVIRUSLISTBOX(FarPeekW(record + QorDlgRec::currentListBox), CategoryTable::masks[Category::allViruses],
                   table, count, showMac, Category::allViruses);
  return true;
}

}  // namespace

// Sets a single tab stop at InfectsTabStop, so each list line's tab-separated infects text lines
// up in a column. Used for the first list box and for every category list box created later.
void SetInfectsTabStop(HWND listBox) {
  WORD tabStop = InfectsTabStop;
  MappedBuffer tabs(&tabStop, sizeof tabStop);
  SendMessage(listBox, LB_SETTABSTOPS, 1, static_cast<LPARAM>(tabs.get().value));
  ListBoxSetup(listBox, 0, 0, 0, 0, 0);
}

// Loads the IDS_VIRUSES_DISPLAYED format, formats the count into it with wsprintf, and puts the
// result in the count line. Both buffers hold one byte more than the 257 passed to LoadString.
void ShowDisplayedCount(HWND dlg, WORD count) {
  char format[258];
  char line[258];
  MappedBuffer formatBuffer(format, sizeof format);
  MappedBuffer lineBuffer(line, sizeof line);
  LoadString(LibraryInstance(), IDS_VIRUSES_DISPLAYED, formatBuffer, 257);
  wsprintf(lineBuffer, formatBuffer, count);
  SetDlgItemText(dlg, VirusListCtl::countLine, lineBuffer);
}

// Order matters here. The parameters and the starting index are stored first, then the record is
// allocated. Only then are the data files checked, the first list box set up and the table loaded.
// The category selector is disabled at this point.
void InitVirusListDialog(HWND dlg, LPVOID params) {
  DlgStandardInit(dlg, -1);
  DlgCenterOnParent(dlg, GetParent(dlg));
  for (INT id : kPlainFontControls) CtlSetPlainFont(dlg, id);
  EnableWindow(GetDlgItem(dlg, VirusListCtl::categorySelector), FALSE);
  // With no parameter block there is nothing to show, so the dialog ends at once with 0.
  if (!params) {
    EndDialog(dlg, 0);
    return;
  }
  LP_SET(dlg, params.value);
  INDEX_SET(dlg, Category::allViruses);
  FARPTR record = QOR_ALLOCPTR(dlg, QorDlgRec::size);
  if (!record) {
    ERRORHANDLER(dlg, 2);
    EndDialog(dlg, 0);
    return;
  }
  // From this point the record exists, so failures post Cancel instead of calling EndDialog.
  // Closing then runs through the dialog's own command handling.
  if (!CheckDataFiles(ParamsPointer(params, VirusListParams::definitionsPath),
                      ParamsPointer(params, VirusListParams::infoFilePath))) {
    ERRORHANDLER(dlg, 1);
    PostMessage(dlg, WM_COMMAND, IDCANCEL, 0);
    return;
  }
  FarPokeW(record + QorDlgRec::firstPaintDone, 0);
  FarPokeW(record + QorDlgRec::deletionPending, 0);
  HWND firstListBox = GetDlgItem(dlg, VirusListCtl::firstListBox);
  // Only category 0 gets a list box now. The other slots stay 0, and ChangeCategory creates each
  // of those list boxes the first time its category is chosen.
  for (WORD category = 0; category < Category::count; ++category)
    FarPokeW(record + QorDlgRec::SlotListBox(category), category == 0 ? firstListBox : 0);
  FarPokeW(record + QorDlgRec::currentListBox, firstListBox);
  SetInfectsTabStop(firstListBox);
  FillCategorySelector(dlg, FarPeekW(params + VirusListParams::showMacViruses));
  if (!LoadTable(dlg, params, record)) {
    PostMessage(dlg, WM_COMMAND, IDCANCEL, 0);
    return;
  }
  ShowDisplayedCount(dlg, FarPeekW(record + QorDlgRec::SlotCount(Category::allViruses)));
  SendMessage(firstListBox, LB_SETCURSEL, 0, 0);
}

// Builds a category's list box over the first one. The first box's screen rectangle is turned into
// dialog client coordinates, with right and bottom taken one pixel in. A rectangle from left 10 to
// right 210 thus gives a width of 199. The new control's ID is firstListBox plus the category
// number.
void CreateCategoryListBox(HWND dlg, WORD category) {
  SetCursor(LoadCursor(0, IDC_WAIT));
  FARPTR record = VirusListRecord(dlg);
  FARPTR params = VirusListParamsOf(dlg);
  HWND firstListBox = FarPeekW(record + QorDlgRec::SlotListBox(Category::allViruses));
  RECT rect;
  GetWindowRect(firstListBox, &rect);
  POINT topLeft{rect.left, rect.top};
  POINT bottomRight{static_cast<INT>(rect.right - 1), static_cast<INT>(rect.bottom - 1)};
  ScreenToClient(dlg, &topLeft);
  ScreenToClient(dlg, &bottomRight);
  HWND listBox = CreateWindow(FarText("LISTBOX"), FarText(""),
                              WS_CHILD | WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_USETABSTOPS | LBS_NOTIFY,
                              topLeft.x, topLeft.y, static_cast<INT>(bottomRight.x - topLeft.x),
                              static_cast<INT>(bottomRight.y - topLeft.y), dlg,
                              static_cast<HMENU>(VirusListCtl::firstListBox + category), LibraryInstance(),
                              NULLFP);
  // The handle is stored before the null test, so a failed creation leaves the slot 0.
  // ChangeCategory relies on that 0.
  FarPokeW(record + QorDlgRec::SlotListBox(category), listBox);
  // Places the new box right after the first list box in the z-order; position and size are kept.
  SetWindowPos(listBox, firstListBox, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  if (!listBox) {
    ERRORHANDLER(dlg, 5);
    PostMessage(dlg, WM_COMMAND, IDCANCEL, 0);
    SetCursor(LoadCursor(0, IDC_ARROW));
    return;
  }
  CtlRegister3D(listBox);
  HFONT font = 0;
  MappedBuffer fontPlace(&font, sizeof font);
  // Weight 400 is passed. WM_SETFONT is sent only when FontCreateForControl returns 0.
  if (FontCreateForControl(listBox, fontPlace, 400, 0) == 0) SendMessage(listBox, WM_SETFONT, font, 0);
  SetInfectsTabStop(listBox);
  // The category mask picks which table entries appear. The count goes straight into that
  // category's slot for ShowDisplayedCount.
  FILLVIRUSLISTBOX(listBox, CategoryTable::masks[category], VirusTableOf(record),
                   record + QorDlgRec::SlotCount(category), FarPeekW(params + VirusListParams::showMacViruses),
                   category);
  SetCursor(LoadCursor(0, IDC_ARROW));
}

// Does nothing if the combo box has no selection or the selection equals the stored index.
// Otherwise it creates the category's list box on first use and hides the current box. It then
// shows the new one with its first line selected, shows that category's count and records the new
// index.
void ChangeCategory(HWND dlg) {
  LRESULT selection = SendDlgItemMessage(dlg, VirusListCtl::categorySelector, CB_GETCURSEL, 0, 0);
  if (selection == CB_ERR || selection == INDEX_GET(dlg)) return;
  WORD category = static_cast<WORD>(selection);
  FARPTR record = VirusListRecord(dlg);
  if (!FarPeekW(record + QorDlgRec::SlotListBox(category))) CreateCategoryListBox(dlg, category);
  HWND listBox = FarPeekW(record + QorDlgRec::SlotListBox(category));
  if (!listBox) return;  // creation failed; the posted Cancel ends the dialog
  ShowWindow(FarPeekW(record + QorDlgRec::currentListBox), SW_HIDE);
  FarPokeW(record + QorDlgRec::currentListBox, listBox);
  ShowWindow(listBox, SW_SHOWNORMAL);
  SendMessage(listBox, LB_SETCURSEL, 0, 0);
  ShowDisplayedCount(dlg, FarPeekW(record + QorDlgRec::SlotCount(category)));
  INDEX_SET(dlg, category);
}
