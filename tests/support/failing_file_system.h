// FailingFileSystem: a FileSystem decorator for fault tests. It passes every call to the file
// system it wraps, counts the calls of each kind, and makes chosen calls fail with a real
// hb::FileSystemError (operation, path, "Input/output error") before they touch the disk.
//
//   hb::test::FailingFileSystem fs(*real);
//   fs.FailNth(FsOp::kDelete, 2);          // the second DeleteFile throws, the others work
//   fs.FailFrom(FsOp::kCopy, 3);           // the third CopyFile and every later one throw
//   fs.FailPath(FsOp::kRead, someFile);    // every ReadFile of that path (case ignored) throws
//   fs.Count(FsOp::kDelete);               // DeleteFile calls made so far, failed ones included
//   fs.Failures();                         // "delete /path" for every call that was failed
//
// The usual loop fails the 1st, 2nd, 3rd ... call of a kind until a run makes fewer calls:
//
//   for (int n = 1;; ++n) {
//     TempDir dir; WriteTree(dir.path(), fixture);
//     FailingFileSystem fs(*real);
//     fs.FailNth(FsOp::kCopy, n);
//     RunTheRoutine(fs);
//     ExpectNothingLost(dir);
//     if (fs.Failures().empty()) break;
//   }
//
// CanOpenForReading never throws, so a failed one answers false. SetAttributes and
// SetAttributesNormal count as one kind; CreateFolder and CreateFolders (CreateFoldersSpeltAs
// and CreateFoldersNamed with it) as two; WriteFileAtomic, WriteReplacement and CommitReplacement
// as three, a WriteFileAtomic counting as one kWrite only. A path rule for CommitReplacement
// matches the target or the temporary file; one for MoveFile, as for CopyFile, either path; one for
// SameVolume either folder.
//
// A removal takes its backups by a move or by a copy as SameVolume answers; a test can choose:
//
//   fs.AnswerSameVolume(false);            // "another volume", without asking the disk
//
// A writer that changes a file while the program backs it up runs after each copy made:
//
//   fs.AfterCopy([](const std::string& from, const std::string& to) { /* write to from */ });
//
// Calls come from one thread at a time unless a test allows more: the counts and rules are
// then kept under a lock, and ConcurrentChanges answers as the wrapped file system does.
//
//   fs.AllowConcurrency();                 // a removal may copy on several threads
#pragma once

#include <array>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace hb::test {

enum class FsOp {
  kCurrentDirectory,
  kList,
  kLookUp,
  kExists,
  kGetAttributes,  // GetAttributes and GetFolderAttributes
  kSetAttributes,  // SetAttributes, SetAttributesNormal and SetFolderAttributes
  kIsLink,
  kIdentity,
  kCreateFolder,   // CreateFolder (one level)
  kCreateFolders,  // CreateFolders (every missing level)
  kRemoveFolder,
  kCopy,
  kDelete,
  kMove,
  kSameVolume,
  kFileStatus,
  kRead,
  kWrite,
  kWriteReplacement,
  kCommitReplacement,
  kCanOpen,
};
inline constexpr std::size_t kFsOpCount = static_cast<std::size_t>(FsOp::kCanOpen) + 1;

class FailingFileSystem : public FileSystem {
 public:
  explicit FailingFileSystem(FileSystem& inner) : inner_(inner) {}

  // Only the n-th call of `op` (counting from 1) fails.
  void FailNth(FsOp op, int n);
  // The n-th call of `op` and every later one fail.
  void FailFrom(FsOp op, int n);
  // Every call of `op` whose path (for a copy: either path) equals `path`, ignoring letter
  // case, fails.
  void FailPath(FsOp op, const std::string& path);

  // The n-th call (from 1) that changes the disk, of whatever kind, throws Killed before it
  // does anything: the program stopping there, as at a power cut. Every later change throws
  // Killed too, as a stopped program changes nothing more, whichever thread asks.
  void KillAtChange(int n) { killAt_ = n; }
  // Calls that changed or would have changed the disk so far.
  int Changes() const { return changes_; }
  // SameVolume gives `same` instead of asking the wrapped file system (a call can still be made
  // to fail): a removal then takes the path it would take with its backups on another volume,
  // or on the same one.
  void AnswerSameVolume(bool same) { sameVolume_ = same; }
  void AllowConcurrency() { concurrent_ = true; }
  // Runs `hook` after every CopyFile that worked, with its source and target.
  void AfterCopy(std::function<void(const std::string& from, const std::string& to)> hook) {
    afterCopy_ = std::move(hook);
  }

  // Calls of `op` so far, failed ones included.
  int Count(FsOp op) const { return counts_[static_cast<std::size_t>(op)]; }
  // "operation path" for each call that was made to fail, in order.
  const std::vector<std::string>& Failures() const { return failures_; }

  std::string CurrentDirectory() override;
  std::vector<DirEntry> List(const std::string& folder, const std::string& pattern,
                             ListFilter filter) override;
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
  void DeleteFile(const std::string& path) override;
  void MoveFile(const std::string& from, const std::string& to) override;
  bool SameVolume(const std::string& a, const std::string& b) override;
  FileStatus GetFileStatus(const std::string& path) override;
  EntryStamp Stamp(const std::string& path) override;
  std::uint64_t AllocatedSize(const std::string& path) override;
  std::string ReadFile(const std::string& path) override;
  void ReadFileInPieces(const std::string& path,
                        const std::function<void(std::string_view)>& take) override;
  void WriteFileAtomic(const std::string& path, const std::string& bytes) override;
  std::string WriteReplacement(const std::string& path, const std::string& bytes) override;
  void CommitReplacement(const std::string& temporary, const std::string& path) override;
  bool CanOpenForReading(const std::string& path) noexcept override;
  // A query of names that changes nothing: never made to fail.
  std::string WhyWineCannotOpen(const std::string& path) override {
    return inner_.WhyWineCannotOpen(path);
  }
  bool ConcurrentChanges() const override { return concurrent_ && inner_.ConcurrentChanges(); }

 private:
  struct Rule {
    FsOp op;
    int from = 0;  // 0 for a rule by path
    int to = 0;    // 0 for no upper end
    std::string path;
  };

  // Counts the call and tells whether a rule makes it fail; records the failure.
  bool ShouldFail(FsOp op, const char* name, const std::string& path,
                  const std::string& otherPath = {});
  // Counts the call and throws when a rule makes it fail.
  void Check(FsOp op, const char* name, const std::string& path, const std::string& otherPath = {});

  FileSystem& inner_;
  std::vector<Rule> rules_;
  std::array<int, kFsOpCount> counts_{};
  std::vector<std::string> failures_;
  int killAt_ = 0;
  int changes_ = 0;
  std::optional<bool> sameVolume_;
  bool concurrent_ = false;
  std::function<void(const std::string&, const std::string&)> afterCopy_;
  std::mutex mutex_;  // over the counts, the failures and the kill
};

// What KillAtChange throws: no FileSystemError, so nothing in the program catches it.
struct Killed {};

}  // namespace hb::test
