// SpentPages: a large buffer read from front to back, whose read part is handed back to the
// system a page at a time, so that a large file and the copies made from it are not held in
// memory side by side.
#pragma once

#include <cstddef>
#include <string>

namespace hb {

class SpentPages {
 public:
  // Buffers smaller than this are left alone: a small file costs little, and asking the system
  // costs a call.
  static constexpr std::size_t kLeastBuffer = 1 << 20;

  explicit SpentPages(std::string& buffer) : buffer_(buffer) {}

  // Nothing before `upTo`, a position in the buffer, is read again; the whole pages that lie
  // there may be given back (they read as zeros after). Positions only grow.
  void ReadUpTo(const char* upTo);

 private:
  std::string& buffer_;
  std::size_t released_ = 0;  // bytes from the buffer's start given back, or passed over
};

}  // namespace hb
