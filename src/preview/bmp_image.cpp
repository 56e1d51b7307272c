// DecodeBmp: the headers, the palette or the masks, then the rows; or the blocks of DXT data.
//
// What is public of the simulators' BMP files with DXT data describes them only in part; the two
// layouts that fit it are both read:
// - a normal BITMAPFILEHEADER and BITMAPINFOHEADER whose compression field holds the code
//   "DXT1", "DXT3" or "DXT5", with the blocks at the pixel offset, rows of blocks from the top
//   as the graphics card takes them, the smaller mip levels after the first;
// - a normal BITMAPFILEHEADER followed by a DDS header ("DDS " and its surface description, or
//   the surface description alone, whose size field, 124, is that of the largest BMP header) and
//   the blocks right after it.
// The pixels are found by their offset, so an extension block that some files hold between the
// headers and the pixels is passed over.
// The extended 16- and 32-bit files keep their alpha in the bits that no colour mask covers
// (4444 beside the masks of 444, 1555 beside those of 555, the fourth byte of 32 bits). Alpha
// that is zero everywhere is taken for none: ordinary files leave those bits at zero.
#include "preview/bmp_image.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "preview/byte_reader.h"
#include "preview/dds_image.h"
#include "preview/dxt_blocks.h"
#include "preview/image_error.h"
#include "preview/picture_size.h"
#include "preview/pixel_masks.h"

namespace hb {

namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::uint32_t kCoreHeaderSize = 12;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kRgb = 0;
constexpr std::uint32_t kBitFields = 3;
constexpr std::uint32_t kAlphaBitFields = 6;
constexpr int kRowsBetweenAsks = 16;

struct Layout {
  std::uint32_t pixelsAt = 0;
  std::int64_t width = 0;
  std::int64_t height = 0;
  bool topDown = false;
  unsigned bits = 0;
  std::uint32_t compression = kRgb;
  std::size_t paletteAt = 0;
  std::size_t paletteEntry = 4;  // three bytes in the oldest header
  std::uint32_t coloursUsed = 0;
  std::array<std::uint32_t, 4> masks{};
  bool alphaMaskGiven = false;
  bool masksGiven = false;
};

// The DDS surface description some of the simulators' files hold after the file header, or
// nothing.
std::optional<std::string_view> DdsSurfaceInside(std::string_view bytes) {
  const std::string_view rest = bytes.substr(std::min(bytes.size(), kFileHeaderSize));
  if (IsDds(rest)) {
    return rest.substr(4);
  }
  if (IsDxtSurface(rest)) {
    return rest;
  }
  return std::nullopt;
}

Layout ReadLayout(const ByteReader& in) {
  Layout layout;
  layout.pixelsAt = in.U32(10);
  const std::uint32_t headerSize = in.U32(kFileHeaderSize);
  constexpr std::size_t h = kFileHeaderSize;
  if (headerSize == kCoreHeaderSize) {
    layout.width = in.U16(h + 4);
    layout.height = in.U16(h + 6);
    layout.bits = in.U16(h + 10);
    layout.paletteEntry = 3;
  } else if (headerSize >= kInfoHeaderSize && headerSize <= 124) {
    layout.width = in.I32(h + 4);
    const std::int64_t height = in.I32(h + 8);
    layout.topDown = height < 0;
    layout.height = std::llabs(height);
    layout.bits = in.U16(h + 14);
    layout.compression = in.U32(h + 16);
    layout.coloursUsed = in.U32(h + 32);
  } else {
    throw MalformedImage("a BMP header of " + std::to_string(headerSize) + " bytes");
  }
  layout.paletteAt = h + headerSize;
  const bool bitFields = layout.compression == kBitFields || layout.compression == kAlphaBitFields;
  if (bitFields) {
    // Beyond the info header the masks lie inside it; with it they follow it.
    const std::size_t masksAt = h + kInfoHeaderSize;
    const bool alphaToo = layout.compression == kAlphaBitFields || headerSize >= 56;
    for (std::size_t i = 0; i < (alphaToo ? 4u : 3u); ++i) {
      layout.masks[i] = in.U32(masksAt + 4 * i);
    }
    layout.alphaMaskGiven = alphaToo;
    layout.masksGiven = true;
    if (headerSize == kInfoHeaderSize) {
      layout.paletteAt += alphaToo ? 16 : 12;
    }
  }
  CheckPictureSize(layout.width, layout.height);
  return layout;
}

// The masks of a pixel of 16 or 32 bits: those given, or Windows' defaults (555, 888); the bits
// no colour covers carry alpha unless the header gives the alpha mask itself.
PixelMasks MasksOf(const Layout& layout) {
  std::array<std::uint32_t, 4> masks = layout.masks;
  if (!layout.masksGiven) {
    masks = layout.bits == 16 ? std::array<std::uint32_t, 4>{0x7C00, 0x03E0, 0x001F, 0}
                              : std::array<std::uint32_t, 4>{0xFF0000, 0xFF00, 0xFF, 0};
  }
  if (!layout.alphaMaskGiven) {
    const std::uint32_t all = layout.bits == 16 ? 0xFFFF : 0xFFFFFFFF;
    masks[3] = all & ~(masks[0] | masks[1] | masks[2]);
  }
  return PixelMasks(masks[0], masks[1], masks[2], masks[3]);
}

std::vector<std::array<std::uint8_t, 4>> ReadPalette(const ByteReader& in, const Layout& layout) {
  const std::uint32_t most = 1u << layout.bits;
  std::uint32_t count =
      layout.coloursUsed == 0 || layout.coloursUsed > most ? most : layout.coloursUsed;
  // Writers that leave the count at zero often store fewer entries: the pixels end the palette.
  if (layout.pixelsAt > layout.paletteAt) {
    count = static_cast<std::uint32_t>(
        std::min<std::size_t>(count, (layout.pixelsAt - layout.paletteAt) / layout.paletteEntry));
  }
  std::vector<std::array<std::uint8_t, 4>> palette;
  const std::string_view entries = in.Bytes(layout.paletteAt, count * layout.paletteEntry);
  for (std::size_t at = 0; at < entries.size(); at += layout.paletteEntry) {
    palette.push_back({static_cast<std::uint8_t>(entries[at + 2]),
                       static_cast<std::uint8_t>(entries[at + 1]),
                       static_cast<std::uint8_t>(entries[at]), 255});
  }
  return palette;
}

Picture DecodeRows(const ByteReader& in, const Layout& layout, const PictureCancelled& cancelled) {
  const unsigned bits = layout.bits;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) {
    throw MalformedImage("a BMP of " + std::to_string(bits) + " bits a pixel");
  }
  const bool masked = bits == 16 || bits == 32;
  if (layout.compression != kRgb && !(masked && layout.masksGiven)) {
    throw MalformedImage("a BMP compressed in a way the preview does not read");
  }
  const std::uint64_t stride = (static_cast<std::uint64_t>(layout.width) * bits + 31) / 32 * 4;
  const std::string_view rows =
      in.Bytes(layout.pixelsAt, static_cast<std::size_t>(stride * layout.height));
  std::vector<std::array<std::uint8_t, 4>> palette;
  if (bits <= 8) {
    palette = ReadPalette(in, layout);
  }
  const PixelMasks masks = MasksOf(layout);

