// The largest picture the decoders make, and the one place a decoder sizes its pixels.
#pragma once

#include <cstdint>

#include "preview/variant_picture.h"

namespace hb {

// Far beyond any texture of these simulators (1024, at most 4096 on a side), and small enough
// that a header lying about its size costs at most 256 MiB.
inline constexpr std::int64_t kMaxPictureSide = 8192;

// A picture of `width` by `height` pixels, every byte zero. Throws MalformedImage for a side
// below 1 or above kMaxPictureSide.
Picture BlankPicture(std::int64_t width, std::int64_t height);

// Throws MalformedImage unless both sides lie in 1..kMaxPictureSide.
void CheckPictureSize(std::int64_t width, std::int64_t height);

}  // namespace hb
