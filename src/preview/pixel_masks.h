// PixelMasks: the red, green, blue and alpha bits of a 16- or 32-bit pixel, as BMP's bit fields
// and DDS's pixel format name them, widened to eight bits a channel.
#pragma once

#include <array>
#include <cstdint>

namespace hb {

class PixelMasks {
 public:
  // A mask of zero leaves its channel at zero, or alpha at 255.
  PixelMasks(std::uint32_t red, std::uint32_t green, std::uint32_t blue, std::uint32_t alpha);

  bool HasAlpha() const { return channels_[3].mask != 0; }
  // Writes red, green, blue and alpha of `pixel` to `rgba`.
  void Unpack(std::uint32_t pixel, std::uint8_t* rgba) const;

 private:
  struct Channel {
    std::uint32_t mask = 0;
    int shift = 0;
    std::uint32_t max = 0;  // the mask shifted down
  };
  std::array<Channel, 4> channels_;
};

}  // namespace hb
