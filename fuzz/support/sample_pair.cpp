/*
 * Builds the sample definition and information files in memory from two tables, plus a help text
 * whose topics match the help contexts. kRecords supplies one definition record per entry, written
 * in table order after the header; kTexts supplies one text record per information index, so a
 * record's infoIndex selects the row of kTexts at that position. Records with infoIndex 0x0F80 and
 * 300 lie past the index limit of 11 that SampleInformation writes.
 */
#include "support/sample_pair.h"

#include <cstring>

#include "datafiles/datafiles.h"
#include "datafiles/datafiles.h"
#include "model/file_model.h"

namespace fuzz {

namespace {

using Bytes = std::vector<uint8_t>;

struct Record {
  const char* name;
  uint16_t infoIndex, kind, status, flags, length;
};

// Sorted by name: "", Arvo, Arvo, Bexa, Cimo, Dron, Eska, Kavor..., Zeta.
const Record kRecords[] = {
    {"Arvo", 1, KindGeneric, 0, InfectsCom | Common, 1200},
    {"Bexa", 2, KindBoot, 0, InfectsFloppy | InfectsExe | Multipartite | MemoryResident, 512},
    {"Cimo", 3, KindGenericAlt, 0, Polymorphic | SizeStealth | Encrypting, 3000},
    {"Dron", 4, KindMacintosh, 0, Common, 0},
    {"Eska", 5, KindGeneric, 0, InfectsMaster | Common | FullStealth | TriggeredEvent, 0xFFFF},
    {"Fumo", 0x0F80, KindGeneric, 0, InfectsCom, 100},
    {"Gaza", 6, KindGeneric, HiddenMark, InfectsCom, 100},
    {"Hilo", 7, KindGeneric, DeletedMark, InfectsExe, 100},
    {"Arvo", 8, KindGenericAlt, 0, InfectsSys, 1300},
    {"", 9, KindGeneric, 0, InfectsCom, 10},
    {"Kavorkavorkavorkavorka", 10, KindBoot, 0, InfectsHardDisk, 512},
    {"Zeta", 300, KindGeneric, 0, ProgramOther | Common, 64},
};
// Written as the header's virus count, which is smaller than the 12 records the file holds.
constexpr uint16_t kLiveRecords = 9;

struct Texts {
  std::string aliases, comment;
};

// Repeats the sentence until the text reaches maxComment - 10 characters, then cuts it to
// maxComment, so it always ends at or below the longest comment allowed.
std::string LongComment() {
  std::string text;
  while (text.size() < InfoFile::maxComment - 10) text += "Spreads through shared floppy disks and  waits. ";
  return text.substr(0, InfoFile::maxComment);
}

const Texts kTexts[] = {
    {"", ""},
    {"Arvo-A, Arvo.B", "A common program virus."},
    {std::string(InfoFile::maxAliases, 'B'), LongComment()},
    {"Cimo", std::string(120, 'x')},
    {"", "Macintosh only."},
    {"Eska", " Starts with a space and is longer than one line of the report, so it wraps once."},
    {"Gaza", "hidden"},
    {"Hilo", "deleted"},
    {"Arvo 2", ""},
    {"", "No name."},
    {"Kavor", "Fills its name field."},
    {"\x80\x81\x82 OEM", "\xE1\xE2\xE3"},
};

// Little-endian: 1994 (0x07CA) is stored as CA 07.
void Put16(Bytes& bytes, size_t at, uint16_t value) {
  bytes[at] = uint8_t(value);
  bytes[at + 1] = uint8_t(value >> 8);
}

}  // namespace

Bytes SampleDefinitions() {
  // Every byte starts at zero, so header fields not set below read as zero.
  Bytes file(DefFileHeader::size + std::size(kRecords) * VirusDefRecord::size, 0);
  Put16(file, DefFileHeader::formatVersion, RequiredFormatVersion);
  file[DefFileHeader::dateMonth] = 6;
  file[DefFileHeader::dateDay] = 15;
  Put16(file, DefFileHeader::dateYear, 1994);
  Put16(file, DefFileHeader::virusCount, kLiveRecords);
  for (size_t i = 0; i < std::size(kRecords); ++i) {
    const Record& r = kRecords[i];
    const size_t at = DefFileHeader::size + i * VirusDefRecord::size;
    // Scanner bytes deletion must keep or overwrite exactly.
    for (size_t b = 0; b < VirusDefRecord::size; ++b) file[at + b] = uint8_t(0x11 * (i + 1) + b) | 1;
    // These writes and the name copy overwrite the fill, so only the bytes outside the named
    // fields keep the pattern. Each filled byte is odd and so never zero; record 0 gets 0x11,
    // 0x13, 0x13, 0x15 for bytes 0 to 3.
    Put16(file, at + VirusDefRecord::infoIndex, r.infoIndex);
    Put16(file, at + VirusDefRecord::kind, r.kind);
    Put16(file, at + VirusDefRecord::status, r.status);
    Put16(file, at + VirusDefRecord::flags, r.flags);
    Put16(file, at + VirusDefRecord::length, r.length);
    std::memset(&file[at + VirusDefRecord::name], 0, VirusDefRecord::nameSize);
    // strnlen stops at the field's size, so a name as long as the field is stored with no NUL.
    std::memcpy(&file[at + VirusDefRecord::name], r.name, strnlen(r.name, VirusDefRecord::nameSize));
  }
  // Set last, because the checksum covers the header words written above.
  Put16(file, DefFileHeader::headerChecksum, file_model::HeaderChecksum(file));
  return file;
}

// 16-bit entries, one per text record, packed after the table.
Bytes SampleInformation() {
  const size_t entries = std::size(kTexts);
  Bytes file(InfoFile::indexTable + 2 * entries, 0);
  const size_t base = file.size();
  // The highest valid index, one less than the number of entries.
  Put16(file, InfoFile::indexHeader + InfoIndexHeader::indexLimit, uint16_t(entries - 1));
  Put16(file, InfoFile::indexHeader + InfoIndexHeader::recordBase, uint16_t(base));
  Put16(file, InfoFile::indexHeader + InfoIndexHeader::recordUnit, 1);
  Put16(file, InfoFile::indexHeader + InfoIndexHeader::entryWidth, 2);
  for (size_t i = 0; i < entries; ++i) {
    // Each entry holds its record's offset from base; a record is the aliases and the comment,
    // each ended by a NUL. Entry 0 has two empty texts, so it takes 2 bytes and entry 1 is 2.
    Put16(file, InfoFile::indexTable + 2 * i, uint16_t(file.size() - base));
    for (const std::string* text : {&kTexts[i].aliases, &kTexts[i].comment}) {
      file.insert(file.end(), text->begin(), text->end());
      file.push_back(0);
    }
  }
  return file;
}

std::string SampleHelpFile() {
  // Topic numbers equal kListHelpContext, kDeleteHelpContext and kInfoHelpContext.
  return "@topic 3000\nThe Virus List.\n@topic 3100\nDeleting a definition.\n@topic 3200\nVirus Information.\n";
}

}  // namespace fuzz
