/*
 * Builds a definitions file and an information file from one seeded Prng, plus the texts each
 * definition record ends up with. GenerateDataFiles makes each record in turn: fresh traits with a
 * unique name and a new info index, a second definition of an earlier virus, or a family variant
 * that reuses a known index and so its texts. Texts are invented once per info index.
 * BuildDefinitionsFile then writes the header and the records, and BuildInformationFile writes the
 * index table and the padded text records. Every choice draws from the same random stream, so
 * changing the order or number of draws changes what a given seed produces.
 */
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

// UniqueName and VariantName keep names within this, and WriteRecord zero-fills the name field
// first, so a terminating NUL always remains.
constexpr size_t MaxNameLength = VirusDefRecord::nameSize - 1;  // the loader needs the NUL
// FitTexts starts at this unit and doubles it until every entry fits.
constexpr uint16_t SmallestRecordUnit = 16;
// Bytes per index-table entry, written both into the header and as the table stride.
constexpr uint16_t EntryWidth = 2;
// The library moves to an index entry by a 16-bit distance, so only indexes
// whose entry starts in the table's first 64 KB lead to texts.
constexpr uint16_t LastReachableIndex = InfoFile::maxTableOffset / EntryWidth;
// The unlisted range is inclusive at both ends, hence the +1 (first 10, last 12 gives 3).
constexpr unsigned UnlistedIndexes = UnlistedInfoLast - UnlistedInfoFirst + 1;
// How many indexes InfoIndexAllocator can hand out as listed; GenerateDataFiles compares count
// against it to decide how many records must be family variants.
constexpr unsigned ListedIndexes = LastReachableIndex + 1u - UnlistedIndexes;
// The banners are copied without their terminating NUL (sizeof - 1).
constexpr char DefinitionsBanner[] = "VIRUS DEFS\r\n\x1A";
constexpr char InformationBanner[] = "VIRUS INFORMATION\r\n\x1A";

// One record before it is written. status may be DeletedMark, HiddenMark, 0 or a small value, and
// infoIndex selects the record's texts in the information file.
struct Definition {
  std::string name;
  uint16_t infoIndex = 0;
  uint16_t status = 0;
  VirusTraits traits;
};

// Little-endian: 0x1234 is written as 0x34 then 0x12.
void Put16(Bytes& bytes, size_t at, uint16_t value) {
  bytes[at] = static_cast<uint8_t>(value);
  bytes[at + 1] = static_cast<uint8_t>(value >> 8);
}

// Low 16 bits first, then high, both little-endian.
void Put32(Bytes& bytes, size_t at, uint32_t value) {
  Put16(bytes, at, static_cast<uint16_t>(value));
  Put16(bytes, at + 2, static_cast<uint16_t>(value >> 16));
}

// A 16-bit wrapping sum of the header's little-endian words, skipping the checksum word itself, so
// it must be computed after every other header field is written.
uint16_t HeaderChecksum(const Bytes& file) {
  uint16_t sum = 0;
  for (size_t at = 0; at < DefFileHeader::size; at += 2)
    if (at != DefFileHeader::headerChecksum)
      sum = static_cast<uint16_t>(sum + file[at] + (file[at + 1] << 8));
  return sum;
}

bool IsLive(uint16_t status) { return status != DeletedMark && status != HiddenMark; }

// Roll thresholds: under 62 gives generic, 62–76 the alternate generic, 77–94 boot, and the rest
// Macintosh.
uint16_t ChooseKind(Prng& random) {
  unsigned roll = random.Below(100);
  if (roll < 62) return KindGeneric;
  if (roll < 77) return KindGenericAlt;
  if (roll < 95) return KindBoot;
  return KindMacintosh;
}

// Exactly one program-type choice is made, then extra bits are drawn independently. Polymorphic
// always brings Encrypting.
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
  // Stealth is drawn only when MemoryResident is already set at this point; the multipartite step
  // below adds MemoryResident afterwards and gets no stealth draw.
  if ((flags & MemoryResident) && random.Percent(12)) flags |= SizeStealth;
  if ((flags & MemoryResident) && random.Percent(5)) flags |= FullStealth;
  if (random.Percent(30)) flags |= TriggeredEvent;
  if (random.Percent(3))
    flags |= Multipartite | MemoryResident | InfectsFloppy |
             (random.Percent(50) ? InfectsMaster : InfectsHardDisk);
  return flags;
}

