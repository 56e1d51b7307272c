// The file-system contract every part of the program works through, written in Windows terms:
// attribute masks, the three listing filters, case-insensitive lookup that returns the stored
// name, read-only files that cannot be deleted, replaced or moved, atomic replacement, and a
// move that stays on one volume.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/wine_unopenable.h"

namespace hb {

// The reason CopyFileToNew gives for a name that is taken.
inline constexpr const char* kNameTaken = "a file of that name stands there already";

// DOS attribute bits, with the values Windows uses.
enum Attribute : std::uint32_t {
  kAttrReadOnly = 0x1,
  kAttrHidden = 0x2,
  kAttrSystem = 0x4,
  kAttrDirectory = 0x10,
  kAttrArchive = 0x20,
  kAttrNormal = 0x80,
};

enum class ListFilter {
  kPlain,        // files that are neither hidden nor system
  kWithHidden,   // files, hidden ones included, still no system files
  kWithFolders,  // folders and plain files (neither hidden nor system), "." and ".." first
  // The entries of kWithFolders for a walk of a tree, which needs no read-only bit: an entry
  // may lack kAttrReadOnly though it has it. Where the folder tells each entry's kind with its
  // name, the POSIX backend then asks no status of a file or folder, and lists one whose status
  // could not be read as what the folder says it is.
  kWalk,
  // Every file and folder, hidden and system ones too, without "." and "..": what is really
  // there, for telling the user what a command left behind.
  kEverything,
};

struct DirEntry {
  std::string name;          // as stored, in the program's code page
  std::uint32_t attributes;  // Attribute bits; kAttrDirectory for folders and links to folders
  bool isLink = false;       // a symbolic link, junction or other reparse point
  // What AllocatedSize of the entry gives, where the listing's own query of it told that;
  // nothing for a folder, or where the backend did not ask.
  std::optional<std::uint64_t> allocated;
};

// Identity of a real folder, so a walk can enter each one once.
struct FolderIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  bool operator==(const FolderIdentity&) const = default;
};

// What a folder holds of its own besides its entries, so that one removed and made again can
// come back as it was: its attributes as the system stores them (on POSIX the value of
// user.DOSATTRIB, which may hold bits, such as read-only, that Wine does not read back; nothing
// when none is stored), and on POSIX its permission bits.
struct FolderAttributes {
  std::optional<std::uint32_t> stored;
  std::optional<std::uint32_t> mode;
  bool operator==(const FolderAttributes&) const = default;
};

// Which file an entry is: device and inode on POSIX, volume serial number and file index on
// Windows. A rename keeps it; a copy, or another file renamed over the name, does not.
struct FileIdentity {
  std::uint64_t volume = 0;
  std::uint64_t index = 0;
  bool operator==(const FileIdentity&) const = default;
};

// What a file's entry tells of its bytes without reading them, and which file it is.
struct FileStatus {
  std::uint64_t size = 0;
  // The time of last change in nanoseconds since 1970-01-01 UTC, as finely as the volume keeps
  // it (Windows: 100 ns). A copy and a move both keep it.
  std::int64_t modified = 0;
  FileIdentity identity;
  // Equal bytes as far as the entry tells, which a copy shares with its source: the identity
  // is left out. SameFile compares it too.
  bool operator==(const FileStatus& other) const {
    return size == other.size && modified == other.modified;
  }
};

// What one status query tells of an entry, enough to see that it changed since: a folder
// whose entries changed, a file written or renamed over, an entry with new attributes. Equal
// stamps of one path mean the entry did not change as far as the system records; the values
// themselves mean nothing beyond that.
struct EntryStamp {
  bool exists = false;
  std::uint64_t id = 0;  // POSIX: the inode
  std::uint64_t size = 0;
  std::int64_t modified = 0;     // as the system keeps it
  std::int64_t changed = 0;      // POSIX: the time of the inode's last change; attributes move it
  std::uint32_t attributes = 0;  // Windows: the attribute bits
  bool operator==(const EntryStamp&) const = default;
};

