// NativeFileSystem on POSIX: Windows file-system semantics on a POSIX file system, with DOS
// attributes stored the way Wine stores them, so a folder Wine wrote and one we wrote look alike.
// Each operation runs its POSIX calls on the path as written, or on the path resolved ignoring
// letter case when a component is missing as written.
//
// Names on disk are UTF-8, as Wine writes them; the program passes and gets them in its ANSI
// code page. Every path is converted on its way in (DiskPath) and every name read from the disk
// on its way out (ProgramName) where the program calls in: here, in posix/case_resolution.cpp
// and in posix/program_lock.cpp. The other POSIX files work on disk paths. Error messages show
// the caller's path.
//
// How it meets the FileSystem contract:
// - Only when a component is missing is a path resolved ignoring letter case, from its parent
//   up (posix/case_resolution.h), in the names of each folder as this process last listed them
//   or changed them (posix/kept_folder_names.h): N new names in one folder list it once. A name
//   to be created keeps the caller's spelling. A name on disk kept as its raw bytes
//   (posix/name_encoding.h) is found that way too, and a copy or move of such a file under the
//   same name gives the new file those bytes, as CreateFoldersSpeltAs gives a folder the bytes
//   of its model's name and CreateFoldersNamed those a record kept (DiskNameOf).
// - WhyWineCannotOpen adds to what a name tells what the disk tells: a name Wine cannot show in
//   the code page, and the length of the path as Wine spells it on its drive.
// - Hidden and system live in user.DOSATTRIB as Wine 8 writes them ("0x2", "0x6"); a dot name is
//   always hidden, as under Wine. Read-only is the absence of every write bit (or a stored 0x1).
//   posix/dos_attributes.h has the details.
// - LookUp finds hidden and system entries too, as a Windows look-up of one exact name does.
// - A link to a folder lists as a folder with isLink; a dangling link as a file with isLink, so
//   that emptying a folder can delete it. Removing or deleting a link never touches its target.
// - A listing reads the folder's records itself (posix/folder_reader.h) and asks for stored
//   attributes relative to the open folder. A walk's listing (kWalk) takes the kind of a file or
//   folder from its record and asks no status of it: only links and entries of unknown kind are
//   examined. A large folder's stored attributes are asked on a few threads
//   (posix/stored_attribute_batch.h), each entry then taken in the folder's order.
// - Read-only files are refused for deletion, replacement and moving by an explicit check,
//   since root would get past the permission bits. Writes and copies go through a temporary dot
//   file in the target's folder, flushed to disk and renamed over the target; a copy takes the
//   source's permission bits, stored attributes and time of last change, as a Windows copy does,
//   and its bytes go through copy_file_range where the kernel can join the two files. A move is
//   one rename that never replaces a file, so the inode keeps all of that by itself.
// - A status or stored-attribute query that fails for any reason but a missing entry is an
//   error, never an answer: listings, existence checks, look-ups and the read-only refusal
//   throw rather than guess. posix/entry_status.h has the queries and their test seam.
#include "platform/native_file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/byte_text.h"
#include "platform/code_page.h"
#include "platform/file_system_error.h"
#include "platform/listing_filter.h"
#include "platform/name_pattern.h"
#include "platform/posix/case_resolution.h"
#include "platform/posix/dos_attributes.h"
#include "platform/posix/entry_status.h"
#include "platform/posix/folder_reader.h"
#include "platform/posix/kept_folder_names.h"
#include "platform/posix/name_encoding.h"
#include "platform/posix/stored_attribute_batch.h"
#include "platform/posix/system_error.h"
#include "platform/posix/temp_file.h"
#include "platform/temp_name.h"
#include "platform/wine_prefix.h"

