// BlankPicture and CheckPictureSize.
#include "preview/picture_size.h"

#include <string>

#include "preview/image_error.h"

namespace hb {

// Bounds every picture before memory is spent on it: BlankPicture calls CheckPictureSize first, so
// the narrowing to int and the byte count below it cannot overflow.
void CheckPictureSize(std::int64_t width, std::int64_t height) {
  if (width < 1 || height < 1 || width > kMaxPictureSide || height > kMaxPictureSide) {
    throw MalformedImage("a picture of " + std::to_string(width) + " by " + std::to_string(height) +
                         " pixels is out of bounds");
  }
}

Picture BlankPicture(std::int64_t width, std::int64_t height) {
  CheckPictureSize(width, height);
  Picture picture;
  picture.width = static_cast<int>(width);
  picture.height = static_cast<int>(height);
  // At the largest size, 8192 * 8192 * 4 comes to 268435456 bytes.
  picture.rgba.resize(static_cast<std::size_t>(width * height * 4));
  return picture;
}

}  // namespace hb