// A stamp that no query gives, for an entry whose stamp could not be told: it counts as changed.
EntryStamp UnknownStamp();

// Whether `a` and `b` are the status of one file with the same size and time: a file written
// in place since, or another file put under its name, is not.
inline bool SameFile(const FileStatus& a, const FileStatus& b) {
  return a == b && a.identity == b.identity;
}

// Every failure throws FileSystemError with the operation, the path as the caller gave it and
// the system's reason; no method returns an error code. "Missing" below means that the entry,
// or a folder on the way to it, does not exist. A query that fails for any other reason
// (an I/O error, no access, a loop of links) throws: it is never taken for "missing" or "no".
class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // Throws when the system cannot tell (the folder was removed, say).
  virtual std::string CurrentDirectory() = 0;

  // Entries of `folder` whose names match `pattern` ("*" and "?" wildcards, letter case ignored,
  // "*.*" matches every name), filtered and sorted like NTFS. A missing folder, or a path that
  // is a file, gives an empty listing; a folder that exists but cannot be read throws. An entry
  // that vanished while the folder was read is left out; one whose attributes cannot be read
  // makes the whole listing throw, naming that entry.
  virtual std::vector<DirEntry> List(const std::string& folder, const std::string& pattern,
                                     ListFilter filter) = 0;
  // List, with `stamp` set to the folder's stamp (Stamp of `folder` without its trailing
  // separator) as it was before the entries were read; a backend that can tell it from the
  // listing itself saves the query. A stamp it cannot tell is one no later Stamp gives. Throws
  // as List does, `stamp` then meaning nothing.
  virtual std::vector<DirEntry> ListStamped(const std::string& folder, const std::string& pattern,
                                            ListFilter filter, EntryStamp& stamp);

  // Looks up the last component of `path` in its parent folder ignoring letter case and returns
  // the name as stored, or nothing. With foldersIncluded false only files are found. A missing
  // entry gives nothing; a parent that cannot be searched, or an entry that cannot be examined,
  // throws.
  virtual std::optional<std::string> LookUp(const std::string& path, bool foldersIncluded) = 0;

  // True for an entry that exists (a file, a folder or a link), false for a missing one or an
  // empty path. Throws when it cannot be told: a folder on the way that cannot be searched, an
  // I/O error.
  virtual bool Exists(const std::string& path) = 0;
  // Throws for a missing entry.
  virtual std::uint32_t GetAttributes(const std::string& path) = 0;
  // Sets the hidden, system and read-only bits from `attributes` (others are ignored). Throws
  // for a missing entry.
  virtual void SetAttributes(const std::string& path, std::uint32_t attributes) = 0;
  // Clears read-only, hidden, system and archive. Throws for a missing entry.
  virtual void SetAttributesNormal(const std::string& path) = 0;
  // The attributes of the folder `folder` (links followed). Throws for a missing entry and for
  // one that is no folder.
  virtual FolderAttributes GetFolderAttributes(const std::string& folder) = 0;
  // Gives the folder `folder` what GetFolderAttributes gave, as it gave it: on Windows the bits
  // a folder's attributes can be set to, on POSIX the stored value (or none) and the permission
  // bits. Throws for a missing entry and for one that is no folder.
  virtual void SetFolderAttributes(const std::string& folder,
                                   const FolderAttributes& attributes) = 0;

  // False for a missing entry; throws when the entry cannot be examined (a folder on the way
  // that cannot be searched, a loop of links).
  virtual bool IsLink(const std::string& path) = 0;
  // The identity of the folder `folder` leads to, links followed. Throws for a missing entry and
  // for one that is no folder.
  virtual FolderIdentity Identity(const std::string& folder) = 0;

  // One level. Throws when the entry exists already, as a folder or a file, or its parent is
  // missing.
  virtual void CreateFolder(const std::string& path) = 0;
  // Every missing level; levels that exist as folders are fine. Throws when a level exists as a
  // file or cannot be made.
  virtual void CreateFolders(const std::string& path) = 0;
  // CreateFolders, each level it makes spelt on disk as the level of `model` the same depth
  // from the end is, when the program reads the two names alike: a folder made again, or the
  // backup of one, keeps the disk name of its counterpart. Only a POSIX disk holds names the
  // program reads alike and the disk does not (posix/name_encoding.h); the default is
  // CreateFolders.
  virtual void CreateFoldersSpeltAs(const std::string& path, const std::string& model);
  // The name the entry at `path` is stored under on disk, where a folder made anew at `path`
  // would be stored under another: so that a record can make it again as it was
  // (CreateFoldersNamed). Empty where the two agree, for a missing entry, and by default, as
  // on Windows. Throws when the entry cannot be examined.
  virtual std::string DiskNameOf(const std::string& path);
  // CreateFolders, the last level, when it is made, stored on disk as `diskName` where the
  // program reads that name as the level's own: the name changes how the same folder is spelt
  // and nothing else, and one read otherwise is ignored. The default is CreateFolders.
  virtual void CreateFoldersNamed(const std::string& path, const std::string& diskName);
  // Removes an empty folder; a link to a folder is removed as a link, its target untouched.
  // Throws for a missing entry, a file, or a folder that is not empty. Under Wine, which would
  // remove the target, a link to a folder is refused with a throw.
  virtual void RemoveFolder(const std::string& path) = 0;

  // Copies over an existing file through a temporary file and a rename, so a copy that fails
  // part-way leaves no half-written target. The bytes go in large blocks through the system's
  // own copy where it has one (CopyFileEx, copy_file_range) and are flushed to disk before the
  // rename; the copy takes the source's attributes and time of last change. Throws for a missing
  // source or one that is a folder, a target that is read-only or a folder, a target whose
  // attributes cannot be read (it might be read-only), and a missing target folder.
  virtual void CopyFile(const std::string& from, const std::string& to) = 0;
  // CopyFile onto a name that must be free: a `to` that exists, as a file or a folder, is
  // refused with kNameTaken before anything is copied, and one that appears while the bytes
  // are copied is refused too, changing nothing (the last rename never replaces: MoveFileEx
  // without REPLACE_EXISTING, renameat2 with RENAME_NOREPLACE). Otherwise as CopyFile. The
  // default asks Exists, then calls CopyFile.
  virtual void CopyFileToNew(const std::string& from, const std::string& to);
  // Deletes a file or a link to one (the link, not its target). Throws for a missing entry, a
  // folder, a read-only file, as on Windows, even for a user who could bypass permissions, and
  // a file whose attributes cannot be read. Under Wine, which would delete the target, a link to
  // a file is refused with a throw.
  virtual void DeleteFile(const std::string& path) = 0;
  // Moves the file `from` to `to`, which must not exist, in one step: the same bytes, attributes
  // (hidden, system, archive; on POSIX user.DOSATTRIB and the permission bits) and time of last
  // change, now under `to` with its name spelt as given, and nothing left at `from`. It cannot
  // stop half-way, and one a crash undoes leaves the file where it was. On Windows MoveFileEx
  // without REPLACE_EXISTING or COPY_ALLOWED, with WRITE_THROUGH; on POSIX one rename that never
  // replaces (renameat2 with RENAME_NOREPLACE where the file system has it). Throws, changing
  // nothing, for a missing source, a folder, a link (its target is not ours to move), a `to`
  // that exists or whose folder is missing, a `to` on another volume (see SameVolume), and,
  // as DeleteFile refuses them, a read-only file and one whose attributes cannot be read.
  virtual void MoveFile(const std::string& from, const std::string& to) = 0;
  // Makes the entries moved into or out of `folder` so far last through a crash: on POSIX one
  // fsync of the folder, so that many moves cost one flush; on Windows MoveFile has written
  // through already. Throws for a folder that cannot be opened or flushed. A wrapper that does
  // not forward it flushes nothing, which only leaves the moves to the system's next flush.
  virtual void FlushFolder(const std::string&) {}
  // True when the folders `a` and `b` (links followed) lie on one volume, where MoveFile can
  // take a file from one to the other: on Windows the same volume serial number, on POSIX the
  // same device. Throws for a missing entry, one that is no folder, and a query that fails.
  virtual bool SameVolume(const std::string& a, const std::string& b) = 0;
  // The size and time of last change of the file `path` (a link followed to its file). Throws
  // for a missing entry and a folder.
  virtual FileStatus GetFileStatus(const std::string& path) = 0;
  // The stamp of the entry `path` names, a link itself rather than its target, found ignoring
  // letter case; a missing entry has a stamp too (exists false). Throws when the query fails.
  virtual EntryStamp Stamp(const std::string& path) = 0;
  // The bytes the volume gives the file `path` (whole clusters: what its deletion frees, a
  // file's "size on disk"). Throws for a missing entry and a folder.
  virtual std::uint64_t AllocatedSize(const std::string& path) = 0;
  // Throws for a missing entry and a folder. On POSIX, reading or copying a pipe or a device
  // also throws, at once, rather than wait for bytes that may never come.
  virtual std::string ReadFile(const std::string& path) = 0;
  // ReadFile, with `stamp` set to the file's stamp as it was before the bytes were read, told
  // from the read where the backend can: a link read through then stamps as its target, which
  // no later Stamp of the link gives. Throws as ReadFile does, `stamp` then meaning nothing.
  virtual std::string ReadFileStamped(const std::string& path, EntryStamp& stamp);
  // The bytes ReadFile gives, handed to `take` in order and in pieces (at most a mebibyte each
  // on the native file systems), so that a file of any size is read without being held whole;
  // the same throws. What `take` throws ends the read and reaches the caller.
  virtual void ReadFileInPieces(const std::string& path,
                                const std::function<void(std::string_view)>& take) {
    take(ReadFile(path));
  }
  // WriteReplacement and CommitReplacement in one: a failed write leaves the old file byte for
  // byte and no temporary file. Throws for a target that is read-only, a folder or one whose
  // attributes cannot be read, and for a missing target folder.
  virtual void WriteFileAtomic(const std::string& path, const std::string& bytes) = 0;
  // Writes `bytes` to a new temporary file (MakeTempName) in the folder of `path`, flushed, and
  // returns its path; `path` is untouched. The temporary file takes the attributes `path` has,
  // so that the replacement looks like the file rewritten in place. Throws when `path` exists
  // and is read-only (it could not be replaced later), is a folder or cannot be examined, or the
  // file cannot be written; nothing is then left behind.
  virtual std::string WriteReplacement(const std::string& path, const std::string& bytes) = 0;
  // Renames `temporary`, made by WriteReplacement for `path`, over `path` in one step
  // (MoveFileEx with REPLACE_EXISTING and WRITE_THROUGH on Windows, rename(2) on POSIX). Throws
  // for a read-only `path` or one that cannot be examined, a folder, and a `temporary` that is
  // no temporary file of this program; the temporary file is then left for the caller.
  virtual void CommitReplacement(const std::string& temporary, const std::string& path) = 0;

  // True only for a file that can be opened for reading; never throws.
  virtual bool CanOpenForReading(const std::string& path) noexcept = 0;

  // Why Wine, and a simulator under it, cannot open the entry at `path` as the file it names,
  // though a listing may show it (platform/wine_unopenable.h), as a clause; empty when it can.
  // A backend adds what only its disk tells. Throws nothing of its own: a query it cannot make
  // tells nothing.
  virtual std::string WhyWineCannotOpen(const std::string& path) {
    return WhyWineCannotOpenPath(path);
  }

  // True when the queries that change nothing (CurrentDirectory, List, LookUp, Exists,
  // GetAttributes, IsLink, Identity, ReadFile, CanOpenForReading) may run on several threads at
  // once, beside one thread that may call any method. A wrapper that counts or scripts calls
  // keeps the default, false.
  virtual bool ConcurrentReads() const { return false; }
  // True when every method may run on several threads at once, as long as no two calls at a
  // time touch the same file. Wrappers keep the default, false, unless they say otherwise.
  virtual bool ConcurrentChanges() const { return false; }
};

}  // namespace hb
