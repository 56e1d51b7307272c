// PNG files written from a picture, for hbroom preview and whoever else saves one.
#pragma once

#include <string>

#include "preview/variant_picture.h"

namespace hb {

// The bytes of a PNG file of `picture`, alpha kept. Throws std::runtime_error should
// stb_image_write refuse it.
std::string EncodePng(const Picture& picture);

}  // namespace hb