// Boot records take a floppy and/or one hard-disk target. The hard roll gives Master under 45,
// Hard Disk from 45 to 84, and nothing from 85 up.
uint16_t BootFlags(Prng& random) {
  uint16_t flags = 0;
  if (random.Percent(90)) flags |= InfectsFloppy;
  unsigned hard = random.Below(100);
  if (hard < 45)
    flags |= InfectsMaster;
  else if (hard < 85)
    flags |= InfectsHardDisk;
  // Ensures at least one boot target: a failed floppy draw together with a hard roll of 90 would
  // otherwise leave none.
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

// The nested Percent draws happen only when the earlier one fails. A boot record gets 512 on the
// first success, otherwise 1024 or 0. Programs take a round length, else a rare large one, else
// 120–5200.
uint16_t ChooseLength(Prng& random, uint16_t kind) {
  static constexpr uint16_t kRoundLengths[] = {512, 1024, 1536, 2048, 3072, 4096};
  if (kind == KindBoot) return random.Percent(80) ? 512 : random.Percent(50) ? 1024 : 0;
  if (kind == KindMacintosh)
    return random.Percent(30) ? 0 : static_cast<uint16_t>(random.Between(300, 3000));
  if (random.Percent(20)) return random.Pick(kRoundLengths);
  if (random.Percent(3)) return static_cast<uint16_t>(random.Between(6000, 30000));
  return static_cast<uint16_t>(random.Between(120, 5200));
}

// Kind comes first because the flag and length generators depend on it; the order of draws is
// fixed.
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
  // Rolls under 10 are deleted, 10–19 hidden, 20–39 get a status of 1 to 3, and the rest are 0.
  unsigned roll = random.Below(1000);
  if (roll < 10) return DeletedMark;
  if (roll < 20) return HiddenMark;
  if (roll < 40) return static_cast<uint16_t>(random.Between(1, 3));
  return 0;
}

// Listed indexes count up, skipping the unlisted range, as far as the library
// can reach; a few records take an unlisted index.
class InfoIndexAllocator {
 public:
  bool ListedLeft() const { return nextListed_ <= LastReachableIndex; }

  // A new index, or none when every reachable one is taken.
  std::optional<uint16_t> Next(Prng& random) {
    // An unlisted index is handed out at 4 per mille while any remain, even after listed ones run
    // out. Once listed ones are gone, a call yields an index only if this draw succeeds.
    if (nextUnlisted_ <= UnlistedInfoLast && random.PerMille(4)) return nextUnlisted_++;
    if (!ListedLeft()) return std::nullopt;
    uint16_t index = nextListed_++;
    // Jumps over the unlisted range: with a hypothetical range of 100–109, 99 is followed by 110.
    if (nextListed_ == UnlistedInfoFirst) nextListed_ = UnlistedInfoLast + 1;
    return index;
  }

 private:
  uint16_t nextListed_ = 0;
  uint16_t nextUnlisted_ = UnlistedInfoFirst;
};

// Draws names until one is new; the insert also reserves it for later calls.
std::string UniqueName(Prng& random, std::unordered_set<std::string>& used, uint16_t length) {
  for (;;) {
    std::string name = InventVirusName(random, length, MaxNameLength);
    if (used.insert(name).second) return name;
  }
}

// Another strain of a known virus: its name with the first free variant
// letter ("Kotrix.B" beside "Kotrix.A"); none when no letter is free or fits.
std::optional<std::string> VariantName(const std::string& name, std::unordered_set<std::string>& used) {
  // Removes an existing ".X" suffix so that "Kotrix.A" gives the stem "Kotrix", whose first free
  // candidate is then "Kotrix.B".
  std::string stem = name;
  if (stem.size() > 2 && stem[stem.size() - 2] == '.' && stem.back() >= 'A' && stem.back() <= 'Z')
    stem.resize(stem.size() - 2);
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    std::string candidate = stem + '.' + letter;
    if (candidate.size() <= MaxNameLength && used.insert(candidate).second) return candidate;
  }
  return std::nullopt;
}

// A further variant of a known family, with its traits and so its texts, and
// a name of its own: another family is tried when no variant name is left.
void MakeFamilyVariant(Definition& d, const std::vector<Definition>& known, Prng& random,
                       std::unordered_set<std::string>& usedNames) {
  // After eight families have been tried with no variant name free, the last original name is
  // reused as it is.
  constexpr int kFamiliesTried = 8;
  for (int tried = 1;; ++tried) {
    const Definition& original = known[random.Below(static_cast<unsigned>(known.size()))];
    std::optional<std::string> name = VariantName(original.name, usedNames);
    if (!name && tried < kFamiliesTried) continue;
    d.name = name.value_or(original.name);
    // Copying infoIndex makes the variant share the family's texts rather than use a new index.
    d.traits = original.traits;
    d.infoIndex = original.infoIndex;
    return;
  }
}

