// NativeFileSystem on Windows: the file-system contract on the wide-character Win32 API, with
// byte texts converted through the ANSI code page at the boundary. Windows itself resolves
// letter case and keeps the attributes; this file adds the listing filters and order of the
// contract, the read-only refusal wherever the system would let it pass (a rename of a
// read-only file, for one), the temporary-file-then-rename replacement, and the refusals that
// keep Wine from deleting or moving through links. A query that fails for any reason but a
// missing entry throws; it is never an answer.
#include "platform/native_file_system.h"

#include <windows.h>

// <windows.h> maps these names to their ANSI or wide forms; here they are the contract's methods.
#undef CopyFile
#undef DeleteFile
#undef MoveFile

#include <algorithm>
#include <atomic>
#include <memory>
#include <random>
#include <string_view>

#include "platform/file_system_error.h"
#include "platform/listing_filter.h"
#include "platform/name_pattern.h"
#include "platform/temp_name.h"
#include "platform/win32/ansi_text.h"
#include "platform/win32/system_error.h"
#include "platform/win32/wine_links.h"

namespace hb {

namespace {

bool IsSeparator(wchar_t c) {
  return c == L'\\' || c == L'/';
}

// The position where the last component of `path` begins.
std::size_t NameStart(std::wstring_view path) {
  const std::size_t cut = path.find_last_of(L"\\/:");
  return cut == std::wstring_view::npos ? 0 : cut + 1;
}

// A fresh temporary name in the folder of `path`, so a rename can replace `path` in one step.
std::wstring TemporaryPathBeside(const std::wstring& path) {
  static std::atomic<unsigned> counter{0};
  static thread_local std::mt19937 random{std::random_device{}()};
  return path.substr(0, NameStart(path)) +
         WideFromAnsi(MakeTempName(static_cast<unsigned>(GetCurrentProcessId()), counter++,
                                   static_cast<unsigned>(random())));
}

// Removes the temporary file of a replacement unless the replacement went through.
class TemporaryFile {
 public:
  explicit TemporaryFile(std::wstring path) : path_(std::move(path)) {}
  ~TemporaryFile() {
    if (!kept_) {
      // A copy carries the source's attributes, read-only included, which would stop the delete.
      SetFileAttributesW(path_.c_str(), FILE_ATTRIBUTE_NORMAL);
      ::DeleteFileW(path_.c_str());
    }
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  const std::wstring& path() const { return path_; }
  void Keep() { kept_ = true; }

 private:
  std::wstring path_;
  bool kept_ = false;
};

class FindHandle {
 public:
  explicit FindHandle(HANDLE handle) : handle_(handle) {}
  ~FindHandle() { FindClose(handle_); }
  FindHandle(const FindHandle&) = delete;
  FindHandle& operator=(const FindHandle&) = delete;

 private:
  HANDLE handle_;
};

class FileHandle {
 public:
  explicit FileHandle(HANDLE handle) : handle_(handle) {}
  ~FileHandle() { Close(); }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;

  HANDLE get() const { return handle_; }
  bool Close() {
    if (handle_ == INVALID_HANDLE_VALUE) {
      return true;
    }
    const bool closed = CloseHandle(handle_) != 0;
    handle_ = INVALID_HANDLE_VALUE;
    return closed;
  }

