// Saving the report to a file, and the ways a print dialog ends without one.
#include <sys/stat.h>

#include <filesystem>

#include "dodored2/print_dialog.h"
#include "dodored2_fixture.h"

namespace dodored2_test {
namespace {

namespace Ctl = PrintDialogControls;

class SaveToFileTest : public PrintDialogTest {
 protected:
  void SetUp() override {
    PrintDialogTest::SetUp();
    FakePrinters({}, "");  // File is the only way
  }

  // Answers the replace question with a key once it shows, noting its
  // text, then goes on with `next` once the answer is taken.
  void AnswerQuestion(char key, std::function<void()> next = nullptr) {
    screen.whenIdle([this, key, next] {
      win16::PresentScreen();
      questions += screen.dump();
      questionCaption = WindowText(GetActiveWindow());
      screen.type(std::string(1, key));
      if (next) screen.whenIdle(next);
    });
  }

  std::string questions, questionCaption;
};

TEST_F(SaveToFileTest, SavesTheReportAsUtf8WithItsLineEnds) {
  // The caller lower-cases the whole default path; the folder is found anyway.
  dir.writeText("Reports/keep.txt", "");
  screen.key(VK_RETURN);
  EXPECT_EQ(RunPrintDialog(dir.file("reports/divurid.txt")), 1) << stderrText;
  EXPECT_EQ(dir.readText("Reports/divurid.txt"), ReportUtf8());
  EXPECT_EQ(Callbacks().calls, 1);
  EXPECT_EQ(memoryKept, 0u) << "the report block is freed once read";
  EXPECT_EQ(stderrText, "");
  EXPECT_TRUE(messages.empty());
  // The user is told where it went.
  EXPECT_EQ(notice, "Saved in " + dir.file("Reports/divurid.txt"));
  // Only the report is left in the folder, no temporary file beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.file("Reports")), {}), 2);
}

TEST_F(SaveToFileTest, SavesUnderTheNameTypedInsteadOfTheDefault) {
  screen.whenIdle([this] {
    ClickControl(Ctl::fileName);
    screen.key(VK_END);
    for (int i = 0; i < 11; ++i) screen.key(VK_BACK);  // "divurid.txt"
    screen.type("Caf\xC3\xA9.txt");                    // typed as the user sees it
    screen.key(VK_RETURN);
  });
  EXPECT_EQ(RunPrintDialog(dir.file("divurid.txt")), 1) << stderrText;
  EXPECT_FALSE(std::filesystem::exists(dir.file("divurid.txt")));
  EXPECT_EQ(dir.readText("Café.txt"), ReportUtf8());
}

TEST_F(SaveToFileTest, ReplacesAnExistingFileOnlyWhenTheUserSaysYes) {
  const std::string path = dir.writeText("divurid.txt", "old report\r\n");
  ::chmod(path.c_str(), 0640);
  screen.key(VK_RETURN);
  AnswerQuestion('n', [this] {
    // Back in the dialog with the file unchanged and nothing built yet.
    EXPECT_EQ(WindowText(GetActiveWindow()), kTitle);
    EXPECT_EQ(dir.readText("divurid.txt"), "old report\r\n");
    EXPECT_EQ(Callbacks().calls, 0);
    EXPECT_EQ(GetFocus(), GetDlgItem(GetActiveWindow(), Ctl::fileName));
    screen.key(VK_RETURN);
    AnswerQuestion('y');
  });

  EXPECT_EQ(RunPrintDialog(path), 1) << stderrText;
  EXPECT_NE(questions.find("Replace existing file?"), std::string::npos) << questions;
  EXPECT_EQ(questionCaption, kTitle);
  EXPECT_EQ(dir.readText("divurid.txt"), ReportUtf8());
  EXPECT_EQ(Callbacks().calls, 1);
  struct stat st;
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u) << "a replaced file keeps its permissions";
}

TEST_F(SaveToFileTest, AFileThatCannotBeWrittenFails) {
  dir.writeText("folder/inside.txt", "");
  ASSERT_EQ(::mkfifo(dir.file("pipe").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/null", dir.file("device"));
  const struct {
    const char* name;
    std::string path;
    const char* why;
  } cases[] = {
      {"missing folder", dir.file("no such folder/divurid.txt"), "No such file or directory."},
      {"a folder", dir.file("folder"), "it is a folder."},
      // Neither is replaced by a file, and nothing is asked first.
      {"a named pipe", dir.file("pipe"), "it is not a regular file."},
      {"a device", dir.file("device"), "it is not a regular file."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    screen.key(VK_RETURN);
    EXPECT_EQ(RunPrintDialog(c.path), 5);
    // The user reads why in a message box; nothing goes to standard error.
    EXPECT_EQ(stderrText, "");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(WithoutBlanks(messages[0]), WithoutBlanks("Cannot write " + c.path + ": " + c.why));
    EXPECT_EQ(notice, "");
    EXPECT_EQ(memoryKept, 0u);
    EXPECT_EQ(GetActiveWindow(), owner) << "the dialog is closed";
  }
  EXPECT_EQ(dir.readText("folder/inside.txt"), "");
  EXPECT_TRUE(std::filesystem::is_fifo(dir.file("pipe")));
  EXPECT_TRUE(std::filesystem::is_symlink(dir.file("device")));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 4)
      << "bin, folder, pipe and device only";
}

TEST_F(SaveToFileTest, ACallbackWithoutAReportFails) {
  screen.key(VK_RETURN);
  EXPECT_EQ(RunPrintDialog(dir.file("divurid.txt"), /*reportBuilt=*/false), 5);
  EXPECT_EQ(Callbacks().calls, 1);
  EXPECT_EQ(stderrText, "");
  EXPECT_EQ(messages, std::vector<std::string>{"The report could not be built."});
  EXPECT_FALSE(std::filesystem::exists(dir.file("divurid.txt")));
}

TEST_F(SaveToFileTest, CancelWritesNothing) {
  const struct {
    const char* name;
    std::function<void()> cancel;
  } ways[] = {
      {"Esc", [this] { screen.key(VK_ESCAPE); }},
      {"Cancel button", [this] { screen.whenIdle([this] { ClickControl(IDCANCEL); }); }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.name);
    way.cancel();
    EXPECT_EQ(RunPrintDialog(dir.file("divurid.txt")), 2);
    EXPECT_EQ(Callbacks().calls, 0);
    EXPECT_EQ(stderrText, "");
    EXPECT_FALSE(std::filesystem::exists(dir.file("divurid.txt")));
  }
}

}  // namespace
}  // namespace dodored2_test
