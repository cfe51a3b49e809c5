// The files named on the command line, checked before anything opens them.
#pragma once

#include <string>

#include "options.h"

// Data and password files must be regular files: a pipe would block the
// open for ever and a device never ends. A file that does not exist passes
// (the library reports a missing data file itself), and so does a folder
// (reading it fails with its own message). False with an error
// naming the first file refused.
bool CheckNamedFiles(const Options& options, std::string& error);
