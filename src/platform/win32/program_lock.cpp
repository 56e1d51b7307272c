// TryLockProgram on Windows: LockFileEx on the first byte, failing at once when it is held.
#include <windows.h>

#include "platform/program_lock.h"
#include "platform/win32/ansi_text.h"
#include "platform/win32/system_error.h"

namespace hb {

ProgramLock::~ProgramLock() {
  CloseHandle(reinterpret_cast<HANDLE>(handle_));
}

std::unique_ptr<ProgramLock> TryLockProgram(const std::string& path) {
  HANDLE file = CreateFileW(WideFromAnsi(path).c_str(), GENERIC_READ | GENERIC_WRITE,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    ThrowLastError("lock", path);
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
