// FuzzOneImage.
#include "decoder_fuzz.h"

#include <cstdlib>

#include "preview/image_error.h"
#include "preview/picture_size.h"

namespace hb {

namespace {

void Require(bool ok) {
  if (!ok) {
    std::abort();
  }
}

}  // namespace

void FuzzOneImage(std::string_view bytes, const std::function<Picture(std::string_view)>& decode,
                  const std::function<ImageSize(std::string_view)>& headerSize) {
  Picture picture;
  try {
    picture = decode(bytes);
  } catch (const MalformedImage&) {
    return;
  }
  Require(picture.width >= 1 && picture.width <= kMaxPictureSide);
  Require(picture.height >= 1 && picture.height <= kMaxPictureSide);
  // Four bytes a pixel, so 3 by 2 needs 24; the cast comes first so that the whole product is
  // computed in size_t, not int.
  Require(picture.rgba.size() == static_cast<std::size_t>(picture.width) * picture.height * 4);
  const ImageSize header = headerSize(bytes);
  Require(header.width == picture.width && header.height == picture.height);
}

}  // namespace hb
