// Small image files written byte by byte, and the pictures they should decode to.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "preview/variant_picture.h"

namespace hb::test {

// Colours as 0xRRGGBBAA.
inline constexpr std::uint32_t kRed = 0xFF0000FF;
inline constexpr std::uint32_t kGreen = 0x00FF00FF;
inline constexpr std::uint32_t kBlue = 0x0000FFFF;
inline constexpr std::uint32_t kWhite = 0xFFFFFFFF;
inline constexpr std::uint32_t kBlack = 0x000000FF;

// A picture of `width` by `height` from its colours, rows from the top.
Picture PictureOf(int width, int height, const std::vector<std::uint32_t>& colours);
// Every pixel of `picture` as 0xRRGGBBAA, for messages that show which one differs.
std::vector<std::uint32_t> ColoursOf(const Picture& picture);

std::string Le16(std::uint32_t value);
std::string Le32(std::uint32_t value);
std::string Bytes(std::initializer_list<int> bytes);

struct BmpFields {
  int width = 2;
  int height = 2;  // below zero: rows from the top
  int bits = 24;
  std::uint32_t compression = 0;
  std::uint32_t headerSize = 40;
  std::string headerTail{};         // the fields of a larger header after the first 40 bytes
  std::string beforePixels{};       // masks after a 40-byte header, or the palette
  std::vector<std::string> rows{};  // in the file's order, each padded here to four bytes
};
std::string BmpFile(const BmpFields& fields);
// A 12-byte header, the oldest one.
std::string CoreBmpFile(int width, int height, int bits, const std::vector<std::string>& rows);

// A palette entry: blue, green, red, zero.
std::string PaletteEntry(std::uint32_t colour);

// DXT blocks: colour end points in 565 and sixteen 2-bit indices, the first pixel first.
std::string ColourBlock(std::uint16_t c0, std::uint16_t c1, const std::vector<int>& indices);
std::string ExplicitAlphaBlock(const std::vector<int>& nibbles);
std::string InterpolatedAlphaBlock(int a0, int a1, const std::vector<int>& indices);

// A DDS file of `fourCc` blocks ("DXT1", ...), `levels` mip levels declared.
std::string DdsFile(const char* fourCc, int width, int height, const std::string& blocks,
                    int levels = 1);
// A DDS file of 32-bit pixels under masks.
std::string DdsRgbaFile(int width, int height, const std::string& pixels);

}  // namespace hb::test