namespace hb {

namespace {

constexpr std::uint32_t kWriteBits = S_IWUSR | S_IWGRP | S_IWOTH;

// Read-only is the write bits alone, as Wine 8 sees it: a stored read-only bit does not count.
bool IsReadOnly(const struct stat& st) {
  return (st.st_mode & kWriteBits) == 0;
}

// Refuses to replace a read-only file or a folder, as Windows does, even for root. A target
// whose status cannot be read is refused too: it might be read-only.
void RefuseReadOnlyTarget(const char* operation, const std::string& resolved,
                          const std::string& shownPath) {
  struct stat st;
  if (const int error = StatusAt(AT_FDCWD, resolved.c_str(), st, AT_SYMLINK_NOFOLLOW)) {
    if (IsMissingError(error)) {
      return;
    }
    ThrowSystemError(operation, shownPath, error);
  }
  if (S_ISDIR(st.st_mode)) {
    ThrowSystemError(operation, shownPath, EISDIR);
  }
  if (S_ISREG(st.st_mode) && IsReadOnly(st)) {
    ThrowSystemError(operation, shownPath, EACCES);
  }
}

// The status of the entry `resolved` itself, a link not followed; throws when there is none.
struct stat EntryStatus(const std::string& resolved, const char* operation,
                        const std::string& shownPath) {
  struct stat st;
  if (const int error = StatusAt(AT_FDCWD, resolved.c_str(), st, AT_SYMLINK_NOFOLLOW)) {
    ThrowSystemError(operation, shownPath, error);
  }
  return st;
}

// The stored attributes of an entry whose followed status is `status`; a dangling link has none.
std::optional<std::uint32_t> StoredAttributesOf(const std::string& path,
                                                const FollowedStatus& status, const char* operation,
                                                const std::string& shownPath) {
  return status.dangling ? std::nullopt : ReadDosAttrib(path, operation, shownPath);
}

// Runs `attempt` (0 or an errno) on the disk path as written, and only when a component is
// missing there, again on the path resolved ignoring letter case: most paths are spelled as
// stored, and this spares them the resolution's own lstat. `attemptIsLstat`: the attempt's
// missing error means the lstat of the entry failed, which the resolution then need not ask
// again. Returns the result of the attempt that counted.
template <typename Attempt>
int AsWrittenOrResolved(const std::string& path, const char* operation, Attempt attempt,
                        bool attemptIsLstat = false) {
  std::string storage;
  const std::string& asWritten = DiskPath(path, storage);
  const int error = attempt(asWritten);
  if (error == 0 || !IsMissingError(error)) {
    return error;
  }
  const std::string resolved = ResolveNoCase(path, operation, attemptIsLstat);
  if (resolved == asWritten) {
    return error;
  }
  return attempt(resolved);
}

// The disk path of the entry `path`, resolved when needed, with its own status (a link not
// followed) in `st`; throws when there is no such entry or it cannot be examined.
std::string ExistingEntry(const std::string& path, const char* operation, struct stat& st) {
  std::string found;
  if (const int error = AsWrittenOrResolved(
          path, operation,
          [&](const std::string& p) {
            found = p;
            return StatusAt(AT_FDCWD, p.c_str(), st, AT_SYMLINK_NOFOLLOW);
          },
          true)) {
    ThrowSystemError(operation, path, error);
  }
  return found;
}

// Opens `path` (resolved when needed) for reading; -1 with errno on failure.
int OpenForReading(const std::string& path, int flags, const char* operation) {
  int fd = -1;
  const int error = AsWrittenOrResolved(path, operation, [&fd, flags](const std::string& p) {
    fd = open(p.c_str(), O_RDONLY | O_CLOEXEC | flags);
    return fd >= 0 ? 0 : errno;
  });
  errno = error;
  return fd;
}

// The stamp of an entry whose status is `st`.
EntryStamp StampOf(const struct stat& st) {
  EntryStamp stamp;
  stamp.exists = true;
  stamp.id = static_cast<std::uint64_t>(st.st_ino);
  stamp.size = static_cast<std::uint64_t>(st.st_size);
  stamp.modified = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  stamp.changed = static_cast<std::int64_t>(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
  stamp.attributes = st.st_mode;
  return stamp;
}

// The status of a file opened for reading, which must be a regular one: a pipe or a device in
// the tree would make a read wait for ever or never end, and Windows has neither. The callers
// open with O_NONBLOCK so that a pipe cannot stall the open itself.
struct stat RegularFileStatus(int fd, const char* operation, const std::string& shownPath) {
  struct stat st;
  if (fstat(fd, &st) != 0) {
    ThrowSystemError(operation, shownPath, errno);
  }
  if (S_ISDIR(st.st_mode)) {
    ThrowSystemError(operation, shownPath, EISDIR);
  }
  if (!S_ISREG(st.st_mode)) {
    throw FileSystemError(operation, shownPath, "not a regular file");
  }
  return st;
}

// The whole file in one read where its status told its size: the buffer has a byte to spare,
// so a read that fills less than it has met the end. A file that grew since, or a file system
// that answers in pieces, is read on until a read gives nothing.
std::string ReadAll(int fd, std::size_t expected, const char* operation,
                    const std::string& shownPath) {
  std::string bytes(expected + 1, '\0');
  std::size_t done = 0;
  for (;;) {
    if (done == bytes.size()) {
      bytes.resize(bytes.size() + std::max<std::size_t>(bytes.size() / 2, 65536));
    }
    const ssize_t got = read(fd, bytes.data() + done, bytes.size() - done);
    if (got < 0) {
      if (errno == EINTR) {
        continue;
      }
      ThrowSystemError(operation, shownPath, errno);
    }
    if (got == 0) {
      break;
    }
    done += static_cast<std::size_t>(got);
    if (done < bytes.size() && done == expected) {
      break;
    }
  }
  bytes.resize(done);
  return bytes;
}

// Hands what is left of `fd` to `take` in pieces of 1 MiB.
void ReadInPieces(int fd, const char* operation, const std::string& shownPath,
                  const std::function<void(std::string_view)>& take) {
  constexpr std::size_t kPiece = 1 << 20;
  const std::unique_ptr<char[]> buffer(new char[kPiece]);
  for (;;) {
    const ssize_t got = read(fd, buffer.get(), kPiece);
    if (got < 0) {
      if (errno == EINTR) {
        continue;
      }
      ThrowSystemError(operation, shownPath, errno);
    }
    if (got == 0) {
      return;
    }
    take(std::string_view(buffer.get(), static_cast<std::size_t>(got)));
  }
}

// Copies what is left of `in` into `temp`: inside the kernel where it can (copy_file_range,
// which also lets a file system share the blocks), otherwise through a buffer of 1 MiB. A
// failure names `from` when reading fails and `to` when writing does, or either for the kernel.
void CopyBytes(int in, TempFile& temp, const std::string& from, const std::string& to) {
  posix_fadvise(in, 0, 0, POSIX_FADV_SEQUENTIAL);
#ifdef __linux__
  for (bool copied = false;;) {
    const ssize_t done = copy_file_range(in, nullptr, temp.fd(), nullptr, 1 << 30, 0);
    if (done > 0) {
      copied = true;
      continue;
    }
    if (done == 0) {
      if (copied) {
        return;
      }
      break;  // an empty file, or one this call copies nothing of: read it below
    }
    const int error = errno;
    if (error == EINTR) {
      continue;
    }
    // Two file systems the call cannot join, or one that does not offer it.
    if (!copied && (error == EXDEV || error == ENOSYS || error == EOPNOTSUPP || error == EINVAL ||
                    error == EPERM || error == EBADF)) {
      break;
    }
    const bool writing = error == ENOSPC || error == EFBIG || error == EDQUOT;
    ThrowSystemError("copy", writing ? to : from, error);
  }
#endif
  ReadInPieces(in, "copy", from,
               [&temp](std::string_view piece) { temp.WriteAll(piece.data(), piece.size()); });
}

// An entry of a folder as the folder gave it: its disk name in a buffer of the listing's names.
struct FolderRecord {
  std::size_t nameAt = 0;
  unsigned char type = DT_UNKNOWN;
  bool storedOnly = false;  // its kind is told: only its stored attributes are asked
};

// What a listing gathers before it builds its entries, kept by each thread from one listing to
// the next so that a listing allocates only the entries it returns. No listing lists another.
struct ListingScratch {
  std::string names;
  std::vector<FolderRecord> records;
  std::vector<const char*> asked;
  std::vector<StoredAnswer> answers;
};

thread_local ListingScratch threadScratch;
constexpr std::size_t kScratchKeptRecords = 4096;

// The device of the folder `folder` leads to, links followed.
dev_t FolderDevice(const std::string& folder, const char* operation) {
  struct stat st;
  if (const int error = AsWrittenOrResolved(folder, operation, [&st](const std::string& p) {
        return StatusAt(AT_FDCWD, p.c_str(), st, 0);
      })) {
    ThrowSystemError(operation, folder, error);
  }
  if (!S_ISDIR(st.st_mode)) {
    ThrowSystemError(operation, folder, ENOTDIR);
  }
  return st.st_dev;
}

}  // namespace

std::string NativeFileSystem::CurrentDirectory() {
  std::string buffer(4096, '\0');
  for (;;) {
    if (getcwd(buffer.data(), buffer.size()) != nullptr) {
      buffer.resize(std::strlen(buffer.c_str()));
      return ProgramPath(buffer);
    }
    if (errno != ERANGE) {
      ThrowSystemError("current directory", "", errno);
    }
    buffer.resize(buffer.size() * 2);
  }
}

namespace {

// List; with `stamp`, the folder's stamp as the descriptor it reads tells it, `told` then true.
// A missing folder tells none.
std::vector<DirEntry> ListFolder(const std::string& folder, const std::string& pattern,
                                 ListFilter filter, EntryStamp* stamp, bool& told) {
  std::string storage;
  const std::string* resolved = &DiskPath(folder, storage);
  FolderReader dir;
  bool opened = dir.Open(*resolved);
  if (!opened && IsMissingError(errno)) {
    storage = ResolveNoCase(folder, "list");
    resolved = &storage;
    opened = dir.Open(*resolved);
  }
  if (!opened) {
    if (IsMissingError(errno)) {
      return {};
    }
    ThrowSystemError("list", folder, errno);
  }
  if (stamp != nullptr) {
    struct stat st;
    if (fstat(dir.fd(), &st) == 0) {
      *stamp = StampOf(st);
    } else {
      *stamp = UnknownStamp();
    }
    told = true;
  }
  // The records first, their stored attributes asked all together, then each record taken in
  // the order the folder gave it: what a listing returns or throws is as if each entry were
  // asked in turn.
  ListingScratch& scratch = threadScratch;
  std::string& names = scratch.names;
  std::vector<FolderRecord>& records = scratch.records;
  std::vector<const char*>& asked = scratch.asked;
  std::vector<StoredAnswer>& answers = scratch.answers;
  names.clear();
  records.clear();
  asked.clear();
  int readError = 0;
  for (;;) {
    const FolderItem* item = dir.Next();
    if (item == nullptr) {
      readError = errno;
      break;
    }
    const std::string_view diskName(item->d_name);
    records.push_back({names.size(), item->d_type, false});
    names.append(diskName);
    names += '\0';
  }
  std::string converted;
  for (FolderRecord& record : records) {
    const std::string_view name = ProgramNameView(names.c_str() + record.nameAt, converted);
    record.storedOnly = filter == ListFilter::kWalk &&
                        (record.type == DT_DIR || record.type == DT_REG) && name != "." &&
                        name != ".." && MatchesNamePattern(name, pattern);
    if (record.storedOnly) {
      asked.push_back(names.c_str() + record.nameAt);
    }
  }
  AskStoredAttributes(dir.fd(), *resolved, asked, answers);
  std::vector<DirEntry> entries;
  entries.reserve(records.size());
  std::size_t answerAt = 0;
  for (const FolderRecord& record : records) {
    const char* diskName = names.c_str() + record.nameAt;
    const std::string_view name = ProgramNameView(diskName, converted);
    if (record.storedOnly) {
      // The folder told the kind; only hidden and system were still to be asked.
      const StoredAnswer& answer = answers[answerAt++];
      if (answer.size < 0 && IsMissingError(answer.error)) {
        continue;  // gone since readdir
      }
      if (!answer.understood) {
        ThrowSystemError("list", JoinChild(folder, name), answer.error);
      }
      struct stat kind {};
      kind.st_mode = record.type == DT_DIR ? S_IFDIR | 0777 : S_IFREG | 0666;
      const std::uint32_t attributes = DosAttributesOf(name, kind, answer.stored);
      if (PassesListFilter(filter, name, attributes)) {
        entries.push_back({std::string(name), attributes, false, {}});
      }
      continue;
    }
    if (!MatchesNamePattern(name, pattern)) {
      continue;
    }
    if (name == "." || name == "..") {
      if (PassesListFilter(filter, name, kAttrDirectory)) {
        entries.push_back({std::string(name), kAttrDirectory, false, {}});
      }
      continue;
    }
    if (filter != ListFilter::kWithFolders && filter != ListFilter::kWalk &&
        filter != ListFilter::kEverything && record.type == DT_DIR) {
      continue;
    }
    FollowedStatus status;
    if (const int error = FollowedStatusAt(dir.fd(), diskName, status)) {
      if (IsMissingError(error)) {
        continue;  // gone since readdir
      }
      // Leaving the entry out would make a folder look emptier than it is.
      ThrowSystemError("list", JoinChild(folder, name), error);
    }
    std::optional<std::uint32_t> stored;
    if (!status.dangling) {
      stored = ReadDosAttribAt(dir.fd(), *resolved, diskName, "list",
                               [&] { return JoinChild(folder, name); });
    }
    const std::uint32_t attributes = DosAttributesOf(name, status.st, stored);
    if (PassesListFilter(filter, name, attributes)) {
      entries.push_back({std::string(name), attributes, status.isLink, {}});
      // The size AllocatedSize would ask for, from the status just read (a link's is its
      // target's).
      if (!status.dangling && !S_ISDIR(status.st.st_mode)) {
        entries.back().allocated = static_cast<std::uint64_t>(status.st.st_blocks) * 512;
      }
    }
  }
  if (readError != 0) {
    ThrowSystemError("list", folder, readError);
  }
  if (records.size() > kScratchKeptRecords) {
    scratch = {};  // the Aircraft folder's room is not kept for the small folders below it
  }
  SortLikeNtfs(entries);
  return entries;
}

}  // namespace

std::vector<DirEntry> NativeFileSystem::List(const std::string& folder, const std::string& pattern,
                                             ListFilter filter) {
  bool told = false;
  return ListFolder(folder, pattern, filter, nullptr, told);
}

std::vector<DirEntry> NativeFileSystem::ListStamped(const std::string& folder,
                                                    const std::string& pattern, ListFilter filter,
                                                    EntryStamp& stamp) {
  bool told = false;
  EntryStamp fromListing;
  std::vector<DirEntry> entries = ListFolder(folder, pattern, filter, &fromListing, told);
  if (told) {
    stamp = fromListing;
    return entries;
  }
  // Nothing was opened: the stamp of what stands there (nothing, or a file).
  return FileSystem::ListStamped(folder, pattern, filter, stamp);
}

std::optional<std::string> NativeFileSystem::LookUp(const std::string& path, bool foldersIncluded) {
  auto [parent, name] = SplitParent(path);
  if (name.empty()) {
    return std::nullopt;
  }
  const auto accept = [foldersIncluded, &path](const std::string& candidate) {
    FollowedStatus status;
    if (const int error = FollowedStatusAt(AT_FDCWD, candidate.c_str(), status)) {
      if (IsMissingError(error)) {
        return false;
      }
      ThrowSystemError("look up", path, error);
    }
    return foldersIncluded || !S_ISDIR(status.st.st_mode);
  };
  std::string storage;
  if (accept(DiskPath(path, storage))) {
    return name;
  }
  const std::string folder = ResolveNoCase(parent, "look up");
  const std::optional<std::string> kept = FindNoCaseKept(folder, name, "look up", path);
  if (!kept) {
    return std::nullopt;
  }
  if (accept(JoinChild(folder, *kept))) {
    return ProgramName(*kept);
  }
  // The name the folder's kept names pick is refused (a folder where only files are asked
  // for, or gone meanwhile): each candidate is looked at in turn.
  const std::optional<std::string> stored = FindNoCase(folder, name, accept, "look up", path);
  return stored ? std::optional<std::string>(ProgramName(*stored)) : std::nullopt;
}

bool NativeFileSystem::Exists(const std::string& path) {
  if (path.empty()) {
    return false;
  }
  struct stat st;
  const int error = AsWrittenOrResolved(
      path, "exists",
      [&st](const std::string& p) {
        return StatusAt(AT_FDCWD, p.c_str(), st, AT_SYMLINK_NOFOLLOW);
      },
      true);
  if (error != 0 && !IsMissingError(error)) {
    ThrowSystemError("exists", path, error);
  }
  return error == 0;
}

std::uint32_t NativeFileSystem::GetAttributes(const std::string& path) {
  std::string found;
  FollowedStatus status;
  const int error = AsWrittenOrResolved(path, "get attributes", [&](const std::string& p) {
    found = p;
    return FollowedStatusAt(AT_FDCWD, p.c_str(), status);
  });
  if (error != 0) {
    ThrowSystemError("get attributes", path, error);
  }
  return DosAttributesOf(SplitParent(found).second, status.st,
                         StoredAttributesOf(found, status, "get attributes", path));
}

void NativeFileSystem::SetAttributes(const std::string& path, std::uint32_t attributes) {
  const std::string resolved = ResolveNoCase(path, "set attributes");
  struct stat st;
  if (const int error = StatusAt(AT_FDCWD, resolved.c_str(), st, 0)) {
    ThrowSystemError("set attributes", path, error);
  }
  const mode_t mode = st.st_mode & 07777;
  const mode_t wanted = ModeForAttributes(mode, S_ISDIR(st.st_mode), attributes);
  if (wanted != mode && chmod(resolved.c_str(), wanted) != 0) {
    ThrowSystemError("set attributes", path, errno);
  }
  WriteDosAttrib(resolved, attributes, "set attributes");
}

void NativeFileSystem::SetAttributesNormal(const std::string& path) {
  SetAttributes(path, 0);
}

FolderAttributes NativeFileSystem::GetFolderAttributes(const std::string& folder) {
  const std::string resolved = ResolveNoCase(folder, "get attributes");
  struct stat st;
  if (const int error = StatusAt(AT_FDCWD, resolved.c_str(), st, 0)) {
    ThrowSystemError("get attributes", folder, error);
  }
  if (!S_ISDIR(st.st_mode)) {
    ThrowSystemError("get attributes", folder, ENOTDIR);
  }
  return {ReadDosAttrib(resolved, "get attributes", folder),
          static_cast<std::uint32_t>(st.st_mode & 07777)};
}

void NativeFileSystem::SetFolderAttributes(const std::string& folder,
                                           const FolderAttributes& attributes) {
  const std::string resolved = ResolveNoCase(folder, "set attributes");
  struct stat st;
  if (const int error = StatusAt(AT_FDCWD, resolved.c_str(), st, 0)) {
    ThrowSystemError("set attributes", folder, error);
  }
  if (!S_ISDIR(st.st_mode)) {
    ThrowSystemError("set attributes", folder, ENOTDIR);
  }
  StoreDosAttrib(resolved, attributes.stored, "set attributes");
  if (attributes.mode &&
      chmod(resolved.c_str(), static_cast<mode_t>(*attributes.mode & 07777)) != 0) {
    ThrowSystemError("set attributes", folder, errno);
  }
}

bool NativeFileSystem::IsLink(const std::string& path) {
  struct stat st;
  if (const int error =
          StatusAt(AT_FDCWD, ResolveNoCase(path, "is link").c_str(), st, AT_SYMLINK_NOFOLLOW)) {
    if (IsMissingError(error)) {
      return false;
    }
    ThrowSystemError("is link", path, error);
  }
  return S_ISLNK(st.st_mode);
}

FolderIdentity NativeFileSystem::Identity(const std::string& folder) {
  struct stat st;
  if (const int error = AsWrittenOrResolved(folder, "identity", [&st](const std::string& p) {
        return StatusAt(AT_FDCWD, p.c_str(), st, 0);
      })) {
    ThrowSystemError("identity", folder, error);
  }
  if (!S_ISDIR(st.st_mode)) {
    ThrowSystemError("identity", folder, ENOTDIR);
  }
  return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

void NativeFileSystem::CreateFolder(const std::string& path) {
  const std::string resolved = ResolveNoCase(path, "create folder");
  OwnFolderChange change(resolved);
  if (mkdir(resolved.c_str(), 0777) != 0) {
    ThrowSystemError("create folder", path, errno);
  }
  change.Added();
}

namespace {

// The components of a path between its "/" separators, an empty one before a leading "/".
std::vector<std::string> Levels(std::string_view path) {
  std::vector<std::string> levels;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = path.find('/', start);
    levels.emplace_back(path.substr(start, end - start));
    if (end == std::string_view::npos) {
      return levels;
    }
    start = end + 1;
  }
}

std::string JoinLevels(const std::vector<std::string>& levels) {
  std::string path;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    path += i == 0 ? "" : "/";
    path += levels[i];
  }
  return path;
}

// The index of the first level of the disk path `levels` that does not stand; levels.size()
// when all do. A level that cannot be examined counts as missing: making it reports why.
std::size_t FirstMissingLevel(const std::vector<std::string>& levels) {
  std::string prefix;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    prefix += i == 0 ? "" : "/";
    prefix += levels[i];
    struct stat st;
    if (!levels[i].empty() && StatusAt(AT_FDCWD, prefix.c_str(), st, 0) != 0) {
      return i;
    }
  }
  return levels.size();
}

// True when the disk path `resolved` leads to a folder: the common case, every level there.
bool StandsAsFolder(const std::string& resolved) {
  struct stat st;
  return StatusAt(AT_FDCWD, resolved.c_str(), st, 0) == 0 && S_ISDIR(st.st_mode);
}

// Makes every missing level of the disk path `resolved`; errors show `shownPath`.
void MakeMissingLevels(const std::string& resolved, const std::string& shownPath) {
  std::size_t i = resolved.empty() || resolved[0] != '/' ? 0 : 1;
  while (i <= resolved.size()) {
    std::size_t next = resolved.find('/', i);
    if (next == std::string::npos) {
      next = resolved.size();
    }
    if (next > i) {
      const std::string prefix = resolved.substr(0, next);
      struct stat st;
      const int error = StatusAt(AT_FDCWD, prefix.c_str(), st, 0);
      if (error == 0) {
        if (!S_ISDIR(st.st_mode)) {
          ThrowSystemError("create folder", shownPath, ENOTDIR);
        }
      } else if (!IsMissingError(error)) {
        ThrowSystemError("create folder", shownPath, error);
      } else {
        OwnFolderChange change(prefix);
        if (mkdir(prefix.c_str(), 0777) == 0) {
          change.Added();
        } else if (errno != EEXIST) {
          ThrowSystemError("create folder", shownPath, errno);
        }
      }
    }
    i = next + 1;
  }
}

}  // namespace

