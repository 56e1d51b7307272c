// StampOrUnknown, RestampedEntries and SeenUnchanged.
#include "inventory/inventory_sources.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <string_view>
#include <system_error>
#include <thread>

#include "platform/file_system_error.h"
#include "platform/path.h"
#include "platform/worker_threads.h"

namespace hb {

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

bool ListsAsSeen(FileSystem& fs, const SeenEntry& entry) {
  return entry.listed &&
         ListingDigest(fs.List(entry.path + kSep, "*.*", ListFilter::kWalk)) == entry.listing;
}

// A listed entry of `path`, when there is one.
const SeenEntry* ListedAs(const std::vector<SeenEntry>& seen, std::string_view path) {
  for (const SeenEntry& entry : seen) {
    if (entry.listed && entry.path == path) {
      return &entry;
    }
  }
  return nullptr;
}

// A folder whose stamp changed is as the walk saw it when it lists the same and so does the
// folder it is listed in, which holds its attributes (a folder made hidden changes only its own
// stamp). Only a folder whose own change is in neither listing passes: the removal's hidden
// temporary file beside aircraft.cfg. `changed` may be a folder stamped as the one a name was
// looked for in, listed too.
bool FolderAsSeen(FileSystem& fs, const std::vector<SeenEntry>& seen, const SeenEntry& changed) {
  const SeenEntry* folder = changed.listed ? &changed : ListedAs(seen, changed.path);
  if (folder == nullptr || !ListsAsSeen(fs, *folder)) {
    return false;
  }
  const std::size_t sep = folder->path.rfind(kSep);
  if (sep == std::string::npos) {
    return false;
  }
  // Listed again whatever its stamp: an entry's attributes do not move its folder's stamp.
  const SeenEntry* parent = ListedAs(seen, std::string_view(folder->path).substr(0, sep));
  return parent != nullptr && ListsAsSeen(fs, *parent);
}

}  // namespace

Restamped RestampedEntries(FileSystem& fs, const std::vector<SeenEntry>& seen, std::size_t most) {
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
          if (fs.Stamp(seen[i].path) == seen[i].stamp) {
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

bool SeenUnchanged(FileSystem& fs, const std::vector<SeenEntry>& seen) {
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
