// TryLockProgram on POSIX: a record lock on the first byte. Wine's server locks files with the
// same kind of lock, so a Windows copy of the program under Wine sees this one. An open file
// description lock (not a process-wide one) also keeps two locks of one process apart, and it
// is not dropped when some other descriptor of the file is closed. The file is opened without
// following a link: one planted in its place, dangling or not, would have the lock create or
// take a file somewhere else.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/posix/name_encoding.h"
#include "platform/posix/system_error.h"
#include "platform/program_lock.h"

namespace hb {

ProgramLock::~ProgramLock() {
  close(static_cast<int>(handle_));
}

std::unique_ptr<ProgramLock> TryLockProgram(const std::string& path) {
  const int fd = open(DiskPath(path).c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) {
    ThrowSystemError("lock", path, errno);
  }
  struct flock lock = {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  lock.l_start = 0;
  lock.l_len = 1;
  if (fcntl(fd, F_OFD_SETLK, &lock) != 0) {
    const int error = errno;
    close(fd);
    if (error == EAGAIN || error == EACCES) {
      return nullptr;
    }
    ThrowSystemError("lock", path, error);
  }
  return std::make_unique<ProgramLock>(fd);
}

}  // namespace hb
