// A stand-in for the variant's picture until the decoders arrive: a plain gradient for any
// variant whose texture folder is there, so the windows have something to draw.
#include <cstdint>

#include "inventory/part_kind.h"
#include "platform/path.h"
#include "preview/variant_picture.h"

namespace hb {

Picture LoadVariantPicture(FileSystem& fs, const AircraftEntry& entry,
                           const PictureCancelled& cancelled) {
  const std::string folder =
      JoinPath(entry.Folder, PartEntryName(PartOf(PartKind::kTexture), entry.Texture));
  if (!fs.Exists(folder)) {
    throw NoPicture("no texture folder " + folder);
  }
  if (cancelled && cancelled()) {
    throw NoPicture("no longer wanted");
  }
  Picture picture;
  picture.width = 256;
  picture.height = 192;
  picture.rgba.reserve(static_cast<std::size_t>(picture.width) * picture.height * 4);
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      picture.rgba.push_back(static_cast<std::uint8_t>(x));
      picture.rgba.push_back(static_cast<std::uint8_t>(y));
      picture.rgba.push_back(160);
      picture.rgba.push_back(255);
    }
  }
  return picture;
}

}  // namespace hb
