// The USER half: windows, messages, controls, dialogs, properties, cursors.
// Values are the Windows 3.1 ones.
#pragma once

#include "win16/module.h"
#include "win16/types.h"

// Coordinates are 16-bit INT, so each lies in -32768..32767; a default POINT is (0, 0).
struct POINT {
  INT x = 0, y = 0;
};
// Every edge is a 16-bit INT defaulting to 0, so a default RECT is the empty rectangle at the
// origin.
struct RECT {
  INT left = 0, top = 0, right = 0, bottom = 0;
};
// wParam is 16 bits and lParam 32, so two 16-bit values travel in lParam as MAKELPARAM(lo, hi).
struct MSG {
  HWND hwnd = 0;
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  DWORD time = 0;
  POINT pt;
};
// BeginPaint fills it and EndPaint takes the same structure back.
struct PAINTSTRUCT {
  HDC hdc = 0;
  BOOL fErase = 0;
  RECT rcPaint;
};
// Passed to RegisterClass as a host pointer, but its procedure and names are far values; a
// numbered menu or class name is MAKEINTRESOURCE(id), selector 0.
struct WNDCLASS {
  UINT style = 0;
  WNDPROC lpfnWndProc;
  INT cbClsExtra = 0;
  INT cbWndExtra = 0;
  HINSTANCE hInstance = 0;
  HANDLE hIcon = 0;
  HCURSOR hCursor = 0;
  HBRUSH hbrBackground = 0;
  LPCSTR lpszMenuName;
  LPCSTR lpszClassName;
};

// The signatures of window and dialog procedures called through FARPROCs.
typedef LRESULT Win16WndProcSig(HWND, UINT, WPARAM, LPARAM);
// Dialog procedures answer with a 16-bit BOOL, where window procedures answer with a 32-bit
// LRESULT.
typedef BOOL Win16DlgProcSig(HWND, UINT, WPARAM, LPARAM);

// Window messages.
#define WM_NULL 0x0000
#define WM_CREATE 0x0001
#define WM_DESTROY 0x0002
#define WM_MOVE 0x0003
#define WM_SIZE 0x0005
#define WM_ACTIVATE 0x0006
#define WM_SETFOCUS 0x0007
#define WM_KILLFOCUS 0x0008
#define WM_ENABLE 0x000A
#define WM_SETREDRAW 0x000B
#define WM_SETTEXT 0x000C
#define WM_GETTEXT 0x000D
#define WM_GETTEXTLENGTH 0x000E
#define WM_PAINT 0x000F
#define WM_CLOSE 0x0010
#define WM_QUIT 0x0012
#define WM_ERASEBKGND 0x0014
#define WM_SHOWWINDOW 0x0018
#define WM_CTLCOLOR 0x0019
#define WM_SETCURSOR 0x0020
#define WM_NEXTDLGCTL 0x0028
#define WM_VKEYTOITEM 0x002E
#define WM_SETFONT 0x0030
#define WM_GETFONT 0x0031
#define WM_NCHITTEST 0x0084
#define WM_GETDLGCODE 0x0087
#define WM_KEYDOWN 0x0100
#define WM_KEYUP 0x0101
#define WM_CHAR 0x0102
#define WM_SYSKEYDOWN 0x0104
#define WM_SYSKEYUP 0x0105
#define WM_SYSCHAR 0x0106
#define WM_INITDIALOG 0x0110
#define WM_COMMAND 0x0111
#define WM_SYSCOMMAND 0x0112
#define WM_TIMER 0x0113
#define WM_VSCROLL 0x0115
#define WM_MOUSEMOVE 0x0200
#define WM_LBUTTONDOWN 0x0201
#define WM_LBUTTONUP 0x0202
#define WM_LBUTTONDBLCLK 0x0203
// The wheel message sits among the mouse messages (0x0200 to 0x0203) without being one of Win16's
// own.
#define WM_MOUSEWHEEL 0x020A  // not a Win16 message; the terminal's wheel
// Control and dialog messages are offsets from this base, so one number has several meanings:
// BM_GETCHECK, EM_GETSEL, CB_GETEDITSEL and DM_GETDEFID are all 0x0400, and only the receiving
// window's class tells them apart.
#define WM_USER 0x0400

