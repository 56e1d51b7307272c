// FolderReader: the entries of a POSIX folder, read from an open descriptor that is closed on
// every way out of a routine. On Linux it reads the kernel's records in large batches into its
// own buffer (getdents64), which spares each folder the status query and the allocation that
// opendir makes.
#pragma once

#include <dirent.h>

#include <array>
#include <string>

namespace hb {

#ifdef __linux__
using FolderItem = struct dirent64;
#else
using FolderItem = struct dirent;
#endif

class FolderReader {
 public:
  FolderReader() = default;
  ~FolderReader();
  FolderReader(const FolderReader&) = delete;
  FolderReader& operator=(const FolderReader&) = delete;

  // Opens the folder `path` ("" for the current one); false, with errno, when it cannot be.
  bool Open(const std::string& path);
  int fd() const;
  // The next entry; nullptr at the end with errno 0, or on a failure with its errno.
  const FolderItem* Next();

 private:
#ifdef __linux__
  int fd_ = -1;
  alignas(FolderItem) std::array<char, 32768> buffer_;
  std::size_t filled_ = 0;
  std::size_t at_ = 0;
#else
  DIR* dir_ = nullptr;
#endif
};

}  // namespace hb
