// The POSIX backend's status queries of one entry, which answer "there", "missing" or "failed",
// and the test seam that makes such a query fail for a named entry.
#pragma once

#include <sys/stat.h>

#include <string>
#include <string_view>

namespace hb {

// True for the errors that mean the entry, or a folder on the way to it, is not there.
bool IsMissingError(int error);

// fstatat(folderFd, name, st, flags) (AT_FDCWD: `name` is a whole path): 0, or the errno of the
// failure.
int StatusAt(int folderFd, const char* name, struct stat& st, int flags);

// The status of an entry with links followed. A link whose target is missing, or that leads
// into a loop of links, has no target to follow and reads as a file of its own.
struct FollowedStatus {
  struct stat st {};
  bool isLink = false;
  bool dangling = false;
};

// 0, or the errno of the failed query of the entry or of a link's target.
int FollowedStatusAt(int folderFd, const char* name, FollowedStatus& out);

// The queries the test seam below can make fail.
enum class EntryQuery {
  kStatus,            // StatusAt and FollowedStatusAt
  kStoredAttributes,  // the read of user.DOSATTRIB
};

// Test seam, off unless a test sets it: makes every `query` of an entry whose last path
// component is exactly `name` fail with `error`, as a disk that answers EIO would. Tests run as
// root, where permission bits cannot make a query fail. Only one entry fails at a time; an
// error of 0 turns the seam off. Set it only while no other thread uses the backend.
void InjectEntryFailure(EntryQuery query, std::string name, int error);

// 0, or the error InjectEntryFailure chose for `query` of `path`.
int InjectedEntryFailure(EntryQuery query, std::string_view path);

}  // namespace hb
