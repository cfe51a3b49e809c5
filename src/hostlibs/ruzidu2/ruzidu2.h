// RUZIDU2: the host product's dialog look and its password prompt.
#pragma once

#include <string>

#include "win16/windows.h"

// The password record (138 bytes).
namespace PasswordRecord {
constexpr WORD ownerWindow = 4;  // HWND: the prompt's owner
constexpr WORD configured = 6;   // DWORD: non-zero when a password is set
constexpr WORD hash = 10;        // Argon2id hash string, NUL-terminated
constexpr WORD hashSize = 128;
constexpr WORD size = hash + hashSize;
}  // namespace PasswordRecord

void DlgStandardInit(HWND dlg, INT flags);
void DlgCenterOnParent(HWND dlg, HWND parent);
void CtlSetPlainFont(HWND dlg, INT id);
void DlgDecorate(HWND dlg, WORD a, WORD b);
HBRUSH CtlColorHandler(UINT msg, WPARAM wParam, LPARAM lParam);
void CtlRegister3D(HWND ctl);
INT FontCreateForControl(HWND ctl, LPVOID fontPlace, INT weight, INT zero);
void ListBoxSetup(HWND listBox, WORD a, WORD b, WORD c, WORD d, WORD e);
// 1 when the protected action may go ahead, 0 when it may not.
INT PasswordPrompt(LPVOID record);

// Host side: the hash string to store at PasswordRecord::hash for a password
// (Argon2id with the interactive limits). False when hashing fails.
bool PasswordHashCreate(const std::string& password, std::string& hashOut);

void Ruzidu2Register();
