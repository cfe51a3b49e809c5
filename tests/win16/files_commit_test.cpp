// Files opened for writing change at once, when closed: written through a
// copy beside them, committed with their mode, owner and group, symbolic
// links followed; copies left by a crash removed; failures at each step of
// the commit leaving the file as it was; and in place when the folder
// refuses the copy.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <set>
#include <string>

#include "support/permission_checks.h"
#include "support/temp_dir.h"
#include "win16/testhooks.h"
#include "win16/windows.h"

namespace {

using fixtures::TempDir;
using win16::test::FileOp;

class FileCommit : public ::testing::Test {
 protected:
  void SetUp() override { win16::test::ResetHooks(); }
  void TearDown() override { win16::test::ResetHooks(); }

  // Opens for reading and writing and writes `bytes` at `at`.
  HFILE OpenAndWrite(const std::string& path, LONG at, const std::string& bytes) {
    HFILE file = _lopen(FarText(path), READ_WRITE);
    EXPECT_NE(file, HFILE_ERROR);
    EXPECT_EQ(_llseek(file, at, 0), at);
    FarText text(bytes);
    EXPECT_EQ(_lwrite(file, text, static_cast<UINT>(bytes.size())), bytes.size());
    return file;
  }

  TempDir dir;
};

TEST_F(FileCommit, TheFileChangesWhenClosedAndKeepsItsModeAndOwner) {
  const std::string path = dir.writeText("defs.dat", "0123456789");
  ASSERT_EQ(chmod(path.c_str(), 0640), 0);
  const bool mayChown = chown(path.c_str(), 4321, 8765) == 0;
  struct stat before {};
  stat(path.c_str(), &before);

  HFILE file = OpenAndWrite(path, 3, "abc");
  EXPECT_EQ(dir.readText("defs.dat"), "0123456789") << "a reader sees the old file while it is written";
  EXPECT_EQ(dir.entries().size(), 2u) << "the copy beside it";
  EXPECT_EQ(_lclose(file), 0);

  EXPECT_EQ(dir.readText("defs.dat"), "012abc6789");
  EXPECT_EQ(dir.entries(), std::set<std::string>{"defs.dat"});
  struct stat after {};
  stat(path.c_str(), &after);
  EXPECT_NE(after.st_ino, before.st_ino) << "replaced, not rewritten";
  EXPECT_EQ(after.st_mode, before.st_mode);
  if (mayChown) {
    EXPECT_EQ(after.st_uid, 4321u);
    EXPECT_EQ(after.st_gid, 8765u);
  }
}

TEST_F(FileCommit, AFileOpenedButNotWrittenIsNotReplaced) {
  const std::string path = dir.writeText("defs.dat", "0123456789");
  struct stat before {}, after {};
  stat(path.c_str(), &before);
  HFILE file = _lopen(FarText(path), READ_WRITE);
  ASSERT_NE(file, HFILE_ERROR);
  EXPECT_EQ(_lclose(file), 0);
  stat(path.c_str(), &after);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(dir.entries(), std::set<std::string>{"defs.dat"});
}

TEST_F(FileCommit, ASymbolicLinkStaysAndItsTargetIsReplaced) {
  dir.writeText("real/defs.dat", "0123456789");
  const std::string link = dir.file("defs.lnk");
  ASSERT_EQ(symlink(dir.file("real/defs.dat").c_str(), link.c_str()), 0);
  EXPECT_EQ(_lclose(OpenAndWrite(link, 0, "xy")), 0);
  struct stat st {};
  ASSERT_EQ(lstat(link.c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(dir.readText("real/defs.dat"), "xy23456789");
  EXPECT_EQ(dir.entries("real"), std::set<std::string>{"defs.dat"});
}

// Copies the runtime left behind are removed when the file is next opened
// for writing; files of any other name stay.
TEST_F(FileCommit, OnlyTheRuntimesOwnStaleCopiesAreRemoved) {
  const std::string path = dir.writeText("defs.dat", "0123456789");
  for (const char* name : {".defs.dat.w16~a1B2c3", ".defs.dat.w16~a1B2c3d", ".defs.dat.w16~", ".other.w16~a1B2c3",
                           "defs.dat.w16~a1B2c3", "defs.bak"})
    dir.writeText(name, "left over");
  EXPECT_EQ(_lclose(_lopen(FarText(path), READ_WRITE)), 0);
  EXPECT_EQ(dir.entries(),
            (std::set<std::string>{"defs.dat", ".defs.dat.w16~a1B2c3d", ".defs.dat.w16~", ".other.w16~a1B2c3",
                                   "defs.dat.w16~a1B2c3", "defs.bak"}));
}

// A copy that cannot be made fails the open; a commit that fails before
// its rename leaves the old file, and no copy either way.
TEST_F(FileCommit, EachFailingStepLeavesTheOldFileAndNoCopy) {
  struct Row {
    const char* what;
    FileOp op;
    bool openFails;
  } rows[] = {
      {"the copy (a full disk)", FileOp::Copy, true},
      {"the copy's sync", FileOp::Sync, false},
      {"the rename", FileOp::Rename, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const std::string path = dir.writeText("defs.dat", "0123456789");
    win16::test::FailNthFileOp(row.op, 1);
    HFILE file = _lopen(FarText(path), READ_WRITE);
    if (row.openFails) {
      EXPECT_EQ(file, HFILE_ERROR);
    } else {
      ASSERT_NE(file, HFILE_ERROR);
      FarText text("abc");
      EXPECT_EQ(_lwrite(file, text, 3), 3u);
      EXPECT_EQ(_lclose(file), HFILE_ERROR);
    }
    win16::test::ResetHooks();
    EXPECT_EQ(dir.readText("defs.dat"), "0123456789");
    EXPECT_EQ(dir.entries(), std::set<std::string>{"defs.dat"});
  }
}

// Writes into the copy wait in the handle until it is closed; when they
// cannot reach the disk then, the close fails and the file stays as it was.
// Needs a small file system of its own, so only where this process may
// mount one.
TEST_F(FileCommit, WritesThatCannotReachAFullDiskLeaveTheOldFile) {
  const std::string folder = dir.file("small");
  ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
  if (unshare(CLONE_NEWNS) != 0 || mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
      mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=64k") != 0)
    GTEST_SKIP() << "this process may not mount a file system";
  // The file and its copy fit in 64 KB; the file grown by 60,000 bytes does not.
  const std::string old(20000, 'o');
  const std::string path = dir.writeText("small/defs.dat", old);
  HFILE file = OpenAndWrite(path, LONG(old.size()), std::string(60000, 'x'));  // accepted into the handle
  EXPECT_EQ(_lclose(file), HFILE_ERROR);
  EXPECT_TRUE(dir.readText("small/defs.dat") == old);
  EXPECT_EQ(dir.entries("small"), std::set<std::string>{"defs.dat"});
  umount(folder.c_str());
}

// The rename has happened when the folder's sync fails: the close reports
// that the change may not last, and the file holds it.
TEST_F(FileCommit, AFailedFolderSyncIsReportedAfterTheRename) {
  const std::string path = dir.writeText("defs.dat", "0123456789");
  HFILE file = OpenAndWrite(path, 0, "abc");
  win16::test::FailNthFileOp(FileOp::Sync, 2);
  EXPECT_EQ(_lclose(file), HFILE_ERROR);
  EXPECT_EQ(dir.readText("defs.dat"), "abc3456789");
  EXPECT_EQ(dir.entries(), std::set<std::string>{"defs.dat"});
}

TEST_F(FileCommit, AFolderThatRefusesTheCopyIsWrittenInPlace) {
  const std::string path = dir.writeText("data/defs.dat", "0123456789");
  ASSERT_EQ(chmod(dir.file("data").c_str(), 0555), 0);
  {
    fixtures::PermissionChecks checked;
    ASSERT_TRUE(checked.active());
    struct stat before {}, after {};
    stat(path.c_str(), &before);
    HFILE file = OpenAndWrite(path, 8, "yz");
    EXPECT_EQ(dir.readText("data/defs.dat"), "01234567yz") << "in place, at once";
    EXPECT_EQ(_lclose(file), 0);
    stat(path.c_str(), &after);
    EXPECT_EQ(after.st_ino, before.st_ino);
  }
  chmod(dir.file("data").c_str(), 0755);
  EXPECT_EQ(dir.entries("data"), std::set<std::string>{"defs.dat"});
}

// Two handles of this program on one file write one copy; the file
// changes when the last of them closes.
TEST_F(FileCommit, TheLastHandleToCloseCommits) {
  const std::string path = dir.writeText("defs.dat", "0123456789");
  HFILE first = OpenAndWrite(path, 0, "a");
  HFILE second = OpenAndWrite(path, 9, "z");
  EXPECT_EQ(_lclose(first), 0);
  EXPECT_EQ(dir.readText("defs.dat"), "0123456789");
  EXPECT_EQ(_lclose(second), 0);
  EXPECT_EQ(dir.readText("defs.dat"), "a12345678z");
}

TEST_F(FileCommit, CreatingAFileShowsItOnlyWhenClosed) {
  HFILE file = _lcreat(FarText(dir.file("new.txt")), 0);
  ASSERT_NE(file, HFILE_ERROR);
  FarText text("hello");
  EXPECT_EQ(_lwrite(file, text, 5), 5u);
  EXPECT_FALSE(dir.entries().count("new.txt"));
  EXPECT_EQ(_lclose(file), 0);
  EXPECT_EQ(dir.readText("new.txt"), "hello");
  EXPECT_EQ(dir.entries(), std::set<std::string>{"new.txt"});
}

}  // namespace