// The scanner's own bytes are random; deleted records show the changes
// deletion makes.
void WriteRecord(Bytes& file, size_t at, const Definition& d, Prng& random) {
  // Random filler is written first, and the known fields are then written over it.
  for (size_t i = 0; i < VirusDefRecord::size; ++i) file[at + i] = random.Byte();
  Put16(file, at + VirusDefRecord::infoIndex, d.infoIndex);
  Put16(file, at + VirusDefRecord::kind, d.traits.kind);
  Put16(file, at + VirusDefRecord::status, d.status);
  Put16(file, at + VirusDefRecord::flags, d.traits.flags);
  Put16(file, at + VirusDefRecord::length, d.traits.length);
  std::fill_n(file.begin() + at + VirusDefRecord::name, VirusDefRecord::nameSize, 0);
  std::memcpy(&file[at + VirusDefRecord::name], d.name.data(), d.name.size());
  // Deleted records also get their scanner fields set to the values deletion leaves.
  if (d.status == DeletedMark) {
    Put16(file, at + VirusDefRecord::scannerWord4,
          d.traits.kind == KindGeneric ? DeletedWord4Generic : DeletedWord4Other);
    file[at + VirusDefRecord::scannerByte49] = DeletedFillByte;
    file[at + VirusDefRecord::scannerByte50] = DeletedFillByte;
    Put16(file, at + VirusDefRecord::scannerData, DeletedClearedWord);
    Put16(file, at + VirusDefRecord::scannerWord10, DeletedClearedWord);
  }
}

// The header is zeroed and then filled: banner, format version, a random date with day 1–28,
// random filler, the live count and finally the checksum. The records follow at
// DefFileHeader::size + i × VirusDefRecord::size.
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

  // virusCount counts only live records, not deleted or hidden ones.
  auto live = std::count_if(definitions.begin(), definitions.end(),
                            [](const Definition& d) { return IsLive(d.status); });
  Put16(file, DefFileHeader::virusCount, static_cast<uint16_t>(live));
  Put16(file, DefFileHeader::headerChecksum, HeaderChecksum(file));

  for (size_t i = 0; i < definitions.size(); ++i)
    WriteRecord(file, DefFileHeader::size + i * VirusDefRecord::size, definitions[i], random);
  return file;
}

// values holds, for each index, its record's offset from the record base in units. An empty values
// signals that some offset overflowed 16 bits.
struct TextLayout {
  uint16_t unit = SmallestRecordUnit;
  Bytes records;
  std::vector<uint16_t> values;  // each index's entry
};

// Text records in order, each padded to the unit; the first is empty and
// serves every index that no record uses.
TextLayout LayOutTexts(const std::vector<std::optional<RecordTexts>>& textsByIndex, uint16_t unit) {
  TextLayout layout;
  layout.unit = unit;
  Bytes& records = layout.records;
  uint32_t largest = 0;
  // Each record starts at a multiple of unit. With unit 16, aliases "Ab" and comment "xyz" take
  // 2+1+3+1 = 7 bytes padded to 16, so the next record gets value 1.
  auto append = [&](const RecordTexts& texts) {
    uint32_t value = static_cast<uint32_t>(records.size() / unit);
    largest = std::max(largest, value);
    records.insert(records.end(), texts.aliases.begin(), texts.aliases.end());
    records.push_back(0);
    records.insert(records.end(), texts.comment.begin(), texts.comment.end());
    records.push_back(0);
    records.resize((records.size() + unit - 1) / unit * unit, 0);
    return static_cast<uint16_t>(value);
  };
  // The empty record is appended first and gets value 0; indexes without texts (nullopt) point to
  // it.
  uint16_t emptyValue = append(RecordTexts{});
  layout.values.assign(textsByIndex.size(), emptyValue);
  for (size_t i = 0; i < textsByIndex.size(); ++i)
    if (textsByIndex[i]) layout.values[i] = append(*textsByIndex[i]);
  // largest is the largest starting offset in units; if it exceeds 0xFFFF, FitTexts retries with a
  // doubled unit.
  if (largest > 0xFFFF) layout.values.clear();  // does not fit 16-bit entries
  return layout;
}

// The smallest unit that lets every entry hold its record's place in 16
// bits; a unit that takes a whole record always does, as there are at most
// 32,768 records.
TextLayout FitTexts(const std::vector<std::optional<RecordTexts>>& textsByIndex) {
  for (uint16_t unit = SmallestRecordUnit;; unit = static_cast<uint16_t>(unit * 2)) {
    TextLayout layout = LayOutTexts(textsByIndex, unit);
    if (!layout.values.empty()) return layout;
  }
}

