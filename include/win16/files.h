// DOS file handles over host files. Paths are ANSI text; the runtime converts
// them to UTF-8 and resolves each component case-insensitively when the exact
// name does not exist.
#pragma once

#include "win16/types.h"

// _lopen modes.
#define READ 0
#define WRITE 1
#define READ_WRITE 2
#define OF_READ 0x0000
#define OF_WRITE 0x0001
#define OF_READWRITE 0x0002
#define OF_SHARE_DENY_NONE 0x0040
#define OF_EXIST 0x4000
#define OF_CREATE 0x1000

HFILE _lopen(LPCSTR path, int mode);
HFILE _lcreat(LPCSTR path, int attributes);
UINT _lread(HFILE file, LPVOID buffer, UINT count);    // (UINT)-1 on error
UINT _lwrite(HFILE file, LPCSTR buffer, UINT count);   // (UINT)-1 on error
LONG _llseek(HFILE file, LONG offset, int origin);     // -1 on error
HFILE _lclose(HFILE file);                             // 0, or HFILE_ERROR
// 32-bit counts, reading across 64 KB tiles of a huge buffer.
LONG _hread(HFILE file, LPVOID buffer, LONG count);
LONG _hwrite(HFILE file, LPCSTR buffer, LONG count);

// The 136-byte open-file information block.
constexpr WORD OFSTRUCT_SIZE = 136;
constexpr WORD OFS_CBYTES = 0;        // BYTE, size of the block
constexpr WORD OFS_FFIXEDDISK = 1;    // BYTE
constexpr WORD OFS_NERRCODE = 2;      // WORD, DOS error code
constexpr WORD OFS_RESERVED = 4;      // 4 bytes
constexpr WORD OFS_SZPATHNAME = 8;    // 128 bytes, the full path as opened
// OpenFile: fills the block at info; OF_EXIST opens, fills and closes.
HFILE OpenFile(LPCSTR path, LPVOID info, UINT style);

// DOS services through the register block.
struct DOSREGS {
  WORD ax = 0, bx = 0, cx = 0, dx = 0, si = 0, di = 0, ds = 0, es = 0;
  WORD flags = 0;  // bit 0: carry, set on error (ax then holds the error)
};
constexpr WORD DOS_CARRY = 0x0001;
// AH = 3Fh read (BX handle, CX count, DS:DX buffer; AX bytes read),
// 40h write (same registers; AX bytes written), 42h seek (AL origin, BX
// handle, CX:DX offset; DX:AX new position). Others set carry, AX = 1.
void DOS3Call(DOSREGS& regs);
