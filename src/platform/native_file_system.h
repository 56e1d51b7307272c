// NativeFileSystem: the FileSystem contract on the platform the program is built for. The class
// is declared once, here; the build compiles one definition of it, posix/file_system.cpp on
// POSIX or win32/file_system.cpp on Windows, so the backends cannot drift apart in what they
// offer.
#pragma once

#include <memory>

#include "platform/file_system.h"

namespace hb {

class NativeFileSystem final : public FileSystem {
 public:
  std::string CurrentDirectory() override;
  std::vector<DirEntry> List(const std::string& folder, const std::string& pattern,
                             ListFilter filter) override;
  std::vector<DirEntry> ListStamped(const std::string& folder, const std::string& pattern,
                                    ListFilter filter, EntryStamp& stamp) override;
  std::optional<std::string> LookUp(const std::string& path, bool foldersIncluded) override;
  bool Exists(const std::string& path) override;
  std::uint32_t GetAttributes(const std::string& path) override;
  void SetAttributes(const std::string& path, std::uint32_t attributes) override;
  void SetAttributesNormal(const std::string& path) override;
  FolderAttributes GetFolderAttributes(const std::string& folder) override;
  void SetFolderAttributes(const std::string& folder, const FolderAttributes& attributes) override;
  bool IsLink(const std::string& path) override;
  FolderIdentity Identity(const std::string& folder) override;
  void CreateFolder(const std::string& path) override;
  void CreateFolders(const std::string& path) override;
  void CreateFoldersSpeltAs(const std::string& path, const std::string& model) override;
  std::string DiskNameOf(const std::string& path) override;
  void CreateFoldersNamed(const std::string& path, const std::string& diskName) override;
  void RemoveFolder(const std::string& path) override;
  void CopyFile(const std::string& from, const std::string& to) override;
  void CopyFileToNew(const std::string& from, const std::string& to) override;
  void DeleteFile(const std::string& path) override;
  void MoveFile(const std::string& from, const std::string& to) override;
  void FlushFolder(const std::string& folder) override;
  bool SameVolume(const std::string& a, const std::string& b) override;
  FileStatus GetFileStatus(const std::string& path) override;
  EntryStamp Stamp(const std::string& path) override;
  std::uint64_t AllocatedSize(const std::string& path) override;
  std::string ReadFile(const std::string& path) override;
  std::string ReadFileStamped(const std::string& path, EntryStamp& stamp) override;
  void ReadFileInPieces(const std::string& path,
                        const std::function<void(std::string_view)>& take) override;
  void WriteFileAtomic(const std::string& path, const std::string& bytes) override;
  std::string WriteReplacement(const std::string& path, const std::string& bytes) override;
  void CommitReplacement(const std::string& temporary, const std::string& path) override;
  bool CanOpenForReading(const std::string& path) noexcept override;
  std::string WhyWineCannotOpen(const std::string& path) override;
  // Both backends keep no state between calls but what the system keeps for them, and the
  // folder names the POSIX one keeps under a lock of its own (posix/kept_folder_names.h).
  bool ConcurrentReads() const override { return true; }
  bool ConcurrentChanges() const override { return true; }
};

std::unique_ptr<FileSystem> MakeNativeFileSystem();

}  // namespace hb
