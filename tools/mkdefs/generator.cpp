#include "generator.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <unordered_set>

#include "datafiles/datafiles.h"
#include "prng.h"
#include "texts.h"

namespace mkdefs {
namespace {

using Bytes = std::vector<uint8_t>;

constexpr size_t MaxNameLength = VirusDefRecord::nameSize - 1;  // the loader needs the NUL
constexpr uint16_t TextRecordUnit = 16;
constexpr char DefinitionsBanner[] = "VIRUS DEFS\r\n\x1A";
constexpr char InformationBanner[] = "VIRUS INFORMATION\r\n\x1A";

struct Definition {
  std::string name;
  uint16_t infoIndex = 0;
  uint16_t status = 0;
  VirusTraits traits;
};

struct InfoTexts {  // code page 437
  std::string aliases;
  std::string comment;
};

void Put16(Bytes& bytes, size_t at, uint16_t value) {
  bytes[at] = static_cast<uint8_t>(value);
  bytes[at + 1] = static_cast<uint8_t>(value >> 8);
}

void Put32(Bytes& bytes, size_t at, uint32_t value) {
  Put16(bytes, at, static_cast<uint16_t>(value));
  Put16(bytes, at + 2, static_cast<uint16_t>(value >> 16));
}

uint16_t HeaderChecksum(const Bytes& file) {
  uint16_t sum = 0;
  for (size_t at = 0; at < DefFileHeader::size; at += 2)
    if (at != DefFileHeader::headerChecksum)
      sum = static_cast<uint16_t>(sum + file[at] + (file[at + 1] << 8));
  return sum;
}

bool IsLive(uint16_t status) { return status != DeletedMark && status != HiddenMark; }

uint16_t ChooseKind(Prng& random) {
  unsigned roll = random.Below(100);
  if (roll < 62) return KindGeneric;
  if (roll < 77) return KindGenericAlt;
  if (roll < 95) return KindBoot;
  return KindMacintosh;
}

uint16_t ProgramFlags(Prng& random) {
  uint16_t flags;
  unsigned roll = random.Below(100);
  if (roll < 35)
    flags = InfectsCom;
  else if (roll < 55)
    flags = InfectsExe;
  else if (roll < 90)
    flags = InfectsCom | InfectsExe;
  else if (roll < 93)
    flags = InfectsCom | InfectsExe | InfectsSys;
  else if (roll < 95)
    flags = InfectsSys;
  else
    flags = ProgramOther;
  if (random.Percent(55)) flags |= MemoryResident;
  if (random.Percent(25)) flags |= Encrypting;
  if (random.Percent(7)) flags |= Polymorphic | Encrypting;
  if ((flags & MemoryResident) && random.Percent(12)) flags |= SizeStealth;
  if ((flags & MemoryResident) && random.Percent(5)) flags |= FullStealth;
  if (random.Percent(30)) flags |= TriggeredEvent;
  if (random.Percent(3))
    flags |= Multipartite | MemoryResident | InfectsFloppy |
             (random.Percent(50) ? InfectsMaster : InfectsHardDisk);
  return flags;
}

uint16_t BootFlags(Prng& random) {
  uint16_t flags = 0;
  if (random.Percent(90)) flags |= InfectsFloppy;
  unsigned hard = random.Below(100);
  if (hard < 45)
    flags |= InfectsMaster;
  else if (hard < 85)
    flags |= InfectsHardDisk;
  if ((flags & (InfectsFloppy | InfectsHardDisk | InfectsMaster)) == 0) flags |= InfectsFloppy;
  if (random.Percent(90)) flags |= MemoryResident;
  if (random.Percent(10)) flags |= FullStealth;
  if (random.Percent(5)) flags |= Encrypting;
  if (random.Percent(25)) flags |= TriggeredEvent;
  if (random.Percent(6)) flags |= Multipartite | InfectsCom | (random.Percent(50) ? InfectsExe : 0);
  return flags;
}

uint16_t MacintoshFlags(Prng& random) {
  uint16_t flags = 0;
  if (random.Percent(40)) flags |= MemoryResident;
  if (random.Percent(30)) flags |= TriggeredEvent;
  return flags;
}

uint16_t ChooseLength(Prng& random, uint16_t kind) {
  static constexpr uint16_t kRoundLengths[] = {512, 1024, 1536, 2048, 3072, 4096};
  if (kind == KindBoot) return random.Percent(80) ? 512 : random.Percent(50) ? 1024 : 0;
  if (kind == KindMacintosh)
    return random.Percent(30) ? 0 : static_cast<uint16_t>(random.Between(300, 3000));
  if (random.Percent(20)) return random.Pick(kRoundLengths);
  if (random.Percent(3)) return static_cast<uint16_t>(random.Between(6000, 30000));
  return static_cast<uint16_t>(random.Between(120, 5200));
}

VirusTraits ChooseTraits(Prng& random) {
  VirusTraits traits;
  traits.kind = ChooseKind(random);
  traits.flags = traits.kind == KindBoot        ? BootFlags(random)
                 : traits.kind == KindMacintosh ? MacintoshFlags(random)
                                                : ProgramFlags(random);
  if (random.Percent(9)) traits.flags |= Common;
  if (random.Percent(2)) traits.flags |= 0x0080;  // the scanner's own bit
  traits.length = ChooseLength(random, traits.kind);
  return traits;
}

// About 1% deleted, 1% hidden; a few live records carry the scanner's own
// small status values.
uint16_t ChooseStatus(Prng& random) {
  unsigned roll = random.Below(1000);
  if (roll < 10) return DeletedMark;
  if (roll < 20) return HiddenMark;
  if (roll < 40) return static_cast<uint16_t>(random.Between(1, 3));
  return 0;
}

// Listed indexes count up, skipping the unlisted range and the table's
// terminator value; past the last one they are shared from 0 again. A few
// records take an unlisted index.
class InfoIndexAllocator {
 public:
  uint16_t Next(Prng& random) {
    if (nextUnlisted_ <= UnlistedInfoLast && random.PerMille(4)) return nextUnlisted_++;
    if (nextListed_ == UnlistedInfoFirst) nextListed_ = UnlistedInfoLast + 1;
    if (nextListed_ == VirusEntry::terminatorIndex) nextListed_ = 0;
    return nextListed_++;
  }

