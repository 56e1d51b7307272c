// Which files may show a variant's livery, in the order they are tried.
#pragma once

#include <string>
#include <vector>

#include "platform/file_system.h"
#include "preview/variant_picture.h"
#include "simcfg/aircraft_entry.h"

namespace hb {

// The thumbnail.jpg, .png and .bmp of `entry`'s texture folder, in that order, as stored.
std::vector<std::string> ThumbnailFiles(FileSystem& fs, const AircraftEntry& entry);

// The images of `entry`'s texture folder but its thumbnails, the largest (by pixels, as each
// header says) first, ties in the folder's order, those whose header tells no size last; then,
// for a variant with no texture value, those of its model folder the same way. Throws NoPicture
// once `cancelled` says so (asked between files).
std::vector<std::string> TextureFiles(FileSystem& fs, const AircraftEntry& entry,
                                      const PictureCancelled& cancelled);

}  // namespace hb
