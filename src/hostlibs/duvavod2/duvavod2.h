// DUVAVOD2: the host product's message boxes and help.
#pragma once

#include <string>

#include "win16/windows.h"

INT MsgBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style, WORD a, WORD b, WORD c, WORD d);
void HelpShowTopic(HWND wnd, WORD context);
void HelpSetContext(WORD context, WORD again);

// Host-side settings: the plain-text help file, and the current context.
//
// The help file is UTF-8 text. A line "@topic N" (N the context number,
// 0-65535) starts a topic; the topic's text is every line after it up to the
// next "@topic" line or the end of the file, without its leading and trailing
// blank lines. Lines before the first topic are ignored (a place for notes).
// When a number appears twice, the first topic counts. The file is read each
// time a topic is shown, so it can change while the program runs.
void HelpSetFile(const std::string& path);
WORD HelpCurrentContext();

void Duvavod2Register();
