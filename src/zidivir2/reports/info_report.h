// The part of the virus information report kept in a file of its own.
#pragma once

#include "reports/report_block.h"

// The comment of control 215, as one line or wrapped at spaces into lines
// of at most 70 characters, and the empty lines that close the report.
void PutCommentSection(ReportCursor& cursor, HWND dialog);
