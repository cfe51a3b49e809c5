/*
 * Maps each cell role to curses colours and attributes at three depths: sixteen colours, eight
 * colours, or none. InitPalette registers colour pair i+1 for role i, since curses keeps pair 0
 * for itself, and CellAttributes uses the same numbering through COLOR_PAIR. The two must agree,
 * and InitPalette must have run before any drawing with colours. With no colours, no pairs are set
 * up, and roles differ by attributes alone.
 */
#include "tui/palette.h"

#define NCURSES_NOMACROS
#include <curses.h>

namespace tui {

namespace {

using win16::CellRole;

// COLOR_WHITE is named grey here because its bright form, +8, is the real white.
constexpr short kBlack = COLOR_BLACK, kBlue = COLOR_BLUE, kCyan = COLOR_CYAN, kGrey = COLOR_WHITE,
                kYellow = COLOR_YELLOW;
constexpr short kBright = 8;  // added to a colour: its bright form, on 16-colour terminals
constexpr short kDarkGrey = kBlack + kBright;
constexpr short kWhite = kGrey + kBright;

// Pairs cover roles 0 through WaitState, so a role numbered after WaitState would get no pair.
constexpr int kRoleCount = int(CellRole::WaitState) + 1;

// Colours on a 16-colour terminal, in the spirit of Windows 3.1: a teal
// desktop, grey dialogs, white fields and lists, blue captions and selections.
RoleLook ColourLook(CellRole role) {
  switch (role) {
    case CellRole::Desktop: return {kBlack, kCyan};
    case CellRole::WindowFace: return {kBlack, kWhite};
    case CellRole::DialogFace:
    case CellRole::DialogFrame:
    case CellRole::StaticText:
    case CellRole::Frame:
    case CellRole::Button:
    case CellRole::ScrollBar:
    case CellRole::ScrollThumb: return {kBlack, kGrey};
    case CellRole::DefaultButton: return {kBlack, kGrey, A_BOLD};
    case CellRole::CaptionActive: return {kWhite, kBlue, A_BOLD};
    case CellRole::CaptionInactive: return {kBlack, kWhite};
    case CellRole::DisabledText: return {kDarkGrey, kGrey};
    case CellRole::ListFace:
    case CellRole::CheckMark:
    case CellRole::EditFace:
    case CellRole::DropDown: return {kBlack, kWhite};
    case CellRole::ListSelected: return {kWhite, kDarkGrey};
    case CellRole::ListSelectedFocus:
    case CellRole::FocusedControl:
    case CellRole::EditSelection: return {kWhite, kBlue, A_BOLD};
    case CellRole::WaitState: return {kBlack, short(kYellow + kBright), A_BOLD};
  }
  // Reached only for a value outside the listed roles: no colours (-1) and no attributes.
  return {};
}

// Eight colours have no bright forms: white becomes grey, dark grey black,
// and dimming stands in for grey text.
short WithoutBright(short colour) { return colour >= kBright ? short(colour - kBright) : colour; }

// DisabledText and ListSelected have their own eight-colour looks. Every other role has its bright
// colours stepped down, so white becomes grey and dark grey becomes black.
RoleLook EightColourLook(CellRole role) {
  RoleLook look = ColourLook(role);
  if (role == CellRole::DisabledText) return {kBlack, kGrey, A_DIM};
  if (role == CellRole::ListSelected) return {kBlack, kCyan};
  look.foreground = WithoutBright(look.foreground);
  look.background = WithoutBright(look.background);
  // Equal colours would hide the text, so the foreground then falls back to black.
  if (look.foreground == look.background) look.foreground = kBlack;
  return look;
}

unsigned MonochromeAttributes(CellRole role) {
  switch (role) {
    case CellRole::CaptionActive: return A_REVERSE | A_BOLD;
    case CellRole::DefaultButton: return A_BOLD;
    case CellRole::DisabledText: return A_DIM;
    case CellRole::ListSelected:
    case CellRole::EditSelection:
    case CellRole::FocusedControl: return A_REVERSE;
    case CellRole::ListSelectedFocus:
    case CellRole::WaitState: return A_REVERSE | A_BOLD;
    default: return A_NORMAL;
  }
}

}  // namespace

RoleLook LookOf(CellRole role, ColourDepth depth) {
  switch (depth) {
    case ColourDepth::Sixteen: return ColourLook(role);
    case ColourDepth::Eight: return EightColourLook(role);
    case ColourDepth::None: break;
  }
  // Without colours, both colours are -1 and the look is the role's attributes alone.
  return RoleLook{-1, -1, MonochromeAttributes(role)};
}

void InitPalette(ColourDepth depth) {
  if (depth == ColourDepth::None) return;
  for (int i = 0; i < kRoleCount; ++i) {
    const RoleLook look = LookOf(CellRole(i), depth);
    // The pair number is the role plus one, because pair 0 belongs to curses.
    init_pair(short(i + 1), look.foreground, look.background);
  }
}

unsigned CellAttributes(CellRole role, uint8_t cellAttrs, ColourDepth depth) {
  const RoleLook look = LookOf(role, depth);
  unsigned attrs = look.attrs;
  // At depth None no pair was set up, so none is added.
  if (depth != ColourDepth::None) attrs |= unsigned(COLOR_PAIR(int(role) + 1));
  // The cell's own bits are ORed over the role's look, so a bold cell in a role that is already
  // bold stays bold.
  if (cellAttrs & win16::kAttrUnderline) attrs |= A_UNDERLINE;
  if (cellAttrs & win16::kAttrBold) attrs |= A_BOLD;
  if (cellAttrs & win16::kAttrReverse) attrs |= A_REVERSE;
  return attrs;
}

}  // namespace tui
