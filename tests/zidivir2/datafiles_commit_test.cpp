// Deletions reach the definitions file all at once or not at all: a power
// cut at any moment of ADDQ30 leaves the old or the new file, a full disk
// leaves the old one, and a folder that refuses the runtime's copy is
// written in place.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <set>

#include "model/file_model.h"
#include "support/fixtures.h"
#include "support/permission_checks.h"
#include "win16/testhooks.h"

using namespace fixtures;
using win16::test::FileEvent;

namespace {

// What a power cut can leave of the files a program wrote, from the events
// it asked of the file system: a name made, renamed or removed lasts only
// once its folder is synced, and then in order; bytes written last only
// once their file is synced, and until then any of them may be lost and
// the rest land in any order.
class PowerCut {
 public:
  explicit PowerCut(const std::string& path, const Bytes& bytes) {
    inodes_.push_back({bytes, {}, bytes});
    names_[path] = durable_[path] = 0;
  }

  void apply(const FileEvent& e) {
    using Kind = FileEvent::Kind;
    switch (e.kind) {
      case Kind::Create:
        inodes_.push_back({});
        names_[e.path] = inodes_.size() - 1;
        unsyncedNames_.push_back({e, inodes_.size() - 1});
        break;
      case Kind::Write:
      case Kind::Truncate: {
        Inode& inode = inodes_.at(names_.at(e.path));
        inode.unsynced.push_back(e);
        Land(inode.current, e);
        break;
      }
      case Kind::Sync: {
        Inode& inode = inodes_.at(names_.at(e.path));
        inode.synced = inode.current;
        inode.unsynced.clear();
        break;
      }
      case Kind::Rename:
        unsyncedNames_.push_back({e, names_.at(e.path)});
        names_[e.to] = names_.at(e.path);
        names_.erase(e.path);
        break;
      case Kind::Remove:
        unsyncedNames_.push_back({e, names_.at(e.path)});
        names_.erase(e.path);
        break;
      case Kind::SyncFolder:
        for (const NameChange& change : unsyncedNames_) Rename(durable_, change);
        unsyncedNames_.clear();
        break;
    }
  }

  // Every content `path` may hold after a power cut now; a missing file
  // counts as an empty content with the name "missing".
  std::set<Bytes> states(const std::string& path) const {
    std::set<Bytes> result;
    std::map<std::string, size_t> names = durable_;
    for (size_t k = 0;; ++k) {
      auto found = names.find(path);
      if (found == names.end()) result.insert(Bytes{'m', 'i', 's', 's', 'i', 'n', 'g'});
      else for (const Bytes& b : Contents(inodes_[found->second])) result.insert(b);
      if (k == unsyncedNames_.size()) break;
      Rename(names, unsyncedNames_[k]);
    }
    return result;
  }

 private:
  struct Inode {
    Bytes synced;
    std::vector<FileEvent> unsynced;
    Bytes current;
  };
  struct NameChange {
    FileEvent event;
    size_t inode;
  };

  static void Land(Bytes& bytes, const FileEvent& e) {
    if (e.kind == FileEvent::Kind::Truncate) {
      bytes.resize(e.offset);
      return;
    }
    if (bytes.size() < e.offset + e.bytes.size()) bytes.resize(e.offset + e.bytes.size());
    std::copy(e.bytes.begin(), e.bytes.end(), bytes.begin() + long(e.offset));
  }

  static void Rename(std::map<std::string, size_t>& names, const NameChange& change) {
    if (change.event.kind == FileEvent::Kind::Remove) {
      names.erase(change.event.path);
      return;
    }
    if (change.event.kind == FileEvent::Kind::Rename) names.erase(change.event.path);
    names[change.event.kind == FileEvent::Kind::Rename ? change.event.to : change.event.path] = change.inode;
  }

  // Every subset of the unsynced writes, landed in their order and in the
  // reverse order.
  static std::vector<Bytes> Contents(const Inode& inode) {
    std::vector<Bytes> contents;
    const size_t n = inode.unsynced.size();
    EXPECT_LE(n, 16u) << "too many unsynced writes to try every subset";
    for (size_t subset = 0; subset < (size_t{1} << std::min<size_t>(n, 16)); ++subset) {
      Bytes forward = inode.synced, backward = inode.synced;
      for (size_t i = 0; i < n; ++i) {
        if (subset & (size_t{1} << i)) Land(forward, inode.unsynced[i]);
        if (subset & (size_t{1} << (n - 1 - i))) Land(backward, inode.unsynced[n - 1 - i]);
      }
      contents.push_back(forward);
      contents.push_back(backward);
    }
    return contents;
  }

