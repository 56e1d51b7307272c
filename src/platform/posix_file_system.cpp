// PosixFileSystem: every path is resolved ignoring letter case first, then the POSIX call runs
// on the stored spelling. Attributes follow Wine's conventions (see posix_dos_attributes.h).
#include "platform/posix_file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <random>

#include "platform/file_system_error.h"
#include "platform/name_pattern.h"
#include "platform/posix_case_resolution.h"
#include "platform/posix_dos_attributes.h"

namespace hb {

namespace {

constexpr std::uint32_t kWriteBits = S_IWUSR | S_IWGRP | S_IWOTH;

// Callers pass errno as an argument, so it is read before the exception is built and before
// destructors on the way out can overwrite it.
[[noreturn]] void Fail(const char* operation, const std::string& path, int error) {
  throw FileSystemError(operation, path, std::strerror(error));
}

// Closes a descriptor on every path out of a routine.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  // Stops a comparison such as open(...) < 0 from being passed by mistake, since a bool would
  // otherwise convert to descriptor 0 or 1.
  Descriptor(bool) = delete;
  ~Descriptor() { Close(); }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  int Close() {
    int result = 0;
    if (fd_ >= 0) {
      result = close(fd_);
      // Marks the descriptor as gone, so the destructor does not close a number that another open
      // may have reused by then.
      fd_ = -1;
    }
    return result;
  }

 private:
  int fd_;
};

// A temporary file beside the target, removed unless Commit renamed it over the target.
class TempFile {
 public:
  // The file is made in the target's own folder because rename cannot cross file systems.
  // shownPath is the caller's spelling and serves only for error messages.
  TempFile(const std::string& target, const char* operation, const std::string& shownPath)
      : operation_(operation), shownPath_(shownPath) {
    // The process id separates processes and the shared counter separates threads; the random part
    // covers a leftover file from an earlier process with the same id. Process 4660 with counter 0
    // and random value 0xabc gives ".hb-1234-0-abc.tmp".
    static std::atomic<unsigned> counter{0};
    static thread_local std::mt19937 random{std::random_device{}()};
    const std::string folder = SplitParent(target).first;
    for (int attempt = 0; attempt < 100; ++attempt) {
      // A dot name, so a listing made meanwhile treats it as hidden.
      char name[64];
      std::snprintf(name, sizeof name, ".hb-%x-%x-%x.tmp", static_cast<unsigned>(getpid()),
                    counter++, static_cast<unsigned>(random()));
      std::string candidate = JoinChild(folder, name);
      // O_EXCL makes open fail with EEXIST when the name is taken, so an existing file is never
      // overwritten and the loop tries another name. Any other error would recur, so it is
      // reported at once.
      const int fd = open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (fd >= 0) {
        fd_ = fd;
        // path_ is set only once the file exists. Until then it is empty, which tells the
        // destructor that there is nothing to unlink.
        path_ = std::move(candidate);
        return;
      }
      if (errno != EEXIST) {
        Fail(operation_, shownPath_, errno);
      }
    }
    Fail(operation_, shownPath_, EEXIST);
  }
  ~TempFile() {
    if (fd_ >= 0) {
      close(fd_);
    }
    if (!path_.empty()) {
      unlink(path_.c_str());
    }
  }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  int fd() const { return fd_; }
  const std::string& path() const { return path_; }

  void WriteAll(const char* data, std::size_t size) {
    // write may take fewer bytes than asked for, so the loop moves on by what was written. An
    // interrupted call is simply repeated.
    while (size > 0) {
      const ssize_t written = write(fd_, data, size);
      if (written < 0) {
        if (errno == EINTR) {
          continue;
        }
        Fail(operation_, shownPath_, errno);
      }
      data += written;
      size -= static_cast<std::size_t>(written);
    }
  }

