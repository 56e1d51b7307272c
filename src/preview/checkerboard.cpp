// LayOverCheckerboard.
#include "preview/checkerboard.h"

namespace hb {

// Blends a picture in place over a two-grey pattern set by pixel position, row by row, skipping
// opaque pixels; running it again changes nothing.
void LayOverCheckerboard(Picture& picture) {
  std::uint8_t* pixel = picture.rgba.data();
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x, pixel += 4) {
      const unsigned alpha = pixel[3];
      if (alpha == 255) {
        continue;
      }
      const bool light = (x / kCheckerSquare + y / kCheckerSquare) % 2 == 0;
      const unsigned ground = light ? kCheckerLight : kCheckerDark;
      for (int c = 0; c < 3; ++c) {
        // Adding 127 rounds to nearest: black at alpha 128 over 204 gives 26035 / 255 = 102, not
        // 101.
        pixel[c] =
            static_cast<std::uint8_t>((pixel[c] * alpha + ground * (255 - alpha) + 127) / 255);
      }
      pixel[3] = 255;
    }
  }
}

}  // namespace hb