// WM_ACTIVATE states.
#define WA_INACTIVE 0
#define WA_ACTIVE 1
#define WA_CLICKACTIVE 2

// WM_CTLCOLOR types (high word of lParam).
#define CTLCOLOR_MSGBOX 0
#define CTLCOLOR_EDIT 1
#define CTLCOLOR_LISTBOX 2
#define CTLCOLOR_BTN 3
#define CTLCOLOR_DLG 4
#define CTLCOLOR_SCROLLBAR 5
#define CTLCOLOR_STATIC 6

// WM_VSCROLL codes.
#define SB_LINEUP 0
#define SB_LINEDOWN 1
#define SB_PAGEUP 2
#define SB_PAGEDOWN 3
#define SB_THUMBPOSITION 4
#define SB_TOP 6
#define SB_BOTTOM 7

// Window styles.
#define WS_OVERLAPPED 0x00000000L
// Every WS_ flag lies in the high word, and the class styles below (BS_, SS_, ES_, LBS_, CBS_,
// DS_) fit in the low word, so one DWORD style carries both.
#define WS_POPUP 0x80000000L
#define WS_CHILD 0x40000000L
#define WS_MINIMIZE 0x20000000L
#define WS_VISIBLE 0x10000000L
#define WS_DISABLED 0x08000000L
#define WS_CLIPSIBLINGS 0x04000000L
#define WS_CLIPCHILDREN 0x02000000L
#define WS_MAXIMIZE 0x01000000L
#define WS_CAPTION 0x00C00000L
#define WS_BORDER 0x00800000L
#define WS_DLGFRAME 0x00400000L
#define WS_VSCROLL 0x00200000L
#define WS_HSCROLL 0x00100000L
#define WS_SYSMENU 0x00080000L
#define WS_THICKFRAME 0x00040000L
#define WS_GROUP 0x00020000L
#define WS_TABSTOP 0x00010000L
// WS_CAPTION is WS_BORDER | WS_DLGFRAME (0x00800000 | 0x00400000), so this value is 0x00C00000 |
// 0x00080000 | 0x00040000 = 0x00CC0000.
#define WS_OVERLAPPEDWINDOW (WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME)

// Dialog styles.
#define DS_ABSALIGN 0x01L
#define DS_SYSMODAL 0x02L
#define DS_LOCALEDIT 0x20L
#define DS_SETFONT 0x40L
#define DS_MODALFRAME 0x80L
#define DS_NOIDLEMSG 0x100L

// Button styles, messages, notifications.
#define BS_PUSHBUTTON 0x00L
// Button kinds are numbers, not bits: BS_AUTORADIOBUTTON (0x09) has the 0x01 bit, so testing style
// & BS_DEFPUSHBUTTON would match it too; compare the low bits whole, with BS_LEFTTEXT the only
// flag on top.
#define BS_DEFPUSHBUTTON 0x01L
#define BS_CHECKBOX 0x02L
#define BS_AUTOCHECKBOX 0x03L
#define BS_RADIOBUTTON 0x04L
#define BS_3STATE 0x05L
#define BS_AUTO3STATE 0x06L
#define BS_GROUPBOX 0x07L
#define BS_USERBUTTON 0x08L
#define BS_AUTORADIOBUTTON 0x09L
#define BS_LEFTTEXT 0x20L
#define BM_GETCHECK (WM_USER + 0)
#define BM_SETCHECK (WM_USER + 1)
#define BM_GETSTATE (WM_USER + 2)
#define BM_SETSTATE (WM_USER + 3)
#define BM_SETSTYLE (WM_USER + 4)
// Notification codes reach the parent in WM_COMMAND, which in Win16 carries the control id in
// wParam and the control window and code in lParam's low and high words.
#define BN_CLICKED 0
#define BN_DOUBLECLICKED 5

