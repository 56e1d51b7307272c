// Fuzzes the BMP decoder, its palettes, masks and DXT blocks: any bytes either decode to a picture
// of the size the header gives, within the bound, or are refused as malformed; nothing is read or
// written out of bounds.
#include <cstdint>
#include <string_view>

#include "decoder_fuzz.h"
#include "preview/bmp_image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  hb::FuzzOneImage(
      std::string_view(reinterpret_cast<const char*>(data), size),
      [](std::string_view bytes) { return hb::DecodeBmp(bytes, {}); },
      [](std::string_view bytes) { return hb::BmpSize(bytes); });
  return 0;
}
