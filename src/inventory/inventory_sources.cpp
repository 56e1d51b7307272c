// StampOrUnknown and SeenUnchanged.
#include "inventory/inventory_sources.h"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>

#include "platform/file_system_error.h"
#include "platform/worker_threads.h"

namespace hb {

EntryStamp StampOrUnknown(FileSystem& fs, const std::string& path) {
  try {
    return fs.Stamp(path);
  } catch (const FileSystemError&) {
    EntryStamp unknown;
    unknown.exists = true;
    unknown.id = ~std::uint64_t{0};
    unknown.modified = -1;
    return unknown;
  }
}

bool SeenUnchanged(FileSystem& fs, const std::vector<SeenEntry>& seen) {
  std::atomic<std::size_t> next{0};
  std::atomic<bool> changed{false};
  const auto check = [&] {
    constexpr std::size_t kBatch = 256;
    while (!changed) {
      const std::size_t from = next.fetch_add(kBatch);
      if (from >= seen.size()) {
        return;
      }
      const std::size_t to = std::min(seen.size(), from + kBatch);
      for (std::size_t i = from; i < to; ++i) {
        try {
          if (!(fs.Stamp(seen[i].path) == seen[i].stamp)) {
            changed = true;
            return;
          }
        } catch (const FileSystemError&) {
          changed = true;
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
  return !changed;
}

}  // namespace hb
