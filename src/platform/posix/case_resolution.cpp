// Case-insensitive path resolution over folder reads and lstat.
#include "platform/posix/case_resolution.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "platform/byte_text.h"
#include "platform/name_case.h"
#include "platform/posix/entry_status.h"
#include "platform/posix/folder_reader.h"
#include "platform/posix/kept_folder_names.h"
#include "platform/posix/name_encoding.h"
#include "platform/posix/short_name.h"
#include "platform/posix/system_error.h"

namespace hb {

namespace {

// True when the entry is there, false when it is missing; throws when it cannot be told.
bool EntryExists(const std::string& path, const char* operation, const std::string& shownPath) {
  struct stat st;
  const int error = StatusAt(AT_FDCWD, path.c_str(), st, AT_SYMLINK_NOFOLLOW);
  if (error != 0 && !IsMissingError(error)) {
    ThrowSystemError(operation, shownPath, error);
  }
  return error == 0;
}

}  // namespace

std::string JoinChild(const std::string& folder, std::string_view name) {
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
                                      const std::function<bool(const std::string&)>& accept,
                                      const char* operation, const std::string& shownPath) {
  FolderReader dir;
  if (!dir.Open(folder)) {
    if (IsMissingError(errno)) {
      return std::nullopt;
    }
    ThrowSystemError(operation, shownPath, errno);
  }
  const NameCase& names = CurrentNameCase();
  // Wine finds an entry by its short name too, once no name equals the one asked for.
  const bool mayBeShort = HasShortNameShape(name);
  std::optional<std::string> best;
  std::string bestName;  // best as the program sees it
  std::optional<std::string> bestShort;
  std::string bestShortName;
  std::string storage;
  for (;;) {
    const FolderItem* entry = dir.Next();
    if (entry == nullptr) {
      if (errno != 0) {
        ThrowSystemError(operation, shownPath, errno);
      }
      break;
    }
    const std::string_view candidate(entry->d_name);
    // A disk name is never shorter than the program's form of it.
    const bool mayEqual = candidate.size() >= name.size();
    if (!mayEqual && !(mayBeShort && !best)) {
      continue;
    }
    const std::string_view candidateName = ProgramNameView(candidate, storage);
    if (mayEqual && names.Equal(candidateName, name)) {
      if (best && !names.Less(candidateName, bestName)) {
        continue;
      }
      if (accept && !accept(JoinChild(folder, candidate))) {
        continue;
      }
      best = std::string(candidate);
      bestName = std::string(candidateName);
    } else if (mayBeShort && !best && (!bestShort || names.Less(candidateName, bestShortName)) &&
               EqualsNoCase(WineShortName(candidate), name) &&
               (!accept || accept(JoinChild(folder, candidate)))) {
      bestShort = std::string(candidate);
      bestShortName = std::string(candidateName);
    }
  }
  return best ? best : bestShort;
}

namespace {

// A path resolved, and whether its last component was found (as written or ignoring case).
struct Resolution {
  std::string path;
  bool found = false;
};

// Every component from the first on, each looked up in the folder before it where it is missing
// as written; from the first that has no match on, the caller's spelling is kept.
Resolution ResolveEachComponent(const std::string& path, const char* operation,
                                const std::string& shownPath) {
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
    std::string candidate = JoinChild(out, DiskPath(component));
    if (!missing && component != "." && component != ".." &&
        !EntryExists(candidate, operation, shownPath)) {
      if (std::optional<std::string> stored =
              FindNoCaseKept(out, component, operation, shownPath)) {
        candidate = JoinChild(out, *stored);
      } else {
        missing = true;
      }
    }
    out = std::move(candidate);
  }
  return {out, !missing};
}

// `path`, missing as written, resolved from its parent up: a new name in a folder that exists
// as written, the common case, costs that folder's status and a look-up in its kept names, and
// a parent missing too costs one more of each per level, up to the first folder that exists.
Resolution ResolveMissing(const std::string& path, const char* operation,
                          const std::string& shownPath) {
  const auto [parent, name] = SplitParent(path);
  if (parent.empty() || parent == "/" || name == "." || name == ".." || name.empty()) {
    return ResolveEachComponent(path, operation, shownPath);
  }
  std::string parentStorage;
  Resolution folder{DiskPath(parent, parentStorage), true};
  bool folderMissing = false;
  std::optional<std::string> stored =
      FindNoCaseKept(folder.path, name, operation, shownPath, &folderMissing);
  if (folderMissing) {
    folder = ResolveMissing(parent, operation, shownPath);
    stored = folder.found ? FindNoCaseKept(folder.path, name, operation, shownPath) : std::nullopt;
  }
  return {JoinChild(folder.path, stored ? *stored : DiskPath(name)), stored.has_value()};
}

}  // namespace

std::string ResolveNoCase(const std::string& path, const char* operation, bool missingAsWritten) {
  std::string storage;
  const std::string& asWritten = DiskPath(path, storage);
  if (path.empty() || (!missingAsWritten && EntryExists(asWritten, operation, path))) {
    return asWritten;
  }
  return ResolveMissing(path, operation, path).path;
}

}  // namespace hb