void NativeFileSystem::CreateFolders(const std::string& path) {
  const std::string resolved = ResolveNoCase(path, "create folder");
  if (!StandsAsFolder(resolved)) {
    MakeMissingLevels(resolved, path);
  }
}

// A level to be made takes the disk name of the model's level only where the program names of
// the two are the same: a level that stands is never spelt anew, and one whose counterpart is
// named otherwise (the lower-cased aircraft folder of the backups) keeps the caller's spelling.
void NativeFileSystem::CreateFoldersSpeltAs(const std::string& path, const std::string& model) {
  const std::string resolved = ResolveNoCase(path, "create folder");
  if (StandsAsFolder(resolved)) {
    return;
  }
  std::vector<std::string> levels = Levels(resolved);
  const std::vector<std::string> names = Levels(path);
  const std::vector<std::string> modelLevels = Levels(ResolveNoCase(model, "create folder"));
  const std::vector<std::string> modelNames = Levels(model);
  if (levels.size() == names.size() && modelLevels.size() == modelNames.size()) {
    for (std::size_t i = FirstMissingLevel(levels); i < levels.size(); ++i) {
      const std::size_t fromEnd = levels.size() - i;
      if (fromEnd <= modelNames.size() && names[i] == modelNames[modelNames.size() - fromEnd]) {
        levels[i] = modelLevels[modelLevels.size() - fromEnd];
      }
    }
  }
  MakeMissingLevels(JoinLevels(levels), path);
}

