// Files opened for writing change all at once. The program writes into a
// copy beside the file; closing the last handle commits the copy: its data
// is synced, it is renamed over the file, and the folder is synced. Until
// then the file keeps its old bytes for every reader, and a crash at any
// moment leaves either the old or the new file under its name.
//
// Writers of one file take turns: the commit holds an advisory lock on the
// file from the open to the end of the commit, and the copy is taken from
// the file as it is once the lock is held. So a program that reads what it
// changes (deletion reads each record and rewrites it) applies its changes
// to the file as the previous writer left it, and two writers never lose
// each other's changes. A writer that finds the file replaced while it
// waited (the previous writer's commit) locks the new file instead.
//
// When no copy can be made beside the file (the folder is not writable, or
// the copy's name would be too long), the file is written in place, still
// under the lock, as it would be without this layer.
#pragma once

#include <sys/stat.h>

#include <memory>
#include <string>

namespace win16::files {

class Replacement {
 public:
  enum class Intent { Existing, Create };

  struct Opened {
    std::shared_ptr<Replacement> replacement;  // null when the open failed
    int fd = -1;                               // the handle's own descriptor
    int error = 0;                             // errno when the open failed
    bool empty = false;                        // the handle must empty the file it shares
    // The file the copy replaces, when a copy of an existing file was
    // begun: handles already reading it must move to the copy.
    bool replacesExisting = false;
    struct stat original {};
  };

  // Opens hostPath for writing. Create makes an empty file with
  // createMode (or empties an existing one, keeping its mode); Existing
  // requires the file and opens it with openFlags (O_WRONLY or O_RDWR).
  static Opened Begin(const std::string& hostPath, int openFlags, Intent intent, mode_t createMode);
  // For a file this process is already writing: a descriptor on the copy
  // it writes, so every handle of this program sees its changes. -1 when
  // there is none.
  static Opened Join(const std::string& hostPath, Intent intent);
  // Whether any file is being written through a copy now: opening for
  // reading only looks for one then.
  static bool AnyPending();

  Replacement(const Replacement&) = delete;
  Replacement& operator=(const Replacement&) = delete;
  // Without a commit the copy goes and the file stays as it was.
  ~Replacement();

  // The path the writes land in: the copy, or the file when in place.
  const std::string& writtenPath() const;
  bool writesCopy() const { return !copyPath_.empty(); }
  void noteWritten() { written_ = true; }
  // Some of the program's bytes never reached the copy: it is not committed.
  void noteLost() { lost_ = true; }
  // Makes the changes the file's. False (errno set) when the commit failed:
  // the file is then as it was before the open.
  bool commit();

 private:
  Replacement() = default;
  bool prepareCopy(const struct stat& original, bool copyContents, int openFlags);
  int fd() const { return copyPath_.empty() ? lockFd_ : copyFd_; }
  void discardCopy();
  void release();

  std::string target_;     // the file's canonical host path
  std::string folder_;
  std::string copyPath_;   // empty when written in place
  int lockFd_ = -1;        // the file as opened and locked; -1 for a new file
  int copyFd_ = -1;
  bool written_ = false;
  bool lost_ = false;
  bool done_ = false;
};

}  // namespace win16::files
