// The names a resource script may use without defining them: the platform's
// window, dialog and control styles and the standard command ids. The tool
// keeps its own copy because it is built before, and apart from, the runtime.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace rc16 {

// Pairs a name with the number it stands for, so style bits and command ids share one 32-bit
// field.
struct BuiltinName {
  std::string_view name;
  uint32_t value;
};

// Several names share a value, e.g. WS_GROUP and WS_MINIMIZEBOX are both 0x00020000. Zero entries
// such as BS_PUSHBUTTON or SS_LEFT add no bits when ORed in. LBS_STANDARD 0x00A00003 already holds
// LBS_NOTIFY|LBS_SORT together with WS_VSCROLL|WS_BORDER.
inline constexpr BuiltinName kBuiltinNames[] = {
    // Window styles.
    {"WS_OVERLAPPED", 0x00000000}, {"WS_TILED", 0x00000000},
    {"WS_POPUP", 0x80000000},      {"WS_CHILD", 0x40000000},
    {"WS_CHILDWINDOW", 0x40000000},{"WS_MINIMIZE", 0x20000000},
    {"WS_ICONIC", 0x20000000},     {"WS_VISIBLE", 0x10000000},
    {"WS_DISABLED", 0x08000000},   {"WS_CLIPSIBLINGS", 0x04000000},
    {"WS_CLIPCHILDREN", 0x02000000},{"WS_MAXIMIZE", 0x01000000},
    {"WS_CAPTION", 0x00C00000},    {"WS_BORDER", 0x00800000},
    {"WS_DLGFRAME", 0x00400000},   {"WS_VSCROLL", 0x00200000},
    {"WS_HSCROLL", 0x00100000},    {"WS_SYSMENU", 0x00080000},
    {"WS_THICKFRAME", 0x00040000}, {"WS_SIZEBOX", 0x00040000},
    {"WS_GROUP", 0x00020000},      {"WS_TABSTOP", 0x00010000},
    {"WS_MINIMIZEBOX", 0x00020000},{"WS_MAXIMIZEBOX", 0x00010000},
    {"WS_OVERLAPPEDWINDOW", 0x00CC0000},
    {"WS_POPUPWINDOW", 0x80880000},
    // Dialog styles.
    {"DS_ABSALIGN", 0x01}, {"DS_SYSMODAL", 0x02}, {"DS_LOCALEDIT", 0x20},
    {"DS_SETFONT", 0x40},  {"DS_MODALFRAME", 0x80}, {"DS_NOIDLEMSG", 0x100},
    // Button styles.
    {"BS_PUSHBUTTON", 0x00}, {"BS_DEFPUSHBUTTON", 0x01}, {"BS_CHECKBOX", 0x02},
    {"BS_AUTOCHECKBOX", 0x03}, {"BS_RADIOBUTTON", 0x04}, {"BS_3STATE", 0x05},
    {"BS_AUTO3STATE", 0x06}, {"BS_GROUPBOX", 0x07}, {"BS_USERBUTTON", 0x08},
    {"BS_AUTORADIOBUTTON", 0x09}, {"BS_OWNERDRAW", 0x0B}, {"BS_LEFTTEXT", 0x20},
    // Static styles.
    {"SS_LEFT", 0x00}, {"SS_CENTER", 0x01}, {"SS_RIGHT", 0x02}, {"SS_ICON", 0x03},
    {"SS_BLACKRECT", 0x04}, {"SS_GRAYRECT", 0x05}, {"SS_WHITERECT", 0x06},
    {"SS_BLACKFRAME", 0x07}, {"SS_GRAYFRAME", 0x08}, {"SS_WHITEFRAME", 0x09},
    {"SS_USERITEM", 0x0A}, {"SS_SIMPLE", 0x0B}, {"SS_LEFTNOWORDWRAP", 0x0C},
    {"SS_NOPREFIX", 0x80},
    // Edit styles.
    {"ES_LEFT", 0x0000}, {"ES_CENTER", 0x0001}, {"ES_RIGHT", 0x0002},
    {"ES_MULTILINE", 0x0004}, {"ES_UPPERCASE", 0x0008}, {"ES_LOWERCASE", 0x0010},
    {"ES_PASSWORD", 0x0020}, {"ES_AUTOVSCROLL", 0x0040}, {"ES_AUTOHSCROLL", 0x0080},
    {"ES_NOHIDESEL", 0x0100}, {"ES_OEMCONVERT", 0x0400}, {"ES_READONLY", 0x0800},
    // List box styles.
    {"LBS_NOTIFY", 0x0001}, {"LBS_SORT", 0x0002}, {"LBS_NOREDRAW", 0x0004},
    {"LBS_MULTIPLESEL", 0x0008}, {"LBS_OWNERDRAWFIXED", 0x0010},
    {"LBS_OWNERDRAWVARIABLE", 0x0020}, {"LBS_HASSTRINGS", 0x0040},
    {"LBS_USETABSTOPS", 0x0080}, {"LBS_NOINTEGRALHEIGHT", 0x0100},
    {"LBS_MULTICOLUMN", 0x0200}, {"LBS_WANTKEYBOARDINPUT", 0x0400},
    {"LBS_EXTENDEDSEL", 0x0800}, {"LBS_DISABLENOSCROLL", 0x1000},
    {"LBS_STANDARD", 0x00A00003},
    // Combo box styles.
    {"CBS_SIMPLE", 0x0001}, {"CBS_DROPDOWN", 0x0002}, {"CBS_DROPDOWNLIST", 0x0003},
    {"CBS_OWNERDRAWFIXED", 0x0010}, {"CBS_OWNERDRAWVARIABLE", 0x0020},
    {"CBS_AUTOHSCROLL", 0x0040}, {"CBS_OEMCONVERT", 0x0080}, {"CBS_SORT", 0x0100},
    {"CBS_HASSTRINGS", 0x0200}, {"CBS_NOINTEGRALHEIGHT", 0x0400},
    {"CBS_DISABLENOSCROLL", 0x0800},
    // Standard command ids, usable as control ids.
    {"IDOK", 1}, {"IDCANCEL", 2}, {"IDABORT", 3}, {"IDRETRY", 4}, {"IDIGNORE", 5},
    {"IDYES", 6}, {"IDNO", 7},
};

// Searches the table in order with an exact, case-sensitive comparison, unlike keywords in
// TokenCursor, so "ws_popup" is not found. It returns the first match, or nullopt for an unknown
// name. The parser accepts a name as a resource id only when this finds it.
inline std::optional<uint32_t> FindBuiltinName(std::string_view name) {
  for (const BuiltinName& entry : kBuiltinNames)
    if (entry.name == name) return entry.value;
  return std::nullopt;
}

}  // namespace rc16
