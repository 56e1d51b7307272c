// ByteReader.
#include "preview/byte_reader.h"

#include <string>

#include "preview/image_error.h"

namespace hb {

// Reads little-endian fields from a byte view at offsets the caller gives. The integer reads go
// through Bytes, which checks the range and throws, so they index its result without checks of
// their own. No position is kept, so reads may come in any order.
std::string_view ByteReader::Bytes(std::size_t at, std::size_t length) const {
  if (!HasBytes(at, length)) {
    throw MalformedImage("the file ends at byte " + std::to_string(bytes_.size()) +
                         ", before the " + std::to_string(length) + " bytes at " +
                         std::to_string(at));
  }
  return bytes_.substr(at, length);
}

std::uint8_t ByteReader::U8(std::size_t at) const {
  return static_cast<std::uint8_t>(Bytes(at, 1)[0]);
}

std::uint16_t ByteReader::U16(std::size_t at) const {
  const std::string_view field = Bytes(at, 2);
  // Bytes 34 12 give 0x1234; the unsigned casts keep a byte of 0x80 or more from sign-extending
  // over the other.
  return static_cast<std::uint16_t>(static_cast<unsigned char>(field[0]) |
                                    static_cast<unsigned char>(field[1]) << 8);
}

std::uint32_t ByteReader::U32(std::size_t at) const {
  const std::string_view field = Bytes(at, 4);
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) {
    value = value << 8 | static_cast<unsigned char>(field[static_cast<std::size_t>(i)]);
  }
  return value;
}

}  // namespace hb
