// The control statements of a dialog and what each one gives by default.
#pragma once

#include <cstdint>
#include <string_view>

namespace rc16 {

struct ControlKind {
  std::string_view keyword;
  std::string_view className;
  bool hasText;        // the statement starts with the control's text
  uint32_t baseStyle;  // besides WS_CHILD | WS_VISIBLE
};

inline constexpr uint32_t kChildVisible = 0x40000000 | 0x10000000;  // WS_CHILD | WS_VISIBLE

// The platform's resource compiler gives these defaults; a statement's own
// style adds to them, and NOT takes from them.
inline constexpr uint32_t kGroup = 0x00020000, kTabStop = 0x00010000, kBorder = 0x00800000;
inline constexpr ControlKind kControlKinds[] = {
    {"LTEXT", "STATIC", true, 0x00 | kGroup},            // SS_LEFT
    {"CTEXT", "STATIC", true, 0x01 | kGroup},            // SS_CENTER
    {"RTEXT", "STATIC", true, 0x02 | kGroup},            // SS_RIGHT
    {"PUSHBUTTON", "BUTTON", true, 0x00 | kTabStop},     // BS_PUSHBUTTON
    {"DEFPUSHBUTTON", "BUTTON", true, 0x01 | kTabStop},  // BS_DEFPUSHBUTTON
    {"CHECKBOX", "BUTTON", true, 0x02 | kTabStop},       // BS_CHECKBOX
    {"AUTOCHECKBOX", "BUTTON", true, 0x03 | kTabStop},   // BS_AUTOCHECKBOX
    {"RADIOBUTTON", "BUTTON", true, 0x04},               // BS_RADIOBUTTON
    {"AUTORADIOBUTTON", "BUTTON", true, 0x09},           // BS_AUTORADIOBUTTON
    {"GROUPBOX", "BUTTON", true, 0x07},                  // BS_GROUPBOX
    {"EDITTEXT", "EDIT", false, 0x00 | kBorder | kTabStop},  // ES_LEFT
    {"LISTBOX", "LISTBOX", false, 0x01 | kBorder},           // LBS_NOTIFY
    {"COMBOBOX", "COMBOBOX", false, 0x01 | kTabStop},        // CBS_SIMPLE
};

// Window classes a CONTROL statement may name without quotes; quoted names
// of these classes are written in this spelling too.
inline constexpr std::string_view kPredefinedClasses[] = {"BUTTON", "STATIC", "EDIT", "LISTBOX",
                                                          "COMBOBOX", "SCROLLBAR"};

}  // namespace rc16
