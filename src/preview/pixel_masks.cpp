// PixelMasks.
#include "preview/pixel_masks.h"

namespace hb {

// Turns each mask into a shift and a maximum once, so that Unpack needs only a mask, a shift and a
// scaling per channel.
PixelMasks::PixelMasks(std::uint32_t red, std::uint32_t green, std::uint32_t blue,
                       std::uint32_t alpha) {
  const std::array<std::uint32_t, 4> masks{red, green, blue, alpha};
  for (std::size_t i = 0; i < masks.size(); ++i) {
    Channel& channel = channels_[i];
    channel.mask = masks[i];
    if (channel.mask == 0) {
      continue;
    }
    // Ends because the mask is not zero: 0x07E0 gives shift 5 and max 63.
    while ((channel.mask >> channel.shift & 1) == 0) {
      ++channel.shift;
    }
    channel.max = channel.mask >> channel.shift;
  }
}

void PixelMasks::Unpack(std::uint32_t pixel, std::uint8_t* rgba) const {
  for (std::size_t i = 0; i < channels_.size(); ++i) {
    const Channel& channel = channels_[i];
    if (channel.mask == 0) {
      rgba[i] = i == 3 ? 255 : 0;
      continue;
    }
    // 64 bits wide, as a full 32-bit channel times 255 overflows 32.
    const std::uint64_t value = (pixel & channel.mask) >> channel.shift;
    // Half of max rounds to nearest: 16 of 31 gives (4080 + 15) / 31 = 132.
    rgba[i] = static_cast<std::uint8_t>((value * 255 + channel.max / 2) / channel.max);
  }
}

}  // namespace hb