 private:
  HANDLE handle_;
};

// The position after `count` more components of `path` from `at`, separators included.
std::size_t SkipComponents(const std::wstring& path, std::size_t at, int count) {
  for (int part = 0; part < count && at < path.size(); ++part) {
    while (at < path.size() && !IsSeparator(path[at])) {
      ++at;
    }
    if (at < path.size()) {
      ++at;
    }
  }
  return at;
}

// The length of the part of `path` that names a drive, share or root rather than a folder.
std::size_t RootLength(const std::wstring& path) {
  std::size_t at = 0;
  if (path.rfind(L"\\\\?\\", 0) == 0 || path.rfind(L"\\\\.\\", 0) == 0) {
    at = 4;
    if (path.compare(at, 4, L"UNC\\") == 0) {
      return SkipComponents(path, at + 4, 2);  // server and share
    }
  } else if (path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1])) {
    return SkipComponents(path, 2, 2);
  }
  if (path.size() >= at + 2 && path[at + 1] == L':') {
    at += 2;
  }
  if (at < path.size() && IsSeparator(path[at])) {
    ++at;
  }
  return at;
}

// Windows refuses to delete or replace a read-only file; the check is made here as well so the
// refusal holds wherever the backend runs (Wine as root would let it through). A target whose
// attributes cannot be read is refused too: it might be read-only. Returns the target's
// attributes, or INVALID_FILE_ATTRIBUTES when there is no target yet.
DWORD RefuseReadOnlyTarget(const std::string& operation, const std::string& path,
                           const std::wstring& widePath) {
  const DWORD attributes = GetFileAttributesW(widePath.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = GetLastError();
    if (!IsMissingError(error)) {
      ThrowSystemError(operation, path, error);
    }
  } else if ((attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) != 0) {
    ThrowSystemError(operation, path, ERROR_ACCESS_DENIED);
  }
  return attributes;
}

// What GetFileInformationByHandle tells of the entry `path` leads to, links followed.
BY_HANDLE_FILE_INFORMATION EntryInformation(const std::string& path, const std::string& operation) {
  // FILE_FLAG_BACKUP_SEMANTICS opens folders too; without OPEN_REPARSE_POINT a link is followed.
  FileHandle file(CreateFileW(WideFromAnsi(path).c_str(), FILE_READ_ATTRIBUTES,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (file.get() == INVALID_HANDLE_VALUE) {
    ThrowLastError(operation, path);
  }
  BY_HANDLE_FILE_INFORMATION info;
  if (!GetFileInformationByHandle(file.get(), &info)) {
    ThrowLastError(operation, path);
  }
  return info;
}

// The volume serial number of the folder `folder` leads to.
DWORD FolderVolume(const std::string& folder) {
  const BY_HANDLE_FILE_INFORMATION info = EntryInformation(folder, "same volume");
  if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
    ThrowSystemError("same volume", folder, ERROR_DIRECTORY);
  }
  return info.dwVolumeSerialNumber;
}

// Flushes the bytes of the file `path` to disk, read-only or not.
void FlushToDisk(const std::wstring& path, const std::string& operation,
                 const std::string& shownPath) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    ThrowLastError(operation, shownPath);
  }
  // A read-only file opens for writing only once the bit is off; it goes back on after.
  const bool readOnly = (attributes & FILE_ATTRIBUTE_READONLY) != 0;
  if (readOnly && !SetFileAttributesW(path.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY)) {
    ThrowLastError(operation, shownPath);
  }
  FileHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
  if (file.get() == INVALID_HANDLE_VALUE || !FlushFileBuffers(file.get()) || !file.Close()) {
    ThrowLastError(operation, shownPath);
  }
  if (readOnly && !SetFileAttributesW(path.c_str(), attributes)) {
    ThrowLastError(operation, shownPath);
  }
}

}  // namespace

std::string NativeFileSystem::CurrentDirectory() {
  const DWORD size = GetCurrentDirectoryW(0, nullptr);
  if (size == 0) {
    ThrowLastError("current directory", "");
  }
  std::wstring wide(size, L'\0');
  const DWORD length = GetCurrentDirectoryW(size, wide.data());
  if (length == 0 || length >= size) {
    ThrowLastError("current directory", "");
  }
  wide.resize(length);
  return AnsiFromWide(wide);
}

