#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ruzidu2/ruzidu2.h"
#include "support/steps.h"
#include "win16/desktop.h"
#include "support/window_text.h"
#include "win16/windows.h"

namespace {

using fixtures::WindowText;

constexpr INT kPromptText = 1000;
constexpr INT kPasswordEdit = 1001;
constexpr const char* kPassword = "open sesame";

const std::string& PasswordHash() {
  static const std::string hash = [] {
    std::string h;
    EXPECT_TRUE(PasswordHashCreate(kPassword, h));
    return h;
  }();
  return hash;
}

// Queues a click on the middle cell of a control of the active window.
void ClickControl(win16::HeadlessDriver& screen, INT id) {
  RECT r;
  GetWindowRect(GetDlgItem(GetActiveWindow(), id), &r);
  screen.click((r.left + r.right) / 2 / win16::kCellWidth, (r.top + r.bottom) / 2 / win16::kCellHeight);
}

// What one message box showed.
struct Box {
  std::string caption, text;
};

class PasswordPromptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Ruzidu2Register();
    win16::SetDisplayDriver(&screen);
    instance = LoadLibrary(FarText("RUZIDU2"));
    ASSERT_GE(instance, 32);
    recordBlock = GlobalAlloc(GHND, PasswordRecord::size);
    record = GlobalLock(recordBlock);
    Configure(PasswordHash());
  }
  void TearDown() override {
    GlobalUnlock(recordBlock);
    GlobalFree(recordBlock);
    FreeLibrary(instance);
    win16::ResetDesktop();
    win16::SetDisplayDriver(nullptr);
  }

  // Stores a hash field of exactly these bytes (padded with NULs).
  void Configure(const std::string& field) {
    FarPokeD(record + PasswordRecord::configured, 1);
    FarFill(record + PasswordRecord::hash, 0, PasswordRecord::hashSize);
    FarWrite(record + PasswordRecord::hash, field.data(), std::min<size_t>(field.size(), PasswordRecord::hashSize));
  }

  // Types an answer, presses Enter and, when the "incorrect" box comes,
  // records it and closes it.
  void AnswerWrongly(const std::string& answer) {
    screen.type(answer);
    screen.key(VK_RETURN);
    screen.whenIdle([this] {
      HWND box = GetActiveWindow();
      boxes.push_back({WindowText(box), WindowText(GetDlgItem(box, 1000))});
    });
    screen.key(VK_RETURN);
  }

  // Runs the prompt; the input and checks queued for it must all be taken.
  INT Prompt() {
    return steps.run([this] { return PasswordPrompt(record); });
  }

  win16::HeadlessDriver screen;
  fixtures::StepRunner steps{screen};
  HINSTANCE instance = 0;
  HGLOBAL recordBlock = 0;
  FARPTR record;
  std::vector<Box> boxes;
};

TEST_F(PasswordPromptTest, RightAnswerGoesAheadWithoutShowingThePassword) {
  screen.whenIdle([] {
    HWND dlg = GetActiveWindow();
    EXPECT_EQ(WindowText(dlg), "Password");
    EXPECT_EQ(WindowText(GetDlgItem(dlg, kPromptText)), "Enter the password:");
    EXPECT_EQ(GetFocus(), GetDlgItem(dlg, kPasswordEdit));
    EXPECT_TRUE(GetWindowLong(GetFocus(), GWL_STYLE) & ES_PASSWORD);
  });
  screen.type(kPassword);
  screen.whenIdle([this] {
    win16::PresentScreen();
    EXPECT_EQ(screen.dump().find("sesame"), std::string::npos);
    EXPECT_NE(screen.dump().find("***********"), std::string::npos);
  });
  screen.key(VK_RETURN);
  EXPECT_EQ(Prompt(), 1);
  EXPECT_TRUE(boxes.empty());
}

TEST_F(PasswordPromptTest, ThreeWrongAnswersRefuseWithABoxEachTime) {
  for (const char* answer : {"open", "Open sesame"}) {
    AnswerWrongly(answer);
    screen.whenIdle([] {
      // Asked again: the field is empty and has the focus.
      HWND edit = GetDlgItem(GetActiveWindow(), kPasswordEdit);
      EXPECT_EQ(GetFocus(), edit);
      EXPECT_EQ(WindowText(edit), "");
    });
  }
  AnswerWrongly("open sesame ");  // the third closes the prompt
  EXPECT_EQ(Prompt(), 0);
  ASSERT_EQ(boxes.size(), 3u);
  for (const Box& box : boxes) EXPECT_EQ(box.caption, "Password");
  EXPECT_EQ(boxes[0].text, "Incorrect password.");
  EXPECT_EQ(boxes[1].text, "Incorrect password.");
  // The last says what the refusal costs.
  EXPECT_EQ(boxes[2].text, "Incorrect password.\nDelete stays disabled until the list is opened again.");
}

