// The Virus Information dialog's Help and Print commands, and VIRUSINFO
// called by an outside caller with what the Virus List would never pass.
#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "duvavod2/duvavod2.h"
#include "table_helpers.h"
#include "virus_info_fixture.h"
#include "win16/runtime.h"

namespace infotest {
namespace {

constexpr INT kHelpTopicText = 1000;  // the help window's lines
constexpr INT kPrintToFile = 1003;    // the print dialog's File choice
constexpr INT kPrintFileName = 1004;

std::string Lowered(std::string text) {
  for (char& c : text) c = char(win16::text::AnsiToLowerChar(static_cast<unsigned char>(c)));
  return text;
}

std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST_F(VirusInfoTest, HelpAndF1ShowTheInformationTopic) {
  const std::string helpFile = dir.write("help.txt", {});
  std::ofstream(helpFile) << "@topic 3000\nVirus list help.\n@topic 4000\nVirus information help.\n";
  HelpSetFile(helpFile);
  Add({"Alpha"});
  OpenInfoOnLine(0);
  auto expectTopic = [this](const char* topic) {
    Then([topic] {
      EXPECT_EQ(Line(kHelpTopicText, 0), topic);
      EXPECT_EQ(SendMessage(Item(kHelpTopicText), LB_GETCOUNT, 0, 0), 1);
    });
    Key(VK_ESCAPE);
  };
  Click(kHelp);
  expectTopic("Virus information help.");
  Key(VK_F1);
  expectTopic("Virus information help.");
  // Back in the Virus List, F1 is the list's again.
  Key(VK_ESCAPE);
  Key(VK_F1);
  expectTopic("Virus list help.");
  RunVirusList();
  HelpSetFile("");
}

TEST_F(VirusInfoTest, PrintTellsTheReportWhetherTheVirusOnDisplayIsAMacintoshVirus) {
  const std::string moduleDirectory = win16::ModuleDirectory();
  win16::SetModuleDirectory(dir.path());
  const std::string report = dir.file("vavuvez.txt");
  Add({"Alpha", KindGeneric, MemoryResident});
  Add({"Bravo", KindMacintosh, MemoryResident});
  auto print = [&](const char* name, bool macintosh) {
    Click(kPrint);
    Click(kPrintToFile);
    Then([&] {
      EXPECT_EQ(Caption(), "Print Virus Information");
      EXPECT_EQ(Text(kPrintFileName), Lowered(dir.path()) + "/vavuvez.txt");
    });
    Key(VK_RETURN);
    Then([&, name, macintosh] {
      EXPECT_EQ(Caption(), "Virus Information");  // open and unchanged
      EXPECT_EQ(Text(kName), name);
      const std::string text = FileText(report);
      EXPECT_NE(text.find(name), std::string::npos) << text;
      EXPECT_EQ(text.find("Mac Virus") != std::string::npos, macintosh) << text;
      EXPECT_EQ(text.find("Memory Resident") != std::string::npos, !macintosh) << text;
      std::remove(report.c_str());
    });
  };
  OpenInfoOnLine(0);
  print("Alpha", false);
  Click(kNext);
  print("Bravo", true);
  RunVirusList();
  win16::SetModuleDirectory(moduleDirectory);
}

// An owner window with a list box, standing for an outside caller.
struct OutsideCaller {
  HWND owner = 0;
  HWND listBox = 0;
  std::array<BYTE, VirusInfoParams::size> block{};
  MappedBuffer params{block.data(), DWORD(block.size())};

  explicit OutsideCaller(HINSTANCE instance) {
    owner = CreateWindow(FarText("STATIC"), FarText("Caller"), WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, 0, 0,
                         instance, NULLFP);
    listBox = CreateWindow(FarText("LISTBOX"), FarText(""), WS_CHILD | WS_VISIBLE | LBS_NOTIFY, 0, 0, 200, 160,
                           owner, 1, instance, NULLFP);
    FarPokeW(params.get() + VirusInfoParams::ownerWindow, owner);
    FarPokeW(params.get() + VirusInfoParams::listBox, listBox);
  }
  void AddLine(const char* text, FARPTR entry) {
    const LRESULT line = SendMessage(listBox, LB_ADDSTRING, 0, LPARAM(FarText(text).get().value));
    SendMessage(listBox, LB_SETITEMDATA, WPARAM(line), LPARAM(entry.value));
  }
};

// Data is shown as it is: an ampersand in a name, aliases or comment is no
// mnemonic prefix, in the Virus Information and in the Delete question.
TEST_F(VirusInfoTest, AmpersandsInTheDataAreShown) {
  Add({.name = "Tom&Jerry", .flags = InfectsCom, .aliases = "Ben&Jerry", .comment = "Rock&Roll at noon."});
  OpenInfoOnLine(0);
  Then([] {
    EXPECT_TRUE(ScreenShows("Tom&Jerry"));
    EXPECT_TRUE(ScreenShows("Ben&Jerry"));
    EXPECT_TRUE(ScreenShows("Rock&Roll at noon."));
  });
  Key(VK_ESCAPE);
  Click(112);  // Delete...
  Then([] {
    EXPECT_EQ(Caption(), "Delete Virus Definition");
    EXPECT_TRUE(ScreenShows("'Tom&Jerry'?"));
  });
  Key(VK_ESCAPE);
  RunVirusList();
}

TEST_F(VirusInfoTest, WithoutALineToShowTheDialogEndsAtOnce) {
  OutsideCaller caller(instance);
  bool shown = false;
  Then([&] { shown = true; });
  VIRUSINFO(NULLFP);
  VIRUSINFO(caller.params);  // an empty list: no selection
  caller.AddLine("No entry", NULLFP);
  VIRUSINFO(caller.params);  // a line without an entry, not selected
  SendMessage(caller.listBox, LB_SETCURSEL, 0, 0);
  VIRUSINFO(caller.params);  // selected, still without an entry
  EXPECT_FALSE(shown);
  steps.discard();  // the step was there to catch a dialog
}

TEST_F(VirusInfoTest, AnOwnerWithoutCategoriesIsBrowsedAsAllViruses) {
  OutsideCaller caller(instance);
  FARPTR table = tabletest::MakeTable(
      {{.name = "Kavor", .infoIndex = 0, .kind = KindBoot, .flags = InfectsFloppy, .length = 1000}});
  caller.AddLine("Kavor", table);
  SendMessage(caller.listBox, LB_SETCURSEL, 0, 0);
  FarText missingFile(dir.file("missing.inf"));
  FarPokeD(caller.params.get() + VirusInfoParams::infoFilePath, missingFile.get().value);
  Then([] {
    EXPECT_EQ(Caption(), "Virus Information");
    EXPECT_EQ(Text(kName), "Kavor");
    EXPECT_EQ(Text(kInfects), "Floppy Boot Records");
    EXPECT_EQ(Text(kLength), "512 bytes");
    EXPECT_FALSE(Enabled(kPrevious));
    EXPECT_FALSE(Enabled(kNext));
  });
  steps.run([&] { VIRUSINFO(caller.params); });
  tabletest::FreeTable(table);
}

}  // namespace
}  // namespace infotest