std::vector<DirEntry> NativeFileSystem::List(const std::string& folder, const std::string& pattern,
                                             ListFilter filter) {
  // Every name is fetched and matched here rather than by the system, whose matching also
  // tries the 8.3 short names ("*.cfg" would find "notes.cfgx" through "NOTES~1.CFG").
  std::wstring prefix = WideFromAnsi(folder);
  if (!prefix.empty() && !IsSeparator(prefix.back())) {
    prefix += L'\\';
  }
  const std::wstring query = prefix + L'*';
  WIN32_FIND_DATAW data;
  HANDLE handle = FindFirstFileExW(query.c_str(), FindExInfoBasic, &data, FindExSearchNameMatch,
                                   nullptr, FIND_FIRST_EX_LARGE_FETCH);
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    // Beyond MAX_PATH Windows answers "not found" for a folder that may well be there: taken
    // for missing, the aircraft in it would be left out with no word.
    if (IsMissingError(error) && query.size() >= MAX_PATH) {
      ThrowSystemError("list", folder, ERROR_FILENAME_EXCED_RANGE);
    }
    if (IsMissingError(error)) {
      return {};
    }
    ThrowSystemError("list", folder, error);
  }
  FindHandle closer(handle);
  // Under Wine a link to a file looks like the file; only its resolved path gives it away.
  std::wstring folderFinal;
  if (RunningUnderWine()) {
    folderFinal = FinalPath(prefix.empty() ? std::wstring(L".") : prefix, "list", folder);
    if (folderFinal.empty()) {
      return {};  // removed since it was opened
    }
  }
  std::vector<DirEntry> entries;
  while (true) {
    DirEntry entry;
    entry.name = AnsiFromWide(data.cFileName);
    entry.attributes = data.dwFileAttributes;
    entry.isLink = (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
    if (PassesListFilter(filter, entry.name, entry.attributes) &&
        MatchesNamePattern(entry.name, pattern)) {
      // Wine opens a device, or nothing, for a name it cannot open as a file ("con.air",
      // "a?b.gau"): no link can be told there, and the entry lists as the folder shows it.
      if (!folderFinal.empty() && !entry.isLink && (entry.attributes & kAttrDirectory) == 0 &&
          WhyWineCannotOpenName(entry.name).empty()) {
        const std::wstring path = prefix + data.cFileName;
        entry.isLink =
            ResolvesElsewhere(folderFinal, path, data.cFileName, "list", AnsiFromWide(path));
      }
      entries.push_back(std::move(entry));
    }
    if (!FindNextFileW(handle, &data)) {
      const DWORD error = GetLastError();
      if (error == ERROR_NO_MORE_FILES) {
        break;
      }
      ThrowSystemError("list", folder, error);
    }
  }
  SortLikeNtfs(entries);
  return entries;
}

namespace {

// LookUp of an entry its folder's listing does not show: its last component as written when it
// exists (a folder only when folders are asked for), nothing when it is missing.
std::optional<std::string> UnlistedEntry(const std::string& path, const std::wstring& wide,
                                         bool foldersIncluded) {
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = GetLastError();
    if (IsMissingError(error)) {
      return std::nullopt;
    }
    ThrowSystemError("look up", path, error);
  }
  if (!foldersIncluded && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return std::nullopt;
  }
  // Cut on the wide text: in a double-byte code page a "\\" byte can be half a character.
  const std::size_t cut = wide.find_last_of(L"\\/:");
  return cut == std::wstring::npos ? path : AnsiFromWide(wide.substr(cut + 1));
}

}  // namespace

std::optional<std::string> NativeFileSystem::LookUp(const std::string& path, bool foldersIncluded) {
  const std::wstring wide = WideFromAnsi(path);
  if (wide.empty() || IsSeparator(wide.back()) || wide.find_first_of(L"*?") != std::wstring::npos) {
    return std::nullopt;
  }
  // For "con.air" or "nul.cfg" Wine answers with its device, whether or not such a file is
  // there: no file of that name can be reached.
  const std::size_t cut = path.find_last_of("\\/:");
  if (!DeviceNameOf(cut == std::string::npos ? std::string_view(path)
                                             : std::string_view(path).substr(cut + 1))
           .empty()) {
    return std::nullopt;
  }
  WIN32_FIND_DATAW data;
  HANDLE handle =
      FindFirstFileExW(wide.c_str(), FindExInfoBasic, &data, FindExSearchNameMatch, nullptr, 0);
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    if (IsMissingError(error)) {
      return std::nullopt;
    }
    // Wine leaves its prefix folder out of the listing of the folder that holds it, so a search
    // for it (through Z:) ends before its first entry, though the folder is there. It keeps
    // the caller's spelling: none other is to be had.
    if (error == ERROR_NO_MORE_FILES) {
      return UnlistedEntry(path, wide, foldersIncluded);
    }
    ThrowSystemError("look up", path, error);
  }
  FindClose(handle);
  if (!foldersIncluded && (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return std::nullopt;
  }
  return AnsiFromWide(data.cFileName);
}

