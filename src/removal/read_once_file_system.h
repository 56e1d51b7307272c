// ReadOnceFileSystem: the disk for a pass of plans that changes nothing, such as the space each
// variant's removal would free, where the plans of one aircraft folder ask the same questions
// (its aircraft.cfg, the way to the backup folder): each answer is kept and given again until
// Forget. Of one thread; a change goes to the disk and forgets every answer.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/file_system.h"

namespace hb {

class ReadOnceFileSystem final : public FileSystem {
 public:
  explicit ReadOnceFileSystem(FileSystem& disk) : disk_(disk) {}

  // Drops the answers kept so far, so that they do not pile up over a whole hangar.
  void Forget();

  std::string CurrentDirectory() override;
  std::vector<DirEntry> List(const std::string& folder, const std::string& pattern,
                             ListFilter filter) override;
  std::optional<std::string> LookUp(const std::string& path, bool foldersIncluded) override;
  bool Exists(const std::string& path) override;
  std::uint32_t GetAttributes(const std::string& path) override;
  bool IsLink(const std::string& path) override;
  FolderIdentity Identity(const std::string& folder) override;
  FileStatus GetFileStatus(const std::string& path) override;
  std::uint64_t AllocatedSize(const std::string& path) override;
  std::string ReadFile(const std::string& path) override;

  void SetAttributes(const std::string& path, std::uint32_t attributes) override;
  void SetAttributesNormal(const std::string& path) override;
  FolderAttributes GetFolderAttributes(const std::string& folder) override {
    return disk_.GetFolderAttributes(folder);
  }
  void SetFolderAttributes(const std::string& folder, const FolderAttributes& attributes) override;
  void CreateFolder(const std::string& path) override;
  void CreateFolders(const std::string& path) override;
  void CreateFoldersSpeltAs(const std::string& path, const std::string& model) override;
  void RemoveFolder(const std::string& path) override;
  void CopyFile(const std::string& from, const std::string& to) override;
  void CopyFileToNew(const std::string& from, const std::string& to) override;
  void DeleteFile(const std::string& path) override;
  void MoveFile(const std::string& from, const std::string& to) override;
  void FlushFolder(const std::string& folder) override { disk_.FlushFolder(folder); }
  bool SameVolume(const std::string& a, const std::string& b) override {
    return disk_.SameVolume(a, b);
  }
  EntryStamp Stamp(const std::string& path) override { return disk_.Stamp(path); }
  void ReadFileInPieces(const std::string& path,
                        const std::function<void(std::string_view)>& take) override {
    disk_.ReadFileInPieces(path, take);
  }
  void WriteFileAtomic(const std::string& path, const std::string& bytes) override;
  std::string WriteReplacement(const std::string& path, const std::string& bytes) override;
  void CommitReplacement(const std::string& temporary, const std::string& path) override;
  bool CanOpenForReading(const std::string& path) noexcept override {
    return disk_.CanOpenForReading(path);
  }
  std::string WhyWineCannotOpen(const std::string& path) override {
    return disk_.WhyWineCannotOpen(path);
  }

 private:
  FileSystem& disk_;
  std::optional<std::string> currentDirectory_;
  std::map<std::tuple<std::string, std::string, ListFilter>, std::vector<DirEntry>> listings_;
  std::map<std::pair<std::string, bool>, std::optional<std::string>> lookUps_;
  std::unordered_map<std::string, bool> exists_;
  std::unordered_map<std::string, std::uint32_t> attributes_;
  std::unordered_map<std::string, bool> links_;
  std::unordered_map<std::string, FolderIdentity> identities_;
  std::unordered_map<std::string, FileStatus> statuses_;
  std::unordered_map<std::string, std::uint64_t> allocated_;
  std::unordered_map<std::string, std::string> files_;
};

}  // namespace hb
