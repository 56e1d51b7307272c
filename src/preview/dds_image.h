// DDS files: DXT1, DXT3 and DXT5 blocks, or 16-, 24- and 32-bit pixels under masks; of a file
// with mip maps only the first, largest level is read.
#pragma once

#include <string_view>

#include "preview/image_size.h"
#include "preview/variant_picture.h"

namespace hb {

// Whether `bytes` begin as a DDS file does.
bool IsDds(std::string_view bytes);

// Throws MalformedImage for anything it cannot read, NoPicture once `cancelled` says so.
Picture DecodeDds(std::string_view bytes, const PictureCancelled& cancelled);

// The surface description a DDS file holds after its "DDS " (its size field first) and the
// pixels after it: how a BMP file of the simulator's can hold the same.
Picture DecodeDdsSurface(std::string_view surface, const PictureCancelled& cancelled);
// Whether `surface` begins with a description of DXT blocks.
bool IsDxtSurface(std::string_view surface);

// The size the header gives; throws MalformedImage when `head` holds no DDS header.
ImageSize DdsSize(std::string_view head);
ImageSize DdsSurfaceSize(std::string_view surface);

}  // namespace hb
