// The three ways viruslist runs; each returns the program's exit status.
#pragma once

#include <optional>
#include <string>

#include "options.h"

// Headless, following the actions of --script.
int RunScriptFace(const Options& options, const std::optional<std::string>& passwordHash);
// The list report of a category, or a virus's information report, on
// standard output.
int RunReportFace(const Options& options, const std::optional<std::string>& passwordHash);
// Interactive, in the terminal.
int RunTerminalFace(const Options& options, const std::optional<std::string>& passwordHash);

// Prints "viruslist: MESSAGE" on standard error and gives back the status.
int Fail(const std::string& message, int status);