  // Takes over the permission bits and stored DOS attributes of `model`.
  void CopyAttributesFrom(const std::string& model, mode_t mode) {
    // open created the file with 0666 cut down by the umask, so the model's exact bits have to be
    // set explicitly. The mask drops the file-type bits of st_mode.
    if (fchmod(fd_, mode & 07777) != 0) {
      Fail(operation_, shownPath_, errno);
    }
    char buffer[256];
    const ssize_t size = getxattr(model.c_str(), "user.DOSATTRIB", buffer, sizeof buffer);
    // A model whose attribute cannot be read leaves the new file without one. A file system with
    // no support for extended attributes is tolerated too; other failures to store the attribute
    // stop the operation.
    if (size >= 0 &&
        fsetxattr(fd_, "user.DOSATTRIB", buffer, static_cast<std::size_t>(size), 0) != 0 &&
        errno != ENOTSUP && errno != EOPNOTSUPP) {
      Fail(operation_, shownPath_, errno);
    }
  }

  // Flushes the data to disk and renames the file over `target`.
  void Commit(const std::string& target) {
    // The data must reach the disk before the rename does. Otherwise a crash could leave the
    // target's name pointing at an empty or partial file in place of the old contents.
    if (fsync(fd_) != 0) {
      Fail(operation_, shownPath_, errno);
    }
    const int fd = fd_;
    // Cleared before close, because the descriptor must not be closed again by the destructor even
    // when close reports an error.
    fd_ = -1;
    if (close(fd) != 0) {
      Fail(operation_, shownPath_, errno);
    }
    if (rename(path_.c_str(), target.c_str()) != 0) {
      Fail(operation_, shownPath_, errno);
    }
    // The temporary name no longer exists after the rename, and an empty path_ keeps the
    // destructor from unlinking it. When rename fails, path_ is still set and the temporary file
    // is removed.
    path_.clear();
    SyncFolder(SplitParent(target).first);
  }

 private:
  // Flushes the folder entry, so that the rename itself survives a crash. The new contents are
  // already in place by now, so a failure here is not reported.
  static void SyncFolder(const std::string& folder) {
    const int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
      fsync(fd);
      close(fd);
    }
  }

  const char* operation_;
  std::string shownPath_;
  std::string path_;
  int fd_ = -1;
};

// Either sign is enough: no write bit for anyone, or a stored read-only flag. The mode is tested
// first, which spares reading the attribute when it already gives the answer.
bool IsReadOnly(const std::string& path, const struct stat& st) {
  if ((st.st_mode & kWriteBits) == 0) {
    return true;
  }
  const std::optional<std::uint32_t> stored = ReadDosAttrib(path);
  return stored && (*stored & kAttrReadOnly) != 0;
}

// Refuses to replace or delete a read-only file, as Windows does, even for root.
void RefuseReadOnlyTarget(const char* operation, const std::string& resolved,
                          const std::string& shownPath) {
  struct stat st;
  // With no target there is nothing to protect, and creating a new file is allowed. If lstat
  // failed for another reason, the operation that follows meets the error itself.
  if (lstat(resolved.c_str(), &st) != 0) {
    return;
  }
  if (S_ISDIR(st.st_mode)) {
    Fail(operation, shownPath, EISDIR);
  }
  // Only regular files are tested, because the mode of a symbolic link says nothing about whether
  // its target is read-only.
  if (S_ISREG(st.st_mode) && IsReadOnly(resolved, st)) {
    Fail(operation, shownPath, EACCES);
  }
}

// The status of `name` in the folder open as `folderFd` (AT_FDCWD: `name` is a whole path),
// with links followed; a dangling link reads as a file.
bool FollowedStat(int folderFd, const char* name, struct stat& st, bool& isLink) {
  // The entry itself is read first, since that is the only way to tell a link from its target.
  // isLink is set whenever the result is true and left alone when it is false.
  if (fstatat(folderFd, name, &st, AT_SYMLINK_NOFOLLOW) != 0) {
    return false;
  }
  isLink = S_ISLNK(st.st_mode);
  if (isLink) {
    struct stat target;
    if (fstatat(folderFd, name, &target, 0) == 0) {
      st = target;
    } else {
      // A dangling link has no target to describe, so its own status is kept with the type changed
      // to a regular file. Callers testing S_ISDIR then treat it as a file.
      st.st_mode = S_IFREG | (st.st_mode & 07777);
    }
  }
  return true;
}

