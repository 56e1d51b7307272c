// FolderRelations: "the same folder" and "below that folder" decided on what the folders are,
// not on how a path spells them. A path is first resolved the way Windows resolves it (".",
// ".." and repeated separators collapsed as text, each existing component spelled as stored),
// then two existing folders are compared by their identity, so a link, a bind mount or a Wine
// drive letter that reaches one folder by two roads still names one folder.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/file_system.h"
#include "platform/path_key.h"

namespace hb {

// `path` with "." and empty components dropped and ".." taking back the component before it
// (never the root), separators as the platform's one, no trailing separator. Text only.
std::string CollapsePath(std::string_view path);

class FolderRelations {
 public:
  explicit FolderRelations(FileSystem& fs) : fs_(fs) {}

  // The collapsed absolute path (a relative one is taken from the current directory) with
  // every existing component spelled as stored; from the first missing one on, as written.
  std::string Resolve(std::string_view path);

  // Every query below throws FileSystemError when the disk cannot answer: neither yes nor no.
  bool Same(std::string_view a, std::string_view b);
  // `path` lies strictly inside `folder`, by spelling or through any road to it.
  bool IsBelow(std::string_view path, std::string_view folder);
  bool IsSameOrBelow(std::string_view path, std::string_view folder) {
    return Same(path, folder) || IsBelow(path, folder);
  }

 private:
  // The identity of an existing folder, nothing for a missing path or a file.
  std::optional<FolderIdentity> IdentityOf(const std::string& resolved);

  FileSystem& fs_;
  std::unordered_map<std::string, std::string> resolved_;
  // The stored name of the last component of each collapsed path looked up, or nothing.
  std::unordered_map<std::string, std::optional<std::string>> prefixes_;
  std::unordered_map<std::string, std::optional<FolderIdentity>> identities_;
};

}  // namespace hb
