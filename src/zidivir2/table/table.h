// The virus table's internal interface: the category table, the category
// rule and walking the table. The exports themselves are in zidivir2.h.
#pragma once

#include "win16/types.h"

// Category indexes: positions in the dialog's selector and record slots.
namespace Category {
constexpr WORD allViruses = 0;
constexpr WORD common = 1;
constexpr WORD program = 2;
constexpr WORD boot = 3;
constexpr WORD stealth = 4;
constexpr WORD polymorphic = 5;
constexpr WORD multipartite = 6;
constexpr WORD macintosh = 7;
constexpr WORD count = 8;
}  // namespace Category

// Two parallel tables: each category's name (string number) and filter mask.
// stringIds ends with 0 so the selector can be filled up to it.
namespace CategoryTable {
extern const WORD stringIds[Category::count + 1];
extern const WORD masks[Category::count];
constexpr WORD unfiltered = 0xFFFF;  // mask of the categories that test no flag
}  // namespace CategoryTable

// Whether a live entry of this kind and flags is listed in the category.
// showMac is the caller's Macintosh setting: only 1 puts Macintosh viruses
// under "All Viruses".
bool CategoryListsEntry(WORD category, WORD mask, WORD kind, WORD flags, WORD showMac);

// Entry `index` of a table; entries may lie beyond the first 64 KB tile.
FARPTR TableEntry(FARPTR table, DWORD index);
// Whether an entry is the terminator that ends the table.
bool IsTableEnd(FARPTR entry);