 private:
  uint16_t nextListed_ = 0;
  uint16_t nextUnlisted_ = UnlistedInfoFirst;
};

std::string UniqueName(Prng& random, std::unordered_set<std::string>& used, uint16_t length) {
  for (;;) {
    std::string name = InventVirusName(random, length, MaxNameLength);
    if (used.insert(name).second) return name;
  }
}

// The scanner's own bytes are random; deleted records show the changes
// deletion makes.
void WriteRecord(Bytes& file, size_t at, const Definition& d, Prng& random) {
  for (size_t i = 0; i < VirusDefRecord::size; ++i) file[at + i] = random.Byte();
  Put16(file, at + VirusDefRecord::infoIndex, d.infoIndex);
  Put16(file, at + VirusDefRecord::kind, d.traits.kind);
  Put16(file, at + VirusDefRecord::status, d.status);
  Put16(file, at + VirusDefRecord::flags, d.traits.flags);
  Put16(file, at + VirusDefRecord::length, d.traits.length);
  std::fill_n(file.begin() + at + VirusDefRecord::name, VirusDefRecord::nameSize, 0);
  std::memcpy(&file[at + VirusDefRecord::name], d.name.data(), d.name.size());
  if (d.status == DeletedMark) {
    Put16(file, at + VirusDefRecord::scannerWord4,
          d.traits.kind == KindGeneric ? DeletedWord4Generic : DeletedWord4Other);
    file[at + VirusDefRecord::scannerByte49] = DeletedFillByte;
    file[at + VirusDefRecord::scannerByte50] = DeletedFillByte;
    Put16(file, at + VirusDefRecord::scannerData, DeletedClearedWord);
    Put16(file, at + VirusDefRecord::scannerWord10, DeletedClearedWord);
  }
}

Bytes BuildDefinitionsFile(const std::vector<Definition>& definitions, Prng& random) {
  Bytes file(DefFileHeader::size + definitions.size() * VirusDefRecord::size, 0);
  std::memcpy(file.data(), DefinitionsBanner, sizeof DefinitionsBanner - 1);
  Put32(file, DefFileHeader::formatVersion, RequiredFormatVersion);
  file[DefFileHeader::dateDay] = static_cast<uint8_t>(random.Between(1, 28));
  file[DefFileHeader::dateMonth] = static_cast<uint8_t>(random.Between(1, 12));
  Put16(file, DefFileHeader::dateYear, static_cast<uint16_t>(random.Between(1993, 1995)));
  for (size_t at = DefFileHeader::dateYear + 2; at < DefFileHeader::headerChecksum; ++at)
    file[at] = random.Byte();
  for (size_t at = DefFileHeader::virusCount + 2; at < 128; ++at) file[at] = random.Byte();

  auto live = std::count_if(definitions.begin(), definitions.end(),
                            [](const Definition& d) { return IsLive(d.status); });
  Put16(file, DefFileHeader::virusCount, static_cast<uint16_t>(live));
  Put16(file, DefFileHeader::headerChecksum, HeaderChecksum(file));

  for (size_t i = 0; i < definitions.size(); ++i)
    WriteRecord(file, DefFileHeader::size + i * VirusDefRecord::size, definitions[i], random);
  return file;
}

// Text records follow the index table, each padded to TextRecordUnit; the
// first is empty and serves every index that no record uses.
Bytes BuildInformationFile(const std::vector<std::optional<InfoTexts>>& textsByIndex) {
  Bytes records;
  auto append = [&records](const InfoTexts& texts) {
    uint32_t value = static_cast<uint32_t>(records.size() / TextRecordUnit);
    records.insert(records.end(), texts.aliases.begin(), texts.aliases.end());
    records.push_back(0);
    records.insert(records.end(), texts.comment.begin(), texts.comment.end());
    records.push_back(0);
    records.resize((records.size() + TextRecordUnit - 1) / TextRecordUnit * TextRecordUnit, 0);
    return value;
  };
  uint32_t emptyValue = append(InfoTexts{});
  std::vector<uint32_t> values(textsByIndex.size(), emptyValue);
  for (size_t i = 0; i < textsByIndex.size(); ++i)
    if (textsByIndex[i]) values[i] = append(*textsByIndex[i]);

  uint32_t largest = *std::max_element(values.begin(), values.end());
  uint16_t width = largest <= 0xFFFF ? 2 : InfoFile::wideEntryWidth;
  size_t tableEnd = InfoFile::indexTable + values.size() * width;
  size_t base = (tableEnd + TextRecordUnit - 1) / TextRecordUnit * TextRecordUnit;

  Bytes file(base + records.size(), 0);
  std::memcpy(file.data(), InformationBanner, sizeof InformationBanner - 1);
  size_t header = InfoFile::indexHeader;
  Put16(file, header + InfoIndexHeader::formatMark, 0);
  Put16(file, header + InfoIndexHeader::indexLimit, static_cast<uint16_t>(values.size() - 1));
  Put32(file, header + InfoIndexHeader::recordBase, static_cast<uint32_t>(base));
  Put16(file, header + InfoIndexHeader::recordUnit, TextRecordUnit);
  Put16(file, header + InfoIndexHeader::entryWidth, width);
  for (size_t i = 0; i < values.size(); ++i) {
    size_t at = InfoFile::indexTable + i * width;
    if (width == InfoFile::wideEntryWidth)
      Put32(file, at, values[i]);
    else
      Put16(file, at, static_cast<uint16_t>(values[i]));
  }
  std::copy(records.begin(), records.end(), file.begin() + base);
  return file;
}

}  // namespace

DataFiles GenerateDataFiles(const Options& options) {
  unsigned count = std::clamp(options.count, MinCount, MaxCount);
  Prng random(options.seed);
  std::vector<Definition> definitions;
  definitions.reserve(count);
  std::vector<std::optional<InfoTexts>> textsByIndex;
  std::unordered_set<std::string> usedNames;
  InfoIndexAllocator indexes;

  for (unsigned i = 0; i < count; ++i) {
    Definition d;
    d.status = ChooseStatus(random);
    if (i > 0 && random.PerMille(6)) {
      // A second definition of a known virus (another strain of it),
      // sometimes sharing its texts.
      const Definition& original = definitions[random.Below(i)];
      d.name = original.name;
      d.traits = original.traits;
      if (d.traits.kind == KindGeneric || d.traits.kind == KindGenericAlt)
        d.traits.kind = random.Percent(50) ? KindGeneric : KindGenericAlt;
      d.infoIndex = random.Percent(50) ? original.infoIndex : indexes.Next(random);
    } else {
      d.traits = ChooseTraits(random);
      d.name = UniqueName(random, usedNames, d.traits.length);
      d.infoIndex = indexes.Next(random);
    }
    if (textsByIndex.size() <= d.infoIndex) textsByIndex.resize(d.infoIndex + 1u);
    if (!textsByIndex[d.infoIndex])
      textsByIndex[d.infoIndex] = InfoTexts{InventAliases(random, InfoFile::maxAliases),
                                            InventComment(random, d.traits, InfoFile::maxComment)};
    definitions.push_back(std::move(d));
  }

  DataFiles files;
  files.definitions = BuildDefinitionsFile(definitions, random);
  files.information = BuildInformationFile(textsByIndex);
  return files;
}

}  // namespace mkdefs