bool FollowedStat(const std::string& path, struct stat& st, bool& isLink) {
  return FollowedStat(AT_FDCWD, path.c_str(), st, isLink);
}

bool MissingComponent(int error) {
  return error == ENOENT || error == ENOTDIR;
}

// Runs `attempt` on the path as written, and only when a component is missing there, again on
// the path resolved ignoring letter case: most paths are spelled as stored, and this spares them
// the resolution's own lstat. Returns whether the attempt that counted succeeded; errno tells
// why it failed.
template <typename Attempt>
bool AsWrittenOrResolved(const std::string& path, Attempt attempt) {
  if (attempt(path)) {
    return true;
  }
  if (!MissingComponent(errno)) {
    return false;
  }
  // ResolveNoCase makes system calls of its own that overwrite errno, so the first error is saved.
  // It is put back when resolution changes nothing, as with a dangling link, which lstat finds but
  // open cannot follow.
  const int error = errno;
  const std::string resolved = ResolveNoCase(path);
  if (resolved == path) {
    errno = error;
    return false;
  }
  return attempt(resolved);
}

// Opens `path` (resolved when needed) for reading; -1 with errno on failure.
int OpenForReading(const std::string& path, int flags) {
  int fd = -1;
  // The lambda may run twice, and fd keeps the result of the last run. A second run happens only
  // after the first one failed, so no open descriptor is lost.
  AsWrittenOrResolved(path, [&fd, flags](const std::string& p) {
    fd = open(p.c_str(), O_RDONLY | O_CLOEXEC | flags);
    return fd >= 0;
  });
  return fd;
}

// Hidden files pass only under kWithHidden, and folders only under kWithFolders. A file that is
// both hidden and system passes under none of the filters.
bool Admitted(ListFilter filter, std::uint32_t attributes) {
  const bool isFolder = (attributes & kAttrDirectory) != 0;
  const bool hidden = (attributes & kAttrHidden) != 0;
  const bool system = (attributes & kAttrSystem) != 0;
  switch (filter) {
    case ListFilter::kPlain:
      return !isFolder && !hidden && !system;
    case ListFilter::kWithHidden:
      return !isFolder && !system;
    case ListFilter::kWithFolders:
      return !hidden && !system;
  }
  return false;
}

std::string ReadAll(int fd, const char* operation, const std::string& shownPath) {
  // No fstat for the size first: the files read are small, and the walk reads thousands.
  std::string bytes;
  char buffer[65536];
  for (;;) {
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) {
        continue;
      }
      Fail(operation, shownPath, errno);
    }
    if (got == 0) {
      break;
    }
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  return bytes;
}

}  // namespace

std::string PosixFileSystem::CurrentDirectory() {
  std::string buffer(4096, '\0');
  for (;;) {
    if (getcwd(buffer.data(), buffer.size()) != nullptr) {
      // getcwd ends the path with a null byte inside the larger buffer, so the string is cut to
      // the real length. When the path does not fit, the buffer doubles, from 4096 to 8192 and so
      // on.
      buffer.resize(std::strlen(buffer.c_str()));
      return buffer;
    }
    if (errno != ERANGE) {
      Fail("current directory", "", errno);
    }
    buffer.resize(buffer.size() * 2);
  }
}

