// CheckJpegHuffmanTables and CheckPngChunkLengths.
#include "preview/stb_guards.h"

#include <array>
#include <cstddef>
#include <cstdint>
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

// Which Huffman tables, DC and AC, each of the four numbers, the file has defined so far.
using DefinedTables = std::array<std::array<bool, 4>, 2>;

// The tables of one DHT segment whose body starts at `at`, `length` bytes long; stb_image reads
// each table's header whole, whatever the length says.
void CheckTables(std::string_view bytes, std::size_t at, long length, DefinedTables& defined) {
  while (length > 0) {
    const unsigned kind = At(bytes, at) >> 4;
    const unsigned number = At(bytes, at) & 15;
    unsigned values = 0;
    for (std::size_t i = 1; i <= 16; ++i) {
      values += At(bytes, at + i);
    }
    if (values > 256) {
      throw MalformedImage("a JPEG Huffman table of " + std::to_string(values) + " values");
    }
    if (kind < 2 && number < 4) {
      defined[kind][number] = true;
    }
    at += 17 + values;
    length -= 17 + static_cast<long>(values);
  }
}

// A scan header whose body starts at `at`: each component's DC table must be defined when the
// scan codes DC values, its AC table when it codes AC values; stb_image would decode through
// the uninitialised memory of a table never defined.
void CheckScanTables(std::string_view bytes, std::size_t at, const DefinedTables& defined) {
  const unsigned components = At(bytes, at);
  const std::size_t spectrum = at + 1 + 2 * static_cast<std::size_t>(components);
  const bool codesDc = At(bytes, spectrum) == 0;
  const bool codesAc = At(bytes, spectrum + 1) > 0;
  for (unsigned i = 0; i < components; ++i) {
    const unsigned tables = At(bytes, at + 2 + 2 * i);
    const unsigned dc = tables >> 4;
    const unsigned ac = tables & 15;
    if ((codesDc && dc < 4 && !defined[0][dc]) || (codesAc && ac < 4 && !defined[1][ac])) {
      throw MalformedImage("a JPEG scan uses a Huffman table the file never defines");
    }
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
  DefinedTables defined{};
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
      CheckTables(bytes, at + 2, static_cast<long>(length) - 2, defined);
    }
    if (marker == kStartOfScan) {
      CheckScanTables(bytes, at + 2, defined);
    }
    at += length < 2 ? 2 : length;
    if (marker == kStartOfScan) {
      at = EndOfScan(bytes, at);
    }
  }
}

void CheckPngChunkLengths(std::string_view bytes) {
  constexpr std::size_t kSignature = 8;
  constexpr std::size_t kChunkHeader = 8;  // length and type, which stb_image reads first
  constexpr std::size_t kCheckSum = 4;
  std::size_t at = kSignature;
  while (at + kChunkHeader <= bytes.size()) {
    const std::uint64_t length = static_cast<std::uint64_t>(At(bytes, at)) << 24 |
                                 At(bytes, at + 1) << 16 | At(bytes, at + 2) << 8 |
                                 At(bytes, at + 3);
    if (length > bytes.size() - at - kChunkHeader) {
      throw MalformedImage("a PNG chunk of " + std::to_string(length) +
                           " bytes runs past the end of the file");
    }
    at += kChunkHeader + static_cast<std::size_t>(length) + kCheckSum;
  }
}

}  // namespace hb
