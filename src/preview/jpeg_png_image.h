// JPEG and PNG files, read through stb_image.
#pragma once

#include <string_view>

#include "preview/image_size.h"
#include "preview/variant_picture.h"

namespace hb {

// Whether `bytes` begin as a JPEG or a PNG file does.
bool IsJpegOrPng(std::string_view bytes);

// Throws MalformedImage for anything stb_image refuses or a size beyond kMaxPictureSide.
Picture DecodeJpegOrPng(std::string_view bytes);

// The size the header gives; throws MalformedImage when `head` holds none.
ImageSize JpegOrPngSize(std::string_view head);

}  // namespace hb
