// The Print command of both dialogs, through the host print dialog: the
// default file beside the library, the report saved there, and the message
// when printing fails.
#include <filesystem>
#include <string>

#include "reports_fixture.h"
#include "win16/runtime.h"
#include "win16/text.h"

namespace reporttest {
namespace {

using infotest::kAllViruses;
using infotest::kPrint;

constexpr INT kListPrint = 109;
// The host print dialog's controls.
constexpr INT kToFile = 1003;
constexpr INT kFileName = 1004;
// The host message box's text.
constexpr INT kMessageText = 1000;

std::string Lowered(const std::string& path) {
  std::string lowered;
  for (unsigned char c : path) lowered += char(win16::text::AnsiToLowerChar(c));
  return lowered;
}

std::string FileText(const std::string& path) {
  fixtures::Bytes bytes = fixtures::ReadFileBytes(path);
  return std::string(bytes.begin(), bytes.end());
}

class PrintCommandTest : public ReportTest {
 protected:
  void SetUp() override {
    ReportTest::SetUp();
    savedModuleDirectory = win16::ModuleDirectory();
    libraryFolder = dir.file("Library Folder");
    std::filesystem::create_directory(libraryFolder);
    win16::SetModuleDirectory(libraryFolder);
    Add({"Alpha", KindGeneric, InfectsCom, 0, "", "First."});
    Add({"Bravo", KindBoot, InfectsFloppy, 0, "", "Second."});
  }
  void TearDown() override {
    win16::SetModuleDirectory(savedModuleDirectory);
    ReportTest::TearDown();
  }

  // Chooses saving to a file in the print dialog, with this name when given.
  void SaveAs(const std::string& fileName = "") {
    Click(kToFile);
    if (!fileName.empty()) Then([fileName] { SetDlgItemText(GetActiveWindow(), kFileName, FarText(fileName)); });
    Key(VK_RETURN);
  }
  // The print dialog's own word on why, then the library's message.
  void ExpectPrintingError(const std::string& dialogCaption) {
    Then([this, dialogCaption] {
      EXPECT_EQ(Caption(), dialogCaption);
      // The box wraps the long path where it must: compare without blanks.
      const auto squeezed = [](std::string text) {
        std::erase_if(text, [](char c) { return c == ' ' || c == '\n'; });
        return text;
      };
      EXPECT_EQ(squeezed(Text(kMessageText)), squeezed("Cannot write " + libraryFolder + ": it is a folder."));
    });
    Key(VK_RETURN);
    Then([] {
      EXPECT_EQ(Caption(), "Virus List");
      EXPECT_EQ(Text(kMessageText), "Error Printing.");
    });
    Key(VK_RETURN);
  }

  std::string savedModuleDirectory;
  std::string libraryFolder;
};

TEST_F(PrintCommandTest, SavesTheListReportInTheLowerCasedFileBesideTheLibrary) {
  Click(kListPrint);
  Then([&] {
    EXPECT_EQ(Caption(), "Print Virus List");
    EXPECT_EQ(Text(kFileName), Lowered(libraryFolder) + "/divurid.txt");
  });
  SaveAs();
  Then([&] {
    EXPECT_TRUE(Item(kAllViruses)) << "the Virus List stays open, with no message";
    EXPECT_EQ(FileText(libraryFolder + "/divurid.txt"),
              ListReportText("All Viruses", {{"Alpha", "Programs"}, {"Bravo", "Boot Records"}}));
  });
  RunVirusList();
}

// A library folder the 257-byte path buffers cannot hold as it is, or one
// with no ANSI form: the default file is still proposed and saved beside
// the library, under the folder's alias.
class PrintCommandFolders : public PrintCommandTest, public testing::WithParamInterface<std::string> {};

TEST_P(PrintCommandFolders, SaveTheReportBesideTheLibrary) {
  std::string folder = dir.file(GetParam());
  if (GetParam() == "long") folder += std::string(250 - folder.size(), 'f');  // 245-255 overflowed
  std::filesystem::create_directory(folder);
  win16::SetModuleDirectory(folder);
  Click(kListPrint);
  Then([&] {
    const std::string proposed = Text(kFileName);
    EXPECT_EQ(proposed.find('?'), std::string::npos) << proposed;
    EXPECT_LT(proposed.size(), 257u);
    EXPECT_EQ(proposed.substr(proposed.size() - 12), "/divurid.txt");
  });
  SaveAs();
  Then([&] {
    EXPECT_TRUE(Item(kAllViruses)) << "the Virus List stays open, with no message";
    EXPECT_EQ(FileText(folder + "/divurid.txt"),
              ListReportText("All Viruses", {{"Alpha", "Programs"}, {"Bravo", "Boot Records"}}));
  });
  RunVirusList();
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1) << "the report only";
}

INSTANTIATE_TEST_SUITE_P(Library, PrintCommandFolders, testing::Values("long", "\xE6\x97\xA5\xE6\x9C\xAC"),
                         [](const testing::TestParamInfo<std::string>& info) {
                           return info.param == "long" ? "Long" : "OutsideWindows1252";
                         });

TEST_F(PrintCommandTest, SavesTheInformationReportBesideTheLibrary) {
  OpenInfoOnLine(1);
  Click(kPrint);
  Then([&] {
    EXPECT_EQ(Caption(), "Print Virus Information");
    EXPECT_EQ(Text(kFileName), Lowered(libraryFolder) + "/vavuvez.txt");
  });
  SaveAs();
  Then([&] {
    EXPECT_EQ(Caption(), "Virus Information");
    Shown bravo;
    bravo.name = "Bravo";
    bravo.infects = "Floppy Boot Records";
    bravo.likelihood = "Rare";
    bravo.length = "512 bytes";
    EXPECT_EQ(FileText(libraryFolder + "/vavuvez.txt"), InfoReportText(bravo, OneLine("Second.")));
  });
  RunVirusList();
}

TEST_F(PrintCommandTest, AFailedPrintShowsErrorPrintingInBothDialogs) {
  Click(kListPrint);
  SaveAs(libraryFolder);  // a folder cannot take the report
  ExpectPrintingError("Print Virus List");
  Then([] { EXPECT_TRUE(Item(kAllViruses)) << "the Virus List stays open"; });
  OpenInfoOnLine(0);
  Click(kPrint);
  SaveAs(libraryFolder);
  ExpectPrintingError("Print Virus Information");
  Then([] { EXPECT_EQ(Caption(), "Virus Information"); });
  RunVirusList();
}

TEST_F(PrintCommandTest, ACancelledPrintShowsNothing) {
  Click(kListPrint);
  Key(VK_ESCAPE);
  Then([] {
    EXPECT_EQ(Caption(), "Virus List");
    EXPECT_TRUE(Item(kAllViruses)) << "back in the Virus List, not in a message box";
  });
  RunVirusList();
}

}  // namespace
}  // namespace reporttest