// The records start at base, the first multiple of unit after the table (a table ending at 1000
// with unit 16 gives base 1008), so record i lies at base + values[i] × unit.
Bytes BuildInformationFile(const std::vector<std::optional<RecordTexts>>& textsByIndex) {
  const TextLayout layout = FitTexts(textsByIndex);
  size_t tableEnd = InfoFile::indexTable + layout.values.size() * EntryWidth;
  size_t base = (tableEnd + layout.unit - 1) / layout.unit * layout.unit;

  Bytes file(base + layout.records.size(), 0);
  std::memcpy(file.data(), InformationBanner, sizeof InformationBanner - 1);
  size_t header = InfoFile::indexHeader;
  Put16(file, header + InfoIndexHeader::formatMark, 0);
  // indexLimit is the highest index, one less than the number of entries.
  Put16(file, header + InfoIndexHeader::indexLimit, static_cast<uint16_t>(layout.values.size() - 1));
  Put32(file, header + InfoIndexHeader::recordBase, static_cast<uint32_t>(base));
  Put16(file, header + InfoIndexHeader::recordUnit, layout.unit);
  Put16(file, header + InfoIndexHeader::entryWidth, EntryWidth);
  for (size_t i = 0; i < layout.values.size(); ++i)
    Put16(file, InfoFile::indexTable + i * EntryWidth, layout.values[i]);
  std::copy(layout.records.begin(), layout.records.end(), file.begin() + base);
  return file;
}

}  // namespace

// Record 0 is always fresh, so the duplicate and variant branches always have earlier definitions
// to pick from.
DataFiles GenerateDataFiles(const Options& options) {
  unsigned count = std::clamp(options.count, MinCount, MaxCount);
  Prng random(options.seed);
  std::vector<Definition> definitions;
  definitions.reserve(count);
  std::vector<std::optional<RecordTexts>> textsByIndex;
  std::unordered_set<std::string> usedNames;
  InfoIndexAllocator indexes;
  // More viruses than reachable indexes: that share of them are further
  // variants of a known family, sharing its texts, spread over the file.
  unsigned familyPerMille = count > ListedIndexes ? (count - ListedIndexes) * 1000 / count + 1 : 0;

  for (unsigned i = 0; i < count; ++i) {
    Definition d;
    d.status = ChooseStatus(random);
    // About 6 per mille repeat an earlier virus's name and traits, sometimes switching between the
    // two generic kinds. Half of them share its index; otherwise they take a new index and fall
    // back to the original's when none is left.
    if (i > 0 && random.PerMille(6)) {
      // A second definition of a known virus (another strain of it),
      // sometimes sharing its texts.
      const Definition& original = definitions[random.Below(i)];
      d.name = original.name;
      d.traits = original.traits;
      if (d.traits.kind == KindGeneric || d.traits.kind == KindGenericAlt)
        d.traits.kind = random.Percent(50) ? KindGeneric : KindGenericAlt;
      d.infoIndex = random.Percent(50) ? original.infoIndex
                                       : indexes.Next(random).value_or(original.infoIndex);
    } else if (i > 0 && ((familyPerMille && random.PerMille(familyPerMille)) || !indexes.ListedLeft())) {
      MakeFamilyVariant(d, definitions, random, usedNames);
    } else {
      d.traits = ChooseTraits(random);
      d.name = UniqueName(random, usedNames, d.traits.length);
      // This branch is reached only while ListedLeft() holds, in which case Next always returns an
      // index, so the dereference has a value.
      d.infoIndex = *indexes.Next(random);
    }
    // Resizing leaves gaps as nullopt, which LayOutTexts maps to the empty record. Texts are
    // invented only for the first record to use an index and are then shared.
    if (textsByIndex.size() <= d.infoIndex) textsByIndex.resize(d.infoIndex + 1u);
    if (!textsByIndex[d.infoIndex])
      textsByIndex[d.infoIndex] = RecordTexts{InventAliases(random, InfoFile::maxAliases),
                                            InventComment(random, d.traits, InfoFile::maxComment)};
    definitions.push_back(std::move(d));
  }

  DataFiles files;
  files.definitions = BuildDefinitionsFile(definitions, random);
  files.information = BuildInformationFile(textsByIndex);
  // Every index used was filled in the loop above, so each record's texts exist;
  // BuildInformationFile draws nothing from random.
  for (const Definition& d : definitions) files.textsOfRecords.push_back(*textsByIndex[d.infoIndex]);
  return files;
}

}  // namespace mkdefs
