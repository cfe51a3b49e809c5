// Reading one topic from the plain-text help file (format in duvavod2.h).
#pragma once

#include <optional>
#include <string>

#include "win16/types.h"

// The topic's text as UTF-8 lines joined by line feeds; nullopt when the
// file cannot be read or has no such topic.
std::optional<std::string> ReadHelpTopic(const std::string& path, WORD context);
