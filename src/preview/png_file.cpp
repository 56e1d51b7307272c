// EncodePng through stb_image_write.
#include "preview/png_file.h"

#include <stdexcept>

#include "preview/stb_config.h"

#include <stb_image_write.h>

namespace hb {

namespace {

// Encodes a picture in memory: stb_image_write hands its output to Append, which adds it to the
// string EncodePng passes as context.
void Append(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                             static_cast<std::size_t>(size));
}

}  // namespace

std::string EncodePng(const Picture& picture) {
  std::string bytes;
  // The size test comes before the call, since the encoder reads height rows of width * 4 bytes
  // from the bare pointer.
  if (picture.width < 1 || picture.height < 1 ||
      picture.rgba.size() != static_cast<std::size_t>(picture.width) * picture.height * 4 ||
      stbi_write_png_to_func(Append, &bytes, picture.width, picture.height, 4, picture.rgba.data(),
                             picture.width * 4) == 0) {
    throw std::runtime_error("the picture could not be written as PNG");
  }
  return bytes;
}

}  // namespace hb
