// Descriptor and TempFile: how a file is replaced so that it is either whole or untouched. The
// new bytes go into a temporary file beside the target, which is flushed and renamed over it.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>

namespace hb {

// Closes a descriptor on every way out of a routine.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(bool) = delete;  // catches a success flag passed where a descriptor belongs
  ~Descriptor();
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// A temporary file in the target's folder, named by MakeTempName, removed again unless Commit
// renamed it over the target or Keep handed it on. Failures throw FileSystemError with the
// operation and the path the caller showed.
class TempFile {
 public:
  TempFile(const std::string& target, const char* operation, const std::string& shownPath);
  ~TempFile();
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  int fd() const { return fd_; }
  void WriteAll(const char* data, std::size_t size);
  // Takes the permission bits `mode` and the stored DOS attributes of `model`.
  void TakeAttributesOf(const std::string& model, mode_t mode);
  // Flushes the bytes to disk, closes the file and returns its path, which is then the
  // caller's to rename or delete.
  std::string Keep();
  // Flushes the bytes to disk and renames the file over `target`.
  void Commit(const std::string& target);
  // The same onto a `target` that must not exist (RenameToNew); the folder is flushed too.
  void CommitAsNew(const std::string& target);

 private:
  const char* operation_;
  std::string shownPath_;
  std::string path_;
  int fd_ = -1;
};

// Renames `from` over `target` in one step and flushes the folder, so that the rename itself
// survives a crash. Throws FileSystemError(operation, shownPath, reason).
void RenameOver(const std::string& from, const std::string& target, const char* operation,
                const std::string& shownPath);

// Renames `from` to `target`, which must not exist (EEXIST otherwise). Where the file system
// cannot refuse an existing target in the rename itself, the target is looked for first: under
// the program's lock no other copy of it makes one meanwhile. The folder is not flushed: a
// rename a crash undoes leaves the file where it was, and the next flush makes it last. Throws
// FileSystemError(operation, shownPath, reason), having changed nothing.
void RenameToNew(const std::string& from, const std::string& target, const char* operation,
                 const std::string& shownPath);

}  // namespace hb