std::vector<DirEntry> PosixFileSystem::List(const std::string& folder, const std::string& pattern,
                                            ListFilter filter) {
  std::string resolved = folder;
  DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
  if (dir == nullptr && (errno == ENOENT || errno == ENOTDIR)) {
    resolved = ResolveNoCase(folder);
    dir = opendir(resolved.c_str());
  }
  if (dir == nullptr) {
    // A folder that is still missing after resolution lists as empty instead of failing; other
    // errors, such as denied access, are thrown.
    if (errno == ENOENT || errno == ENOTDIR) {
      return {};
    }
    Fail("list", folder, errno);
  }
  std::vector<DirEntry> entries;
  int readError = 0;
  for (;;) {
    // readdir returns null both at the end and on an error, and only errno tells them apart. It
    // must be cleared before each call, since the calls made for the previous entry may have left
    // a value in it.
    errno = 0;
    const dirent* item = readdir(dir);
    if (item == nullptr) {
      readError = errno;
      break;
    }
    const std::string_view name(item->d_name);
    if (!MatchesNamePattern(name, pattern)) {
      continue;
    }
    // Handled before the attributes are worked out, because a name starting with a dot counts as
    // hidden and kWithFolders would then drop both entries.
    if (name == "." || name == "..") {
      if (filter == ListFilter::kWithFolders) {
        entries.push_back({std::string(name), kAttrDirectory, false});
      }
      continue;
    }
    // Skips a plain folder without the cost of a stat. Links and file systems that report no type
    // pass on to FollowedStat, and Admitted decides there.
    if (filter != ListFilter::kWithFolders && item->d_type == DT_DIR) {
      continue;
    }
    const std::string path = JoinChild(resolved, name);
    struct stat st;
    bool isLink = false;
    if (!FollowedStat(dirfd(dir), item->d_name, st, isLink)) {
      continue;  // gone since readdir
    }
    const std::uint32_t attributes = DosAttributesOf(name, st, ReadDosAttrib(path));
    if (Admitted(filter, attributes)) {
      entries.push_back({std::string(name), attributes, isLink});
    }
  }
  // The folder is closed before any throw, and the read error was saved because closedir may
  // change errno.
  closedir(dir);
  if (readError != 0) {
    Fail("list", folder, readError);
  }
  // readdir returns entries in no useful order, so they are sorted once all are collected.
  SortLikeNtfs(entries);
  return entries;
}

std::optional<std::string> PosixFileSystem::LookUp(const std::string& path, bool foldersIncluded) {
  auto [parent, name] = SplitParent(path);
  // Only "", "/" and paths made of nothing but slashes have no last name to look up.
  if (name.empty()) {
    return std::nullopt;
  }
  const auto accept = [foldersIncluded](const std::string& candidate) {
    struct stat st;
    bool isLink = false;
    if (!FollowedStat(candidate, st, isLink)) {
      return false;
    }
    return foldersIncluded || !S_ISDIR(st.st_mode);
  };
  // The exact spelling wins over any other. A rejected entry does not end the search: with a
  // folder "Data" and a file "DATA", looking up "Data" without folders returns "DATA".
  if (accept(path)) {
    return name;
  }
  return FindNoCase(ResolveNoCase(parent), name, accept);
}

bool PosixFileSystem::Exists(const std::string& path) {
  if (path.empty()) {
    return false;
  }
  struct stat st;
  // lstat does not follow links, so a dangling link counts as existing.
  return AsWrittenOrResolved(path,
                             [&st](const std::string& p) { return lstat(p.c_str(), &st) == 0; });
}

std::uint32_t PosixFileSystem::GetAttributes(const std::string& path) {
  std::string found;
  struct stat st;
  bool isLink = false;
  const bool ok = AsWrittenOrResolved(path, [&](const std::string& p) {
    // Remembers which spelling was tried last, because the attribute must be read from the stored
    // name, and the name itself decides whether a dot file is hidden.
    found = p;
    return FollowedStat(p, st, isLink);
  });
  if (!ok) {
    Fail("get attributes", path, errno);
  }
  return DosAttributesOf(SplitParent(found).second, st, ReadDosAttrib(found));
}

