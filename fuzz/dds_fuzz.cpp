// Fuzzes the DDS decoder and the DXT blocks: any bytes either decode to a picture of the size the
// header gives, within the bound, or are refused as malformed; nothing is read or written out of
// bounds.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "preview/dds_image.h"
#include "preview/image_error.h"
#include "preview/picture_size.h"

namespace {

void Require(bool ok) {
  if (!ok) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  hb::Picture picture;
  try {
    picture = hb::DecodeDds(bytes, {});
  } catch (const hb::MalformedImage&) {
    return 0;
  }
  Require(picture.width >= 1 && picture.width <= hb::kMaxPictureSide);
  Require(picture.height >= 1 && picture.height <= hb::kMaxPictureSide);
  Require(picture.rgba.size() == static_cast<std::size_t>(picture.width) * picture.height * 4);
  const hb::ImageSize header = hb::DdsSize(bytes);
  Require(header.width == picture.width && header.height == picture.height);
  return 0;
}
