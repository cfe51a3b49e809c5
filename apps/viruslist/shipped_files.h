// The files viruslist ships with: the sample data pair and the help text.
// They lie beside the program (the build tree, or a folder the program was
// copied into with them), or in the data folder of the prefix the program is
// installed under, found from the program's own folder.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "options.h"

// The folders looked in, in order.
std::vector<std::string> ShippedFileFolders();

// `name` in the first of those folders that holds it.
std::optional<std::string> FindShippedFile(const std::string& name);

// Fills the data file paths that the command line left out with the sample
// pair's; false with a message naming the options to give when a needed
// file of the pair is not there.
bool ChooseDataFiles(Options& options, std::string& error);
