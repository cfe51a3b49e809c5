// What the script's queries read from a control, as a user would see it.
#pragma once

#include <string>
#include <vector>

#include "win16/user.h"

namespace win16::script {

bool IsListLike(HWND control);  // a list box or a combo box
// Lines of a list box or combo box (ANSI), read through the control's messages.
std::vector<std::string> ControlLines(HWND control);
int ControlLineCount(HWND control);
// "checked=N enabled=N visible=N focus=N default=N selected=N"
std::string ControlStateLine(HWND control);
// ANSI text as UTF-8 with a tab shown as \t and a line feed as \n.
std::string ForOutput(const std::string& ansi);

}  // namespace win16::script
