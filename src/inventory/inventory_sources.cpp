// SeenEntries, StampOrUnknown, RestampedEntries and SeenUnchanged.
#include "inventory/inventory_sources.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <optional>
#include <string_view>
#include <system_error>
#include <thread>

#include "platform/file_system_error.h"
#include "platform/path.h"
#include "platform/worker_threads.h"

namespace hb {

SeenEntries::Entry SeenEntries::operator[](std::size_t i) const {
  const std::size_t start = i == 0 ? 0 : items_[i - 1].pathEnd;
  const Item& item = items_[i];
  return {std::string_view(paths_).substr(start, item.pathEnd - start), item.stamp, item.listed,
          item.listing};
}

void SeenEntries::Add(std::string_view path, const EntryStamp& stamp, bool listed,
                      std::uint64_t listing) {
  paths_.append(path);
  items_.push_back({paths_.size(), stamp, listed, listing});
}

void SeenEntries::Append(const SeenEntries& other, std::size_t from, std::size_t to) {
  if (from >= to) {
    return;
  }
  const std::size_t start = from == 0 ? 0 : other.items_[from - 1].pathEnd;
  const std::size_t shift = paths_.size() - start;
  paths_.append(other.paths_, start, other.items_[to - 1].pathEnd - start);
  for (std::size_t i = from; i < to; ++i) {
    Item item = other.items_[i];
    item.pathEnd += shift;
    items_.push_back(item);
  }
}

EntryStamp StampOrUnknown(FileSystem& fs, const std::string& path) {
  try {
    return fs.Stamp(path);
  } catch (const FileSystemError&) {
    return UnknownStamp();
  }
}

std::uint64_t ListingDigest(const std::vector<DirEntry>& entries) {
  // FNV-1a: a listing that changed and digests the same would have to be made for it.
  std::uint64_t digest = 0xcbf29ce484222325ULL;
  const auto add = [&digest](unsigned char byte) {
    digest ^= byte;
    digest *= 0x100000001b3ULL;
  };
  for (const DirEntry& entry : entries) {
    for (const char c : entry.name) {
      add(static_cast<unsigned char>(c));
    }
    add(0);
    for (int shift = 0; shift < 32; shift += 8) {
      add(static_cast<unsigned char>(entry.attributes >> shift));
    }
    add(entry.isLink ? 1 : 0);
  }
  return digest;
}

namespace {

bool ListsAsSeen(FileSystem& fs, const SeenEntries::Entry& entry) {
  return entry.listed && ListingDigest(fs.List(std::string(entry.path) + kSep, "*.*",
                                               ListFilter::kWalk)) == entry.listing;
}

// A listed entry of `path`, when there is one.
std::optional<SeenEntries::Entry> ListedAs(const SeenEntries& seen, std::string_view path) {
  for (std::size_t i = 0; i < seen.size(); ++i) {
    const SeenEntries::Entry entry = seen[i];
    if (entry.listed && entry.path == path) {
      return entry;
    }
  }
  return std::nullopt;
}

// A folder whose stamp changed is as the walk saw it when it lists the same and so does the
// folder it is listed in, which holds its attributes (a folder made hidden changes only its own
// stamp). Only a folder whose own change is in neither listing passes: the removal's hidden
// temporary file beside aircraft.cfg. `changed` may be a folder stamped as the one a name was
// looked for in, listed too.
bool FolderAsSeen(FileSystem& fs, const SeenEntries& seen, const SeenEntries::Entry& changed) {
  const std::optional<SeenEntries::Entry> folder =
      changed.listed ? std::optional<SeenEntries::Entry>(changed) : ListedAs(seen, changed.path);
  if (!folder || !ListsAsSeen(fs, *folder)) {
    return false;
  }
  const std::size_t sep = folder->path.rfind(kSep);
  if (sep == std::string::npos) {
    return false;
  }
  // Listed again whatever its stamp: an entry's attributes do not move its folder's stamp.
  const std::optional<SeenEntries::Entry> parent = ListedAs(seen, folder->path.substr(0, sep));
  return parent && ListsAsSeen(fs, *parent);
}

}  // namespace

Restamped RestampedEntries(FileSystem& fs, const SeenEntries& seen, std::size_t most) {
  std::atomic<std::size_t> next{0};
  std::atomic<bool> stop{false};
  std::mutex mutex;
  Restamped out;
  const auto check = [&] {
    constexpr std::size_t kBatch = 256;
    while (!stop) {
      const std::size_t from = next.fetch_add(kBatch);
      if (from >= seen.size()) {
        return;
      }
      const std::size_t to = std::min(seen.size(), from + kBatch);
      for (std::size_t i = from; i < to; ++i) {
        bool failed = false;
        try {
          const SeenEntries::Entry entry = seen[i];
          if (fs.Stamp(std::string(entry.path)) == entry.stamp) {
            continue;
          }
        } catch (const FileSystemError&) {
          failed = true;
        }
        const std::lock_guard<std::mutex> lock(mutex);
        out.entries.push_back(i);
        out.failed = out.failed || failed;
        if (out.entries.size() > most) {
          out.many = true;
          stop = true;
          return;
        }
      }
    }
  };
  std::vector<std::thread> threads;
  if (fs.ConcurrentReads()) {
    const std::size_t count = std::min<std::size_t>(WorkerThreadCount(), seen.size() / 1024 + 1);
    for (std::size_t i = 1; i < count; ++i) {
      try {
        threads.emplace_back(check);
      } catch (const std::system_error&) {
        break;  // fewer threads: this one checks what they do not
      }
    }
  }
  check();
  for (std::thread& thread : threads) {
    thread.join();
  }
  return out;
}

bool SeenUnchanged(FileSystem& fs, const SeenEntries& seen) {
  // Past a few entries restamped, the inventory is built again rather than each looked at more
  // closely.
  constexpr std::size_t kMostRestamped = 64;
  const Restamped restamped = RestampedEntries(fs, seen, kMostRestamped);
  if (restamped.many) {
    return false;
  }
  try {
    for (const std::size_t i : restamped.entries) {
      if (!FolderAsSeen(fs, seen, seen[i])) {
        return false;
      }
    }
  } catch (const FileSystemError&) {
    return false;
  }
  return true;
}

}  // namespace hb
