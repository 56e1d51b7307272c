// SeenEntries: the entries an inventory was built from (a folder it listed, a file it read, a
// name it looked for), each with its stamp as the build saw it; and the check that none has
// changed since, which tells that a build now would give the same inventory without walking
// again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"

namespace hb {

// Kept packed, the paths back to back in one buffer: a hangar's are a few hundred thousand short
// paths, which an allocation each would make slow to gather and to let go.
class SeenEntries {
 public:
  struct Entry {
    std::string_view path;
    const EntryStamp& stamp;
    // A folder the walk listed: its listing (ListingDigest), for a folder whose stamp changed
    // only by an entry the walk does not list (the removal's own hidden temporary files).
    bool listed;
    std::uint64_t listing;
  };

  std::size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  Entry operator[](std::size_t i) const;

  void Add(std::string_view path, const EntryStamp& stamp, bool listed = false,
           std::uint64_t listing = 0);
  // Entries [from, to) of `other`, after these.
  void Append(const SeenEntries& other, std::size_t from, std::size_t to);

 private:
  struct Item {
    std::size_t pathEnd = 0;
    EntryStamp stamp;
    bool listed = false;
    std::uint64_t listing = 0;
  };
  std::string paths_;
  std::vector<Item> items_;
};

// The stamp of `path` now; one that no later query gives when the query fails, so that such an
// entry counts as changed.
EntryStamp StampOrUnknown(FileSystem& fs, const std::string& path);

// A digest of a listing as the walk takes it: each entry's name, attributes and link bit.
std::uint64_t ListingDigest(const std::vector<DirEntry>& entries);

// The entries of `seen` whose stamp is not the one the build saw, by their place in it and in
// no particular order, the stamps asked on a few threads (HB_THREADS) when `fs` allows
// concurrent reads; a query that fails counts as a change and sets `failed`. Once more than
// `most` have changed the rest are not asked, and `many` is set.
struct Restamped {
  std::vector<std::size_t> entries;
  bool failed = false;
  bool many = false;
};
Restamped RestampedEntries(FileSystem& fs, const SeenEntries& seen, std::size_t most);

// Whether every entry of `seen` has the stamp it had, or, for a folder listed, lists now as it
// did and so does the folder it is listed in; the stamps asked on a few threads (HB_THREADS)
// when `fs` allows concurrent reads. A query that fails counts as a change.
bool SeenUnchanged(FileSystem& fs, const SeenEntries& seen);

}  // namespace hb
