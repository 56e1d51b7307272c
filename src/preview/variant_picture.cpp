// LoadVariantPicture: each file PictureFiles gives decoded in turn until one decodes.
#include "preview/variant_picture.h"

#include "platform/file_system_error.h"
#include "preview/checkerboard.h"
#include "preview/image_error.h"
#include "preview/image_file.h"
#include "preview/picture_files.h"

namespace hb {

Picture LoadVariantPicture(FileSystem& fs, const AircraftEntry& entry,
                           const PictureCancelled& cancelled) {
  std::vector<std::string> failures;
  for (const std::string& path : PictureFiles(fs, entry, cancelled, failures)) {
    if (cancelled && cancelled()) {
      throw NoPicture("cancelled");
    }
    try {
      Picture picture = DecodeImage(fs.ReadFile(path), cancelled);
      LayOverCheckerboard(picture);
      return picture;
    } catch (const MalformedImage& error) {
      failures.push_back(path + ": " + error.what());
    } catch (const FileSystemError& error) {
      failures.push_back(path + ": " + error.what());
    }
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