namespace {

// Whether `diskName` is a disk name of the program's `name`: one name, read in the program as
// `name`. A name from a record that is not belongs to no folder the record names.
bool SpellsName(std::string_view diskName, std::string_view name) {
  std::string storage;
  return !diskName.empty() && diskName.find('/') == std::string_view::npos &&
         diskName.find('\0') == std::string_view::npos &&
         ProgramNameView(diskName, storage) == name;
}

}  // namespace

std::string NativeFileSystem::DiskNameOf(const std::string& path) {
  const std::string name = SplitParent(path).second;
  std::string diskName = SplitParent(ResolveNoCase(path, "look up")).second;
  if (diskName == DiskPath(name) || !SpellsName(diskName, name)) {
    return {};
  }
  return diskName;
}

// Only the last level takes the name, and only when it is missing: a folder that stands, or a
// file in its place, keeps its spelling whatever a record says.
void NativeFileSystem::CreateFoldersNamed(const std::string& path, const std::string& diskName) {
  const std::string resolved = ResolveNoCase(path, "create folder");
  if (StandsAsFolder(resolved)) {
    return;
  }
  std::vector<std::string> levels = Levels(resolved);
  const std::string name = SplitParent(path).second;
  if (levels.back() == DiskPath(name) && SpellsName(diskName, name) &&
      FirstMissingLevel(levels) < levels.size()) {
    levels.back() = diskName;
  }
  MakeMissingLevels(JoinLevels(levels), path);
}

