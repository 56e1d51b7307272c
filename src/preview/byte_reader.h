// ByteReader: little-endian fields read from an image file's bytes, every read checked against
// its end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace hb {

class ByteReader {
 public:
  explicit ByteReader(std::string_view bytes) : bytes_(bytes) {}

  std::size_t size() const { return bytes_.size(); }
  // Each throws MalformedImage when the field does not lie wholly inside the bytes.
  std::uint8_t U8(std::size_t at) const;
  std::uint16_t U16(std::size_t at) const;
  std::uint32_t U32(std::size_t at) const;
  std::int32_t I32(std::size_t at) const { return static_cast<std::int32_t>(U32(at)); }
  // The `length` bytes from `at`.
  std::string_view Bytes(std::size_t at, std::size_t length) const;
  bool HasBytes(std::size_t at, std::size_t length) const {
    return at <= bytes_.size() && length <= bytes_.size() - at;
  }

 private:
  std::string_view bytes_;
};

// A four-character code as the files store it: "DXT1" reads as 0x31545844.
constexpr std::uint32_t FourCc(const char (&code)[5]) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(code[0])) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(code[1])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(code[2])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(code[3])) << 24;
}

}  // namespace hb