// Static styles.
#define SS_LEFT 0x00L
// As with buttons, 0x00 to 0x0C name kinds of static, and SS_NOPREFIX is the one flag ORed over
// them.
#define SS_CENTER 0x01L
#define SS_RIGHT 0x02L
#define SS_ICON 0x03L
#define SS_BLACKRECT 0x04L
#define SS_GRAYRECT 0x05L
#define SS_WHITERECT 0x06L
#define SS_BLACKFRAME 0x07L
#define SS_GRAYFRAME 0x08L
#define SS_WHITEFRAME 0x09L
#define SS_SIMPLE 0x0BL
#define SS_LEFTNOWORDWRAP 0x0CL
#define SS_NOPREFIX 0x80L

// Edit styles, messages, notifications.
#define ES_LEFT 0x0000L
// Edit styles, unlike button and static kinds, are single bits that combine; ES_LEFT is 0 because
// left alignment is having neither alignment bit.
#define ES_CENTER 0x0001L
#define ES_MULTILINE 0x0004L
#define ES_UPPERCASE 0x0008L
#define ES_LOWERCASE 0x0010L
#define ES_PASSWORD 0x0020L
#define ES_AUTOHSCROLL 0x0080L
#define ES_READONLY 0x0800L
#define EM_GETSEL (WM_USER + 0)
#define EM_SETSEL (WM_USER + 1)
#define EM_LIMITTEXT (WM_USER + 21)
#define EM_SETPASSWORDCHAR (WM_USER + 28)
// Edit notifications are multiples of 0x100, unlike the small list box and combo box codes.
#define EN_SETFOCUS 0x0100
#define EN_KILLFOCUS 0x0200
#define EN_CHANGE 0x0300

// List box styles, messages, notifications, results.
#define LBS_NOTIFY 0x0001L
#define LBS_SORT 0x0002L
#define LBS_NOREDRAW 0x0004L
#define LBS_MULTIPLESEL 0x0008L
#define LBS_USETABSTOPS 0x0080L
#define LBS_NOINTEGRALHEIGHT 0x0100L
#define LBS_WANTKEYBOARDINPUT 0x0400L
#define LBS_STANDARD (LBS_NOTIFY | LBS_SORT | WS_VSCROLL | WS_BORDER)
#define LB_ADDSTRING (WM_USER + 1)
#define LB_INSERTSTRING (WM_USER + 2)
#define LB_DELETESTRING (WM_USER + 3)
#define LB_RESETCONTENT (WM_USER + 5)
#define LB_SETSEL (WM_USER + 6)
#define LB_SETCURSEL (WM_USER + 7)
#define LB_GETSEL (WM_USER + 8)
#define LB_GETCURSEL (WM_USER + 9)
#define LB_GETTEXT (WM_USER + 10)
#define LB_GETTEXTLEN (WM_USER + 11)
#define LB_GETCOUNT (WM_USER + 12)
#define LB_SELECTSTRING (WM_USER + 13)
#define LB_GETTOPINDEX (WM_USER + 15)
#define LB_FINDSTRING (WM_USER + 16)
#define LB_SETTABSTOPS (WM_USER + 19)
#define LB_SETTOPINDEX (WM_USER + 24)
#define LB_GETITEMRECT (WM_USER + 25)
#define LB_GETITEMDATA (WM_USER + 26)
#define LB_SETITEMDATA (WM_USER + 27)
// These results come back as the LRESULT of SendMessage, so LB_ERR reads as -1 there.
#define LB_OKAY 0
#define LB_ERR (-1)
#define LB_ERRSPACE (-2)
// A list box reports running out of space as -2 and a combo box as -1 (CBN_ERRSPACE below), so one
// test cannot serve both.
#define LBN_ERRSPACE (-2)
#define LBN_SELCHANGE 1
#define LBN_DBLCLK 2
#define LBN_SELCANCEL 3
#define LBN_SETFOCUS 4
#define LBN_KILLFOCUS 5

