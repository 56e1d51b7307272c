// The image files the preview tests write.
#include "test_images.h"

#include <cstring>

namespace hb::test {

// Builds BMP and DDS files in memory by joining little-endian fields, and converts between
// pictures and lists of packed colours so that tests can compare them. Le16, Le32 and Bytes make
// the raw fields; the file builders put headers in front of pixel data or blocks the caller has
// already encoded. Sizes and counts are not checked against each other, which also lets a test
// describe an inconsistent file.
Picture PictureOf(int width, int height, const std::vector<std::uint32_t>& colours) {
  Picture picture;
  picture.width = width;
  picture.height = height;
  for (std::uint32_t colour : colours) {
    for (int shift = 24; shift >= 0; shift -= 8) {
      picture.rgba.push_back(static_cast<std::uint8_t>(colour >> shift));
    }
  }
  return picture;
}

std::vector<std::uint32_t> ColoursOf(const Picture& picture) {
  std::vector<std::uint32_t> colours;
  // Adding to the index rather than subtracting from the size keeps an empty picture from wrapping
  // round; an incomplete last pixel is ignored.
  for (std::size_t at = 0; at + 3 < picture.rgba.size(); at += 4) {
    colours.push_back(static_cast<std::uint32_t>(picture.rgba[at]) << 24 |
                      static_cast<std::uint32_t>(picture.rgba[at + 1]) << 16 |
                      static_cast<std::uint32_t>(picture.rgba[at + 2]) << 8 | picture.rgba[at + 3]);
  }
  return colours;
}

// Bits above the low sixteen are dropped, so 0x12345 gives 45 23.
std::string Le16(std::uint32_t value) {
  return {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8 & 0xFF)};
}

std::string Le32(std::uint32_t value) {
  return Le16(value & 0xFFFF) + Le16(value >> 16);
}

// Takes zero bytes as they come, where a string built from a literal would end at the first one.
std::string Bytes(std::initializer_list<int> bytes) {
  std::string out;
  for (int byte : bytes) {
    out += static_cast<char>(byte);
  }
  return out;
}

namespace {

std::string PaddedRows(const std::vector<std::string>& rows) {
  std::string out;
  for (std::string row : rows) {
    // Rounds up to a multiple of four: a row of two 24-bit pixels grows from 6 bytes to 8, and one
    // of 8 stays.
    row.resize((row.size() + 3) / 4 * 4, '\0');
    out += row;
  }
  return out;
}

std::string WithFileHeader(const std::string& headers, const std::string& pixels) {
  // The 14 bytes are the file header itself. With a 40-byte header and no palette the pixels start
  // at 54; a palette or masks passed in headers move them further on.
  const std::size_t offset = 14 + headers.size();
  return "BM" + Le32(static_cast<std::uint32_t>(offset + pixels.size())) + Le32(0) +
         Le32(static_cast<std::uint32_t>(offset)) + headers + pixels;
}

}  // namespace

// A negative height passes through the cast as two's complement, so -2 is written as FE FF FF FF.
std::string BmpFile(const BmpFields& fields) {
  std::string header = Le32(fields.headerSize) + Le32(static_cast<std::uint32_t>(fields.width)) +
                       Le32(static_cast<std::uint32_t>(fields.height)) + Le16(1) +
                       Le16(static_cast<std::uint32_t>(fields.bits)) + Le32(fields.compression) +
                       Le32(0) + Le32(2835) + Le32(2835) + Le32(0) + Le32(0) + fields.headerTail;
  // The fields above fill 40 bytes before headerTail; a larger headerSize is filled up with zeros
  // and a smaller one cuts them. beforePixels is joined afterwards, so it is not counted in the
  // header.
  header.resize(fields.headerSize, '\0');
  return WithFileHeader(header + fields.beforePixels, PaddedRows(fields.rows));
}

