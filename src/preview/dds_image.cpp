// DecodeDds: the surface description, then the first level of blocks or masked pixels.
#include "preview/dds_image.h"

#include <string>

#include "preview/byte_reader.h"
#include "preview/dxt_blocks.h"
#include "preview/image_error.h"
#include "preview/picture_size.h"
#include "preview/pixel_masks.h"

namespace hb {

namespace {

// Offsets within the surface description, which starts with its own size.
constexpr std::size_t kDescriptionSize = 124;
constexpr std::size_t kHeight = 8;
constexpr std::size_t kWidth = 12;
// The pixel format is a structure inside the description, with a size field of its own that must
// be 32; the flags, code, bit count and masks follow in it.
constexpr std::size_t kFormatSize = 72;
constexpr std::size_t kFormatFlags = 76;
constexpr std::size_t kFourCc = 80;
constexpr std::size_t kBitCount = 84;
constexpr std::size_t kMasks = 88;  // red, green, blue, alpha

constexpr std::uint32_t kHasAlphaPixels = 0x1;
constexpr std::uint32_t kHasFourCc = 0x4;
constexpr std::uint32_t kHasRgb = 0x40;

// Every header field read here ends by byte 104, so once the 124 bytes are known to be there,
// later header reads cannot run past the end.
void CheckDescription(const ByteReader& in) {
  if (!in.HasBytes(0, kDescriptionSize) || in.U32(0) != kDescriptionSize ||
      in.U32(kFormatSize) != 32) {
    throw MalformedImage("the DDS header has sizes of its own");
  }
}

// Expects a description that CheckDescription has passed. Pixels follow it directly, top row
// first.
Picture MaskedPixels(const ByteReader& in, const ImageSize& size,
                     const PictureCancelled& cancelled) {
  const std::uint32_t flags = in.U32(kFormatFlags);
  const std::uint32_t bits = in.U32(kBitCount);
  if ((flags & kHasRgb) == 0 || (bits != 16 && bits != 24 && bits != 32)) {
    throw MalformedImage("the DDS pixel format is none the preview reads");
  }
  // The alpha mask counts only when its flag is set; otherwise zero is passed, whatever the file
  // holds there.
  const PixelMasks masks(in.U32(kMasks), in.U32(kMasks + 4), in.U32(kMasks + 8),
                         (flags & kHasAlphaPixels) != 0 ? in.U32(kMasks + 12) : 0);
  const std::size_t pixelBytes = bits / 8;
  // Width and height come straight from the file, so they are checked before they are multiplied
  // into byte counts.
  CheckPictureSize(size.width, size.height);
  const auto rowBytes = static_cast<std::size_t>(size.width) * pixelBytes;
  // Rows are taken as packed, with no padding: 3 pixels of 24 bits make 9 bytes, so row 2 starts
  // at 124 + 18 = 142.
  if (!in.HasBytes(kDescriptionSize, rowBytes * static_cast<std::size_t>(size.height))) {
    throw MalformedImage("the DDS pixels are cut short");
  }
  Picture picture = BlankPicture(size.width, size.height);
  std::uint8_t* out = picture.rgba.data();
  for (int y = 0; y < picture.height; ++y) {
    // Asked once every 64 rows, the first included; an empty `cancelled` is not called.
    if (y % 64 == 0 && cancelled && cancelled()) {
      throw NoPicture("cancelled");
    }
    std::size_t at = kDescriptionSize + static_cast<std::size_t>(y) * rowBytes;
    for (int x = 0; x < picture.width; ++x, at += pixelBytes, out += 4) {
      std::uint32_t pixel = 0;
      for (std::size_t i = 0; i < pixelBytes; ++i) {
        // The first byte is the lowest, so a 16-bit pixel stored as 00 F8 becomes 0xF800 before
        // the masks are applied.
        pixel |= static_cast<std::uint32_t>(in.U8(at + i)) << (8 * i);
      }
      masks.Unpack(pixel, out);
    }
  }
  return picture;
}

}  // namespace

bool IsDds(std::string_view bytes) {
  // On fewer than four bytes substr gives what there is, so the comparison is false and nothing
  // throws.
  return bytes.substr(0, 4) == "DDS ";
}

// Makes the same tests as CheckDescription but answers false instead of throwing; the length test
// must stay first, as the reads after it would throw on a short surface.
bool IsDxtSurface(std::string_view surface) {
  const ByteReader in(surface);
  DxtFormat format;
  return in.HasBytes(0, kDescriptionSize) && in.U32(0) == kDescriptionSize &&
         in.U32(kFormatSize) == 32 && (in.U32(kFormatFlags) & kHasFourCc) != 0 &&
         DxtFormatOf(in.U32(kFourCc), format);
}

ImageSize DdsSurfaceSize(std::string_view surface) {
  const ByteReader in(surface);
  CheckDescription(in);
  // The unsigned fields widen to 64 bits, so a value of 0x80000000 or more stays positive and
  // reaches the size check as it is.
  return {in.U32(kWidth), in.U32(kHeight)};
}

ImageSize DdsSize(std::string_view head) {
  if (!IsDds(head)) {
    throw MalformedImage("no DDS file");
  }
  return DdsSurfaceSize(head.substr(4));
}

Picture DecodeDdsSurface(std::string_view surface, const PictureCancelled& cancelled) {
  const ByteReader in(surface);
  // Throws for a bad description, so it must come before the flags are read and the surface is cut
  // at 124 bytes.
  const ImageSize size = DdsSurfaceSize(surface);
  if ((in.U32(kFormatFlags) & kHasFourCc) == 0) {
    return MaskedPixels(in, size, cancelled);
  }
  DxtFormat format;
  if (!DxtFormatOf(in.U32(kFourCc), format)) {
    throw MalformedImage("the DDS file holds blocks of a format the preview does not read");
  }
  return DecodeDxt(format, size.width, size.height, surface.substr(kDescriptionSize), cancelled);
}

Picture DecodeDds(std::string_view bytes, const PictureCancelled& cancelled) {
  if (!IsDds(bytes)) {
    throw MalformedImage("no DDS file");
  }
  return DecodeDdsSurface(bytes.substr(4), cancelled);
}

}  // namespace hb