  Picture picture = BlankPicture(layout.width, layout.height);
  bool anyAlpha = false;
  for (int y = 0; y < picture.height; ++y) {
    if (y % kRowsBetweenAsks == 0 && cancelled && cancelled()) {
      throw NoPicture("cancelled");
    }
    const int fileRow = layout.topDown ? y : picture.height - 1 - y;
    const auto* row = reinterpret_cast<const unsigned char*>(rows.data()) +
                      static_cast<std::size_t>(fileRow) * stride;
    std::uint8_t* out = picture.rgba.data() + static_cast<std::size_t>(y) * picture.width * 4;
    for (int x = 0; x < picture.width; ++x, out += 4) {
      if (bits <= 8) {
        const unsigned perByte = 8 / bits;
        const unsigned shift = 8 - bits * (1 + static_cast<unsigned>(x) % perByte);
        const unsigned index = row[x / static_cast<int>(perByte)] >> shift & ((1u << bits) - 1);
        const std::array<std::uint8_t, 4> colour =
            index < palette.size() ? palette[index] : std::array<std::uint8_t, 4>{0, 0, 0, 255};
        std::copy(colour.begin(), colour.end(), out);
      } else if (bits == 24) {
        const unsigned char* p = row + 3 * x;
        out[0] = p[2];
        out[1] = p[1];
        out[2] = p[0];
        out[3] = 255;
      } else {
        const unsigned char* p = row + (bits / 8) * static_cast<unsigned>(x);
        std::uint32_t pixel = p[0] | static_cast<std::uint32_t>(p[1]) << 8;
        if (bits == 32) {
          pixel |= static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
        }
        masks.Unpack(pixel, out);
        anyAlpha = anyAlpha || out[3] != 0;
      }
    }
  }
  if (masked && masks.HasAlpha() && !anyAlpha) {
    for (std::size_t at = 3; at < picture.rgba.size(); at += 4) {
      picture.rgba[at] = 255;
    }
  }
  return picture;
}

}  // namespace

bool IsBmp(std::string_view bytes) {
  return bytes.substr(0, 2) == "BM";
}

ImageSize BmpSize(std::string_view head) {
  if (!IsBmp(head)) {
    throw MalformedImage("no BMP file");
  }
  if (const std::optional<std::string_view> surface = DdsSurfaceInside(head)) {
    return DdsSurfaceSize(*surface);
  }
  const Layout layout = ReadLayout(ByteReader(head));
  return {layout.width, layout.height};
}

Picture DecodeBmp(std::string_view bytes, const PictureCancelled& cancelled) {
  if (!IsBmp(bytes)) {
    throw MalformedImage("no BMP file");
  }
  if (const std::optional<std::string_view> surface = DdsSurfaceInside(bytes)) {
    return DecodeDdsSurface(*surface, cancelled);
  }
  const ByteReader in(bytes);
  const Layout layout = ReadLayout(in);
  DxtFormat format;
  if (DxtFormatOf(layout.compression, format)) {
    if (layout.pixelsAt > bytes.size()) {
      throw MalformedImage("the BMP's blocks start beyond its end");
    }
    return DecodeDxt(format, layout.width, layout.height, bytes.substr(layout.pixelsAt), cancelled);
  }
  return DecodeRows(in, layout, cancelled);
}

}  // namespace hb
