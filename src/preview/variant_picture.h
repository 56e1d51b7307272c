// The picture of a variant: its thumbnail, or else the texture that best shows its livery,
// decoded into plain pixels that both window sets and hbroom preview draw alike.
#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "simcfg/aircraft_entry.h"

namespace hb {

// Pixels in rows from the top, four bytes each: red, green, blue, alpha (not premultiplied).
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;

  bool operator==(const Picture&) const = default;
};

// The variant has no picture to show: no image file, or none that decodes. what() says why,
// for the log; the windows show "No picture".
class NoPicture : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Asked between steps of a long decode: true once the picture is no longer wanted.
using PictureCancelled = std::function<bool()>;

// The picture of `entry`, its alpha laid over a neutral checkerboard so that every pixel is
// opaque. Reads the disk, changes nothing; throws NoPicture, and stops early (throwing
// NoPicture) once `cancelled` says so.
Picture LoadVariantPicture(FileSystem& fs, const AircraftEntry& entry,
                           const PictureCancelled& cancelled = {});

}  // namespace hb
