// SHA-256, so a backup can be checked against the bytes it was made from before it is put back.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/sha256_blocks.h"

namespace hb {

class Sha256 {
 public:
  Sha256();
  // Hashes with the given block routine instead of the fastest one, so both can be compared.
  explicit Sha256(sha256_blocks::Blocks blocks);
  void Update(std::string_view bytes);
  // The digest as 64 lower-case hex digits; the object is spent afterwards.
  std::string HexDigest();

 private:
  sha256_blocks::Blocks blocks_;
  std::array<std::uint32_t, 8> state_;
  std::array<unsigned char, 64> buffer_{};
  std::size_t buffered_ = 0;
  std::uint64_t length_ = 0;  // bytes so far
};

}  // namespace hb