void PosixFileSystem::SetAttributes(const std::string& path, std::uint32_t attributes) {
  const std::string resolved = ResolveNoCase(path);
  struct stat st;
  if (stat(resolved.c_str(), &st) != 0) {
    Fail("set attributes", path, errno);
  }
  const mode_t mode = st.st_mode & 07777;
  const mode_t wanted = ModeForAttributes(mode, S_ISDIR(st.st_mode), attributes);
  // chmod is skipped when the bits already match, so a caller who does not own the file is not
  // refused over a change that is not needed.
  if (wanted != mode && chmod(resolved.c_str(), wanted) != 0) {
    Fail("set attributes", path, errno);
  }
  WriteDosAttrib(resolved, attributes, "set attributes");
}

void PosixFileSystem::SetAttributesNormal(const std::string& path) {
  SetAttributes(path, 0);
}

bool PosixFileSystem::IsLink(const std::string& path) {
  struct stat st;
  // The link itself must be examined here, so stat would not do: it follows links and could never
  // report one. A missing path is simply not a link.
  if (lstat(ResolveNoCase(path).c_str(), &st) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) {
      return false;
    }
    Fail("is link", path, errno);
  }
  return S_ISLNK(st.st_mode);
}

FolderIdentity PosixFileSystem::Identity(const std::string& folder) {
  struct stat st;
  if (!AsWrittenOrResolved(folder,
                           [&st](const std::string& p) { return stat(p.c_str(), &st) == 0; })) {
    Fail("identity", folder, errno);
  }
  if (!S_ISDIR(st.st_mode)) {
    Fail("identity", folder, ENOTDIR);
  }
  // Device and inode together name one folder, so two spellings, or a link and its target, give
  // equal identities. An inode number alone can repeat on another file system.
  return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

void PosixFileSystem::CreateFolder(const std::string& path) {
  // Resolution gives existing parents their stored spelling and leaves a new name as written. If
  // "Data" exists, creating "DATA" resolves to "Data" and fails with EEXIST instead of making a
  // twin.
  const std::string resolved = ResolveNoCase(path);
  if (mkdir(resolved.c_str(), 0777) != 0) {
    Fail("create folder", path, errno);
  }
}

void PosixFileSystem::CreateFolders(const std::string& path) {
  const std::string resolved = ResolveNoCase(path);
  // Each pass creates one longer prefix: "/a/b" starts at 1, handles "/a", then "/a/b", and ends
  // with i at 5. Starting past the leading slash and testing next > i both skip empty components.
  std::size_t i = resolved.empty() || resolved[0] != '/' ? 0 : 1;
  while (i <= resolved.size()) {
    std::size_t next = resolved.find('/', i);
    if (next == std::string::npos) {
      next = resolved.size();
    }
    if (next > i) {
      const std::string prefix = resolved.substr(0, next);
      struct stat st;
      if (stat(prefix.c_str(), &st) == 0) {
        if (!S_ISDIR(st.st_mode)) {
          // EEXIST is accepted because another process may create the folder between stat and
          // mkdir.
          Fail("create folder", path, ENOTDIR);
        }
      } else if (mkdir(prefix.c_str(), 0777) != 0 && errno != EEXIST) {
        Fail("create folder", path, errno);
      }
    }
    i = next + 1;
  }
}

void PosixFileSystem::RemoveFolder(const std::string& path) {
  const std::string resolved = ResolveNoCase(path);
  struct stat st;
  if (lstat(resolved.c_str(), &st) != 0) {
    Fail("remove folder", path, errno);
  }
  // rmdir refuses a symbolic link, so a link to a folder is removed with unlink, which leaves the
  // target and its contents alone. Links to files and dangling links are rejected as not being
  // folders.
  if (S_ISLNK(st.st_mode)) {
    struct stat target;
    if (stat(resolved.c_str(), &target) != 0 || !S_ISDIR(target.st_mode)) {
      Fail("remove folder", path, ENOTDIR);
    }
    if (unlink(resolved.c_str()) != 0) {
      Fail("remove folder", path, errno);
    }
    return;
  }
  if (rmdir(resolved.c_str()) != 0) {
    Fail("remove folder", path, errno);
  }
}

void PosixFileSystem::CopyFile(const std::string& from, const std::string& to) {
  const std::string source = ResolveNoCase(from);
  const std::string target = ResolveNoCase(to);
  Descriptor in(open(source.c_str(), O_RDONLY | O_CLOEXEC));
  if (in.get() < 0) {
    Fail("copy", from, errno);
  }
  struct stat st;
  // Taken from the open descriptor before the first read, so the status belongs to the file being
  // copied and its access time is the one from before the copy.
  if (fstat(in.get(), &st) != 0) {
    Fail("copy", from, errno);
  }
  // Opening a folder read-only succeeds on POSIX, so it has to be rejected here.
  if (S_ISDIR(st.st_mode)) {
    Fail("copy", from, EISDIR);
  }
  RefuseReadOnlyTarget("copy", target, to);
  // From here on, an exception makes the destructor remove the partial copy, and the target stays
  // as it was until Commit.
  TempFile temp(target, "copy", to);
  char buffer[65536];
  for (;;) {
    const ssize_t got = read(in.get(), buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) {
        continue;
      }
      Fail("copy", from, errno);
    }
    if (got == 0) {
      break;
    }
    temp.WriteAll(buffer, static_cast<std::size_t>(got));
  }
  // Windows copies the attributes and the time of last change along with the bytes.
  temp.CopyAttributesFrom(source, st.st_mode);
  const struct timespec times[2] = {st.st_atim, st.st_mtim};
  // Must follow the last write, which would set the modification time anew, and come before
  // Commit, which closes the descriptor. The copy goes on even if the times cannot be set.
  futimens(temp.fd(), times);
  temp.Commit(target);
}

