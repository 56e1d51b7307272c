// PosixFileSystem: Windows file-system semantics on a POSIX file system, with DOS attributes
// stored the way Wine stores them, so a folder Wine wrote and one we wrote look alike.
//
// How it meets the FileSystem contract:
// - Each path is tried as written; only when a component is missing is it resolved ignoring
//   letter case, component by component (posix_case_resolution.h). A name to be created keeps
//   the caller's spelling.
// - Hidden and system live in user.DOSATTRIB as Wine 8 writes them ("0x2", "0x6"); a dot name is
//   always hidden, as under Wine. Read-only is the absence of every write bit (or a stored 0x1).
//   posix_dos_attributes.h has the details.
// - LookUp finds hidden and system entries too, as a Windows look-up of one exact name does.
// - A link to a folder lists as a folder with isLink; a dangling link as a file with isLink, so
//   that emptying a folder can delete it. Removing or deleting a link never touches its target.
// - Read-only files are refused for deletion and replacement by an explicit check, since root
//   would get past the permission bits. Writes and copies go through a temporary dot file in the
//   target's folder, flushed to disk and renamed over the target; a copy takes the source's
//   permission bits, stored attributes and time of last change, as a Windows copy does.
#pragma once

#include "platform/file_system.h"

namespace hb {

class PosixFileSystem : public FileSystem {
 public:
  std::string CurrentDirectory() override;
  std::vector<DirEntry> List(const std::string& folder, const std::string& pattern,
                             ListFilter filter) override;
  std::optional<std::string> LookUp(const std::string& path, bool foldersIncluded) override;
  bool Exists(const std::string& path) override;
  std::uint32_t GetAttributes(const std::string& path) override;
  void SetAttributes(const std::string& path, std::uint32_t attributes) override;
  void SetAttributesNormal(const std::string& path) override;
  bool IsLink(const std::string& path) override;
  FolderIdentity Identity(const std::string& folder) override;
  void CreateFolder(const std::string& path) override;
  void CreateFolders(const std::string& path) override;
  void RemoveFolder(const std::string& path) override;
  void CopyFile(const std::string& from, const std::string& to) override;
  void DeleteFile(const std::string& path) override;
  std::string ReadFile(const std::string& path) override;
  void WriteFileAtomic(const std::string& path, const std::string& bytes) override;
  bool CanOpenForReading(const std::string& path) noexcept override;
};

}  // namespace hb
