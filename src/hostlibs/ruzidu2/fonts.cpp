// The product's fonts. Fonts are shared and never deleted: callers keep the
// handles for as long as their controls live and never release them, so one
// font per weight serves every control without piling up handles.
#include <map>

#include "ruzidu2/ruzidu2.h"

namespace {

constexpr INT kPlainWeight = 400;
constexpr INT kValueFontHeight = 8;  // points, as the dialogs' own font
constexpr BYTE kVariablePitchSwiss = 0x22;  // VARIABLE_PITCH | FF_SWISS

HFONT FontOfWeight(INT weight) {
  static std::map<INT, HFONT> fonts;
  auto found = fonts.find(weight);
  if (found != fonts.end()) return found->second;
  HFONT font = CreateFont(kValueFontHeight, 0, 0, 0, weight, 0, 0, 0, 0, 0, 0, 0, kVariablePitchSwiss,
                          FarText("Helv"));
  if (font) fonts.emplace(weight, font);
  return font;
}

}  // namespace

void CtlSetPlainFont(HWND dlg, INT id) {
  HWND ctl = GetDlgItem(dlg, id);
  if (!ctl) return;
  HFONT font = FontOfWeight(kPlainWeight);
  if (font) SendMessage(ctl, WM_SETFONT, font, TRUE);
}

INT FontCreateForControl(HWND ctl, LPVOID fontPlace, INT weight, INT) {
  if (!fontPlace || !IsWindow(ctl)) return 1;
  HFONT font = FontOfWeight(weight);
  if (!font) return 1;
  FarPokeW(fontPlace, font);
  return 0;
}
