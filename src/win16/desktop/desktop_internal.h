// Between the desktop and the window manager.
#pragma once

#include <string>

#include "win16/desktop.h"

namespace win16 {

// Presents the screen and waits for one input event, which becomes queued
// messages. `what` names the waiting loop in the diagnostic given when input
// has run out or no driver is installed.
void WaitForInput(const std::string& what);
// Turns a driver's input event into queued messages.
void DeliverInput(const InputEvent& event);
// F1 in a dialog: true when a help handler took it.
bool CallHelpKeyHandler(HWND dialog);
void RunBeforePresentHook();
// The virtual key that types a character (letters, digits, space), or 0.
WORD VirtualKeyForChar(char32_t ch);

}  // namespace win16


