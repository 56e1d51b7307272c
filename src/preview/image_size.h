// ImageSize: a picture's width and height as an image file's header gives them.
#pragma once

#include <cstdint>

namespace hb {

struct ImageSize {
  std::int64_t width = 0;
  std::int64_t height = 0;

  std::int64_t Pixels() const { return width * height; }
};

}  // namespace hb
