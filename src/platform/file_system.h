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

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  virtual std::string CurrentDirectory() = 0;

  // Entries of `folder` whose names match `pattern` ("*" and "?" wildcards, letter case ignored,
  // "*.*" matches every name), filtered and sorted like NTFS. A folder that does not exist gives
  // an empty listing; one that exists but cannot be read throws.
  virtual std::vector<DirEntry> List(const std::string& folder, const std::string& pattern,
                                     ListFilter filter) = 0;

  // Looks up the last component of `path` in its parent folder ignoring letter case and returns
  // the name as stored, or nothing. With foldersIncluded false only files are found.
  virtual std::optional<std::string> LookUp(const std::string& path, bool foldersIncluded) = 0;

  virtual bool Exists(const std::string& path) = 0;
  virtual std::uint32_t GetAttributes(const std::string& path) = 0;
  // Sets the hidden, system and read-only bits from `attributes` (others are ignored).
  virtual void SetAttributes(const std::string& path, std::uint32_t attributes) = 0;
  // Clears read-only, hidden, system and archive.
  virtual void SetAttributesNormal(const std::string& path) = 0;

  virtual bool IsLink(const std::string& path) = 0;
  virtual FolderIdentity Identity(const std::string& folder) = 0;

  virtual void CreateFolder(const std::string& path) = 0;   // one level
  virtual void CreateFolders(const std::string& path) = 0;  // every missing level
  // Removes an empty folder; a link to a folder is removed as a link, its target untouched.
  virtual void RemoveFolder(const std::string& path) = 0;

  // Copies over an existing file through a temporary file and a rename, so a copy that fails
  // part-way leaves no half-written target. Fails when the target is read-only.
  virtual void CopyFile(const std::string& from, const std::string& to) = 0;
  // Fails for a read-only file, as on Windows, even for a user who could bypass permissions.
  virtual void DeleteFile(const std::string& path) = 0;
  virtual std::string ReadFile(const std::string& path) = 0;
  // Temporary file in the same folder, flushed, renamed over the target: a failed write leaves
  // the old file byte for byte. Fails when the target is read-only.
  virtual void WriteFileAtomic(const std::string& path, const std::string& bytes) = 0;

  // True only for a file that can be opened for reading; never throws.
  virtual bool CanOpenForReading(const std::string& path) noexcept = 0;
};

}  // namespace hb
