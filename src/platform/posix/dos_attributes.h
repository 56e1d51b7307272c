// DOS attributes on a POSIX file system, kept the way Wine 8 keeps them: hidden and system as
// hexadecimal text in the extended attribute user.DOSATTRIB, read-only from the write bits, and
// every dot name hidden whatever is stored.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/posix/system_error.h"

namespace hb {

// The stored attribute bits of `path` (following a link), or nothing when the file has no
// user.DOSATTRIB, the file system keeps no extended attributes, or the file is missing (gone
// since its status was read). A value that does not parse reads as 0. Any other failure throws
// FileSystemError with `operation` and `shownPath`: a hidden or system bit that cannot be read
// is no bit that is clear.
std::optional<std::uint32_t> ReadDosAttrib(const std::string& path, const char* operation,
                                           const std::string& shownPath);

// The same for the entry `name` (a disk name) of the folder open as `folderFd`, whose disk path is
// `folder`: the kernel is asked relative to the open folder where it can be (getxattrat,
// Linux 6.13), which spares it a walk of the whole path for every entry of a listing. `shownPath`
// is made only for an error.
template <typename ShownPath>
std::optional<std::uint32_t> ReadDosAttribAt(int folderFd, const std::string& folder,
                                             const char* name, const char* operation,
                                             const ShownPath& shownPath);

// Parses a stored value: "0x" and hexadecimal digits, up to the end or a NUL; otherwise 0.
std::uint32_t ParseDosAttrib(std::string_view value);

// The attributes a Windows program sees for the entry `name` whose (followed) status is `st`.
std::uint32_t DosAttributesOf(std::string_view name, const struct stat& st,
                              std::optional<std::uint32_t> stored);

// Stores the hidden and system bits of `attributes` for `path`: as "0x%x" text, or by removing
// the extended attribute when both are clear. Does nothing where the file system has no
// extended attributes. Throws FileSystemError with `operation` on any other failure.
void WriteDosAttrib(const std::string& path, std::uint32_t attributes, const char* operation);

// Stores `value` for `path` whole, as "0x%x" text, or, for nothing, removes the extended
// attribute. Does nothing where the file system has no extended attributes. Throws
// FileSystemError with `operation` on any other failure.
void StoreDosAttrib(const std::string& path, std::optional<std::uint32_t> value,
                    const char* operation);

// Gives the file open as `fd` the stored DOS attributes of `from`, byte for byte (nothing when
// `from` has none). Throws FileSystemError with `operation` and `shownPath`, also when the
// stored value of `from` cannot be read.
void CopyDosAttrib(const std::string& from, int fd, const char* operation,
                   const std::string& shownPath);

// The permission bits that setting `attributes` gives an entry whose bits are `mode`.
// Read-only clears every write bit of a file; a folder keeps its bits, since Windows does not
// let a folder's read-only attribute stop changes inside it. Otherwise the owner may read and
// write, and group and others may write where they may read, as far as the umask allows.
mode_t ModeForAttributes(mode_t mode, bool isFolder, std::uint32_t attributes);

// True when `name` is hidden by its leading dot alone ("." and ".." are not).
bool IsDotName(std::string_view name);

// ReadDosAttribAt's two halves: the query, the size read or -1 with errno, and what a result
// means, as ReadDosAttrib takes it.
ssize_t GetDosAttribAt(int folderFd, const std::string& folder, const char* name, char* buffer,
                       std::size_t size);
// Nothing, a value, or (returns false) an error the caller must throw.
bool StoredValueOf(ssize_t size, const char* buffer, std::optional<std::uint32_t>& stored);

template <typename ShownPath>
std::optional<std::uint32_t> ReadDosAttribAt(int folderFd, const std::string& folder,
                                             const char* name, const char* operation,
                                             const ShownPath& shownPath) {
  char buffer[256];
  const ssize_t size = GetDosAttribAt(folderFd, folder, name, buffer, sizeof buffer);
  std::optional<std::uint32_t> stored;
  if (!StoredValueOf(size, buffer, stored)) {
    ThrowSystemError(operation, shownPath(), errno);
  }
  return stored;
}

}  // namespace hb
