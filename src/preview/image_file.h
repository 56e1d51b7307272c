// An image file of any kind the preview reads, told by its first bytes rather than its name.
#pragma once

#include <string_view>

#include "preview/image_size.h"
#include "preview/variant_picture.h"

namespace hb {

// Throws MalformedImage for bytes of no kind it reads or that do not decode, NoPicture once
// `cancelled` says so.
Picture DecodeImage(std::string_view bytes, const PictureCancelled& cancelled = {});

// The size the header at the start of `head` gives, from as few bytes as the kind needs; throws
// MalformedImage when they hold no header it reads.
ImageSize ImageSizeOf(std::string_view head);

}  // namespace hb