bool NativeFileSystem::Exists(const std::string& path) {
  if (path.empty()) {
    return false;
  }
  if (GetFileAttributesW(WideFromAnsi(path).c_str()) != INVALID_FILE_ATTRIBUTES) {
    return true;
  }
  const DWORD error = GetLastError();
  if (!IsMissingError(error)) {
    ThrowSystemError("exists", path, error);
  }
  return false;
}

std::uint32_t NativeFileSystem::GetAttributes(const std::string& path) {
  const DWORD attributes = GetFileAttributesW(WideFromAnsi(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    ThrowLastError("get attributes", path);
  }
  return attributes;
}

void NativeFileSystem::SetAttributes(const std::string& path, std::uint32_t attributes) {
  const std::wstring wide = WideFromAnsi(path);
  const DWORD current = GetFileAttributesW(wide.c_str());
  if (current == INVALID_FILE_ATTRIBUTES) {
    ThrowLastError("set attributes", path);
  }
  constexpr DWORD kChosen = kAttrReadOnly | kAttrHidden | kAttrSystem;
  constexpr DWORD kKept = FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED |
                          FILE_ATTRIBUTE_OFFLINE | FILE_ATTRIBUTE_TEMPORARY;
  DWORD wanted = (current & kKept) | (attributes & kChosen);
  if (wanted == 0) {
    wanted = FILE_ATTRIBUTE_NORMAL;
  }
  if (!SetFileAttributesW(wide.c_str(), wanted)) {
    ThrowLastError("set attributes", path);
  }
}

void NativeFileSystem::SetAttributesNormal(const std::string& path) {
  if (!SetFileAttributesW(WideFromAnsi(path).c_str(), FILE_ATTRIBUTE_NORMAL)) {
    ThrowLastError("set attributes", path);
  }
}

FolderAttributes NativeFileSystem::GetFolderAttributes(const std::string& folder) {
  const std::uint32_t attributes = GetAttributes(folder);
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
    ThrowSystemError("get attributes", folder, ERROR_DIRECTORY);
  }
  return {attributes, std::nullopt};
}

void NativeFileSystem::SetFolderAttributes(const std::string& folder,
                                           const FolderAttributes& attributes) {
  const std::wstring wide = WideFromAnsi(folder);
  const DWORD current = GetFileAttributesW(wide.c_str());
  if (current == INVALID_FILE_ATTRIBUTES) {
    ThrowLastError("set attributes", folder);
  }
  if ((current & FILE_ATTRIBUTE_DIRECTORY) == 0) {
    ThrowSystemError("set attributes", folder, ERROR_DIRECTORY);
  }
  if (!attributes.stored) {
    return;
  }
  // What SetFileAttributesW takes; the others (the directory bit, a reparse point) the folder
  // has by what it is.
  constexpr DWORD kSettable = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN |
                              FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                              FILE_ATTRIBUTE_NOT_CONTENT_INDEXED | FILE_ATTRIBUTE_OFFLINE |
                              FILE_ATTRIBUTE_TEMPORARY;
  DWORD wanted = *attributes.stored & kSettable;
  if (wanted == 0) {
    wanted = FILE_ATTRIBUTE_NORMAL;
  }
  if (wanted != (current & kSettable) && !SetFileAttributesW(wide.c_str(), wanted)) {
    ThrowLastError("set attributes", folder);
  }
}

bool NativeFileSystem::IsLink(const std::string& path) {
  // Every reparse point counts, junctions included, so no walk or deletion goes through one.
  const std::wstring wide = WideFromAnsi(path);
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = GetLastError();
    if (IsMissingError(error)) {
      return false;
    }
    ThrowSystemError("is link", path, error);
  }
  if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
    return true;
  }
  return RunningUnderWine() && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
         ResolvesElsewhere(wide, "is link", path);
}