// Combo box styles, messages, notifications, results.
#define CBS_SIMPLE 0x0001L
#define CBS_DROPDOWN 0x0002L
#define CBS_DROPDOWNLIST 0x0003L
#define CBS_SORT 0x0100L
// Combo box numbers do not follow the list box ones (CB_ADDSTRING is WM_USER + 3, LB_ADDSTRING
// WM_USER + 1), so a list message cannot be passed on unchanged.
#define CB_GETEDITSEL (WM_USER + 0)
#define CB_LIMITTEXT (WM_USER + 1)
#define CB_SETEDITSEL (WM_USER + 2)
#define CB_ADDSTRING (WM_USER + 3)
#define CB_DELETESTRING (WM_USER + 4)
#define CB_GETCOUNT (WM_USER + 6)
#define CB_GETCURSEL (WM_USER + 7)
#define CB_GETLBTEXT (WM_USER + 8)
#define CB_GETLBTEXTLEN (WM_USER + 9)
#define CB_INSERTSTRING (WM_USER + 10)
#define CB_RESETCONTENT (WM_USER + 11)
#define CB_FINDSTRING (WM_USER + 12)
#define CB_SELECTSTRING (WM_USER + 13)
#define CB_SETCURSEL (WM_USER + 14)
#define CB_SHOWDROPDOWN (WM_USER + 15)
#define CB_GETITEMDATA (WM_USER + 16)
#define CB_SETITEMDATA (WM_USER + 17)
#define CB_GETDROPPEDSTATE (WM_USER + 23)
#define CB_OKAY 0
#define CB_ERR (-1)
#define CB_ERRSPACE (-2)
#define CBN_ERRSPACE (-1)
#define CBN_SELCHANGE 1
#define CBN_DBLCLK 2
#define CBN_SETFOCUS 3
#define CBN_KILLFOCUS 4
#define CBN_DROPDOWN 7

// Dialog codes and messages.
#define DLGC_WANTARROWS 0x0001
#define DLGC_WANTTAB 0x0002
#define DLGC_WANTALLKEYS 0x0004
// Shares 0x0004 with DLGC_WANTALLKEYS; the two names test the same bit.
#define DLGC_WANTMESSAGE 0x0004
#define DLGC_HASSETSEL 0x0008
#define DLGC_DEFPUSHBUTTON 0x0010
#define DLGC_UNDEFPUSHBUTTON 0x0020
#define DLGC_RADIOBUTTON 0x0040
#define DLGC_WANTCHARS 0x0080
#define DLGC_STATIC 0x0100
#define DLGC_BUTTON 0x2000

// WM_NCHITTEST answers: a transparent window lets the mouse reach the
// sibling beneath it.
#define HTTRANSPARENT (-1)
#define HTCLIENT 1
// These reuse WM_USER + 0 and + 1, meaningful only when sent to a dialog.
#define DM_GETDEFID (WM_USER + 0)
#define DM_SETDEFID (WM_USER + 1)
// The high word of a DM_GETDEFID answer when the dialog has a default button.
#define DC_HASDEFID 0x534B

// Command ids of standard buttons and message box results.
#define IDOK 1
#define IDCANCEL 2
#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDYES 6
#define IDNO 7

// Message box styles.
#define MB_OK 0x0000
#define MB_OKCANCEL 0x0001
#define MB_YESNOCANCEL 0x0003
#define MB_YESNO 0x0004
#define MB_ICONSTOP 0x0010
#define MB_ICONQUESTION 0x0020
#define MB_ICONEXCLAMATION 0x0030
#define MB_ICONINFORMATION 0x0040

// ShowWindow, SetWindowPos, GetWindow, GetWindowLong/Word.
#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_NORMAL 1
#define SW_SHOW 5
#define SW_SHOWNA 8
#define SWP_NOSIZE 0x0001
#define SWP_NOMOVE 0x0002
#define SWP_NOZORDER 0x0004
#define SWP_NOREDRAW 0x0008
#define SWP_NOACTIVATE 0x0010
#define SWP_SHOWWINDOW 0x0040
#define SWP_HIDEWINDOW 0x0080
// Given as insertAfter to SetWindowPos, these small values name positions in the order rather than
// windows.
#define HWND_TOP ((HWND)0)
#define HWND_BOTTOM ((HWND)1)
#define GW_HWNDFIRST 0
#define GW_HWNDLAST 1
#define GW_HWNDNEXT 2
#define GW_HWNDPREV 3
#define GW_OWNER 4
#define GW_CHILD 5
// Negative indexes name built-in fields; GWW_ID and GWW_HINSTANCE are read through GetWindowWord,
// GWL_STYLE through GetWindowLong.
#define GWL_STYLE (-16)
#define GWW_ID (-12)
#define GWW_HINSTANCE (-6)

