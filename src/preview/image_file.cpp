// DecodeImage and ImageSizeOf: the kind from the signature, then its decoder.
#include "preview/image_file.h"

#include "preview/bmp_image.h"
#include "preview/dds_image.h"
#include "preview/image_error.h"
#include "preview/jpeg_png_image.h"

namespace hb {

// Picks a decoder by the leading signature, for whole pictures here and for sizes alone in
// ImageSizeOf. Both try the kinds in the same order and throw when none matches, so a new kind has
// to be added to both.
Picture DecodeImage(std::string_view bytes, const PictureCancelled& cancelled) {
  if (IsBmp(bytes)) {
    return DecodeBmp(bytes, cancelled);
  }
  if (IsDds(bytes)) {
    return DecodeDds(bytes, cancelled);
  }
  if (IsJpegOrPng(bytes)) {
    // Takes no `cancelled`, so a JPEG or PNG decode runs to its end once begun.
    return DecodeJpegOrPng(bytes);
  }
  throw MalformedImage("no image of a kind the preview reads");
}

ImageSize ImageSizeOf(std::string_view head) {
  if (IsBmp(head)) {
    return BmpSize(head);
  }
  if (IsDds(head)) {
    return DdsSize(head);
  }
  if (IsJpegOrPng(head)) {
    return JpegOrPngSize(head);
  }
  throw MalformedImage("no image of a kind the preview reads");
}

}  // namespace hb