FolderIdentity NativeFileSystem::Identity(const std::string& folder) {
  // Opening without FILE_FLAG_OPEN_REPARSE_POINT follows a link to the real folder.
  FileHandle file(CreateFileW(WideFromAnsi(folder).c_str(), FILE_READ_ATTRIBUTES,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (file.get() == INVALID_HANDLE_VALUE) {
    ThrowLastError("identity", folder);
  }
  BY_HANDLE_FILE_INFORMATION info;
  if (!GetFileInformationByHandle(file.get(), &info)) {
    ThrowLastError("identity", folder);
  }
  if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
    ThrowSystemError("identity", folder, ERROR_DIRECTORY);
  }
  FolderIdentity identity;
  identity.device = info.dwVolumeSerialNumber;
  identity.inode = (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
  return identity;
}

void NativeFileSystem::CreateFolder(const std::string& path) {
  if (!CreateDirectoryW(WideFromAnsi(path).c_str(), nullptr)) {
    ThrowLastError("create folder", path);
  }
}

void NativeFileSystem::CreateFolders(const std::string& path) {
  // Walked on the wide text: in a double-byte code page a "\" byte can be half a character.
  const std::wstring wide = WideFromAnsi(path);
  std::size_t at = RootLength(wide);
  while (at < wide.size()) {
    std::size_t end = at;
    while (end < wide.size() && !IsSeparator(wide[end])) {
      ++end;
    }
    if (end > at) {
      const std::wstring level = wide.substr(0, end);
      const DWORD attributes = GetFileAttributesW(level.c_str());
      if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD queryError = GetLastError();
        if (!IsMissingError(queryError)) {
          ThrowSystemError("create folder", path, queryError);
        }
        if (!CreateDirectoryW(level.c_str(), nullptr)) {
          const DWORD error = GetLastError();
          if (error != ERROR_ALREADY_EXISTS) {
            ThrowSystemError("create folder", path, error);
          }
        }
      } else if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        ThrowSystemError("create folder", path, ERROR_ALREADY_EXISTS);
      }
    }
    at = end + 1;
  }
}

// A name the program passes is the name Windows stores: the model has nothing to add.
void NativeFileSystem::CreateFoldersSpeltAs(const std::string& path, const std::string&) {
  CreateFolders(path);
}

std::string NativeFileSystem::DiskNameOf(const std::string&) {
  return {};
}

void NativeFileSystem::CreateFoldersNamed(const std::string& path, const std::string&) {
  CreateFolders(path);
}

void NativeFileSystem::RemoveFolder(const std::string& path) {
  const std::wstring wide = WideFromAnsi(path);
  // Windows removes a junction or a link to a folder as the link and leaves its target alone.
  // Wine 8 follows the link instead and removes the target when it is empty, so there a link
  // is refused: nothing is ever removed through one.
  if (RunningUnderWine()) {
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
      ThrowLastError("remove folder", path);
    }
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
      throw FileSystemError("remove folder", path,
                            "Wine cannot remove a link to a folder without removing its target");
    }
  }
  if (!RemoveDirectoryW(wide.c_str())) {
    ThrowLastError("remove folder", path);
  }
}