// Virtual keys.
#define VK_BACK 0x08
#define VK_TAB 0x09
#define VK_RETURN 0x0D
#define VK_SHIFT 0x10
#define VK_CONTROL 0x11
#define VK_MENU 0x12
#define VK_ESCAPE 0x1B
#define VK_SPACE 0x20
#define VK_PRIOR 0x21
#define VK_NEXT 0x22
#define VK_END 0x23
#define VK_HOME 0x24
#define VK_LEFT 0x25
#define VK_UP 0x26
#define VK_RIGHT 0x27
#define VK_DOWN 0x28
#define VK_DELETE 0x2E
#define VK_F1 0x70
// The function keys run in order, so VK_F4 is VK_F1 + 3.
#define VK_F4 0x73

// Cursors, stock objects.
#define IDC_ARROW MAKEINTRESOURCE(32512)
#define IDC_WAIT MAKEINTRESOURCE(32514)
#define WHITE_BRUSH 0
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define ANSI_VAR_FONT 12
#define SYSTEM_FONT 13

// LOGFONT and LOGBRUSH, as GetObject delivers them.
#define LF_FACESIZE 32
// The face name ends the record: 18 + LF_FACESIZE (32) = 50 bytes, with italic through quality at
// offsets 10 to 16.
constexpr WORD LOGFONT_SIZE = 50;
constexpr WORD LF_HEIGHT = 0;            // 16-bit
constexpr WORD LF_WEIGHT = 8;            // 16-bit
constexpr WORD LF_ITALIC = 10;           // then underline, strike-out, character set,
constexpr WORD LF_PITCHANDFAMILY = 17;   // output and clip precision, quality: a byte each
constexpr WORD LF_FACENAME = 18;         // LF_FACESIZE bytes, NUL-terminated
// 2 bytes of style, 4 of color and 2 of hatch make 8; pure red is 0x000000FF.
constexpr WORD LOGBRUSH_SIZE = 8;
constexpr WORD LOGBRUSH_STYLE = 0;       // 16-bit, 0: solid
constexpr WORD LOGBRUSH_COLOR = 2;       // 32-bit 0x00BBGGRR
constexpr WORD LOGBRUSH_HATCH = 6;       // 16-bit

#define PM_NOREMOVE 0x0000
#define PM_REMOVE 0x0001

// Classes and windows.
BOOL RegisterClass(const WNDCLASS* wc);
INT GetClassName(HWND wnd, LPSTR buffer, INT bufferMax);
// menuOrId is taken as the control's id for a WS_CHILD window, as Win16 does.
HWND CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, INT x, INT y, INT width,
                  INT height, HWND parent, HMENU menuOrId, HINSTANCE instance, LPVOID param);
