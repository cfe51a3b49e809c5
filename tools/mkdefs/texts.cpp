/*
 * Builds invented names, aliases and comment texts from a caller's Prng, so a seed fixes every
 * word produced here. Words are put together from the onset, vowel and coda tables, sometimes with
 * one letter swapped for an accented one. Names are redrawn until they fit their limit, while
 * aliases and comments are written in UTF-8, turned into code page 437 through Utf8ToOem and kept
 * only while the byte limit holds. A comment follows a VirusTraits record: its kind picks the
 * infection sentences and its flags add encryption, stealth, trigger and prevalence sentences. The
 * random draws happen in a fixed order, so reordering calls changes all later output.
 */
#include "texts.h"

#include <string_view>
#include <vector>

#include "datafiles/datafiles.h"
#include "win16/text.h"

namespace mkdefs {
namespace {

// Repeated entries weight the draw, since Pick chooses uniformly by index; e.g. a coda is empty 4
// times in 12, and "a" is a vowel 2 times in 11.
constexpr const char* kOnsets[] = {"b",  "d",  "f",  "g",  "k",  "l",  "m",  "n",  "p",  "r",
                                   "s",  "t",  "v",  "z",  "br", "dr", "gr", "kr", "tr", "st",
                                   "sk", "pl", "vr", "zh", "th", "ch", "sh", "kl"};
constexpr const char* kVowels[] = {"a", "e", "i", "o", "u", "a", "o", "e", "ai", "ou", "ei"};
constexpr const char* kCodas[] = {"", "", "", "", "n", "r", "l", "x", "k", "s", "m", "th"};
// Plain vowels and the code-page-437 letters that may stand for them.
constexpr struct {
  char plain;
  const char* accented[3];
} kAccents[] = {{'a', {"á", "ä", "å"}}, {'e', {"é", "è", "ë"}}, {'i', {"í", "ï", "î"}},
                {'o', {"ó", "ö", "ô"}}, {'u', {"ú", "ü", "û"}}, {'n', {"ñ", "ñ", "ñ"}},
                {'c', {"ç", "ç", "ç"}}};
constexpr const char* kVariantLetters[] = {"A", "B", "C", "D", "E", "F", "G", "H"};
constexpr const char* kNumbers[] = {"II", "III", "2", "3", "90", "91", "93"};
constexpr const char* kMonths[] = {"January",   "February", "March",    "April",
                                   "May",       "June",     "July",     "August",
                                   "September", "October",  "November", "December"};

// Only an ASCII lowercase first byte is raised, by subtracting 32 ('a' is 97, 'A' is 65); any
// other first byte is left as it is.
std::string Capitalised(std::string word) {
  if (!word.empty() && word[0] >= 'a' && word[0] <= 'z') word[0] = static_cast<char>(word[0] - 32);
  return word;
}

// Position 0 is skipped, so the capital is never accented; e.g. "Brakon" offers positions 2 (a), 4
// (o) and 5 (n), and one is drawn uniformly. The chosen byte is replaced by the accented letter's
// whole text. A word with no matching letter comes back unchanged and uses no random draw, which
// shifts every later draw.
std::string Accent(Prng& random, const std::string& word) {
  std::vector<size_t> places;
  for (size_t i = 1; i < word.size(); ++i)
    for (const auto& a : kAccents)
      if (word[i] == a.plain) places.push_back(i);
  if (places.empty()) return word;
  size_t at = places[random.Below(static_cast<unsigned>(places.size()))];
  for (const auto& a : kAccents)
    if (word[at] == a.plain)
      return word.substr(0, at) + random.Pick(a.accented) + word.substr(at + 1);
  return word;
}

std::string Oem(const std::string& utf8) { return win16::text::Utf8ToOem(utf8); }

// Only 11, 12 and 13 themselves are excepted, which covers the values drawn in this file (1 to
// 50); e.g. 21 gives "21st" and 12 gives "12th".
std::string Ordinal(unsigned n) {
  const char* suffix = (n % 10 == 1 && n != 11)   ? "st"
                       : (n % 10 == 2 && n != 12) ? "nd"
                       : (n % 10 == 3 && n != 13) ? "rd"
                                                  : "th";
  return std::to_string(n) + suffix;
}

// Appends sentences in order while they fit; a sentence that does not fit
// is skipped, so long comments still end on a whole sentence.
class CommentBuilder {
 public:
  explicit CommentBuilder(size_t maxBytes) : maxBytes_(maxBytes) {}
  // Lengths are measured after conversion to code page 437, and the joining space counts; e.g.
  // with 10 bytes held and maxBytes 20, a 9-byte sentence needs 20 and fits, while a 10-byte one
  // is skipped. Empty input is ignored, so no double space appears.
  void Add(const std::string& utf8) {
    if (utf8.empty()) return;
    std::string oem = Oem(utf8);
    size_t needed = text_.empty() ? oem.size() : text_.size() + 1 + oem.size();
    if (needed > maxBytes_) return;
    if (!text_.empty()) text_ += ' ';
    text_ += oem;
  }
  const std::string& Text() const { return text_; }

