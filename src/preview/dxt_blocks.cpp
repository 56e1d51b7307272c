// DecodeDxt: the colour block shared by the three formats, DXT3's explicit alpha and DXT5's
// interpolated alpha.
#include "preview/dxt_blocks.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>

#include "preview/byte_reader.h"
#include "preview/image_error.h"
#include "preview/picture_size.h"

namespace hb {

namespace {

using Rgba = std::array<std::uint8_t, 4>;

// Widens each channel to 8 bits by repeating its top bits in the low ones, so that the full range
// is reached: a 5-bit 31 gives 255, and 16 gives 128 + 4 = 132.
Rgba From565(std::uint16_t c) {
  const unsigned r = c >> 11 & 0x1F;
  const unsigned g = c >> 5 & 0x3F;
  const unsigned b = c & 0x1F;
  return {static_cast<std::uint8_t>(r << 3 | r >> 2), static_cast<std::uint8_t>(g << 2 | g >> 4),
          static_cast<std::uint8_t>(b << 3 | b >> 2), 255};
}

// A weighted mean, rounded down: 255 and 0 at weights 2 and 1 give 510 / 3 = 170.
std::uint8_t Mix(unsigned a, unsigned b, unsigned weightA, unsigned weightB) {
  return static_cast<std::uint8_t>((a * weightA + b * weightB) / (weightA + weightB));
}

Rgba Mix(const Rgba& a, const Rgba& b, unsigned weightA, unsigned weightB) {
  return {Mix(a[0], b[0], weightA, weightB), Mix(a[1], b[1], weightA, weightB),
          Mix(a[2], b[2], weightA, weightB), 255};
}

// The 16 colours of an 8-byte colour block. DXT1 alone has the three-colour mode, whose fourth
// colour is transparent black, when the first end point is not above the second.
std::array<Rgba, 16> ColourBlock(const ByteReader& in, std::size_t at, bool threeColourMode) {
  const std::uint16_t c0 = in.U16(at);
  const std::uint16_t c1 = in.U16(at + 2);
  std::array<Rgba, 4> palette{From565(c0), From565(c1)};
  // The raw 16-bit values are compared, not the colours, so the order in which the file stores the
  // end points chooses the mode.
  if (c0 > c1 || !threeColourMode) {
    // Pure red and pure blue as end points give (170, 0, 85) here and (85, 0, 170) in the next
    // entry.
    palette[2] = Mix(palette[0], palette[1], 2, 1);
    palette[3] = Mix(palette[0], palette[1], 1, 2);
  } else {
    palette[2] = Mix(palette[0], palette[1], 1, 1);
    palette[3] = {0, 0, 0, 0};
  }
  const std::uint32_t indices = in.U32(at + 4);
  std::array<Rgba, 16> pixels;
  for (unsigned i = 0; i < 16; ++i) {
    // Two bits a pixel, the first pixel lowest, row by row: a low byte of 0xE4 gives the top row
    // entries 0, 1, 2 and 3.
    pixels[i] = palette[indices >> (2 * i) & 3];
  }
  return pixels;
}

// DXT3: sixteen 4-bit alpha values, the first pixel in the low bits.
void ExplicitAlpha(const ByteReader& in, std::size_t at, std::array<Rgba, 16>& pixels) {
  for (unsigned i = 0; i < 16; ++i) {
    // Two pixels share a byte: pixel 5 takes the high half of byte 2.
    const unsigned nibble = in.U8(at + i / 2) >> (4 * (i % 2)) & 0xF;
    // 17 spreads 0 to 15 evenly over 0 to 255: 8 gives 136 and 15 gives 255.
    pixels[i][3] = static_cast<std::uint8_t>(nibble * 17);
  }
}

// DXT5: two end points and sixteen 3-bit indices into the six or eight values between them.
void InterpolatedAlpha(const ByteReader& in, std::size_t at, std::array<Rgba, 16>& pixels) {
  const unsigned a0 = in.U8(at);
  const unsigned a1 = in.U8(at + 1);
  std::array<std::uint8_t, 8> values{static_cast<std::uint8_t>(a0), static_cast<std::uint8_t>(a1)};
  // The order of the end points chooses the mode, as in the colour block. With 255 and 0 there are
  // six steps between them, the first 255 * 6 / 7 = 218.
  if (a0 > a1) {
    for (unsigned i = 1; i < 7; ++i) {
      values[i + 1] = Mix(a0, a1, 7 - i, i);
    }
  } else {
    for (unsigned i = 1; i < 5; ++i) {
      values[i + 1] = Mix(a0, a1, 5 - i, i);
    }
    // Only four steps lie between the end points in this mode; the last two entries are fixed, so
    // a block can still hold fully clear and fully opaque pixels.
    values[6] = 0;
    values[7] = 255;
  }
  // The 48 index bits are gathered into one number because an index can cross bytes: pixel 2 uses
  // bits 6 to 8, from the first two bytes.
  std::uint64_t indices = 0;
  for (unsigned i = 0; i < 6; ++i) {
    indices |= static_cast<std::uint64_t>(in.U8(at + 2 + i)) << (8 * i);
  }
  for (unsigned i = 0; i < 16; ++i) {
    pixels[i][3] = values[indices >> (3 * i) & 7];
  }
}

// DXT3 and DXT5 put 8 bytes of alpha in front of the same 8-byte colour block that DXT1 has alone.
std::size_t BlockBytes(DxtFormat format) {
  return format == DxtFormat::kDxt1 ? 8 : 16;
}

}  // namespace

// Leaves `format` unset when it returns false, so callers must test the result before using it.
bool DxtFormatOf(std::uint32_t fourCc, DxtFormat& format) {
  if (fourCc == FourCc("DXT1")) {
    format = DxtFormat::kDxt1;
  } else if (fourCc == FourCc("DXT2") || fourCc == FourCc("DXT3")) {
    format = DxtFormat::kDxt3;
  } else if (fourCc == FourCc("DXT4") || fourCc == FourCc("DXT5")) {
    format = DxtFormat::kDxt5;
  } else {
    return false;
  }
  return true;
}

// The size is checked before the arithmetic. A DXT1 level of 5 by 5 pixels takes 2 by 2 blocks, 32
// bytes.
std::uint64_t DxtLevelBytes(DxtFormat format, std::int64_t width, std::int64_t height) {
  CheckPictureSize(width, height);
  const auto across = static_cast<std::uint64_t>((width + 3) / 4);
  const auto down = static_cast<std::uint64_t>((height + 3) / 4);
  return across * down * BlockBytes(format);
}

Picture DecodeDxt(DxtFormat format, std::int64_t width, std::int64_t height,
                  std::string_view blocks, const PictureCancelled& cancelled) {
  const std::uint64_t needed = DxtLevelBytes(format, width, height);
  // Checked once for the whole level, so the block reads below stay inside `blocks`, and before
  // the picture is made.
  if (blocks.size() < needed) {
    throw MalformedImage("the blocks end after " + std::to_string(blocks.size()) + " of " +
                         std::to_string(needed) + " bytes");
  }
  Picture picture = BlankPicture(width, height);
  const ByteReader in(blocks);
  const std::size_t blockBytes = BlockBytes(format);
  const int across = (picture.width + 3) / 4;
  std::size_t at = 0;
  for (int top = 0; top < picture.height; top += 4) {
    if (cancelled && cancelled()) {
      throw NoPicture("cancelled");
    }
    for (int block = 0; block < across; ++block, at += blockBytes) {
      std::array<Rgba, 16> pixels;
      if (format == DxtFormat::kDxt1) {
        pixels = ColourBlock(in, at, true);
      } else {
        // The colours come first because ColourBlock sets alpha too; the alpha step then
        // overwrites it from the first 8 bytes.
        pixels = ColourBlock(in, at + 8, false);
        if (format == DxtFormat::kDxt3) {
          ExplicitAlpha(in, at, pixels);
        } else {
          InterpolatedAlpha(in, at, pixels);
        }
      }
      const int left = block * 4;
      // Blocks on the right and bottom edges are clipped: in a picture 5 pixels wide the second
      // block gives one column, yet `at` still moves on by a whole block.
      for (int y = 0; y < 4 && top + y < picture.height; ++y) {
        for (int x = 0; x < 4 && left + x < picture.width; ++x) {
          const auto offset =
              (static_cast<std::size_t>(top + y) * static_cast<std::size_t>(picture.width) +
               static_cast<std::size_t>(left + x)) *
              4;
          const Rgba& pixel = pixels[static_cast<std::size_t>(y * 4 + x)];
          std::copy(pixel.begin(), pixel.end(),
                    picture.rgba.begin() + static_cast<std::ptrdiff_t>(offset));
        }
      }
    }
  }
  return picture;
}

}  // namespace hb
