// SpentPages on POSIX: the read pages go back to the system through madvise(MADV_DONTNEED).
#include "platform/spent_pages.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace hb {

void SpentPages::ReadUpTo(const char* upTo) {
  if (buffer_.size() < kLeastBuffer) {
    return;
  }
  static const std::uintptr_t page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto start = reinterpret_cast<std::uintptr_t>(buffer_.data());
  const auto from = (start + released_ + page - 1) / page * page;
  const auto to = reinterpret_cast<std::uintptr_t>(upTo) / page * page;
  // A few pages at a time would cost a call each for little.
  if (to < from + 64 * page) {
    return;
  }
  // Only whole pages inside the buffer: the allocator's own words around it are never touched.
  madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
  released_ = to - start;
}

}  // namespace hb
