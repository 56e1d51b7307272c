// Which files may show a variant's livery, in the order they are tried.
#pragma once

#include <string>
#include <vector>

#include "platform/file_system.h"
#include "preview/variant_picture.h"
#include "simcfg/aircraft_entry.h"

namespace hb {

// The paths to try for `entry`'s picture: thumbnail.jpg, .png and .bmp of its texture folder;
// then the images of that folder, the largest (by pixels, as each header says) first, ties in
// the folder's order; then, for a variant with no texture value, those of its model folder the
// same way. A file whose header cannot be read is left out, with its reason in `skipped`.
// Throws NoPicture once `cancelled` says so (asked between files).
std::vector<std::string> PictureFiles(FileSystem& fs, const AircraftEntry& entry,
                                      const PictureCancelled& cancelled,
                                      std::vector<std::string>& skipped);

}  // namespace hb