void PosixFileSystem::DeleteFile(const std::string& path) {
  const std::string resolved = ResolveNoCase(path);
  struct stat st;
  if (lstat(resolved.c_str(), &st) != 0) {
    Fail("delete", path, errno);
  }
  if (S_ISDIR(st.st_mode)) {
    Fail("delete", path, EISDIR);
  }
  // Deleting a link leaves its target untouched, so a read-only target does not matter here.
  if (!S_ISLNK(st.st_mode) && IsReadOnly(resolved, st)) {
    Fail("delete", path, EACCES);
  }
  if (unlink(resolved.c_str()) != 0) {
    Fail("delete", path, errno);
  }
}

std::string PosixFileSystem::ReadFile(const std::string& path) {
  Descriptor in(OpenForReading(path, 0));
  if (in.get() < 0) {
    Fail("read", path, errno);
  }
  return ReadAll(in.get(), "read", path);
}

void PosixFileSystem::WriteFileAtomic(const std::string& path, const std::string& bytes) {
  const std::string target = ResolveNoCase(path);
  RefuseReadOnlyTarget("write", target, path);
  TempFile temp(target, "write", path);
  temp.WriteAll(bytes.data(), bytes.size());
  // A rewritten file keeps its permissions and stored attributes, as one rewritten in place.
  struct stat st;
  // A new file has nothing to copy from and keeps the default permissions it was created with.
  if (stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
    temp.CopyAttributesFrom(target, st.st_mode);
  }
  temp.Commit(target);
}

bool PosixFileSystem::CanOpenForReading(const std::string& path) noexcept {
  // An exception leaving a noexcept function ends the program, and building or resolving the path
  // may throw, for instance when memory runs out.
  try {
    if (path.empty()) {
      return false;
    }
    // Without O_NONBLOCK, opening a named pipe that has no writer would hang. fstat then rejects
    // pipes, devices and folders, leaving only regular files.
    Descriptor in(OpenForReading(path, O_NONBLOCK));
    if (in.get() < 0) {
      return false;
    }
    struct stat st;
    return fstat(in.get(), &st) == 0 && S_ISREG(st.st_mode);
  } catch (...) {
    return false;
  }
}

}  // namespace hb
