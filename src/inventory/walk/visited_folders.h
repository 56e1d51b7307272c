// VisitedFolders: the folders a walk has entered, so that it enters each real folder once and a
// link cannot make it go round for ever.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_set>

#include "platform/file_system.h"

namespace hb {

struct FolderIdentityHash {
  std::size_t operator()(const FolderIdentity& id) const {
    return std::hash<std::uint64_t>()(id.device * 0x9E3779B97F4A7C15ULL ^ id.inode);
  }
};

class VisitedFolders {
 public:
  explicit VisitedFolders(FileSystem& fs) : fs_(fs) {}

  // True the first time the real folder `folder` is entered. Throws FileSystemError when the
  // folder's identity is needed and cannot be told.
  bool FirstVisit(const std::string& folder, bool throughLink);

 private:
  void RememberPath(const std::string& folder);
  void IdentifyRememberedPaths();

  FileSystem& fs_;
  // Without links a tree reaches each real folder once, so identities are only needed once a
  // link has been met; until then the visited folders are just remembered by path. A walk
  // enters folders side by side, so each path is kept as the length it shares with the one
  // before and the rest of it: a hangar's paths would take many times the room in full.
  bool linkMet_ = false;
  std::string lastPath_;
  std::string packedPaths_;
  std::unordered_set<FolderIdentity, FolderIdentityHash> visited_;
};

}  // namespace hb
