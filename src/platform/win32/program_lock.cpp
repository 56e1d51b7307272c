// TryLockProgram on Windows: LockFileEx on the first byte, failing at once when it is held. A
// reparse point in the lock file's place is opened as itself and refused, so the lock never
// creates or takes a file somewhere else; under Wine, which shows a Unix link to a file as the
// file, one that resolves elsewhere is refused too.
#include <windows.h>

#include "platform/file_system_error.h"
#include "platform/program_lock.h"
#include "platform/win32/ansi_text.h"
#include "platform/win32/system_error.h"
#include "platform/win32/wine_links.h"

namespace hb {

ProgramLock::~ProgramLock() {
  CloseHandle(reinterpret_cast<HANDLE>(handle_));
}

std::unique_ptr<ProgramLock> TryLockProgram(const std::string& path) {
  const std::wstring wide = WideFromAnsi(path);
  if (RunningUnderWine() && ResolvesElsewhere(wide, "lock", path)) {
    throw FileSystemError("lock", path, "the lock file is a link");
  }
  HANDLE file =
      CreateFileW(wide.c_str(), GENERIC_READ | GENERIC_WRITE,
                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                  FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    ThrowLastError("lock", path);
  }
  BY_HANDLE_FILE_INFORMATION info = {};
  if (!GetFileInformationByHandle(file, &info)) {
    const DWORD error = GetLastError();
    CloseHandle(file);
    ThrowSystemError("lock", path, error);
  }
  if ((info.dwFileAttributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY)) != 0) {
    CloseHandle(file);
    throw FileSystemError("lock", path, "the lock file is a link or a folder");
  }
  OVERLAPPED at = {};
  if (!LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) {
    const DWORD error = GetLastError();
    CloseHandle(file);
    if (error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING) {
      return nullptr;
    }
    ThrowSystemError("lock", path, error);
  }
  return std::make_unique<ProgramLock>(reinterpret_cast<std::intptr_t>(file));
}

}  // namespace hb