TEST_F(PasswordPromptTest, RightAnswerAfterAWrongOneGoesAhead) {
  AnswerWrongly("guess");
  screen.type(kPassword);
  screen.key(VK_RETURN);
  EXPECT_EQ(Prompt(), 1);
  EXPECT_EQ(boxes.size(), 1u);
}

// Hashes from the reference Argon2 implementation's published test vectors
// (argon2id, version 19, password "password", salt "somesalt"): the prompt
// accepts the password they were made from and nothing else.
TEST_F(PasswordPromptTest, ReferenceArgon2idHashesAcceptOnlyTheirPassword) {
  const char* const hashes[] = {
      "$argon2id$v=19$m=256,t=2,p=1$c29tZXNhbHQ$nf65EOgLrQMR/uIPnA4rEsF5h7TKyQwu9U1bMCHGi/4",
      "$argon2id$v=19$m=65536,t=2,p=1$c29tZXNhbHQ$CTFhFdXPJO1aFaMaO6Mm5c8y7cJHAph8ArZWb2GRPPc",
  };
  for (const char* hash : hashes) {
    SCOPED_TRACE(hash);
    Configure(hash);
    boxes.clear();
    AnswerWrongly("Password");
    screen.type("password");
    screen.key(VK_RETURN);
    EXPECT_EQ(Prompt(), 1);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Incorrect password.");
  }
}

TEST_F(PasswordPromptTest, CancelAndEscapeRefuse) {
  screen.type(kPassword);
  screen.whenIdle([this] { ClickControl(screen, IDCANCEL); });
  EXPECT_EQ(Prompt(), 0);
  screen.key(VK_ESCAPE);
  EXPECT_EQ(Prompt(), 0);
  EXPECT_TRUE(boxes.empty());
}

TEST_F(PasswordPromptTest, UnconfiguredRecordGoesAheadWithoutAPrompt) {
  FarPokeD(record + PasswordRecord::configured, 0);
  bool prompted = false;
  steps.add([&] { prompted = true; });
  EXPECT_EQ(PasswordPrompt(record), 1);
  EXPECT_FALSE(prompted);
  steps.discard();  // the step was there to catch a prompt
}

TEST_F(PasswordPromptTest, PromptIsOwnedByTheRecordsWindow) {
  HWND owner = CreateWindow(FarText("STATIC"), FarText("Owner"), WS_POPUP | WS_VISIBLE, 0, 0, 320, 160, 0, 0,
                            instance, NULLFP);
  ASSERT_TRUE(IsWindow(owner));
  FarPokeW(record + PasswordRecord::ownerWindow, owner);
  screen.whenIdle([owner] {
    EXPECT_EQ(GetWindow(GetActiveWindow(), GW_OWNER), owner);
    EXPECT_FALSE(IsWindowEnabled(owner));
  });
  screen.key(VK_ESCAPE);
  EXPECT_EQ(Prompt(), 0);
  DestroyWindow(owner);
}

// A field that holds no usable hash never accepts the password, even the one
// it was made from, and never makes the check read past the field.
TEST_F(PasswordPromptTest, DamagedHashFieldCountsAsWrong) {
  std::string costly = PasswordHash();
  costly.replace(costly.find("$m="), costly.find(",t=") - costly.find("$m="), "$m=4194304");
  std::string truncated = PasswordHash().substr(0, 40);
  const std::vector<std::string> fields = {std::string(PasswordRecord::hashSize, 'x'), "", "not a hash",
                                           truncated, costly};
  for (const std::string& field : fields) {
    SCOPED_TRACE(field);
    Configure(field);
    boxes.clear();
    AnswerWrongly(kPassword);
    screen.key(VK_ESCAPE);
    EXPECT_EQ(Prompt(), 0);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Incorrect password.");
  }
}

TEST(PasswordHash, CreatesDistinctArgon2idStrings) {
  std::string first, second;
  ASSERT_TRUE(PasswordHashCreate("pw", first));
  ASSERT_TRUE(PasswordHashCreate("pw", second));
  EXPECT_EQ(first.rfind("$argon2id$", 0), 0u);
  EXPECT_LT(first.size(), PasswordRecord::hashSize);
  EXPECT_NE(first, second);  // salted
}

}  // namespace
