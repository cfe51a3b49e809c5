// ZAZEVOR2: the host product's file, memory, date, sort and path services.
#pragma once

#include "win16/windows.h"

constexpr WORD FILE_MODE_READ = 0;
constexpr WORD FILE_MODE_READWRITE = 2;

HFILE FileOpen(LPCSTR path, WORD mode);                           // -1 on failure
HFILE FileOpenWithInfo(LPCSTR path, LPVOID openInfo, WORD mode);  // 136-byte block
BOOL FileExists(LPCSTR path);
LONG FileLength(HFILE file);                                      // -1 on failure
DWORD FileReadHuge(HFILE file, LPVOID dest, DWORD count);
HGLOBAL MemReAllocHuge(HGLOBAL mem, DWORD bytes, WORD flags);
// Writes "YYYY-MM-DD" with the numbers as they come; returns its length.
INT FormatDate(LPSTR dest, WORD month, WORD day, WORD year);

typedef INT SortCompareSig(LPVOID first, LPVOID second, WORD, WORD, WORD);
typedef void SortSwapSig(LPVOID first, LPVOID second);
// In place, through the two callbacks only; O(n log n) in the worst case.
INT SortArray(LPVOID base, WORD count, WORD elementSize, FARPROC compare, WORD zero1, WORD zero2,
              WORD zero3, FARPROC swap, WORD ten);

void PathStripName(LPSTR path);                 // keeps the directory and its separator
void PathAppendName(LPSTR path, LPCSTR name);
LPSTR StrCopyFar(LPSTR dest, LPCSTR src);

void Zazevor2Register();
