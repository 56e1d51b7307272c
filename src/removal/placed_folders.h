// PlacedFolders: a fixed list of folders placed once as FolderRelations places them, by the
// spelling each resolves to and by the identity of it and of each folder above it, so that
// those that are a given folder, or lie below it, are found at once instead of by asking
// FolderRelations of each in turn. What it finds is then asked of FolderRelations, so the
// answers are its answers. Once made it changes no more: threads may ask it at once, each
// through a FolderRelations of its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/file_system.h"
#include "platform/folder_relations.h"

namespace hb {

class PlacedFolders {
 public:
  // Throws FileSystemError when the disk cannot place one of them.
  PlacedFolders(FileSystem& fs, FolderRelations& relations, std::vector<std::string> folders);

  // The positions in the list of the folders FolderRelations::Same takes for `folder`,
  // ascending. Throws FileSystemError when the disk cannot answer.
  std::vector<std::size_t> SameAs(FolderRelations& relations, std::string_view folder) const;
  // The positions of those that FolderRelations::IsBelow puts below `folder`, ascending.
  std::vector<std::size_t> Below(FolderRelations& relations, std::string_view folder) const;

 private:
  using Identity = std::pair<std::uint64_t, std::uint64_t>;
  // The identity of the existing folder `resolved` leads to; nothing for a file or no entry.
  std::optional<Identity> IdentityOf(const std::string& resolved) const;
  // IdentityOf, each path asked once while the folders are placed.
  std::optional<Identity> KnownIdentityOf(const std::string& resolved);

  FileSystem& fs_;
  std::vector<std::string> folders_;
  std::unordered_map<std::string, std::vector<std::size_t>> byKey_;       // resolved PathKey
  std::map<Identity, std::vector<std::size_t>> byIdentity_;               // of the folder
  std::unordered_map<std::string, std::vector<std::size_t>> byKeyAbove_;  // any above it
  std::map<Identity, std::vector<std::size_t>> byIdentityAbove_;          // any above it
  std::unordered_map<std::string, std::optional<Identity>> identities_;
};

}  // namespace hb
