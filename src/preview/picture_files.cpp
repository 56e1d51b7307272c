// ThumbnailFiles and TextureFiles: the variant's folders through the part table, their images
// through one listing each, and the header of each image for its size.
#include "preview/picture_files.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "inventory/part_kind.h"
#include "platform/byte_text.h"
#include "platform/file_system_error.h"
#include "platform/path.h"
#include "preview/image_error.h"
#include "preview/image_file.h"

namespace hb {

namespace {

// Enough for any header the decoders read, a JPEG's after a large block of camera data too.
constexpr std::size_t kHeadBytes = 256 * 1024;

constexpr std::array<std::string_view, 3> kThumbnails = {"thumbnail.jpg", "thumbnail.png",
                                                         "thumbnail.bmp"};
constexpr std::array<std::string_view, 5> kImageExtensions = {".bmp", ".dds", ".jpg", ".jpeg",
                                                              ".png"};

// Thrown out of a piece of the read once the head is in.
struct HeadIsIn {};

std::string ReadHead(FileSystem& fs, const std::string& path) {
  std::string head;
  try {
    fs.ReadFileInPieces(path, [&head](std::string_view piece) {
      head.append(piece.substr(0, kHeadBytes - head.size()));
      if (head.size() == kHeadBytes) {
        throw HeadIsIn{};
      }
    });
  } catch (const HeadIsIn&) {
  }
  return head;
}

void AskCancelled(const PictureCancelled& cancelled) {
  if (cancelled && cancelled()) {
    throw NoPicture("cancelled");
  }
}

// The folder of `kind` that `entry` names, spelt as stored, or nothing when it is missing.
std::optional<std::string> PartFolder(FileSystem& fs, const AircraftEntry& entry, PartKind kind) {
  const PartRow& part = PartOf(kind);
  const std::string path = JoinPath(entry.Folder, PartEntryName(part, entry.*part.value));
  const std::optional<std::string> stored = fs.LookUp(path, true);
  if (!stored) {
    return std::nullopt;
  }
  return JoinPath(entry.Folder, *stored);
}

bool IsImageName(std::string_view name) {
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) {
    return false;
  }
  return std::any_of(kImageExtensions.begin(), kImageExtensions.end(),
                     [&name, dot](std::string_view extension) {
                       return EqualsNoCase(name.substr(dot), extension);
                     });
}

bool IsThumbnailName(std::string_view name) {
  return std::any_of(kThumbnails.begin(), kThumbnails.end(),
                     [&name](std::string_view thumbnail) { return EqualsNoCase(name, thumbnail); });
}

// The images of `folder` but its thumbnails, the largest first.
void AddLargestFirst(FileSystem& fs, const std::string& folder, const PictureCancelled& cancelled,
                     std::vector<std::string>& files) {
  struct Sized {
    std::string path;
    std::int64_t pixels;
  };
  std::vector<Sized> images;
  for (const DirEntry& item : fs.List(folder, "*.*", ListFilter::kPlain)) {
    if (!IsImageName(item.name) || IsThumbnailName(item.name)) {
      continue;
    }
    AskCancelled(cancelled);
    std::string path = JoinPath(folder, item.name);
    std::int64_t pixels = 0;
    // One whose head tells nothing is still tried, after the others: its decoder says why not.
    try {
      pixels = ImageSizeOf(ReadHead(fs, path)).Pixels();
    } catch (const MalformedImage&) {
    } catch (const FileSystemError&) {
    }
    images.push_back({std::move(path), pixels});
  }
  std::stable_sort(images.begin(), images.end(),
                   [](const Sized& a, const Sized& b) { return a.pixels > b.pixels; });
  for (Sized& image : images) {
    files.push_back(std::move(image.path));
  }
}

}  // namespace

std::vector<std::string> ThumbnailFiles(FileSystem& fs, const AircraftEntry& entry) {
  std::vector<std::string> files;
  if (const std::optional<std::string> textures = PartFolder(fs, entry, PartKind::kTexture)) {
    const std::vector<DirEntry> listed = fs.List(*textures, "thumbnail.*", ListFilter::kPlain);
    for (std::string_view thumbnail : kThumbnails) {
      for (const DirEntry& item : listed) {
        if (EqualsNoCase(item.name, thumbnail)) {
          files.push_back(JoinPath(*textures, item.name));
        }
      }
    }
  }
  return files;
}

std::vector<std::string> TextureFiles(FileSystem& fs, const AircraftEntry& entry,
                                      const PictureCancelled& cancelled) {
  std::vector<std::string> files;
  if (const std::optional<std::string> textures = PartFolder(fs, entry, PartKind::kTexture)) {
    AddLargestFirst(fs, *textures, cancelled, files);
  }
  if (entry.Texture.empty()) {
    if (const std::optional<std::string> model = PartFolder(fs, entry, PartKind::kModel)) {
      AddLargestFirst(fs, *model, cancelled, files);
    }
  }
  return files;
}

}  // namespace hb
