// SeenEntry: an entry an inventory was built from (a folder it listed, a file it read, a name it
// looked for), with its stamp as the build saw it; and the check that none has changed since,
// which tells that a build now would give the same inventory without walking again.
#pragma once

#include <string>
#include <vector>

#include "platform/file_system.h"

namespace hb {

struct SeenEntry {
  std::string path;
  EntryStamp stamp;
};

// The stamp of `path` now; one that no later query gives when the query fails, so that such an
// entry counts as changed.
EntryStamp StampOrUnknown(FileSystem& fs, const std::string& path);

// Whether every entry of `seen` has the stamp it had, asked on a few threads (HB_THREADS) when
// `fs` allows concurrent reads. A query that fails counts as a change.
bool SeenUnchanged(FileSystem& fs, const std::vector<SeenEntry>& seen);

}  // namespace hb
