// CheckJpegHuffmanTables.
#include "preview/jpeg_guard.h"

#include <cstddef>
#include <string>

#include "preview/image_error.h"

namespace hb {

namespace {

constexpr unsigned char kMarkerStart = 0xFF;
constexpr unsigned char kHuffmanTables = 0xC4;
constexpr unsigned char kStartOfScan = 0xDA;
constexpr unsigned char kEndOfImage = 0xD9;

// A byte of the file, or zero past its end, as stb_image's reader gives it.
unsigned At(std::string_view bytes, std::size_t at) {
  return at < bytes.size() ? static_cast<unsigned char>(bytes[at]) : 0;
}

bool HasNoLength(unsigned marker) {
  return (marker >= 0xD0 && marker <= 0xD8) || marker == 0x01;
}

// The tables of one DHT segment whose body starts at `at`, `length` bytes long; stb_image reads
// each table's header whole, whatever the length says.
void CheckTables(std::string_view bytes, std::size_t at, long length) {
  while (length > 0) {
    unsigned values = 0;
    for (std::size_t i = 1; i <= 16; ++i) {
      values += At(bytes, at + i);
    }
    if (values > 256) {
      throw MalformedImage("a JPEG Huffman table of " + std::to_string(values) + " values");
    }
    at += 17 + values;
    length -= 17 + static_cast<long>(values);
  }
}

// The end of the coded data of a scan starting at `at`: the next marker, which is neither a
// stuffed zero, a restart nor a fill byte.
std::size_t EndOfScan(std::string_view bytes, std::size_t at) {
  while (at + 1 < bytes.size()) {
    const unsigned next = At(bytes, at + 1);
    if (At(bytes, at) == kMarkerStart && next != 0 && next != kMarkerStart &&
        !(next >= 0xD0 && next <= 0xD7)) {
      return at;
    }
    ++at;
  }
  return bytes.size();
}

}  // namespace

void CheckJpegHuffmanTables(std::string_view bytes) {
  std::size_t at = 2;  // past the start of image
  while (at < bytes.size()) {
    if (At(bytes, at) != kMarkerStart) {
      ++at;  // stb_image passes over padding between segments a byte at a time
      continue;
    }
    while (At(bytes, at) == kMarkerStart && at < bytes.size()) {
      ++at;
    }
    const unsigned marker = At(bytes, at++);
    if (marker == kEndOfImage) {
      return;
    }
    if (HasNoLength(marker)) {
      continue;
    }
    const unsigned length = At(bytes, at) << 8 | At(bytes, at + 1);
    if (marker == kHuffmanTables) {
      CheckTables(bytes, at + 2, static_cast<long>(length) - 2);
    }
    at += length < 2 ? 2 : length;
    if (marker == kStartOfScan) {
      at = EndOfScan(bytes, at);
    }
  }
}

}  // namespace hb
