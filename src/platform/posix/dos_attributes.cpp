// Reading and writing Wine's user.DOSATTRIB extended attribute.
#include "platform/posix/dos_attributes.h"

#include <sys/syscall.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>

#include "platform/file_system.h"
#include "platform/posix/case_resolution.h"
#include "platform/posix/entry_status.h"
#include "platform/posix/system_error.h"

namespace hb {

namespace {

constexpr const char* kDosAttribName = "user.DOSATTRIB";
// Wine 8 reads and writes only these two: a read-only bit stored by Samba or an older Wine is
// ignored, since read-only is the write bits.
constexpr std::uint32_t kStoredMask = kAttrHidden | kAttrSystem;

mode_t ProcessUmask() {
  // Read without changing it: umask() itself would race with other threads creating files.
  std::FILE* status = std::fopen("/proc/self/status", "r");
  if (status != nullptr) {
    char line[256];
    unsigned value = 0;
    while (std::fgets(line, sizeof line, status) != nullptr) {
      if (std::sscanf(line, "Umask: %o", &value) == 1) {
        std::fclose(status);
        return static_cast<mode_t>(value);
      }
    }
    std::fclose(status);
  }
  return 022;
}

bool NoXattrSupport(int error) {
  return error == ENOTSUP || error == EOPNOTSUPP;
}

// getxattr of the stored value, through the test seam: the size read, or -1 with errno.
ssize_t GetStoredValue(const std::string& path, char* buffer, std::size_t size) {
  if (const int injected = InjectedEntryFailure(EntryQuery::kStoredAttributes, path)) {
    errno = injected;
    return -1;
  }
  return getxattr(path.c_str(), kDosAttribName, buffer, size);
}

// getxattrat(2) has no C library wrapper yet; its number is the same on every architecture
// that takes its calls from the generic table.
#if defined(SYS_getxattrat)
constexpr long kGetXattrAt = SYS_getxattrat;
#elif defined(__x86_64__) || defined(__aarch64__)
constexpr long kGetXattrAt = 464;
#else
constexpr long kGetXattrAt = -1;
#endif

struct XattrArgs {
  std::uint64_t value;
  std::uint32_t size;
  std::uint32_t flags;
};

// False once the kernel (or a sandbox in front of it) has refused the call itself.
std::atomic<bool> xattrAtWorks{kGetXattrAt >= 0};

// Failures of getxattr that mean there is no stored value to read.
bool NothingStored(int error) {
  return error == ENODATA || NoXattrSupport(error) || IsMissingError(error);
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') {
    return c - '0';
  }
  if (c >= 'a' && c <= 'f') {
    return c - 'a' + 10;
  }
  if (c >= 'A' && c <= 'F') {
    return c - 'A' + 10;
  }
  return -1;
}

}  // namespace

bool IsDotName(std::string_view name) {
  return !name.empty() && name[0] == '.' && name != "." && name != "..";
}

std::uint32_t ParseDosAttrib(std::string_view value) {
  // Samba may follow the text with a NUL and a binary record; Wine reads the text before it.
  const std::size_t nul = value.find('\0');
  if (nul != std::string_view::npos) {
    value = value.substr(0, nul);
  }
  if (value.size() <= 2 || value[0] != '0' || value[1] != 'x') {
    return 0;
  }
  std::uint32_t bits = 0;
  for (std::size_t i = 2; i < value.size(); ++i) {
    const int digit = HexDigit(value[i]);
    if (digit < 0) {
      return 0;
    }
    bits = (bits << 4) | static_cast<std::uint32_t>(digit);  // only the low bits matter
  }
  return bits;
}

bool StoredValueOf(ssize_t size, const char* buffer, std::optional<std::uint32_t>& stored) {
  if (size < 0) {
    if (errno == ERANGE) {
      stored = 0;  // longer than any value we understand
      return true;
    }
    stored = std::nullopt;
    return NothingStored(errno);
  }
  stored = ParseDosAttrib(std::string_view(buffer, static_cast<std::size_t>(size)));
  return true;
}

std::optional<std::uint32_t> ReadDosAttrib(const std::string& path, const char* operation,
                                           const std::string& shownPath) {
  char buffer[256];
  std::optional<std::uint32_t> stored;
  if (!StoredValueOf(GetStoredValue(path, buffer, sizeof buffer), buffer, stored)) {
    ThrowSystemError(operation, shownPath, errno);
  }
  return stored;
}

