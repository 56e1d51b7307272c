// StatusAt, FollowedStatusAt and the test seam they consult.
#include "platform/posix/entry_status.h"

#include <fcntl.h>

#include <cerrno>

namespace hb {

namespace {

// The one failure the test seam holds for the whole process; each injection overwrites the one
// before.
struct InjectedFailure {
  EntryQuery query = EntryQuery::kStatus;
  std::string name;
  int error = 0;
};

InjectedFailure& Injected() {
  static InjectedFailure failure;
  return failure;
}

// Trailing slashes go first, so "a/b//" gives "b"; "/" alone gives an empty name.
std::string_view LastComponent(std::string_view path) {
  while (path.size() > 1 && path.back() == '/') {
    path.remove_suffix(1);
  }
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

bool IsMissingError(int error) {
  return error == ENOENT || error == ENOTDIR;
}

void InjectEntryFailure(EntryQuery query, std::string name, int error) {
  Injected() = {query, std::move(name), error};
}

int InjectedEntryFailure(EntryQuery query, std::string_view path) {
  const InjectedFailure& failure = Injected();
  if (failure.error == 0 || failure.query != query || LastComponent(path) != failure.name) {
    return 0;
  }
  return failure.error;
}

int StatusAt(int folderFd, const char* name, struct stat& st, int flags) {
  // Asked before the disk, so a chosen error comes back even for an entry that does not exist.
  if (const int injected = InjectedEntryFailure(EntryQuery::kStatus, name)) {
    return injected;
  }
  return fstatat(folderFd, name, &st, flags) == 0 ? 0 : errno;
}

int FollowedStatusAt(int folderFd, const char* name, FollowedStatus& out) {
  out = {};
  if (const int error = StatusAt(folderFd, name, out.st, AT_SYMLINK_NOFOLLOW)) {
    return error;
  }
  out.isLink = S_ISLNK(out.st.st_mode);
  if (!out.isLink) {
    return 0;
  }
  // Kept apart from out.st, which must still hold the link's own status if the target turns out to
  // be missing.
  struct stat target;
  const int error = StatusAt(folderFd, name, target, 0);
  if (error == 0) {
    out.st = target;
  } else if (IsMissingError(error) || error == ELOOP) {
    out.dangling = true;
    // Only the type changes: a link's 0120777 becomes 0100777, so callers testing S_ISDIR or
    // S_ISREG see a file. Size and times stay the link's own.
    out.st.st_mode = S_IFREG | (out.st.st_mode & 07777);
  } else {
    return error;
  }
  return 0;
}

}  // namespace hb
