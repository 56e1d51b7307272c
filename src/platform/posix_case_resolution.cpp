// Case-insensitive path resolution over opendir and lstat.
#include "platform/posix_case_resolution.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cstring>

#include "platform/byte_text.h"
#include "platform/name_pattern.h"

namespace hb {

namespace {

bool EntryExists(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0;
}

}  // namespace

std::string JoinChild(const std::string& folder, std::string_view name) {
  // An empty folder means the current directory, so the bare name is returned; adding a slash here
  // would turn "a" into "/a" at the root.
  if (folder.empty()) {
    return std::string(name);
  }
  std::string out = folder;
  if (out.back() != '/') {
    out += '/';
  }
  out.append(name);
  return out;
}

// Trailing slashes are dropped first, but not a lone leading one: "/a/b/" gives {"/a", "b"}, "/a"
// gives {"/", "a"}, "a" gives {"", "a"} and "/" gives {"/", ""}.
std::pair<std::string, std::string> SplitParent(const std::string& path) {
  std::size_t end = path.size();
  while (end > 1 && path[end - 1] == '/') {
    --end;
  }
  const std::string trimmed = path.substr(0, end);
  const std::size_t slash = trimmed.rfind('/');
  if (slash == std::string::npos) {
    return {"", trimmed};
  }
  if (slash == 0) {
    return {"/", trimmed.substr(1)};
  }
  return {trimmed.substr(0, slash), trimmed.substr(slash + 1)};
}

std::optional<std::string> FindNoCase(const std::string& folder, std::string_view name,
                                      const std::function<bool(const std::string&)>& accept) {
  DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
  if (dir == nullptr) {
    return std::nullopt;
  }
  std::optional<std::string> best;
  while (const dirent* entry = readdir(dir)) {
    const std::string_view candidate(entry->d_name);
    if (!EqualsNoCase(candidate, name)) {
      continue;
    }
    // Names equal ignoring case sort by their raw bytes, so the first in listing order is the
    // byte-wise smallest.
    if (best && !NtfsNameLess(candidate, *best)) {
      continue;
    }
    // The filter runs last because it may touch the disk: it is asked only about names that would
    // replace the current best. A null function accepts every match.
    if (accept && !accept(JoinChild(folder, candidate))) {
      continue;
    }
    best = std::string(candidate);
  }
  closedir(dir);
  return best;
}

// Rebuilds the path from left to right, searching for each component in the prefix already
// corrected. Repeated and trailing slashes drop out on the way, except when lstat finds the path
// as written and it is returned untouched.
std::string ResolveNoCase(const std::string& path) {
  if (path.empty() || EntryExists(path)) {
    return path;
  }
  std::string out;
  std::size_t i = 0;
  if (path[0] == '/') {
    out = "/";
    i = 1;
  }
  bool missing = false;
  while (i < path.size()) {
    std::size_t next = path.find('/', i);
    if (next == std::string::npos) {
      next = path.size();
    }
    const std::string component = path.substr(i, next - i);
    i = next + 1;
    if (component.empty()) {
      continue;
    }
    std::string candidate = JoinChild(out, component);
    // Below a missing component nothing can exist, so the rest is appended as the caller spelled
    // it. With only "Data" stored, "data/New/X" becomes "Data/New/X" after a single failed search.
    if (!missing && component != "." && component != ".." && !EntryExists(candidate)) {
      if (std::optional<std::string> stored = FindNoCase(out, component, nullptr)) {
        candidate = JoinChild(out, *stored);
      } else {
        missing = true;
      }
    }
    out = std::move(candidate);
  }
  return out;
}

}  // namespace hb