namespace {

// CopyFile and CopyFileToNew: `toNew` refuses a target that exists, or appears meanwhile.
void CopyThroughTemporary(const std::string& from, const std::string& to, bool toNew) {
  const std::wstring wideFrom = WideFromAnsi(from);
  const std::wstring wideTo = WideFromAnsi(to);
  if (toNew) {
    if (GetFileAttributesW(wideTo.c_str()) != INVALID_FILE_ATTRIBUTES) {
      throw FileSystemError("copy", to, kNameTaken);
    }
  } else {
    RefuseReadOnlyTarget("copy", to, wideTo);
  }
  TemporaryFile temporary(TemporaryPathBeside(wideTo));
  const DWORD sourceAttributes = GetFileAttributesW(wideFrom.c_str());
  // The system's own copy, in its own large blocks, takes the attributes and the time of last
  // change along.
  if (!CopyFileExW(wideFrom.c_str(), temporary.path().c_str(), nullptr, nullptr, nullptr,
                   COPY_FILE_FAIL_IF_EXISTS)) {
    const DWORD error = GetLastError();
    const bool sourceMissing = GetFileAttributesW(wideFrom.c_str()) == INVALID_FILE_ATTRIBUTES;
    ThrowSystemError("copy", sourceMissing ? from : to, error);
  }
  // The copy is on the disk before it takes the name: the source may go once this returns.
  FlushToDisk(temporary.path(), "copy", to);
  // Without REPLACE_EXISTING a name taken meanwhile is refused.
  const DWORD replace = toNew ? 0 : MOVEFILE_REPLACE_EXISTING;
  if (!MoveFileExW(temporary.path().c_str(), wideTo.c_str(), replace | MOVEFILE_WRITE_THROUGH)) {
    ThrowLastError("copy", to);
  }
  temporary.Keep();
  // Wine reads the temporary file's dot name as hidden, and the flush, putting a read-only bit
  // back, stores that hidden bit with it: the copy takes the source's own bits again.
  constexpr DWORD kBits = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
  const DWORD copied = GetFileAttributesW(wideTo.c_str());
  if (sourceAttributes != INVALID_FILE_ATTRIBUTES && copied != INVALID_FILE_ATTRIBUTES &&
      (copied & kBits) != (sourceAttributes & kBits) &&
      !SetFileAttributesW(wideTo.c_str(), (copied & ~kBits) | (sourceAttributes & kBits))) {
    ThrowLastError("copy", to);
  }
}

}  // namespace

void NativeFileSystem::CopyFile(const std::string& from, const std::string& to) {
  CopyThroughTemporary(from, to, false);
}

void NativeFileSystem::CopyFileToNew(const std::string& from, const std::string& to) {
  CopyThroughTemporary(from, to, true);
}

void NativeFileSystem::DeleteFile(const std::string& path) {
  const std::wstring wide = WideFromAnsi(path);
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    ThrowLastError("delete", path);
  }
  if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) {
    ThrowSystemError("delete", path, ERROR_ACCESS_DENIED);
  }
  // Wine deletes what a link to a file points to, and leaves the link.
  if (RunningUnderWine() && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
      ResolvesElsewhere(wide, "delete", path)) {
    throw FileSystemError("delete", path,
                          "Wine cannot delete a link to a file without deleting its target");
  }
  if (!::DeleteFileW(wide.c_str())) {
    ThrowLastError("delete", path);
  }
}

void NativeFileSystem::MoveFile(const std::string& from, const std::string& to) {
  const std::wstring wideFrom = WideFromAnsi(from);
  const DWORD attributes = GetFileAttributesW(wideFrom.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    ThrowLastError("move", from);
  }
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    ThrowSystemError("move", from, ERROR_ACCESS_DENIED);
  }
  if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 ||
      (RunningUnderWine() && ResolvesElsewhere(wideFrom, "move", from))) {
    throw FileSystemError("move", from, "a link is not moved; its target is not the program's");
  }
  // Windows renames a read-only file; it cannot delete one, and a move deletes the source.
  if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) {
    ThrowSystemError("move", from, ERROR_ACCESS_DENIED);
  }
  // Without REPLACE_EXISTING an existing target is refused, without COPY_ALLOWED another volume.
  if (!MoveFileExW(wideFrom.c_str(), WideFromAnsi(to).c_str(), MOVEFILE_WRITE_THROUGH)) {
    ThrowLastError("move", to);
  }
}

void NativeFileSystem::FlushFolder(const std::string&) {
  // Each move was made with MOVEFILE_WRITE_THROUGH: nothing is left to flush.
}

bool NativeFileSystem::SameVolume(const std::string& a, const std::string& b) {
  return FolderVolume(a) == FolderVolume(b);
}

