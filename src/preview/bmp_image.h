// BMP files as Windows writes them and as the simulators extend them: 1-, 4- and 8-bit
// palettes, 16 and 32 bits under masks (565, 1555, 4444, 8888), 24 bits, rows from the bottom or
// from the top, and DXT blocks in place of the pixels.
#pragma once

#include <string_view>

#include "preview/image_size.h"
#include "preview/variant_picture.h"

namespace hb {

// Whether `bytes` begin as a BMP file does.
bool IsBmp(std::string_view bytes);

// Throws MalformedImage for anything it cannot read (run-length compression among them),
// NoPicture once `cancelled` says so.
Picture DecodeBmp(std::string_view bytes, const PictureCancelled& cancelled);

// The size the headers give; throws MalformedImage when `head` holds none.
ImageSize BmpSize(std::string_view head);

}  // namespace hb
