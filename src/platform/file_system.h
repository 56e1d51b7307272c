// The file-system contract every part of the program works through, written in Windows terms:
// attribute masks, the three listing filters, case-insensitive lookup that returns the stored
// name, read-only files that cannot be deleted or replaced, and atomic replacement.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace hb {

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
};

struct DirEntry {
  std::string name;          // as stored on disk
  std::uint32_t attributes;  // Attribute bits; kAttrDirectory for folders and links to folders
  bool isLink = false;       // a symbolic link, junction or other reparse point
};

// Identity of a real folder, so a walk can enter each one once.
struct FolderIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  bool operator==(const FolderIdentity&) const = default;
};

// Every failure throws FileSystemError with the operation, the path as the caller gave it and
// the system's reason; no method returns an error code. "Missing" below means that the entry,
// or a folder on the way to it, does not exist.
class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // Throws when the system cannot tell (the folder was removed, say).
  virtual std::string CurrentDirectory() = 0;

  // Entries of `folder` whose names match `pattern` ("*" and "?" wildcards, letter case ignored,
  // "*.*" matches every name), filtered and sorted like NTFS. A missing folder, or a path that
  // is a file, gives an empty listing; a folder that exists but cannot be read throws.
  virtual std::vector<DirEntry> List(const std::string& folder, const std::string& pattern,
                                     ListFilter filter) = 0;

  // Looks up the last component of `path` in its parent folder ignoring letter case and returns
  // the name as stored, or nothing. With foldersIncluded false only files are found. A missing
  // entry gives nothing. A parent that cannot be searched gives nothing on POSIX; on Windows it
  // throws.
  virtual std::optional<std::string> LookUp(const std::string& path, bool foldersIncluded) = 0;

  // Never throws: false for a missing entry and for one that cannot be reached.
  virtual bool Exists(const std::string& path) = 0;
  // Throws for a missing entry.
  virtual std::uint32_t GetAttributes(const std::string& path) = 0;
  // Sets the hidden, system and read-only bits from `attributes` (others are ignored). Throws
  // for a missing entry.
  virtual void SetAttributes(const std::string& path, std::uint32_t attributes) = 0;
  // Clears read-only, hidden, system and archive. Throws for a missing entry.
  virtual void SetAttributesNormal(const std::string& path) = 0;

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
  // Removes an empty folder; a link to a folder is removed as a link, its target untouched.
  // Throws for a missing entry, a file, or a folder that is not empty. Under Wine, which would
  // remove the target, a link to a folder is refused with a throw.
  virtual void RemoveFolder(const std::string& path) = 0;

  // Copies over an existing file through a temporary file and a rename, so a copy that fails
  // part-way leaves no half-written target. Throws for a missing source or one that is a
  // folder, a target that is read-only or a folder, and a missing target folder.
  virtual void CopyFile(const std::string& from, const std::string& to) = 0;
  // Deletes a file or a link to one (the link, not its target). Throws for a missing entry, a
  // folder, and a read-only file, as on Windows, even for a user who could bypass permissions.
  // Under Wine, which would delete the target, a link to a file is refused with a throw.
  virtual void DeleteFile(const std::string& path) = 0;
  // Throws for a missing entry and a folder. On POSIX, reading or copying a pipe or a device
  // also throws, at once, rather than wait for bytes that may never come.
  virtual std::string ReadFile(const std::string& path) = 0;
  // Temporary file in the same folder, flushed, renamed over the target: a failed write leaves
  // the old file byte for byte. Throws for a target that is read-only or a folder, and for a
  // missing target folder.
  virtual void WriteFileAtomic(const std::string& path, const std::string& bytes) = 0;

  // True only for a file that can be opened for reading; never throws.
  virtual bool CanOpenForReading(const std::string& path) noexcept = 0;
};

}  // namespace hb
