// DUVAVOD2: the host product's message boxes and help.
#pragma once

#include <string>

#include "win16/windows.h"

INT MsgBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style, WORD a, WORD b, WORD c, WORD d);
void HelpShowTopic(HWND wnd, WORD context);
void HelpSetContext(WORD context, WORD again);

// Host-side settings: the plain-text help file, and the current context.
void HelpSetFile(const std::string& path);
WORD HelpCurrentContext();

void Duvavod2Register();