FileStatus NativeFileSystem::GetFileStatus(const std::string& path) {
  const BY_HANDLE_FILE_INFORMATION info = EntryInformation(path, "status");
  if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    ThrowSystemError("status", path, ERROR_ACCESS_DENIED);
  }
  // FILETIME counts 100-ns ticks from 1601, the contract nanoseconds from 1970, which reach
  // from 1677 to 2262; a time beyond, a zeroed one from 1601 say, reads as the nearest end.
  constexpr std::uint64_t kTicksAt1970 = 116444736000000000;
  constexpr std::uint64_t kMostTicks = INT64_MAX / 100;
  const std::uint64_t ticks =
      (static_cast<std::uint64_t>(info.ftLastWriteTime.dwHighDateTime) << 32) |
      info.ftLastWriteTime.dwLowDateTime;
  FileStatus status;
  status.size = (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
  status.identity.volume = info.dwVolumeSerialNumber;
  status.identity.index =
      (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
  if (ticks >= kTicksAt1970) {
    const std::uint64_t after = ticks - kTicksAt1970;
    status.modified = after > kMostTicks ? INT64_MAX : static_cast<std::int64_t>(after) * 100;
  } else {
    const std::uint64_t before = kTicksAt1970 - ticks;
    status.modified = before > kMostTicks ? INT64_MIN : -static_cast<std::int64_t>(before) * 100;
  }
  return status;
}

// The stamp is asked apart: a listing and a read tell no more than Stamp does.
std::vector<DirEntry> NativeFileSystem::ListStamped(const std::string& folder,
                                                    const std::string& pattern, ListFilter filter,
                                                    EntryStamp& stamp) {
  return FileSystem::ListStamped(folder, pattern, filter, stamp);
}

std::string NativeFileSystem::ReadFileStamped(const std::string& path, EntryStamp& stamp) {
  return FileSystem::ReadFileStamped(path, stamp);
}

EntryStamp NativeFileSystem::Stamp(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExW(WideFromAnsi(path).c_str(), GetFileExInfoStandard, &data)) {
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) {
      return {};
    }
    ThrowSystemError("status", path, error);
  }
  EntryStamp stamp;
  stamp.exists = true;
  stamp.size = (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
  stamp.modified = static_cast<std::int64_t>(
      (static_cast<std::uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32) |
      data.ftLastWriteTime.dwLowDateTime);
  stamp.changed = static_cast<std::int64_t>(
      (static_cast<std::uint64_t>(data.ftCreationTime.dwHighDateTime) << 32) |
      data.ftCreationTime.dwLowDateTime);
  stamp.attributes = data.dwFileAttributes;
  return stamp;
}

