// LoadVariantPicture: the thumbnails, then the textures, each decoded in turn until one decodes.
#include "preview/variant_picture.h"

#include <optional>
#include <utility>

#include "platform/file_system_error.h"
#include "preview/checkerboard.h"
#include "preview/image_error.h"
#include "preview/image_file.h"
#include "preview/picture_files.h"

namespace hb {

namespace {

// The picture of the first of `files` that decodes, or nothing, each failure in `failures`.
std::optional<Picture> FirstThatDecodes(FileSystem& fs, const std::vector<std::string>& files,
                                        const PictureCancelled& cancelled,
                                        std::vector<std::string>& failures) {
  for (const std::string& path : files) {
    if (cancelled && cancelled()) {
      throw NoPicture("cancelled");
    }
    try {
      return DecodeImage(fs.ReadFile(path), cancelled);
    } catch (const MalformedImage& error) {
      failures.push_back(path + ": " + error.what());
    } catch (const FileSystemError& error) {
      failures.push_back(path + ": " + error.what());
    }
  }
  return std::nullopt;
}

}  // namespace

Picture LoadVariantPicture(FileSystem& fs, const AircraftEntry& entry,
                           const PictureCancelled& cancelled) {
  std::vector<std::string> failures;
  // The textures' headers are read only when no thumbnail shows the variant.
  std::optional<Picture> picture =
      FirstThatDecodes(fs, ThumbnailFiles(fs, entry), cancelled, failures);
  if (!picture) {
    picture = FirstThatDecodes(fs, TextureFiles(fs, entry, cancelled), cancelled, failures);
  }
  if (picture) {
    LayOverCheckerboard(*picture);
    return std::move(*picture);
  }
  if (failures.empty()) {
    throw NoPicture("no image file for " + entry.Title);
  }
  std::string reasons;
  for (const std::string& failure : failures) {
    reasons += (reasons.empty() ? "" : "; ") + failure;
  }
  throw NoPicture("no image file for " + entry.Title + " decodes: " + reasons);
}

}  // namespace hb
