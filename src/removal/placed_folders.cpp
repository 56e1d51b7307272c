// PlacedFolders: the four lookups made once, each find checked by FolderRelations.
#include "removal/placed_folders.h"

#include <algorithm>

#include "platform/path.h"
#include "platform/path_key.h"

namespace hb {

namespace {

// Answers which listed folders are a given folder or lie below it without comparing it with each
// one. The constructor files every position under the folder's resolved key and identity, and
// under those of the folders above it. SameAs and Below gather candidates from one pair of these
// tables, merge them, and let FolderRelations strike out those it does not confirm. Positions
// refer to folders_, so its order must stay as given.
void AddTo(std::vector<std::size_t>& found, const std::vector<std::size_t>* more) {
  if (more != nullptr) {
    found.insert(found.end(), more->begin(), more->end());
  }
}

// Gives a pointer into the map, so nothing is copied; it holds as long as the entry stays in the
// map.
template <typename Map, typename Key>
const std::vector<std::size_t>* Find(const Map& map, const Key& key) {
  const auto it = map.find(key);
  return it == map.end() ? nullptr : &it->second;
}

// The length of the root that starts every resolved path ("/", "C:\", "\\server\share\").
std::size_t RootLength(const std::string& resolved) {
  // Two leading separators mean a share, whose root runs past the server and share names:
  // \\server\share\x gives 15. With no separator after the share name the whole text is root.
  // Otherwise the root ends at the first separator, so C:\a gives 3.
  if (resolved.size() >= 2 && resolved[0] == kSep && resolved[1] == kSep) {
    std::size_t at = 2;
    for (int part = 0; part < 2 && at != std::string::npos; ++part) {
      at = resolved.find(kSep, at);
      at = at == std::string::npos ? at : at + 1;
    }
    return at == std::string::npos ? resolved.size() : at;
  }
  const std::size_t first = resolved.find(kSep);
  return first == std::string::npos ? resolved.size() : first + 1;
}

}  // namespace

PlacedFolders::PlacedFolders(FileSystem& fs, FolderRelations& relations,
                             std::vector<std::string> folders)
    : fs_(fs), folders_(std::move(folders)) {
  for (std::size_t i = 0; i < folders_.size(); ++i) {
    const std::string resolved = relations.Resolve(folders_[i]);
    const std::string key = PathKey(resolved).text();
    byKey_[key].push_back(i);
    if (const std::optional<Identity> identity = KnownIdentityOf(resolved)) {
      byIdentity_[*identity].push_back(i);
    }
    // Files the position under each prefix that ends before a separator, not under the whole key:
    // a key of a, b and c joined by separators goes under a and under a with b.
    for (std::size_t cut = key.find(kSep); cut != std::string::npos;
         cut = key.find(kSep, cut + 1)) {
      byKeyAbove_[key.substr(0, cut)].push_back(i);
    }
    const std::size_t rootEnd = RootLength(resolved);
    std::string above = resolved;
    // Climbs one folder at a time and stops before the root: C:\a\b asks about C:\a, then the next
    // cut would leave less than the root's 3 characters.
    for (std::size_t cut = above.find_last_of(kSep); cut != std::string::npos && cut + 1 > rootEnd;
         cut = above.find_last_of(kSep)) {
      above.resize(cut);
      if (const std::optional<Identity> identity = KnownIdentityOf(above)) {
        byIdentityAbove_[*identity].push_back(i);
      }
    }
  }
  // Only the placing uses this cache. The const lookups call IdentityOf, which writes no member,
  // and that is what lets threads share the object.
  identities_.clear();
}

std::optional<PlacedFolders::Identity> PlacedFolders::IdentityOf(
    const std::string& resolved) const {
  if (!fs_.Exists(resolved) || !(fs_.GetAttributes(resolved) & kAttrDirectory)) {
    return std::nullopt;
  }
  const FolderIdentity folder = fs_.Identity(resolved);
  // An inode number is unique only within its device, so both make up the identity.
  return Identity(folder.device, folder.inode);
}

std::optional<PlacedFolders::Identity> PlacedFolders::KnownIdentityOf(const std::string& resolved) {
  if (const auto it = identities_.find(resolved); it != identities_.end()) {
    return it->second;
  }
  // An empty answer is kept as well, so a path that is no folder is not asked about again. If
  // IdentityOf throws, nothing is stored.
  return identities_.emplace(resolved, IdentityOf(resolved)).first->second;
}

std::vector<std::size_t> PlacedFolders::SameAs(FolderRelations& relations,
                                               std::string_view folder) const {
  const std::string resolved = relations.Resolve(folder);
  std::vector<std::size_t> found;
  AddTo(found, Find(byKey_, PathKey(resolved).text()));
  if (const std::optional<Identity> identity = IdentityOf(resolved)) {
    AddTo(found, Find(byIdentity_, *identity));
  }
  // One position can come from both tables, and unique drops only neighbours, so the sort must
  // come first: 2 by key and 0, 2 by identity become 0, 2.
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());
  std::erase_if(found, [&](std::size_t i) { return !relations.Same(folders_[i], folder); });
  return found;
}

std::vector<std::size_t> PlacedFolders::Below(FolderRelations& relations,
                                              std::string_view folder) const {
  const std::string resolved = relations.Resolve(folder);
  std::vector<std::size_t> found;
  AddTo(found, Find(byKeyAbove_, PathKey(resolved).text()));
  if (const std::optional<Identity> identity = IdentityOf(resolved)) {
    AddTo(found, Find(byIdentityAbove_, *identity));
  }
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());
  // The tables only propose; this check decides, and it compares the folders as they were spelt to
  // the constructor and the caller.
  std::erase_if(found, [&](std::size_t i) { return !relations.IsBelow(folders_[i], folder); });
  return found;
}

}  // namespace hb
