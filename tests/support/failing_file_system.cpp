// FailingFileSystem: counting and failing calls before passing them on.
#include "support/failing_file_system.h"

#include <cerrno>
#include <cstring>

#include "platform/byte_text.h"
#include "platform/file_system_error.h"

namespace hb::test {

// Equal ends make a window of a single call. The number counts from the first call made on this
// object, not from the moment the rule is added, and must be at least 1, since a from of 0 marks a
// rule by path.
void FailingFileSystem::FailNth(FsOp op, int n) {
  rules_.push_back({op, n, n, {}});
}

// A to of 0 leaves the window open, so each count from n upwards fails.
void FailingFileSystem::FailFrom(FsOp op, int n) {
  rules_.push_back({op, n, 0, {}});
}

void FailingFileSystem::FailPath(FsOp op, const std::string& path) {
  rules_.push_back({op, 0, 0, path});
}

// Raises the count first, so that the first call is number 1, then tries the rules in the order
// they were added. FailNth(op, 2) stores from = to = 2: count 1 passes, 2 fails and 3 passes
// again. The first rule that matches ends the search, so a call is recorded once even if several
// rules apply.
bool FailingFileSystem::ShouldFail(FsOp op, const char* name, const std::string& path,
                                   const std::string& otherPath) {
  // Held over the count and the search together, so that two threads cannot get the same number or
  // write to the failures at once.
  const std::lock_guard<std::mutex> lock(mutex_);
  const int count = ++counts_[static_cast<std::size_t>(op)];
  for (const Rule& rule : rules_) {
    if (rule.op != op) {
      continue;
    }
    bool fails = false;
    if (rule.from == 0) {
      // An empty otherPath means that the call has one path only. Without this test, a rule with
      // an empty path would match each such call.
      fails = EqualsNoCase(rule.path, path) ||
              (!otherPath.empty() && EqualsNoCase(rule.path, otherPath));
    } else {
      fails = count >= rule.from && (rule.to == 0 || count <= rule.to);
    }
    if (fails) {
      failures_.push_back(std::string(name) + " " + path);
      return true;
    }
  }
  return false;
}

// The kill comes before the rules, so a killed call raises neither the count of its kind nor the
// list of failures. The forwarding methods call this before the wrapped file system, which is why
// a failed call leaves the disk untouched.
void FailingFileSystem::Check(FsOp op, const char* name, const std::string& path,
                              const std::string& otherPath) {
  switch (op) {
    case FsOp::kSetAttributes:
    case FsOp::kCreateFolder:
    case FsOp::kCreateFolders:
    case FsOp::kRemoveFolder:
    case FsOp::kCopy:
    case FsOp::kDelete:
    case FsOp::kWrite:
    case FsOp::kWriteReplacement:
    case FsOp::kCommitReplacement:
    case FsOp::kMove: {
      // The lock must end with this block: ShouldFail takes the same mutex, and a std::mutex
      // cannot be locked twice by one thread.
      const std::lock_guard<std::mutex> lock(mutex_);
      // The increment stands first so that Changes() counts even with no kill set. With killAt_ at
      // 3, changes 1 and 2 go through, and 3 and those after it throw. A change that a rule then
      // fails has been counted here too.
      if (++changes_ >= killAt_ && killAt_ > 0) {
        throw Killed{};
      }
      break;
    }
    default:
      break;
  }
  if (ShouldFail(op, name, path, otherPath)) {
    throw FileSystemError(name, path, std::strerror(EIO));
  }
}

std::string FailingFileSystem::CurrentDirectory() {
  Check(FsOp::kCurrentDirectory, "current directory", "");
  return inner_.CurrentDirectory();
}

std::vector<DirEntry> FailingFileSystem::List(const std::string& folder, const std::string& pattern,
                                              ListFilter filter) {
  Check(FsOp::kList, "list", folder);
  return inner_.List(folder, pattern, filter);
}

std::optional<std::string> FailingFileSystem::LookUp(const std::string& path,
                                                     bool foldersIncluded) {
  Check(FsOp::kLookUp, "look up", path);
  return inner_.LookUp(path, foldersIncluded);
}

bool FailingFileSystem::Exists(const std::string& path) {
  Check(FsOp::kExists, "exists", path);
  return inner_.Exists(path);
}

std::uint32_t FailingFileSystem::GetAttributes(const std::string& path) {
  Check(FsOp::kGetAttributes, "get attributes", path);
  return inner_.GetAttributes(path);
}

void FailingFileSystem::SetAttributes(const std::string& path, std::uint32_t attributes) {
  Check(FsOp::kSetAttributes, "set attributes", path);
  inner_.SetAttributes(path, attributes);
}

void FailingFileSystem::SetAttributesNormal(const std::string& path) {
  Check(FsOp::kSetAttributes, "set attributes", path);
  inner_.SetAttributesNormal(path);
}

FolderAttributes FailingFileSystem::GetFolderAttributes(const std::string& folder) {
  Check(FsOp::kGetAttributes, "get attributes", folder);
  return inner_.GetFolderAttributes(folder);
}

void FailingFileSystem::SetFolderAttributes(const std::string& folder,
                                            const FolderAttributes& attributes) {
  Check(FsOp::kSetAttributes, "set attributes", folder);
  inner_.SetFolderAttributes(folder, attributes);
}

bool FailingFileSystem::IsLink(const std::string& path) {
  Check(FsOp::kIsLink, "is link", path);
  return inner_.IsLink(path);
}

FolderIdentity FailingFileSystem::Identity(const std::string& folder) {
  Check(FsOp::kIdentity, "identity", folder);
  return inner_.Identity(folder);
}

void FailingFileSystem::CreateFolder(const std::string& path) {
  Check(FsOp::kCreateFolder, "create folder", path);
  inner_.CreateFolder(path);
}

void FailingFileSystem::CreateFolders(const std::string& path) {
  Check(FsOp::kCreateFolders, "create folder", path);
  inner_.CreateFolders(path);
}

void FailingFileSystem::CreateFoldersSpeltAs(const std::string& path, const std::string& model) {
  Check(FsOp::kCreateFolders, "create folder", path);
  inner_.CreateFoldersSpeltAs(path, model);
}

std::string FailingFileSystem::DiskNameOf(const std::string& path) {
  // Has no FsOp of its own, so it is neither counted nor made to fail.
  return inner_.DiskNameOf(path);
}

void FailingFileSystem::CreateFoldersNamed(const std::string& path, const std::string& diskName) {
  Check(FsOp::kCreateFolders, "create folder", path);
  inner_.CreateFoldersNamed(path, diskName);
}

void FailingFileSystem::RemoveFolder(const std::string& path) {
  Check(FsOp::kRemoveFolder, "remove folder", path);
  inner_.RemoveFolder(path);
}

void FailingFileSystem::CopyFile(const std::string& from, const std::string& to) {
  // The target goes first because the first path is the one named in the error and in Failures();
  // the source serves only to match rules by path.
  Check(FsOp::kCopy, "copy", to, from);
  inner_.CopyFile(from, to);
  // Reached only when the copy did not throw. The mutex is not held here, so the hook may itself
  // call this file system.
  if (afterCopy_) {
    afterCopy_(from, to);
  }
}

void FailingFileSystem::DeleteFile(const std::string& path) {
  Check(FsOp::kDelete, "delete", path);
  inner_.DeleteFile(path);
}

void FailingFileSystem::MoveFile(const std::string& from, const std::string& to) {
  Check(FsOp::kMove, "move", to, from);
  inner_.MoveFile(from, to);
}

bool FailingFileSystem::SameVolume(const std::string& a, const std::string& b) {
  Check(FsOp::kSameVolume, "same volume", a, b);
  // The chosen answer comes after Check, so a call answered without the disk is still counted and
  // can still fail.
  return sameVolume_ ? *sameVolume_ : inner_.SameVolume(a, b);
}

FileStatus FailingFileSystem::GetFileStatus(const std::string& path) {
  Check(FsOp::kFileStatus, "status", path);
  return inner_.GetFileStatus(path);
}

EntryStamp FailingFileSystem::Stamp(const std::string& path) {
  // Stamp, AllocatedSize and GetFileStatus share one count, so the n-th kFileStatus call may be
  // any of the three.
  Check(FsOp::kFileStatus, "status", path);
  return inner_.Stamp(path);
}

std::uint64_t FailingFileSystem::AllocatedSize(const std::string& path) {
  Check(FsOp::kFileStatus, "status", path);
  return inner_.AllocatedSize(path);
}

std::string FailingFileSystem::ReadFile(const std::string& path) {
  Check(FsOp::kRead, "read", path);
  return inner_.ReadFile(path);
}

void FailingFileSystem::ReadFileInPieces(const std::string& path,
                                         const std::function<void(std::string_view)>& take) {
  // Shares its count with ReadFile. A failure comes before the first piece, so take never sees
  // part of a file from a call failed here.
  Check(FsOp::kRead, "read", path);
  inner_.ReadFileInPieces(path, take);
}

void FailingFileSystem::WriteFileAtomic(const std::string& path, const std::string& bytes) {
  Check(FsOp::kWrite, "write", path);
  inner_.WriteFileAtomic(path, bytes);
}

std::string FailingFileSystem::WriteReplacement(const std::string& path, const std::string& bytes) {
  Check(FsOp::kWriteReplacement, "write", path);
  return inner_.WriteReplacement(path, bytes);
}

void FailingFileSystem::CommitReplacement(const std::string& temporary, const std::string& path) {
  // Failures() shows "write" for this, WriteReplacement and WriteFileAtomic alike; only Count
  // tells them apart.
  Check(FsOp::kCommitReplacement, "write", path, temporary);
  inner_.CommitReplacement(temporary, path);
}

// Asks ShouldFail directly, since Check reports a failure by throwing and this method is noexcept.
bool FailingFileSystem::CanOpenForReading(const std::string& path) noexcept {
  try {
    if (ShouldFail(FsOp::kCanOpen, "open", path)) {
      return false;
    }
  } catch (...) {
    // Taking the lock or recording the failure can throw, and an exception leaving a noexcept
    // method would end the program.
    return false;
  }
  return inner_.CanOpenForReading(path);
}

}  // namespace hb::test
