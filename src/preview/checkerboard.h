// The checkerboard a picture's alpha is laid over, so that every pixel it shows is opaque.
#pragma once

#include "preview/variant_picture.h"

namespace hb {

// Squares of this many pixels, in two neutral greys, the top left one light.
inline constexpr int kCheckerSquare = 8;
inline constexpr std::uint8_t kCheckerLight = 204;
inline constexpr std::uint8_t kCheckerDark = 153;

// Blends every pixel of `picture` over the checkerboard and makes it opaque.
void LayOverCheckerboard(Picture& picture);

}  // namespace hb