std::uint64_t NativeFileSystem::AllocatedSize(const std::string& path) {
  FileHandle file(CreateFileW(WideFromAnsi(path).c_str(), FILE_READ_ATTRIBUTES,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (file.get() == INVALID_HANDLE_VALUE) {
    ThrowLastError("status", path);
  }
  FILE_STANDARD_INFO info{};
  if (!GetFileInformationByHandleEx(file.get(), FileStandardInfo, &info, sizeof(info))) {
    ThrowLastError("status", path);
  }
  if (info.Directory) {
    ThrowSystemError("status", path, ERROR_ACCESS_DENIED);
  }
  return static_cast<std::uint64_t>(info.AllocationSize.QuadPart);
}

std::string NativeFileSystem::ReadFile(const std::string& path) {
  FileHandle file(CreateFileW(WideFromAnsi(path).c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  if (file.get() == INVALID_HANDLE_VALUE) {
    ThrowLastError("read", path);
  }
  // One read of the size the file has; the byte to spare tells the end. A file that grew since
  // is read on until a read gives nothing.
  std::size_t expected = 0;
  LARGE_INTEGER size;
  if (GetFileSizeEx(file.get(), &size) && size.QuadPart > 0) {
    expected = static_cast<std::size_t>(size.QuadPart);
  }
  std::string bytes(expected + 1, '\0');
  std::size_t done = 0;
  while (true) {
    if (done == bytes.size()) {
      bytes.resize(bytes.size() + std::max<std::size_t>(bytes.size() / 2, 64 * 1024));
    }
    const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 30));
    DWORD got = 0;
    if (!::ReadFile(file.get(), bytes.data() + done, wanted, &got, nullptr)) {
      ThrowLastError("read", path);
    }
    if (got == 0) {
      break;
    }
    done += got;
    if (done < bytes.size() && done == expected) {
      break;
    }
  }
  bytes.resize(done);
  return bytes;
}

void NativeFileSystem::ReadFileInPieces(const std::string& path,
                                        const std::function<void(std::string_view)>& take) {
  FileHandle file(CreateFileW(WideFromAnsi(path).c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  if (file.get() == INVALID_HANDLE_VALUE) {
    ThrowLastError("read", path);
  }
  constexpr DWORD kPiece = 1 << 20;
  const std::unique_ptr<char[]> buffer(new char[kPiece]);
  for (;;) {
    DWORD got = 0;
    if (!::ReadFile(file.get(), buffer.get(), kPiece, &got, nullptr)) {
      ThrowLastError("read", path);
    }
    if (got == 0) {
      return;
    }
    take(std::string_view(buffer.get(), got));
  }
}

void NativeFileSystem::WriteFileAtomic(const std::string& path, const std::string& bytes) {
  const std::string temporary = WriteReplacement(path, bytes);
  try {
    CommitReplacement(temporary, path);
  } catch (...) {
    ::DeleteFileW(WideFromAnsi(temporary).c_str());
    throw;
  }
}

std::string NativeFileSystem::WriteReplacement(const std::string& path, const std::string& bytes) {
  const std::wstring wide = WideFromAnsi(path);
  const DWORD targetAttributes = RefuseReadOnlyTarget("write", path, wide);
  TemporaryFile temporary(TemporaryPathBeside(wide));
  FileHandle file(CreateFileW(temporary.path().c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
  if (file.get() == INVALID_HANDLE_VALUE) {
    ThrowLastError("write", path);
  }
  std::size_t done = 0;
  while (done < bytes.size()) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1 << 20));
    DWORD written = 0;
    if (!WriteFile(file.get(), bytes.data() + done, chunk, &written, nullptr)) {
      ThrowLastError("write", path);
    }
    done += written;
  }
  if (!FlushFileBuffers(file.get())) {
    ThrowLastError("write", path);
  }
  if (!file.Close()) {
    ThrowLastError("write", path);
  }
  // A rewritten file stays hidden or system, as one rewritten in place would.
  if (targetAttributes != INVALID_FILE_ATTRIBUTES) {
    const DWORD kept = targetAttributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                           FILE_ATTRIBUTE_NOT_CONTENT_INDEXED);
    if (!SetFileAttributesW(temporary.path().c_str(), kept | FILE_ATTRIBUTE_ARCHIVE)) {
      ThrowLastError("write", path);
    }
  }
  std::string prepared = AnsiFromWide(temporary.path());
  temporary.Keep();
  return prepared;
}

void NativeFileSystem::CommitReplacement(const std::string& temporary, const std::string& path) {
  const std::wstring wideTemporary = WideFromAnsi(temporary);
  if (!IsTempName(AnsiFromWide(wideTemporary.substr(NameStart(wideTemporary))))) {
    throw FileSystemError("write", path, "not a replacement prepared by this program");
  }
  const std::wstring wide = WideFromAnsi(path);
  RefuseReadOnlyTarget("write", path, wide);
  if (!MoveFileExW(wideTemporary.c_str(), wide.c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    ThrowLastError("write", path);
  }
}

bool NativeFileSystem::CanOpenForReading(const std::string& path) noexcept {
  try {
    // Without FILE_FLAG_BACKUP_SEMANTICS a folder does not open, as it should not here.
    FileHandle file(CreateFileW(WideFromAnsi(path).c_str(), GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    return file.get() != INVALID_HANDLE_VALUE;
  } catch (...) {
    return false;
  }
}

std::string NativeFileSystem::WhyWineCannotOpen(const std::string& path) {
  return WhyWineCannotOpenPath(path);
}

}  // namespace hb