BOOL DestroyWindow(HWND wnd);
BOOL IsWindow(HWND wnd);
BOOL ShowWindow(HWND wnd, INT cmd);
BOOL EnableWindow(HWND wnd, BOOL enable);  // returns TRUE when it was disabled
BOOL IsWindowEnabled(HWND wnd);
BOOL IsWindowVisible(HWND wnd);
HWND SetFocus(HWND wnd);
HWND GetFocus();
HWND GetActiveWindow();
HWND SetActiveWindow(HWND wnd);
HWND GetParent(HWND wnd);
HWND GetWindow(HWND wnd, UINT relation);
HWND GetDesktopWindow();
BOOL SetWindowPos(HWND wnd, HWND insertAfter, INT x, INT y, INT cx, INT cy, UINT flags);
BOOL MoveWindow(HWND wnd, INT x, INT y, INT width, INT height, BOOL repaint);
void GetWindowRect(HWND wnd, RECT* rect);
void GetClientRect(HWND wnd, RECT* rect);
void ScreenToClient(HWND wnd, POINT* point);
void ClientToScreen(HWND wnd, POINT* point);
LONG GetWindowLong(HWND wnd, INT index);
LONG SetWindowLong(HWND wnd, INT index, LONG value);
WORD GetWindowWord(HWND wnd, INT index);
void SetWindowText(HWND wnd, LPCSTR text);
INT GetWindowText(HWND wnd, LPSTR buffer, INT bufferMax);
INT GetWindowTextLength(HWND wnd);
void InvalidateRect(HWND wnd, const RECT* rect, BOOL erase);
void UpdateWindow(HWND wnd);
HDC BeginPaint(HWND wnd, PAINTSTRUCT* ps);
void EndPaint(HWND wnd, const PAINTSTRUCT* ps);
LRESULT DefWindowProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);
// Calls proc through its FARPROC, so the call is checked against Win16WndProcSig.
LRESULT CallWindowProc(WNDPROC proc, HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Properties: 16-bit values under names; an absent one reads 0.
BOOL SetProp(HWND wnd, LPCSTR name, HANDLE value);
HANDLE GetProp(HWND wnd, LPCSTR name);
// Returns the value the property held, 0 when it was absent.
HANDLE RemoveProp(HWND wnd, LPCSTR name);

// Messages.
LRESULT SendMessage(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL PostMessage(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(INT exitCode);
// Returns FALSE once it retrieves WM_QUIT, which ends a message loop.
BOOL GetMessage(MSG* msg, HWND wnd, UINT first, UINT last);
BOOL PeekMessage(MSG* msg, HWND wnd, UINT first, UINT last, UINT removeFlags);
BOOL TranslateMessage(const MSG* msg);
// The time of the keyboard message last retrieved, in milliseconds.
LONG GetMessageTime();
LONG DispatchMessage(const MSG* msg);

// Dialogs.
INT DialogBoxParam(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc, LPARAM param);
INT DialogBox(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc);
// From a template in the caller's memory (the host libraries' own dialogs).
INT DialogBoxIndirectParam(HINSTANCE instance, const Win16DialogTemplate* tmpl, HWND owner,
                           DLGPROC proc, LPARAM param);
// A modeless dialog: shown at once when its template is WS_VISIBLE; the
// caller routes its messages through IsDialogMessage and destroys it.
HWND CreateDialogParam(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc, LPARAM param);
void EndDialog(HWND dlg, INT result);
// Returns TRUE when it has handled msg for the dialog, in which case the caller must not dispatch
// it again.
BOOL IsDialogMessage(HWND dlg, MSG* msg);
HWND GetDlgItem(HWND dlg, INT id);
INT GetDlgCtrlID(HWND wnd);
void SetDlgItemText(HWND dlg, INT id, LPCSTR text);
INT GetDlgItemText(HWND dlg, INT id, LPSTR buffer, INT bufferMax);
LRESULT SendDlgItemMessage(HWND dlg, INT id, UINT msg, WPARAM wParam, LPARAM lParam);
void CheckDlgButton(HWND dlg, INT id, UINT check);
UINT IsDlgButtonChecked(HWND dlg, INT id);
void CheckRadioButton(HWND dlg, INT first, INT last, INT check);
HWND GetNextDlgTabItem(HWND dlg, HWND ctl, BOOL previous);
HWND GetNextDlgGroupItem(HWND dlg, HWND ctl, BOOL previous);
void MapDialogRect(HWND dlg, RECT* rect);
INT MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style);

// Cursors and GDI objects.
HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name);
HCURSOR SetCursor(HCURSOR cursor);
HANDLE GetStockObject(INT object);
// Returns a font whose creation values GetObject delivers back as a LOGFONT at the offsets above.
HFONT CreateFont(INT height, INT width, INT escapement, INT orientation, INT weight, BYTE italic,
                 BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision,
                 BYTE clipPrecision, BYTE quality, BYTE pitchAndFamily, LPCSTR face);
// color is laid out as LOGBRUSH_COLOR describes, 0x00BBGGRR.
HBRUSH CreateSolidBrush(DWORD color);
BOOL DeleteObject(HANDLE object);
// What a created font or brush was made with, as a LOGFONT or a LOGBRUSH:
// at most bufferSize bytes are copied; returns their number, 0 for an
// object that is neither.
INT GetObject(HANDLE object, INT bufferSize, LPVOID buffer);
void MessageBeep(UINT type);