std::string CoreBmpFile(int width, int height, int bits, const std::vector<std::string>& rows) {
  const std::string header = Le32(12) + Le16(static_cast<std::uint32_t>(width)) +
                             Le16(static_cast<std::uint32_t>(height)) + Le16(1) +
                             Le16(static_cast<std::uint32_t>(bits));
  return WithFileHeader(header, PaddedRows(rows));
}

// Alpha is dropped: kRed becomes 00 00 FF 00.
std::string PaletteEntry(std::uint32_t colour) {
  return Bytes({static_cast<int>(colour >> 8 & 0xFF), static_cast<int>(colour >> 16 & 0xFF),
                static_cast<int>(colour >> 24), 0});
}

std::string ColourBlock(std::uint16_t c0, std::uint16_t c1, const std::vector<int>& indices) {
  std::uint32_t bits = 0;
  for (std::size_t i = 0; i < indices.size(); ++i) {
    // Pixel i takes bits 2i and 2i+1, so indices 1, 2 give 1 + 8 = 9. Each index must be 0 to 3
    // and there may be at most sixteen.
    bits |= static_cast<std::uint32_t>(indices[i]) << (2 * i);
  }
  return Le16(c0) + Le16(c1) + Le32(bits);
}

std::string ExplicitAlphaBlock(const std::vector<int>& nibbles) {
  std::string out(8, '\0');
  for (std::size_t i = 0; i < nibbles.size(); ++i) {
    // The first pixel of each pair takes the low half of the byte: 0xF, 0x8 give 0x8F. More than
    // sixteen values would run past the eight bytes.
    out[i / 2] = static_cast<char>(out[i / 2] | nibbles[i] << (4 * (i % 2)));
  }
  return out;
}

std::string InterpolatedAlphaBlock(int a0, int a1, const std::vector<int>& indices) {
  // Sixteen 3-bit indices need 48 bits, more than a 32-bit value holds; the six low bytes are
  // written below.
  std::uint64_t bits = 0;
  for (std::size_t i = 0; i < indices.size(); ++i) {
    bits |= static_cast<std::uint64_t>(indices[i]) << (3 * i);
  }
  std::string out = Bytes({a0, a1});
  for (int i = 0; i < 6; ++i) {
    out += static_cast<char>(bits >> (8 * i) & 0xFF);
  }
  return out;
}

namespace {

std::string DdsHeader(int width, int height, int levels, const std::string& pixelFormat) {
  std::string header = "DDS " + Le32(124) + Le32(0x1007 | (levels > 1 ? 0x20000 : 0)) +
                       Le32(static_cast<std::uint32_t>(height)) +
                       Le32(static_cast<std::uint32_t>(width)) + Le32(0) + Le32(0) +
                       Le32(static_cast<std::uint32_t>(levels));
  // Zeros fill the reserved fields up to offset 76, where the pixel format begins. That must be 32
  // bytes long, so that with the five fields after it the header comes to 128 bytes, magic
  // included.
  header.resize(4 + 72, '\0');
  header += pixelFormat;
  header += Le32(0x1000) + Le32(0) + Le32(0) + Le32(0) + Le32(0);
  return header;
}

}  // namespace

std::string DdsFile(const char* fourCc, int width, int height, const std::string& blocks,
                    int levels) {
  // Copies exactly four characters, so fourCc must have at least that many.
  std::string code(fourCc, 4);
  return DdsHeader(width, height, levels,
                   Le32(32) + Le32(0x4) + code + Le32(0) + Le32(0) + Le32(0) + Le32(0) + Le32(0)) +
         blocks;
}

// The masks put red in bits 16 to 23, so each pixel in the string is blue, green, red, alpha.
std::string DdsRgbaFile(int width, int height, const std::string& pixels) {
  return DdsHeader(width, height, 1,
                   Le32(32) + Le32(0x41) + Le32(0) + Le32(32) + Le32(0x00FF0000) +
                       Le32(0x0000FF00) + Le32(0x000000FF) + Le32(0xFF000000)) +
         pixels;
}

}  // namespace hb::test
