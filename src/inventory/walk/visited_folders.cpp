// VisitedFolders.
#include "inventory/walk/visited_folders.h"

#include <cstring>

#include "platform/file_system_error.h"

namespace hb {

namespace {

void AppendLength(std::string& packed, std::uint32_t length) {
  char bytes[sizeof length];
  // The bytes keep the machine's own order, which is enough because only LengthAt reads them back,
  // in the same process.
  std::memcpy(bytes, &length, sizeof length);
  packed.append(bytes, sizeof length);
}

std::uint32_t LengthAt(const std::string& packed, std::size_t& at) {
  std::uint32_t length = 0;
  // Copied rather than read through a pointer, since path text of varying length leaves the offset
  // unaligned.
  std::memcpy(&length, packed.data() + at, sizeof length);
  at += sizeof length;
  return length;
}

}  // namespace

// After "a/bc", the path "a/bde" shares 3 characters, so 3, 2 and "de" are stored: 10 bytes with
// two 4-byte lengths.
void VisitedFolders::RememberPath(const std::string& folder) {
  std::size_t shared = 0;
  while (shared < lastPath_.size() && shared < folder.size() &&
         lastPath_[shared] == folder[shared]) {
    ++shared;
  }
  AppendLength(packedPaths_, static_cast<std::uint32_t>(shared));
  AppendLength(packedPaths_, static_cast<std::uint32_t>(folder.size() - shared));
  packedPaths_.append(folder, shared);
  lastPath_ = folder;
}

void VisitedFolders::IdentifyRememberedPaths() {
  std::string path;
  std::size_t at = 0;
  while (at < packedPaths_.size()) {
    const std::uint32_t shared = LengthAt(packedPaths_, at);
    const std::uint32_t rest = LengthAt(packedPaths_, at);
    // `path` still holds the path before, so cutting it to the shared length leaves the right
    // beginning; the entries can therefore only be read from the start, in order.
    path.resize(shared);
    path.append(packedPaths_, at, rest);
    at += rest;
    try {
      visited_.insert(fs_.Identity(path));
    } catch (const FileSystemError&) {
    }
  }
  // Swapping with an empty string gives the memory back, which clear() need not do.
  std::string().swap(packedPaths_);
  std::string().swap(lastPath_);
}

bool VisitedFolders::FirstVisit(const std::string& folder, bool throughLink) {
  if (!linkMet_) {
    if (!throughLink) {
      RememberPath(folder);
      return true;
    }
    linkMet_ = true;
    // The folders entered so far must be identified before this one is tested, or a link back to
    // one of them would pass as new.
    IdentifyRememberedPaths();
  }
  return visited_.insert(fs_.Identity(folder)).second;
}

}  // namespace hb
