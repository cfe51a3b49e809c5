// Reading what the dialogs show, for the report face: window texts and
// list lines as UTF-8.
#pragma once

#include <string>
#include <vector>

#include "win16/windows.h"

std::string WindowTextUtf8(HWND wnd);
// Every line of a list box, or of a combo box's list.
std::vector<std::string> ListLinesUtf8(HWND list);
std::vector<std::string> ComboLinesUtf8(HWND combo);
// The virus name of a list line: what stands before its tab.
std::string NameOfLine(const std::string& line);
// Case-insensitive equality of two UTF-8 texts, as their ANSI forms compare.
bool SameTextIgnoringCase(const std::string& a, const std::string& b);
