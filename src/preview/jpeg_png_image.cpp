// DecodeJpegOrPng: stb_image from memory, its size checked before it decodes.
#include "preview/jpeg_png_image.h"

#include <climits>
#include <cstring>
#include <memory>
#include <string>

#include "preview/image_error.h"
#include "preview/stb_config.h"
#include "preview/stb_guards.h"

#include <stb_image.h>

namespace hb {

namespace {

// Decodes JPEG and PNG files through stb_image, working on the caller's bytes in memory. The size
// is read from the header and checked first, and the guards run over the bytes before the
// stb_image call they protect. Failures of stb_image become MalformedImage with its reason.
const stbi_uc* Data(std::string_view bytes) {
  return reinterpret_cast<const stbi_uc*>(bytes.data());
}

// stb_image takes lengths as int, so a larger size would not fit.
int Length(std::string_view bytes) {
  if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
    throw MalformedImage("an image file of more than 2 GiB");
  }
  return static_cast<int>(bytes.size());
}

std::string Reason() {
  const char* reason = stbi_failure_reason();
  // A std::string must not be built from a null pointer.
  return reason != nullptr ? reason : "unreadable";
}

}  // namespace

bool IsJpegOrPng(std::string_view bytes) {
  return bytes.substr(0, 3) == "\xFF\xD8\xFF" || bytes.substr(0, 8) == "\x89PNG\r\n\x1A\n";
}

ImageSize JpegOrPngSize(std::string_view head) {
  int width = 0;
  int height = 0;
  int channels = 0;
  // Only a JPEG begins with FF; a PNG begins with 89. The tables are checked here, so
  // DecodeJpegOrPng gets the check by calling this first.
  if (IsJpegOrPng(head) && head[0] == '\xFF') {
    CheckJpegHuffmanTables(head);
  }
  if (!IsJpegOrPng(head) ||
      stbi_info_from_memory(Data(head), Length(head), &width, &height, &channels) == 0) {
    throw MalformedImage("no JPEG or PNG header: " + Reason());
  }
  return {width, height};
}

Picture DecodeJpegOrPng(std::string_view bytes) {
  const ImageSize size = JpegOrPngSize(bytes);
  CheckPictureSize(size.width, size.height);
  // Indexing is valid because JpegOrPngSize has thrown for bytes without a signature.
  if (bytes[0] != '\xFF') {
    CheckPngChunkLengths(bytes);
  }
  int width = 0;
  int height = 0;
  int channels = 0;
  // The 4 asks for RGBA whatever the file holds; the pointer frees the pixels even if making the
  // picture throws.
  const std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
      stbi_load_from_memory(Data(bytes), Length(bytes), &width, &height, &channels, 4),
      stbi_image_free);
  if (!pixels) {
    throw MalformedImage("stb_image: " + Reason());
  }
  Picture picture = BlankPicture(width, height);
  std::memcpy(picture.rgba.data(), pixels.get(), picture.rgba.size());
  return picture;
}

}  // namespace hb
