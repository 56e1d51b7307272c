// FetchBranch: what the walk of one folder of the Aircraft folder and its tree (a branch) will
// ask of the disk, asked ahead of it: the listing of every folder and the bytes of every
// aircraft.cfg, panel.cfg and sound.cfg. It only reads, so branches can be fetched on several
// threads while the walk goes through an earlier one.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/file_system.h"
#include "platform/file_system_error.h"

namespace hb {

// A listing as the walk asks for it ("*.*", ListFilter::kWalk), or the error it gave.
struct FetchedListing {
  std::vector<DirEntry> entries;
  std::optional<FileSystemError> error;
};

// A file's bytes, or the error reading it gave.
struct FetchedFile {
  std::string bytes;
  std::optional<FileSystemError> error;
};

// Looks strings up by any string_view, so a look-up makes no key.
struct TextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const {
    return std::hash<std::string_view>()(text);
  }
};

struct FetchedBranch {
  // By folder as the walk spells it, with a separator at the end.
  std::unordered_map<std::string, FetchedListing, TextHash, std::equal_to<>> listings;
  // By path as the readers spell it: the folder without its separator, one, and the name as
  // listed.
  std::unordered_map<std::string, FetchedFile> files;
  std::size_t bytes = 0;  // of all the files
};

// Walks `root` (ending with a separator) as the folder walk does: a folder's own files, then its
// sub-folders in listing order, each real folder once, hidden and system ones left out. The
// files read are those named aircraft.cfg or panel.cfg that match `pattern`, and every
// sound.cfg. `walkRoot`, where the whole walk began, counts as visited, so a link back to it is
// not followed. A folder whose identity cannot be told is left for the walk to ask about again.
FetchedBranch FetchBranch(FileSystem& fs, const std::string& root, bool throughLink,
                          const std::string& walkRoot, const std::string& pattern);

}  // namespace hb
