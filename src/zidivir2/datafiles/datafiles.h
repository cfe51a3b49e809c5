// The two data files: the virus definitions file (a 256-byte header, then
// 96-byte records) and the virus information file (an index header at 128,
// an index table at 192, OEM text records). All numbers are little-endian;
// offsets are bytes from the start of the file, header or record.
#pragma once

#include "zidivir2/zidivir2.h"

// DefFileHeader: bytes 0 to 255 of the definitions file.
namespace DefFileHeader {
constexpr WORD formatVersion = 16;   // DWORD, must be RequiredFormatVersion
constexpr WORD dateDay = 20;         // BYTE, FormatDate's second part
constexpr WORD dateMonth = 21;       // BYTE, FormatDate's first part
constexpr WORD dateYear = 22;        // WORD, FormatDate's third part
constexpr WORD headerChecksum = 34;  // WORD, sum of the other 127 words
constexpr WORD virusCount = 36;      // WORD
constexpr WORD size = 256;
constexpr WORD wordCount = size / 2;
}  // namespace DefFileHeader
constexpr DWORD RequiredFormatVersion = 3;

// VirusDefRecord: record n lies at DefFileHeader::size + 96 * n (32-bit).
namespace VirusDefRecord {
constexpr WORD infoIndex = 0;       // WORD, entry of the information file's index
constexpr WORD kind = 2;            // WORD, Kind* below
constexpr WORD scannerWord4 = 4;    // scanner's own; deletion overwrites it
constexpr WORD status = 6;          // WORD, DeletedMark, HiddenMark or live
constexpr WORD flags = 8;           // WORD, the characteristic bits below
constexpr WORD scannerWord10 = 10;  // scanner's own; deletion clears it
constexpr WORD name = 12;           // NUL-terminated inside the field
constexpr WORD nameSize = 22;
constexpr WORD scannerData = 34;    // 32 bytes; deletion clears its first word
constexpr WORD scannerByte49 = 49;  // deletion writes DeletedFillByte here
constexpr WORD scannerByte50 = 50;  // and here
constexpr WORD length = 66;         // WORD, the virus's length in bytes
constexpr WORD scannerTail = 68;    // 28 bytes
constexpr WORD size = 96;
}  // namespace VirusDefRecord

// Values of VirusDefRecord::kind. 0 and 1 differ only in what deletion
// writes at scannerWord4.
constexpr WORD KindGeneric = 0;
constexpr WORD KindGenericAlt = 1;
constexpr WORD KindBoot = 2;       // shown as infecting boot records, 512 bytes long
constexpr WORD KindMacintosh = 3;  // listed with the Macintosh viruses

// Values of VirusDefRecord::status; any other value is a live definition.
constexpr WORD DeletedMark = 0xDEAD;
constexpr WORD HiddenMark = 0xFADE;

// Bits of VirusDefRecord::flags (0x0080 is not interpreted).
constexpr WORD InfectsCom = 0x0001;
constexpr WORD InfectsExe = 0x0002;
constexpr WORD InfectsSys = 0x0004;
constexpr WORD ProgramOther = 0x0008;
constexpr WORD InfectsFloppy = 0x0010;
constexpr WORD InfectsHardDisk = 0x0020;
constexpr WORD InfectsMaster = 0x0040;
constexpr WORD MemoryResident = 0x0100;
constexpr WORD SizeStealth = 0x0200;
constexpr WORD FullStealth = 0x0400;
constexpr WORD Encrypting = 0x0800;
constexpr WORD Polymorphic = 0x1000;
constexpr WORD TriggeredEvent = 0x2000;
constexpr WORD Common = 0x4000;
constexpr WORD Multipartite = 0x8000;

// Infos whose infoIndex lies in this range are loaded but never listed.
constexpr WORD UnlistedInfoFirst = 0x0F00;
constexpr WORD UnlistedInfoLast = 0x0FFF;

// What deletion writes into a matched record besides DeletedMark: the
// scanner's fields that would otherwise still detect the virus.
constexpr WORD DeletedWord4Generic = 0xCDCD;  // at scannerWord4 when kind is 0
constexpr WORD DeletedWord4Other = 0;         // at scannerWord4 for other kinds
constexpr BYTE DeletedFillByte = 0xCD;        // at scannerByte49 and scannerByte50
constexpr WORD DeletedClearedWord = 0;        // at scannerData and scannerWord10

// InfoIndexHeader: 64 bytes at InfoFile::indexHeader.
namespace InfoIndexHeader {
constexpr WORD formatMark = 0;   // WORD, must be 0
constexpr WORD indexLimit = 2;   // WORD, larger indexes look up entry 0
constexpr WORD recordBase = 4;   // DWORD, file offset of every record position
constexpr WORD recordUnit = 8;   // WORD taken as signed: multiplier of an entry value
constexpr WORD entryWidth = 10;  // WORD, 4 = 32-bit entries, else 16-bit
constexpr WORD size = 64;
}  // namespace InfoIndexHeader

namespace InfoFile {
constexpr WORD indexHeader = 128;
constexpr WORD indexTable = indexHeader + InfoIndexHeader::size;  // 192
constexpr WORD wideEntryWidth = 4;
constexpr WORD maxAliases = 40;                                  // characters
constexpr WORD maxComment = 301;                                 // characters
constexpr WORD maxRecord = (maxAliases + 1) + (maxComment + 1);  // 343
// The fetch's working block: a record plus a zero tail that ends its texts.
constexpr WORD workBlockSize = maxRecord + 8;  // 351
constexpr WORD maxEntryWidth = maxRecord;
// The move to an index entry is a 16-bit distance into the table.
constexpr DWORD maxTableOffset = 0xFFFF;
// Sizes of the caller's outputs for VIRUSSCANDATFILEGETCOMMENT.
constexpr WORD aliasesOutputSize = maxAliases + 1;
constexpr WORD commentOutputSize = maxComment + 1;
}  // namespace InfoFile

// FIL4_SEEK flags, examined in this order; with none of them the move is
// backwards from the current position.
constexpr WORD Fil4SeekBackFromEnd = 0x0008;
constexpr WORD Fil4SeekFromStart = 0x0001;
constexpr WORD Fil4SeekFromCurrent = 0x0002;

// 1 when both data files are acceptable (definitions file first), else 0.
// Shows nothing: the caller reports the failure.
INT CheckDataFiles(LPCSTR definitionsPath, LPCSTR infoPath);

// What writing the pending deletions came to, for the Virus List's OK.
enum class DeletionOutcome : BYTE {
  Written,       // records were marked and the file committed
  NothingToDo,   // no entry pending, or no live record bears their names
  Failed,        // the file could not be opened, read, written or committed
};
DeletionOutcome WriteDeletions(LPVOID table, LPCSTR definitionsPath);