void NativeFileSystem::RemoveFolder(const std::string& path) {
  const std::string resolved = ResolveNoCase(path, "remove folder");
  const struct stat st = EntryStatus(resolved, "remove folder", path);
  if (S_ISLNK(st.st_mode)) {
    struct stat target;
    if (StatusAt(AT_FDCWD, resolved.c_str(), target, 0) != 0 || !S_ISDIR(target.st_mode)) {
      ThrowSystemError("remove folder", path, ENOTDIR);
    }
    OwnFolderChange change(resolved);
    if (unlink(resolved.c_str()) != 0) {
      ThrowSystemError("remove folder", path, errno);
    }
    change.Removed();
    return;
  }
  OwnFolderChange change(resolved);
  if (rmdir(resolved.c_str()) != 0) {
    ThrowSystemError("remove folder", path, errno);
  }
  change.Removed();
}

namespace {

std::string_view LastComponent(std::string_view path) {
  const std::size_t cut = path.rfind('/');
  return cut == std::string_view::npos ? path : path.substr(cut + 1);
}

// `target`, resolved from `to`, with its last component spelt as `source` (resolved from `from`)
// spells it on disk, when `to` is new and names the file by the name `from` does. A name the
// disk keeps as its raw bytes (not UTF-8, or a character the code page lacks) reads in the
// program as it would from its UTF-8 form; without this its copy or new place would get that
// UTF-8 form, a name the file never had.
std::string TargetKeepingDiskName(const std::string& from, const std::string& source,
                                  const std::string& to, const std::string& target) {
  const std::string_view name = LastComponent(from);
  const std::string_view diskName = LastComponent(source);
  if (name != LastComponent(to) || IsAscii(name) || diskName == DiskPath(name)) {
    return target;
  }
  struct stat st;
  if (StatusAt(AT_FDCWD, target.c_str(), st, AT_SYMLINK_NOFOLLOW) != ENOENT) {
    return target;
  }
  const std::string_view folder =
      std::string_view(target).substr(0, target.size() - LastComponent(target).size());
  return std::string(folder) + std::string(diskName);
}

// CopyFile and CopyFileToNew: `toNew` refuses a target that exists, or appears meanwhile.
void CopyThroughTemporary(const std::string& from, const std::string& to, bool toNew) {
  const std::string source = ResolveNoCase(from, "copy");
  const std::string target = TargetKeepingDiskName(from, source, to, ResolveNoCase(to, "copy"));
  Descriptor in(open(source.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (in.get() < 0) {
    ThrowSystemError("copy", from, errno);
  }
  const struct stat st = RegularFileStatus(in.get(), "copy", from);
  if (toNew) {
    struct stat there;
    const int error = StatusAt(AT_FDCWD, target.c_str(), there, AT_SYMLINK_NOFOLLOW);
    if (error == 0) {
      throw FileSystemError("copy", to, kNameTaken);
    }
    if (!IsMissingError(error)) {
      ThrowSystemError("copy", to, error);
    }
  } else {
    RefuseReadOnlyTarget("copy", target, to);
  }
  // The temporary file comes and goes in the target's folder within the change.
  OwnFolderChange change(target);
  TempFile temp(target, "copy", to);
  CopyBytes(in.get(), temp, from, to);
  // Windows copies the attributes and the time of last change along with the bytes.
  temp.TakeAttributesOf(source, st.st_mode);
  const struct timespec times[2] = {st.st_atim, st.st_mtim};
  futimens(temp.fd(), times);
  if (toNew) {
    temp.CommitAsNew(target);
  } else {
    temp.Commit(target);
  }
  change.Added();
}

}  // namespace

void NativeFileSystem::CopyFile(const std::string& from, const std::string& to) {
  CopyThroughTemporary(from, to, false);
}

void NativeFileSystem::CopyFileToNew(const std::string& from, const std::string& to) {
  CopyThroughTemporary(from, to, true);
}

void NativeFileSystem::DeleteFile(const std::string& path) {
  struct stat st;
  const std::string resolved = ExistingEntry(path, "delete", st);
  if (S_ISDIR(st.st_mode)) {
    ThrowSystemError("delete", path, EISDIR);
  }
  if (!S_ISLNK(st.st_mode) && IsReadOnly(st)) {
    ThrowSystemError("delete", path, EACCES);
  }
  OwnFolderChange change(resolved);
  if (unlink(resolved.c_str()) != 0) {
    ThrowSystemError("delete", path, errno);
  }
  change.Removed();
}

void NativeFileSystem::MoveFile(const std::string& from, const std::string& to) {
  struct stat st;
  const std::string source = ExistingEntry(from, "move", st);
  const std::string target = TargetKeepingDiskName(from, source, to, ResolveNoCase(to, "move"));
  if (S_ISDIR(st.st_mode)) {
    ThrowSystemError("move", from, EISDIR);
  }
  if (S_ISLNK(st.st_mode)) {
    throw FileSystemError("move", from, "a link is not moved; its target is not the program's");
  }
  if (!S_ISREG(st.st_mode)) {
    throw FileSystemError("move", from, "not a regular file");
  }
  if (IsReadOnly(st)) {
    ThrowSystemError("move", from, EACCES);
  }
  // The inode moves as it is: its bytes, permission bits, user.DOSATTRIB and times go with it.
  OwnFolderChange arrival(target);
  OwnFolderChange departure(source);
  RenameToNew(source, target, "move", to);
  arrival.Added();
  departure.Removed();
}

void NativeFileSystem::FlushFolder(const std::string& folder) {
  Descriptor fd(OpenForReading(folder, O_DIRECTORY, "flush"));
  if (fd.get() < 0) {
    ThrowSystemError("flush", folder, errno);
  }
  if (fsync(fd.get()) != 0) {
    ThrowSystemError("flush", folder, errno);
  }
}

bool NativeFileSystem::SameVolume(const std::string& a, const std::string& b) {
  return FolderDevice(a, "same volume") == FolderDevice(b, "same volume");
}

namespace {

// The status of the file `path`, a link followed; throws for a folder.
struct stat FileStatusOf(const std::string& path) {
  struct stat st;
  if (const int error = AsWrittenOrResolved(path, "status", [&st](const std::string& p) {
        return StatusAt(AT_FDCWD, p.c_str(), st, 0);
      })) {
    ThrowSystemError("status", path, error);
  }
  if (S_ISDIR(st.st_mode)) {
    ThrowSystemError("status", path, EISDIR);
  }
  return st;
}

}  // namespace

FileStatus NativeFileSystem::GetFileStatus(const std::string& path) {
  const struct stat st = FileStatusOf(path);
  // Nanoseconds reach from 1677 to 2262; a time beyond reads as the nearest end.
  std::int64_t modified = 0;
  if (__builtin_mul_overflow(static_cast<std::int64_t>(st.st_mtim.tv_sec), 1000000000, &modified) ||
      __builtin_add_overflow(modified, st.st_mtim.tv_nsec, &modified)) {
    modified = st.st_mtim.tv_sec < 0 ? INT64_MIN : INT64_MAX;
  }
  return {static_cast<std::uint64_t>(st.st_size),
          modified,
          {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)}};
}

EntryStamp NativeFileSystem::Stamp(const std::string& path) {
  struct stat st;
  const int error = AsWrittenOrResolved(
      path, "status",
      [&st](const std::string& p) {
        return StatusAt(AT_FDCWD, p.c_str(), st, AT_SYMLINK_NOFOLLOW);
      },
      true);
  if (IsMissingError(error)) {
    return {};
  }
  if (error != 0) {
    ThrowSystemError("status", path, error);
  }
  return StampOf(st);
}

std::uint64_t NativeFileSystem::AllocatedSize(const std::string& path) {
  const struct stat st = FileStatusOf(path);
  // st_blocks counts 512-byte units whatever the volume's block size.
  return static_cast<std::uint64_t>(st.st_blocks) * 512;
}

std::string NativeFileSystem::ReadFile(const std::string& path) {
  EntryStamp unused;
  return ReadFileStamped(path, unused);
}

std::string NativeFileSystem::ReadFileStamped(const std::string& path, EntryStamp& stamp) {
  Descriptor in(OpenForReading(path, O_NONBLOCK, "read"));
  if (in.get() < 0) {
    ThrowSystemError("read", path, errno);
  }
  const struct stat st = RegularFileStatus(in.get(), "read", path);
  std::string bytes = ReadAll(in.get(), static_cast<std::size_t>(st.st_size), "read", path);
  stamp = StampOf(st);
  return bytes;
}

void NativeFileSystem::ReadFileInPieces(const std::string& path,
                                        const std::function<void(std::string_view)>& take) {
  Descriptor in(OpenForReading(path, O_NONBLOCK, "read"));
  if (in.get() < 0) {
    ThrowSystemError("read", path, errno);
  }
  RegularFileStatus(in.get(), "read", path);
  posix_fadvise(in.get(), 0, 0, POSIX_FADV_SEQUENTIAL);
  ReadInPieces(in.get(), "read", path, take);
}

namespace {

// WriteReplacement on disk paths: returns the disk path of the temporary file.
std::string WriteReplacementFile(const std::string& path, const std::string& bytes) {
  const std::string target = ResolveNoCase(path, "write");
  RefuseReadOnlyTarget("write", target, path);
  // The temporary file's own name is left out of the folder's kept names: nothing looks for
  // it ignoring case.
  OwnFolderChange change(target);
  TempFile temp(target, "write", path);
  temp.WriteAll(bytes.data(), bytes.size());
  // A rewritten file keeps its permissions and stored attributes, as one rewritten in place.
  struct stat st;
  if (const int error = StatusAt(AT_FDCWD, target.c_str(), st, 0)) {
    if (!IsMissingError(error)) {
      ThrowSystemError("write", path, error);
    }
  } else if (S_ISREG(st.st_mode)) {
    temp.TakeAttributesOf(target, st.st_mode);
  }
  return temp.Keep();
}

// CommitReplacement of the temporary file at the disk path `temporary`.
void CommitReplacementFile(const std::string& temporary, const std::string& path) {
  const std::string target = ResolveNoCase(path, "write");
  RefuseReadOnlyTarget("write", target, path);
  OwnFolderChange change(target);
  RenameOver(temporary, target, "write", path);
  change.Added();
}

}  // namespace

void NativeFileSystem::WriteFileAtomic(const std::string& path, const std::string& bytes) {
  const std::string temporary = WriteReplacementFile(path, bytes);
  try {
    CommitReplacementFile(temporary, path);
  } catch (...) {
    unlink(temporary.c_str());
    throw;
  }
}

std::string NativeFileSystem::WriteReplacement(const std::string& path, const std::string& bytes) {
  return ProgramPath(WriteReplacementFile(path, bytes));
}

void NativeFileSystem::CommitReplacement(const std::string& temporary, const std::string& path) {
  if (!IsTempName(SplitParent(temporary).second)) {
    throw FileSystemError("write", path, "not a replacement prepared by this program");
  }
  // The folder's name as stored, given back in the program's form, may need the resolution to
  // find its way back: a name kept as raw bytes does.
  CommitReplacementFile(ResolveNoCase(temporary, "write"), path);
}

bool NativeFileSystem::CanOpenForReading(const std::string& path) noexcept {
  try {
    if (path.empty()) {
      return false;
    }
    Descriptor in(OpenForReading(path, O_NONBLOCK, "open"));
    if (in.get() < 0) {
      return false;
    }
    struct stat st;
    return fstat(in.get(), &st) == 0 && S_ISREG(st.st_mode);
  } catch (...) {
    return false;
  }
}

namespace {

// Why Wine cannot open a name that the disk holds as `diskName`: bytes that are not UTF-8, which
// Wine lists with U+FFFD in their place, or a character the code page lacks. Both list under
// Wine's ANSI functions with "?" or a look-alike letter, a name that opens nothing.
std::string WhyWineCannotOpenDiskName(std::string_view diskName) {
  if (IsAscii(diskName) || AnsiFromUtf8(diskName, AnsiCodePage())) {
    return {};
  }
  if (!IsUtf8(diskName)) {
    return "its name is not UTF-8 on disk, and Wine shows U+FFFD (\"?\" in code page " +
           std::to_string(AnsiCodePage()) + ") in place of its bytes";
  }
  return "its name holds a character that code page " + std::to_string(AnsiCodePage()) +
         " lacks, which Wine's ANSI functions show as \"?\" or a look-alike letter";
}

// `realPath` as Wine spells it: the drive whose link reaches it, the nearest when several do,
// else Z:, the root.
std::string WineSpelling(const std::string& realPath) {
  std::string letter = "Z:";
  std::string_view rest = realPath;
  std::size_t nearest = 0;
  for (const WineDrive& drive : ListWineDrives(FindWinePrefix(realPath))) {
    const std::string& folder = drive.folder;
    const bool reaches = folder != "/" && realPath.starts_with(folder) &&
                         (realPath.size() == folder.size() || realPath[folder.size()] == '/');
    if (reaches && folder.size() > nearest) {
      nearest = folder.size();
      letter = drive.letter;
      rest = std::string_view(realPath).substr(folder.size());
    }
  }
  return letter + (rest.empty() ? "\\" : ReplaceAll(ProgramPath(rest), "/", "\\"));
}

}  // namespace

std::string NativeFileSystem::WhyWineCannotOpen(const std::string& path) {
  const std::size_t cut = path.rfind('/');
  const std::string_view name =
      cut == std::string::npos ? std::string_view(path) : std::string_view(path).substr(cut + 1);
  std::string reason = WhyWineCannotOpenName(name);
  if (!reason.empty()) {
    return reason;
  }
  try {
    const std::string disk = ResolveNoCase(path, "look up", false);
    const std::size_t diskCut = disk.rfind('/');
    reason = WhyWineCannotOpenDiskName(diskCut == std::string::npos
                                           ? std::string_view(disk)
                                           : std::string_view(disk).substr(diskCut + 1));
    if (!reason.empty()) {
      return reason;
    }
    const std::unique_ptr<char, void (*)(void*)> real(realpath(disk.c_str(), nullptr), std::free);
    // No drive spells a path longer than Z: and the whole path; most paths are far shorter.
    if (real && std::strlen(real.get()) + 2 > kWineLongestAnsiPath) {
      return WhyWineCannotOpenPath(WineSpelling(real.get()));
    }
  } catch (const FileSystemError&) {
    // Nothing more can be told of an entry that cannot be looked up.
  }
  return {};
}

}  // namespace hb