ssize_t GetDosAttribAt(int folderFd, const std::string& folder, const char* name, char* buffer,
                       std::size_t size) {
  if (const int injected = InjectedEntryFailure(EntryQuery::kStoredAttributes, name)) {
    errno = injected;
    return -1;
  }
  if (xattrAtWorks.load(std::memory_order_relaxed)) {
    XattrArgs args{reinterpret_cast<std::uintptr_t>(buffer), static_cast<std::uint32_t>(size), 0};
    const long got = syscall(kGetXattrAt, folderFd, name, 0, kDosAttribName, &args, sizeof args);
    if (got >= 0 || (errno != ENOSYS && errno != EPERM)) {
      return static_cast<ssize_t>(got);
    }
    // EPERM may be a real answer: the path's own query tells, and a sandbox that refuses the
    // call is not asked again.
    const ssize_t fallback = GetStoredValue(JoinChild(folder, name), buffer, size);
    if (fallback >= 0 || errno != EPERM) {
      xattrAtWorks.store(false, std::memory_order_relaxed);
    }
    return fallback;
  }
  return GetStoredValue(JoinChild(folder, name), buffer, size);
}

std::uint32_t DosAttributesOf(std::string_view name, const struct stat& st,
                              std::optional<std::uint32_t> stored) {
  std::uint32_t attributes = S_ISDIR(st.st_mode) ? kAttrDirectory : kAttrArchive;
  if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
    attributes |= kAttrReadOnly;
  }
  if (stored) {
    attributes |= *stored & kStoredMask;
  }
  // Wine hides a dot name even when a stored value says otherwise, and cannot unhide it.
  if (IsDotName(name)) {
    attributes |= kAttrHidden;
  }
  return attributes;
}

void WriteDosAttrib(const std::string& path, std::uint32_t attributes, const char* operation) {
  const std::uint32_t bits = attributes & kStoredMask;
  StoreDosAttrib(path, bits != 0 ? std::optional<std::uint32_t>(bits) : std::nullopt, operation);
}

void StoreDosAttrib(const std::string& path, std::optional<std::uint32_t> value,
                    const char* operation) {
  int result = 0;
  if (value) {
    char text[16];
    const int length = std::snprintf(text, sizeof text, "0x%x", static_cast<unsigned>(*value));
    result = setxattr(path.c_str(), kDosAttribName, text, static_cast<std::size_t>(length), 0);
  } else {
    result = removexattr(path.c_str(), kDosAttribName);
    if (result != 0 && errno == ENODATA) {
      result = 0;
    }
  }
  if (result != 0 && !NoXattrSupport(errno)) {
    ThrowSystemError(operation, path, errno);
  }
}

void CopyDosAttrib(const std::string& from, int fd, const char* operation,
                   const std::string& shownPath) {
  char buffer[256];
  const ssize_t size = GetStoredValue(from, buffer, sizeof buffer);
  if (size < 0) {
    // A value longer than any we understand reads as 0, so there is nothing to carry over.
    if (NothingStored(errno) || errno == ERANGE) {
      return;
    }
    ThrowSystemError(operation, shownPath, errno);
  }
  if (fsetxattr(fd, kDosAttribName, buffer, static_cast<std::size_t>(size), 0) != 0 &&
      !NoXattrSupport(errno)) {
    ThrowSystemError(operation, shownPath, errno);
  }
}

mode_t ModeForAttributes(mode_t mode, bool isFolder, std::uint32_t attributes) {
  if ((attributes & kAttrReadOnly) != 0) {
    return isFolder ? mode : static_cast<mode_t>(mode & ~(S_IWUSR | S_IWGRP | S_IWOTH));
  }
  static const mode_t umaskBits = ProcessUmask();
  // Wine gives the owner read as well as write, so a file nobody could read becomes readable.
  const mode_t granted =
      static_cast<mode_t>(S_IRUSR | S_IWUSR | ((mode & (S_IRGRP | S_IROTH)) >> 1));
  return static_cast<mode_t>(mode | (granted & ~umaskBits));
}

}  // namespace hb