 private:
  size_t maxBytes_;
  std::string text_;
};

// The first matching combination wins, so sets not listed fall to a shorter phrase; e.g. COM with
// SYS gives ".COM files". Without any of the three flags the result is "programs".
std::string ProgramTargets(uint16_t flags) {
  bool com = flags & InfectsCom, exe = flags & InfectsExe, sys = flags & InfectsSys;
  if (com && exe && sys) return ".COM, .EXE and .SYS files";
  if (com && exe) return ".COM and .EXE files";
  if (com) return ".COM files";
  if (exe) return ".EXE files";
  if (sys) return "device drivers (.SYS files)";
  return "programs";
}

// InfectsMaster both counts as a hard-disk target and picks the master-boot-record wording. When
// neither floppy nor hard-disk flags are set, the floppy phrase is the fallback.
std::string BootTargets(uint16_t flags) {
  std::string hard = (flags & InfectsMaster) ? "the master boot record of the first hard disk"
                                             : "the DOS boot sector of the hard disk";
  bool floppy = flags & InfectsFloppy, hardDisk = flags & (InfectsHardDisk | InfectsMaster);
  if (floppy && hardDisk) return "the boot sector of floppy disks and " + hard;
  if (hardDisk) return hard;
  return "the boot sector of floppy disks";
}

// The word is drawn before the switch, accented 30% of the time; case 4 draws a second word and a
// year. The UTF-8 result is converted only later, when a CommentBuilder adds it.
std::string Message(Prng& random) {
  std::string word = InventWord(random, random.Percent(30));
  switch (random.Below(6)) {
    case 0:
      return word + " was here";
    case 1:
      return "Greetings from " + word + "!";
    case 2:
      return "¡Hola, " + word + "!";
    case 3:
      return "Your disk belongs to " + word;
    case 4:
      return word + " " + InventWord(random, false) + " " +
             std::to_string(random.Between(1989, 1995));
    default:
      return "Élan " + word + " lives";
  }
}

// Days are drawn from 1 to 28, a range every month has. E.g. case 0 with 3 and payload case 1
// yields "On the 3rd of any month it plays a short tune through the speaker."
std::string TriggerSentence(Prng& random) {
  std::string when;
  switch (random.Below(4)) {
    case 0:
      when = "the " + Ordinal(random.Between(1, 28)) + " of any month";
      break;
    case 1:
      when = std::string(random.Pick(kMonths)) + " " + std::to_string(random.Between(1, 28));
      break;
    case 2:
      when = "every " + Ordinal(random.Between(4, 50)) + " infection";
      break;
    default:
      when = "Fridays after " + std::to_string(random.Between(17, 23)) + ":00";
      break;
  }
  std::string payload;
  switch (random.Below(6)) {
    case 0:
      payload = "displays the message \"" + Message(random) + "\"";
      break;
    case 1:
      payload = "plays a short tune through the speaker";
      break;
    case 2:
      payload = "makes the characters on the screen fall to the bottom";
      break;
    case 3:
      payload = "overwrites the first sectors of the hard disk";
      break;
    case 4:
      payload = "deletes every program that is run";
      break;
    default:
      payload = "slows the computer down";
      break;
  }
  return "On " + when + " it " + payload + ".";
}

// Macintosh and boot kinds return after their own sentences; every other kind is described as a
// file infector. The growth sentence therefore appears only for file infectors, and only when
// length is non-zero.
void DescribeInfection(Prng& random, const VirusTraits& t, CommentBuilder& comment) {
  if (t.kind == KindMacintosh) {
    comment.Add(random.Percent(50)
                    ? "Infects applications and the System file on Macintosh computers."
                    : "Spreads through shared disks on Macintosh computers.");
    return;
  }
  if (t.kind == KindBoot) {
    comment.Add("Infects " + BootTargets(t.flags) + ".");
    comment.Add("The original boot sector is kept in " +
                std::string(random.Percent(50) ? "the last sector of the root directory."
                                               : "an unused sector near the end of the disk."));
    if (t.flags & MemoryResident)
      comment.Add("Reduces the memory reported by DOS by " + std::to_string(random.Between(1, 3)) +
                  " KB.");
    if (t.flags & Multipartite) comment.Add("It also infects " + ProgramTargets(t.flags) + ".");
    return;
  }
  // Tested before MemoryResident, so a virus whose only target flag is ProgramOther is described
  // as overwriting even when resident.
  if ((t.flags & (InfectsCom | InfectsExe | InfectsSys)) == 0 && (t.flags & ProgramOther)) {
    comment.Add(
        "Overwrites the start of its victims, which cannot be repaired and must be replaced.");
  } else if (t.flags & MemoryResident) {
    comment.Add("Goes resident in memory and infects " + ProgramTargets(t.flags) +
                " as they are run.");
  } else {
    comment.Add("A direct-action virus that searches the path for " + ProgramTargets(t.flags) +
                " to infect.");
  }
  if (t.flags & Multipartite) comment.Add("It also infects " + BootTargets(t.flags) + ".");
  if (t.length != 0) comment.Add("Infected files grow by " + std::to_string(t.length) + " bytes.");
}

}  // namespace

// Each syllable is an onset and a vowel; the last syllable always draws a coda, possibly empty,
// and earlier ones do so one time in four. E.g. two syllables "br"+"a" and "k"+"o"+"n" give
// "Brakon". Accenting runs after capitalising.
std::string InventWord(Prng& random, bool accented) {
  std::string word;
  unsigned syllables = random.Between(2, 3);
  for (unsigned i = 0; i < syllables; ++i) {
    word += random.Pick(kOnsets);
    word += random.Pick(kVowels);
    if (i + 1 == syllables || random.Percent(25)) word += random.Pick(kCodas);
  }
  word = Capitalised(word);
  return accented ? Accent(random, word) : word;
}

// A fresh word and form are drawn until the name fits, so maxLength has to admit some outcome for
// the loop to end. With length 0 the forms that show the length fall through; e.g. form 60 then
// reaches the number suffix.
std::string InventVirusName(Prng& random, uint16_t length, size_t maxLength) {
  for (;;) {
    std::string name = InventWord(random, false);
    unsigned form = random.Below(100);
    // Forms 0 to 24 keep the bare word.
    if (form < 25) {
    } else if (form < 50) {
      name += std::string(".") + random.Pick(kVariantLetters);
    } else if (form < 72 && length != 0) {
      name += "-" + std::to_string(length);
    } else if (form < 80 && length != 0) {
      name += "-" + std::to_string(length) + "." + random.Pick(kVariantLetters);
    } else if (form < 88) {
      name += std::string(random.Percent(50) ? " " : "-") + random.Pick(kNumbers);
    } else {
      name += "-" + InventWord(random, false);
    }
    if (name.size() <= maxLength) return name;
  }
}

// 55% of records get no aliases; otherwise up to three are joined by ", ", whose two bytes count
// toward maxBytes. An alias that would overflow ends the list, so later ones are never tried,
// unlike CommentBuilder, which skips a sentence and goes on.
std::string InventAliases(Prng& random, size_t maxBytes) {
  if (random.Percent(55)) return "";
  std::string aliases;
  unsigned count = random.Between(1, 3);
  for (unsigned i = 0; i < count; ++i) {
    std::string alias = InventWord(random, random.Percent(15));
    if (random.Percent(30)) alias += "-" + std::to_string(random.Between(300, 4000));
    std::string oem = Oem(alias);
    size_t needed = aliases.empty() ? oem.size() : aliases.size() + 2 + oem.size();
    if (needed > maxBytes) break;
    if (!aliases.empty()) aliases += ", ";
    aliases += oem;
  }
  return aliases;
}

// The limit is applied per sentence, so the text stays within maxBytes of code page 437. Sentences
// come in a fixed order: infection, encryption, stealth, trigger, hidden text, first report,
// variant, prevalence. 3% of records get an empty comment.
std::string InventComment(Prng& random, const VirusTraits& t, size_t maxBytes) {
  CommentBuilder comment(maxBytes);
  if (random.Percent(3)) return "";
  DescribeInfection(random, t, comment);
  // Polymorphic wins over Encrypting, and FullStealth over SizeStealth below, so at most one
  // sentence of each pair appears.
  if (t.flags & Polymorphic)
    comment.Add(
        "Its decryption routine is rebuilt for every infection, so no fixed search string finds "
        "it.");
  else if (t.flags & Encrypting)
    comment.Add("The body of the virus is encrypted with a key that changes with every infection.");
  if (t.flags & FullStealth)
    comment.Add("While it is active in memory, infected files and sectors appear clean.");
  else if (t.flags & SizeStealth)
    comment.Add("While it is active in memory, infected files show their original size.");
  if (t.flags & TriggeredEvent) comment.Add(TriggerSentence(random));
  if (random.Percent(20))
    comment.Add("The text \"" + Message(random) + "\" appears in its body but is never shown.");
  if (random.Percent(15))
    comment.Add("First reported from a café in " + InventWord(random, random.Percent(40)) + " in " +
                std::to_string(random.Between(1988, 1995)) + ".");
  if (random.Percent(10)) comment.Add("A variant of " + InventWord(random, false) + ".");
  // Common records make no draw here; others get the rarity sentence 30% of the time and otherwise
  // an empty string, which Add ignores.
  comment.Add((t.flags & Common)   ? "Frequently reported in the wild."
              : random.Percent(30) ? "Rarely seen outside research collections."
                                   : "");
  return comment.Text();
}

}  // namespace mkdefs
