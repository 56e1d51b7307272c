// FolderReader.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/posix/folder_reader.h"

namespace hb {

#ifdef __linux__

FolderReader::~FolderReader() {
  if (fd_ >= 0) {
    close(fd_);
  }
}

bool FolderReader::Open(const std::string& path) {
  fd_ = open(path.empty() ? "." : path.c_str(), O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC);
  return fd_ >= 0;
}

int FolderReader::fd() const {
  return fd_;
}

// The entry lies inside buffer_, so a later call that refills the buffer overwrites it; copy what
// must outlast that.
const FolderItem* FolderReader::Next() {
  if (at_ >= filled_) {
    const ssize_t got = getdents64(fd_, buffer_.data(), buffer_.size());
    if (got <= 0) {
      // At the end getdents64 returns 0 without clearing errno, so an old error would pass for a
      // failed read.
      errno = got == 0 ? 0 : errno;
      return nullptr;
    }
    filled_ = static_cast<std::size_t>(got);
    at_ = 0;
  }
  const auto* item = reinterpret_cast<const FolderItem*>(buffer_.data() + at_);
  // Records vary in length: a 24-byte one at 0 moves at_ to 24.
  at_ += item->d_reclen;
  return item;
}

#else

FolderReader::~FolderReader() {
  if (dir_ != nullptr) {
    closedir(dir_);
  }
}

bool FolderReader::Open(const std::string& path) {
  dir_ = opendir(path.empty() ? "." : path.c_str());
  return dir_ != nullptr;
}

int FolderReader::fd() const {
  return dirfd(dir_);
}

const FolderItem* FolderReader::Next() {
  // readdir returns null at the end too, leaving errno as it was.
  errno = 0;
  return readdir(dir_);
}

#endif

}  // namespace hb
