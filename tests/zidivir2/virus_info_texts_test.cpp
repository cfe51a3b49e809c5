// What the Virus Information dialog shows of a virus: every field, the
// characteristic boxes of each kind, the Infects wording by category, and the
// texts of the information file.
#include <array>
#include <cstdio>

#include "virus_info_fixture.h"

namespace infotest {
namespace {

// The six characteristic boxes with their labels, and the Mac Virus pair.
constexpr std::array<INT, 7> kBoxes = {113, 115, 117, 119, 211, 213, 219};
// Entry i here is the label of box i in kBoxes; ExpectShown checks each label's visibility
// together with its box, and treats whichever box equals kMacVirus as the Mac Virus pair.
constexpr std::array<INT, 7> kLabels = {112, 114, 116, 118, 210, 212, 220};

// One expected dialog state. checked is compared for every box, hidden or shown, so hidden boxes
// must still carry the record's flags.
struct Shown {
  std::string name, infects, likelihood, length;
  std::array<bool, 7> checked;  // in kBoxes order
  bool mac;                     // the Mac Virus pair shows instead of the six
};

void ExpectShown(const Shown& want) {
  SCOPED_TRACE(want.name);
  EXPECT_EQ(VirusInfoTest::Caption(), "Virus Information");
  EXPECT_EQ(VirusInfoTest::Text(kName), want.name);
  EXPECT_EQ(VirusInfoTest::Text(kInfects), want.infects);
  EXPECT_EQ(VirusInfoTest::Text(kLikelihood), want.likelihood);
  EXPECT_EQ(VirusInfoTest::Text(kLength), want.length);
  for (size_t i = 0; i < kBoxes.size(); ++i) {
    // Visibility is expected to match: the kMacVirus pair shows only when want.mac is set, and
    // every other pair shows only when it is not.
    const bool macPair = kBoxes[i] == kMacVirus;
    EXPECT_EQ(VirusInfoTest::Checked(kBoxes[i]), want.checked[i]) << "box " << kBoxes[i];
    EXPECT_EQ(VirusInfoTest::Visible(kBoxes[i]), macPair == want.mac) << "box " << kBoxes[i];
    EXPECT_EQ(VirusInfoTest::Visible(kLabels[i]), macPair == want.mac) << "label " << kLabels[i];
  }
}

// Length wording depends on kind: Boreal's 0xFFFF shows as "65535 bytes", Cirrus (boot) shows "512
// bytes" whatever length it stores, and Dorado (Macintosh) shows "N/A". Likelihood reads "Common"
// only where the Common flag is set, otherwise "Rare".
TEST_F(VirusInfoTest, ShowsEveryFieldForEachKindOfVirus) {
  Add({"Akuna", KindGeneric, InfectsCom | InfectsExe | InfectsSys | MemoryResident | Encrypting | Common, 1234,
       "Aku", "Appends itself."});
  Add({"Boreal", KindGenericAlt, InfectsExe | InfectsSys | SizeStealth | FullStealth | TriggeredEvent, 0xFFFF});
  Add({"Cirrus", KindBoot, InfectsFloppy | InfectsHardDisk | InfectsMaster | Polymorphic | InfectsCom, 1000});
  // The Macintosh boxes stay hidden but still carry their flags.
  Add({"Dorado", KindMacintosh, InfectsCom | MemoryResident | Polymorphic | Common, 777});
  // No flags and zero length: Infects is empty and Length still reads "0 bytes".
  Add({"Eland", KindGeneric, 0, 0});
  const std::vector<Shown> lines = {
      {"Akuna", ".COM, .EXE, and .SYS Files", "Common", "1234 bytes", {1, 0, 0, 0, 1, 0, 0}, false},
      {"Boreal", ".EXE and .SYS Files", "Rare", "65535 bytes", {0, 1, 1, 1, 0, 0, 0}, false},
      {"Cirrus", "Floppy, Hard Disk, and Master Boot", "Rare", "512 bytes", {0, 0, 0, 0, 0, 1, 0}, false},
      {"Dorado", ".COM Files", "Common", "N/A", {1, 0, 0, 0, 0, 1, 1}, true},
      {"Eland", "", "Rare", "0 bytes", {0, 0, 0, 0, 0, 0, 0}, false},
  };
  // Each line opened on its own, and the same lines reached by Next: the
  // pairs hidden for the Macintosh virus come back for the next one.
  for (WORD line = 0; line < lines.size(); ++line) {
    OpenInfoOnLine(line);
    // The lambda runs later, when the scripted steps are played, so line is copied while lines is
    // taken by reference; lines lives until RunVirusList returns.
    Then([&, line] { ExpectShown(lines[line]); });
    Key(VK_ESCAPE);
  }
  // The second pass stays in one dialog and steps with Next, so state left by Dorado (the
  // Macintosh one) must be undone for Eland.
  OpenInfoOnLine(0);
  for (WORD line = 0; line < lines.size(); ++line) {
    Then([&, line] { ExpectShown(lines[line]); });
    Click(kNext);
  }
  EXPECT_EQ(RunVirusList(), 0);
}

struct InfectsCase {
  WORD category;
  const char* name;
  const char* infects;
};

// The same record is worded differently per category. Mixed shows only ".EXE Files" in category 0
// but "Floppy Boot Records" in category 3, and BootCom shows its boot records in category 0 but
// ".COM and .SYS Files" in category 2.
TEST_F(VirusInfoTest, InfectsIsWordedForTheCategoryBeingBrowsed) {
  Add({"Mixed", KindGeneric, InfectsFloppy | InfectsExe});
  Add({"Mixed2", KindGenericAlt, InfectsFloppy | InfectsHardDisk | InfectsExe | SizeStealth});
  Add({"NoFiles", KindGeneric, InfectsFloppy | InfectsHardDisk | InfectsMaster});
  Add({"BootCom", KindBoot, InfectsFloppy | InfectsCom | InfectsSys | InfectsMaster});
  Add({"BootOther", KindBoot, InfectsFloppy | ProgramOther | SizeStealth});
  Add({"Common", KindGeneric, Common | InfectsCom | InfectsMaster});
  Add({"Mac", KindMacintosh, InfectsCom | InfectsFloppy});
  const std::vector<InfectsCase> cases = {
      {0, "Mixed", ".EXE Files"},
      {0, "NoFiles", ""},
      {0, "BootCom", "Floppy and Master Boot Records"},
      {0, "Mac", ".COM Files"},
      {1, "Common", ".COM Files"},
      {2, "BootCom", ".COM and .SYS Files"},
      {2, "BootOther", ""},
      {3, "Mixed", "Floppy Boot Records"},
      {3, "Mixed2", "Floppy and Hard Disk Boot Records"},
      {3, "NoFiles", "Floppy, Hard Disk, and Master Boot"},
      {3, "BootCom", "Floppy and Master Boot Records"},
      {4, "Mixed2", ".EXE Files"},
      {4, "BootOther", "Floppy Boot Records"},
      {7, "Mac", ".COM Files"},
  };
  for (const InfectsCase& c : cases) {
    // The category has to be shown first so that OpenInfoOn finds the name in that category's
    // list.
    ShowCategory(c.category);
    OpenInfoOn(c.category, c.name);
    // Capturing c by reference holds because cases outlives RunVirusList, where the lambda runs.
    Then([&c] {
      EXPECT_EQ(Text(kName), c.name);
      EXPECT_EQ(Text(kInfects), c.infects) << c.name << " in category " << c.category;
    });
    Key(VK_ESCAPE);
  }
  RunVirusList();
}

struct TextsCase {
  const char* name;
  std::string aliases;
  std::string comment;
};

TEST_F(VirusInfoTest, AliasesAndCommentsAreDeliveredWholeOrNotAtAll) {
  // Boundary sizes: 40 aliases and a 301-character comment are delivered whole. One character more
  // empties that text: for aliases both fields go empty, while for the comment the aliases are
  // still shown.
  const std::string aliases40(40, 'a');
  const std::string comment301 = std::string(300, 'c') + "!";
  Add({"Accents", KindGeneric, InfectsCom, 10, "K\u00e1vor-2, \u00d6lwurm",
       "Gr\u00fc\u00dfe aus K\u00f6ln, \u00bd \u00a35"});
  Add({"Full", KindGeneric, InfectsCom, 10, aliases40, comment301});
  Add({"LongAliases", KindGeneric, InfectsCom, 10, aliases40 + "a", "Short comment."});
  Add({"LongComment", KindGeneric, InfectsCom, 10, "Short", comment301 + "c"});
  const std::vector<TextsCase> cases = {
      {"Accents", "K\u00e1vor-2, \u00d6lwurm", "Gr\u00fc\u00dfe aus K\u00f6ln, \u00bd \u00a35"},
      {"Full", aliases40, comment301},
      {"LongAliases", "", ""},
      {"LongComment", "Short", ""},  // the aliases before it are delivered
  };
  // Opened once on the first line; each Next moves to the following record in the order they were
  // added.
  OpenInfoOnLine(0);
  for (const TextsCase& c : cases) {
    Then([&c] {
      EXPECT_EQ(Text(kName), c.name);
      EXPECT_EQ(Text(kAliases), c.aliases) << c.name;
      EXPECT_EQ(Text(kComments), c.comment) << c.name;
      // The other fields do not depend on the information file.
      EXPECT_EQ(Text(kInfects), ".COM Files");
      EXPECT_EQ(Text(kLength), "10 bytes");
    });
    Click(kNext);
  }
  RunVirusList();
}

TEST_F(VirusInfoTest, TextsAreReadAgainAtEveryStepAndAnUnusableFileEmptiesOnlyThem) {
  Add({"Alpha", KindGeneric, InfectsExe | Common, 300, "Old A", "Old comment A"});
  Add({"Bravo", KindBoot, InfectsFloppy, 400, "Old B", "Old comment B"});
  OpenInfoOnLine(0);
  Then([this] {
    EXPECT_EQ(Text(kAliases), "Old A");
    // The information file is replaced while the dialog is open, so the texts shown after Next can
    // only come from a fresh read.
    fixtures::InfoFileBuilder changed;
    changed.add("", "");
    changed.add("New A", "New comment A");
    changed.add("New B", "New comment B");
    changed.writeTo(infoPath);
  });
  Click(kNext);
  Then([] {
    EXPECT_EQ(Text(kAliases), "New B");
    EXPECT_EQ(Text(kComments), "New comment B");
  });
  Then([this] {
    // formatMark(1) makes the file unusable; the Previous step checks that only the aliases and
    // comment go empty.
    fixtures::InfoFileBuilder damaged;
    damaged.formatMark(1);
    damaged.add("", "");
    damaged.add("New A", "New comment A");
    damaged.writeTo(infoPath);
  });
  Click(kPrevious);
  Then([] {
    EXPECT_EQ(Text(kName), "Alpha");
    EXPECT_EQ(Text(kAliases), "");
    EXPECT_EQ(Text(kComments), "");
    EXPECT_EQ(Text(kInfects), ".EXE Files");
    EXPECT_EQ(Text(kLikelihood), "Common");
    EXPECT_EQ(Text(kLength), "300 bytes");
  });
  // With the file removed, Bravo still shows its definition fields, and its stored length of 400
  // is still shown as "512 bytes" for the boot kind.
  Then([this] { std::remove(infoPath.c_str()); });
  Click(kNext);
  Then([] {
    EXPECT_EQ(Text(kName), "Bravo");
    EXPECT_EQ(Text(kAliases), "");
    EXPECT_EQ(Text(kComments), "");
    EXPECT_EQ(Text(kInfects), "Floppy Boot Records");
    EXPECT_EQ(Text(kLength), "512 bytes");
  });
  RunVirusList();
}

}  // namespace
}  // namespace infotest
