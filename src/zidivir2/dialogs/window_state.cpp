// Per-window state: every dialog keeps its data in window properties, so
// dialogs opened over one another never share module globals. A 32-bit value
// is kept as two 16-bit properties, high half first.
#include "zidivir2/zidivir2.h"

namespace {

constexpr char kRecordSelectorProp[] = "QorDlgRec_Selector";
constexpr char kRecordOffsetProp[] = "QorDlgRec_Offset";
constexpr char kParamSelectorProp[] = "QorProp_SELECTOROF";
constexpr char kParamOffsetProp[] = "QorProp_OFFSETOF";
constexpr char kIndexProp[] = "DIZUZI:listbox_index";

BOOL SetNamedProp(HWND wnd, const char* name, WORD value) {
  return SetProp(wnd, FarText(name), value);
}

WORD GetNamedProp(HWND wnd, const char* name) { return GetProp(wnd, FarText(name)); }

void RemoveNamedProp(HWND wnd, const char* name) { RemoveProp(wnd, FarText(name)); }

BOOL SetPair(HWND wnd, const char* highName, const char* lowName, DWORD value) {
  if (!SetNamedProp(wnd, highName, HIWORD(value))) return FALSE;
  return SetNamedProp(wnd, lowName, LOWORD(value));
}

DWORD GetPair(HWND wnd, const char* highName, const char* lowName) {
  WORD high = GetNamedProp(wnd, highName);
  WORD low = GetNamedProp(wnd, lowName);
  return MAKELONG(low, high);
}

void RemovePair(HWND wnd, const char* highName, const char* lowName) {
  RemoveNamedProp(wnd, highName);
  RemoveNamedProp(wnd, lowName);
}

// Unlocks and frees the global block that owns a locked pointer.
BOOL FreeLockedBlock(FARPTR block) {
  HGLOBAL mem = LOWORD(GlobalHandle(SELECTOROF(block)));
  if (!mem) return FALSE;
  GlobalUnlock(mem);
  return GlobalFree(mem) == 0;
}

}  // namespace

LPVOID QOR_ALLOCPTR(HWND wnd, DWORD size) {
  HGLOBAL mem = GlobalAlloc(GHND, size);
  if (!mem) return NULLFP;
  FARPTR record = GlobalLock(mem);
  if (!record) {
    GlobalFree(mem);
    return NULLFP;
  }
  // A record the window cannot point to could never be freed: give it back.
  if (!SetPair(wnd, kRecordSelectorProp, kRecordOffsetProp, record.value)) {
    RemovePair(wnd, kRecordSelectorProp, kRecordOffsetProp);
    FreeLockedBlock(record);
    return NULLFP;
  }
  return record;
}

LPVOID QOR_GETPTR(HWND wnd) {
  return FARPTR(GetPair(wnd, kRecordSelectorProp, kRecordOffsetProp));
}

WORD QOR_FREEPTR(HWND wnd) {
  FARPTR record = QOR_GETPTR(wnd);
  BOOL freed = record ? FreeLockedBlock(record) : FALSE;
  RemovePair(wnd, kRecordSelectorProp, kRecordOffsetProp);
  return static_cast<WORD>(freed);
}

WORD LP_SET(HWND wnd, DWORD value) {
  return static_cast<WORD>(SetPair(wnd, kParamSelectorProp, kParamOffsetProp, value));
}

DWORD LP_GET(HWND wnd) { return GetPair(wnd, kParamSelectorProp, kParamOffsetProp); }

WORD LP_FREE(HWND wnd) {
  RemovePair(wnd, kParamSelectorProp, kParamOffsetProp);
  return 0;
}

WORD INDEX_SET(HWND wnd, WORD index) {
  return static_cast<WORD>(SetNamedProp(wnd, kIndexProp, index));
}

WORD INDEX_GET(HWND wnd) { return GetNamedProp(wnd, kIndexProp); }

WORD INDEX_FREE(HWND wnd) {
  RemoveNamedProp(wnd, kIndexProp);
  return 0;
}
