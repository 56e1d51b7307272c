// CollapsePath and FolderRelations.
#include "platform/folder_relations.h"

#include <vector>

#include "platform/file_system_error.h"
#include "platform/path.h"

namespace hb {

namespace {

// Decides whether two paths name one folder, or one lies inside the other, in two stages. Resolve
// makes a path absolute, collapses it as text and respells it through LookUp; Same and IsBelow
// then compare path keys and turn to IdentityOf only when spelling gives no match. Resolve and
// IdentityOf keep their results in the object's maps and nothing here drops them, so later answers
// reflect the disk as first seen.
bool IsSeparator(char c) {
  return c == '\\' || c == '/';
}

// The root of an absolute path as the platform writes it ("/", "C:\", "\\server\share\"), and
// where the components after it begin; an empty root for a relative path.
std::pair<std::string, std::size_t> SplitRoot(std::string_view path) {
#ifdef _WIN32
  if (path.size() >= 2 && path[1] == ':') {
    std::string root(path.substr(0, 2));
    std::size_t at = 2;
    if (at < path.size() && IsSeparator(path[at])) {
      root += kSep;
      ++at;
    }
    return {root, at};
  }
  if (path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1])) {
    // A UNC root keeps its server and share: ".." never climbs above them.
    std::size_t at = 2;
    for (int part = 0; part < 2; ++part) {
      while (at < path.size() && !IsSeparator(path[at])) {
        ++at;
      }
      if (part == 0 && at < path.size()) {
        ++at;
      }
    }
    std::string root(path.substr(0, at));
    for (char& c : root) {
      if (IsSeparator(c)) {
        c = kSep;
      }
    }
    // For "\\srv\share\a" the two passes stop at 5 and 11, so the position returned is the
    // separator before "a"; CollapsePath drops the empty component this yields.
    return {root + kSep, at};
  }
#endif
  if (!path.empty() && IsSeparator(path[0])) {
    return {std::string(1, kSep), 1};
  }
  return {std::string(), 0};
}

std::string JoinComponent(const std::string& prefix, std::string_view name) {
  // Joining with a separator here would double the one a root such as "/" ends in.
  if (prefix.empty() || IsSeparator(prefix.back())) {
    return prefix + std::string(name);
  }
  return JoinPath(prefix, name);
}

}  // namespace

std::string CollapsePath(std::string_view path) {
  const auto [root, start] = SplitRoot(path);
  std::vector<std::string_view> parts;
  std::size_t at = start;
  while (at <= path.size()) {
    std::size_t end = at;
    while (end < path.size() && !IsSeparator(path[end])) {
      ++end;
    }
    const std::string_view part = path.substr(at, end - at);
    if (part == "..") {
      // In "a/../../b" the first ".." removes "a" and the second finds nothing to remove, so it is
      // kept, giving "../b"; under a root, "/../b" becomes "/b".
      if (!parts.empty() && parts.back() != "..") {
        parts.pop_back();
      } else if (root.empty()) {
        parts.push_back(part);  // a relative path keeps what it cannot take back
      }
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    at = end + 1;
  }
  std::string out = root;
  for (const std::string_view part : parts) {
    out = JoinComponent(out, part);
  }
  return out;
}

std::string FolderRelations::Resolve(std::string_view path) {
  const std::string asked(path);
  if (const auto it = resolved_.find(asked); it != resolved_.end()) {
    return it->second;
  }
  std::string absolute = asked;
  if (SplitRoot(asked).first.empty()) {
    absolute = JoinPath(fs_.CurrentDirectory(), asked);
  }
  const std::string collapsed = CollapsePath(absolute);
  const auto [root, start] = SplitRoot(collapsed);
  std::string out = root;
  bool found = true;
  std::size_t at = start;
  while (at < collapsed.size()) {
    std::size_t end = collapsed.find(kSep, at);
    if (end == std::string::npos) {
      end = collapsed.size();
    }
    const std::string part = collapsed.substr(at, end - at);
    std::string next = JoinComponent(out, part);
    if (found) {
      // The paths of one record share their folders: each is looked up once.
      const std::string written = collapsed.substr(0, end);
      auto known = prefixes_.find(written);
      if (known == prefixes_.end()) {
        std::optional<std::string> stored = fs_.LookUp(next, true);
        known = prefixes_.emplace(written, std::move(stored)).first;
      }
      if (known->second) {
        next = JoinComponent(out, *known->second);
      } else {
        found = false;
      }
    }
    out = std::move(next);
    at = end + 1;
  }
  resolved_.emplace(asked, out);
  return out;
}

std::optional<FolderIdentity> FolderRelations::IdentityOf(const std::string& resolved) {
  if (const auto it = identities_.find(resolved); it != identities_.end()) {
    return it->second;
  }
  std::optional<FolderIdentity> identity;
  // Identity throws for a missing entry or a file, so both are ruled out first and remembered as
  // having none.
  if (fs_.Exists(resolved) && (fs_.GetAttributes(resolved) & kAttrDirectory)) {
    identity = fs_.Identity(resolved);
  }
  identities_.emplace(resolved, identity);
  return identity;
}

bool FolderRelations::Same(std::string_view a, std::string_view b) {
  const std::string ra = Resolve(a);
  const std::string rb = Resolve(b);
  if (PathKey(ra) == PathKey(rb)) {
    return true;
  }
  const std::optional<FolderIdentity> ia = IdentityOf(ra);
  // Two empty optionals compare equal, so without the first test two missing paths would count as
  // one folder.
  return ia && ia == IdentityOf(rb);
}

bool FolderRelations::IsBelow(std::string_view path, std::string_view folder) {
  const std::string rp = Resolve(path);
  const std::string rf = Resolve(folder);
  if (PathKey(rp).IsBelow(PathKey(rf))) {
    return true;
  }
  const std::optional<FolderIdentity> target = IdentityOf(rf);
  if (!target) {
    return false;
  }
  // Each folder on the way up from `path`, by what it is: one of them may be `folder` reached
  // through a link. A root needs no look: every resolved path starts with one, as text.
  const std::size_t rootEnd = SplitRoot(rp).first.size();
  std::string ancestor = rp;
  while (true) {
    const std::size_t cut = ancestor.find_last_of(kSep);
    // With "/a/b/c" and a root end of 1, the cuts at 4 and 2 test "/a/b" and "/a", and the cut at
    // 0 stops; the path itself is never tested, which keeps the relation strict.
    if (cut == std::string::npos || cut + 1 <= rootEnd) {
      return false;
    }
    ancestor.resize(cut);
    if (IdentityOf(ancestor) == target) {
      return true;
    }
  }
}

}  // namespace hb
