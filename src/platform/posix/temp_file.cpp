// Descriptor and TempFile over open, write, fsync and rename.
#include "platform/posix/temp_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <random>
#include <utility>

#include "platform/posix/case_resolution.h"
#include "platform/posix/dos_attributes.h"
#include "platform/posix/entry_status.h"
#include "platform/posix/system_error.h"
#include "platform/temp_name.h"

namespace hb {

namespace {

// Writes a new file under a temporary name and moves it into place by rename. A TempFile creates
// the file, takes its bytes and attributes, and is ended by Commit, CommitAsNew or Keep; until
// then its destructor deletes the file. Both commits go through Keep, which flushes and closes
// before any rename, so that the target's name does not come to stand for unwritten bytes. The
// folder is flushed after the rename, and a failure of that flush is ignored, because the rename
// has already taken effect.
void SyncFolder(const std::string& folder) {
  const int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    fsync(fd);
    close(fd);
  }
}

}  // namespace

Descriptor::~Descriptor() {
  if (fd_ >= 0) {
    close(fd_);
  }
}

// Tries up to 100 names, going on only when a name is taken; any other error is thrown at once.
// The counter is shared by the threads, while each thread has its own random generator and so
// needs no lock for it.
TempFile::TempFile(const std::string& target, const char* operation, const std::string& shownPath)
    : operation_(operation), shownPath_(shownPath) {
  static std::atomic<unsigned> counter{0};
  static thread_local std::mt19937 random{std::random_device{}()};
  const std::string folder = SplitParent(target).first;
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string candidate = JoinChild(
        folder,
        MakeTempName(static_cast<unsigned>(getpid()), counter++, static_cast<unsigned>(random())));
    // O_EXCL makes the creation itself fail on an existing name, even a link, so no other file is
    // opened or cut short.
    const int fd = open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      fd_ = fd;
      path_ = std::move(candidate);
      return;
    }
    if (errno != EEXIST) {
      ThrowSystemError(operation_, shownPath_, errno);
    }
  }
  ThrowSystemError(operation_, shownPath_, EEXIST);
}

// Keep leaves `fd_` at -1 and `path_` empty once it succeeds, and then nothing is done here.
TempFile::~TempFile() {
  if (fd_ >= 0) {
    close(fd_);
  }
  if (!path_.empty()) {
    unlink(path_.c_str());
  }
}

void TempFile::WriteAll(const char* data, std::size_t size) {
  while (size > 0) {
    // write may take fewer bytes than asked: of 10 bytes with 4 written, the next round sends the
    // remaining 6.
    const ssize_t written = write(fd_, data, size);
    if (written < 0) {
      if (errno == EINTR) {
        continue;
      }
      ThrowSystemError(operation_, shownPath_, errno);
    }
    data += written;
    size -= static_cast<std::size_t>(written);
  }
}

void TempFile::TakeAttributesOf(const std::string& model, mode_t mode) {
  // The mask drops the file type bits of a stat mode, so 0100644 becomes 0644.
  if (fchmod(fd_, mode & 07777) != 0) {
    ThrowSystemError(operation_, shownPath_, errno);
  }
  CopyDosAttrib(model, fd_, operation_, shownPath_);
}

std::string TempFile::Keep() {
  if (fsync(fd_) != 0) {
    ThrowSystemError(operation_, shownPath_, errno);
  }
  const int fd = fd_;
  // Cleared before close, so that the destructor does not close the same number again when close
  // reports an error. `path_` is still set then, and the file is deleted.
  fd_ = -1;
  if (close(fd) != 0) {
    ThrowSystemError(operation_, shownPath_, errno);
  }
  return std::exchange(path_, std::string());
}

void TempFile::Commit(const std::string& target) {
  const std::string path = Keep();
  try {
    RenameOver(path, target, operation_, shownPath_);
  } catch (...) {
    // Keep has emptied `path_`, so the destructor no longer removes the file and a failed rename
    // must do it here.
    unlink(path.c_str());
    throw;
  }
}

void TempFile::CommitAsNew(const std::string& target) {
  const std::string path = Keep();
  try {
    RenameToNew(path, target, operation_, shownPath_);
  } catch (...) {
    unlink(path.c_str());
    throw;
  }
  SyncFolder(SplitParent(target).first);
}

void RenameOver(const std::string& from, const std::string& target, const char* operation,
                const std::string& shownPath) {
  if (rename(from.c_str(), target.c_str()) != 0) {
    ThrowSystemError(operation, shownPath, errno);
  }
  SyncFolder(SplitParent(target).first);
}

void RenameToNew(const std::string& from, const std::string& target, const char* operation,
                 const std::string& shownPath) {
  int error = 0;
#ifdef RENAME_NOREPLACE
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) != 0) {
    error = errno;
  }
  // Only these three errors mean that the no-replace flag is not supported. Success also makes
  // this true, but `error` is then 0 and the fallback is skipped.
  const bool refusedByRename = error != EINVAL && error != ENOSYS && error != ENOTSUP;
#else
  const bool refusedByRename = false;
  error = EINVAL;
#endif
  if (error != 0 && !refusedByRename) {
    struct stat st;
    // Links are not followed, so a dangling link counts as an existing target; plain rename would
    // replace it.
    error = StatusAt(AT_FDCWD, target.c_str(), st, AT_SYMLINK_NOFOLLOW);
    if (error == 0) {
      error = EEXIST;
    } else if (IsMissingError(error)) {
      error = rename(from.c_str(), target.c_str()) == 0 ? 0 : errno;
    }
  }
  if (error != 0) {
    ThrowSystemError(operation, shownPath, error);
  }
}

}  // namespace hb