  std::vector<Inode> inodes_;
  std::map<std::string, size_t> names_, durable_;
  std::vector<NameChange> unsyncedNames_;
};

class DeletionCommit : public ::testing::Test {
 protected:
  void SetUp() override { win16::test::ResetHooks(); }
  void TearDown() override {
    win16::test::ResetHooks();
    if (table) {
      GlobalUnlock(table);
      GlobalFree(table);
    }
  }

  // Records named "V<k>" with the given ones among them.
  static Bytes Definitions(size_t records) {
    DefinitionsBuilder defs;
    for (size_t k = 0; k < records; ++k)
      defs.add({.name = k % 3 == 1 ? "Kavor" : "V" + std::to_string(k), .infoIndex = uint16_t(k + 1), .kind = uint16_t(k % 3)});
    return defs.bytes();
  }

  void BuildTable(const std::vector<std::string>& names) {
    table = GlobalAlloc(GHND, (names.size() + 1) * VirusEntry::size);
    base = GlobalLock(table);
    for (size_t i = 0; i < names.size(); ++i) {
      FARPTR e = base + WORD(i * VirusEntry::size);
      FarStoreString(e + VirusEntry::name, names[i]);
      FarPokeW(e + VirusEntry::status, DeletedMark);
    }
    FarPokeW(base + WORD(names.size() * VirusEntry::size) + VirusEntry::infoIndex, VirusEntry::terminatorIndex);
  }

  TempDir dir;
  HGLOBAL table = 0;
  FARPTR base;
};

TEST_F(DeletionCommit, APowerCutAtAnyMomentLeavesTheOldOrTheNewFile) {
  const Bytes old = Definitions(8);
  const std::string path = dir.write("DEFS.DAT", old);
  const std::vector<std::string> names = {"Kavor", "V3"};
  const Bytes expected = file_model::DeleteNames(old, names).file;
  BuildTable(names);

  std::vector<FileEvent> events;
  win16::test::RecordFileEvents(&events);
  ASSERT_EQ(ADDQ30(base, FarText(path)), 1);
  win16::test::RecordFileEvents(nullptr);
  ASSERT_EQ(ReadFileBytes(path), expected);

  const std::string target = [&] {
    char* full = realpath(path.c_str(), nullptr);
    std::string s(full);
    free(full);
    return s;
  }();
  for (size_t prefix = 0; prefix <= events.size(); ++prefix) {
    SCOPED_TRACE("a power cut after " + std::to_string(prefix) + " of " + std::to_string(events.size()) + " events");
    PowerCut disk(target, old);
    for (size_t i = 0; i < prefix; ++i) disk.apply(events[i]);
    for (const Bytes& state : disk.states(target)) EXPECT_TRUE(state == old || state == expected);
    if (prefix == events.size()) {
      EXPECT_EQ(disk.states(target), std::set<Bytes>{expected}) << "the new file lasts";
    }
  }
}

TEST_F(DeletionCommit, AFolderThatIsNotWritableGetsTheDeletionsInPlace) {
  ASSERT_EQ(mkdir(dir.file("data").c_str(), 0755), 0);
  const Bytes old = Definitions(8);
  const std::string path = dir.write("data/DEFS.DAT", old);
  ASSERT_EQ(chmod(dir.file("data").c_str(), 0555), 0);
  BuildTable({"Kavor"});
  INT result;
  {
    PermissionChecks checked;
    ASSERT_TRUE(checked.active());
    result = ADDQ30(base, FarText(path));
  }
  chmod(dir.file("data").c_str(), 0755);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(ReadFileBytes(path), file_model::DeleteNames(old, {"Kavor"}).file);
  EXPECT_EQ(dir.entries("data"), std::set<std::string>{"DEFS.DAT"});
}

// A disk too full for the copy: a small file system of its own when this
// process may mount one, else the runtime's hook makes the copy fail.
TEST_F(DeletionCommit, AFullDiskLeavesTheFileAsItWas) {
  const std::string folder = dir.file("small");
  ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
  const bool mounted = unshare(CLONE_NEWNS) == 0 && mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
                       mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=64k") == 0;
  const Bytes old = Definitions(400);  // about 38 KB: the file fits, its copy does not
  const std::string path = dir.write("small/DEFS.DAT", old);
  ASSERT_EQ(ReadFileBytes(path), old);
  if (!mounted) win16::test::FailNthFileOp(win16::test::FileOp::Copy, 1);
  BuildTable({"Kavor"});
  EXPECT_EQ(WriteDeletions(base, FarText(path)), DeletionOutcome::Failed);
  EXPECT_EQ(ReadFileBytes(path), old);
  EXPECT_EQ(dir.entries("small"), std::set<std::string>{"DEFS.DAT"});
  if (mounted) umount(folder.c_str());
}

}  // namespace
