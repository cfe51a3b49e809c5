// A small pair of data files that reaches every kind of line the dialogs
// show: each category, a Macintosh and a boot virus, an unlisted, a hidden
// and a deleted record, two records of one name, an empty name, a name
// that fills its field, texts at their longest and a comment to wrap.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace fuzz {

std::vector<uint8_t> SampleDefinitions();
std::vector<uint8_t> SampleInformation();

// The help file's topics for the contexts the fuzz targets pass.
std::string SampleHelpFile();
constexpr uint16_t kListHelpContext = 3000;
constexpr uint16_t kDeleteHelpContext = 3100;
constexpr uint16_t kInfoHelpContext = 3200;

}  // namespace fuzz
