// Key names of scripts ("Tab", "Shift+Tab", "Alt+Down", "Alt+s", "x"...).
#pragma once

#include <optional>
#include <string>

#include "win16/desktop.h"

namespace win16::script {
// The key a name stands for; nullopt for an unknown name.
std::optional<KeyInput> ParseKeyName(const std::string& name);
}  // namespace win16::script
