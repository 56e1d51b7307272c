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

#include "inventory/cfg_readers.h"
#include "inventory/inventory_sources.h"
#include "platform/file_system.h"
#include "platform/file_system_error.h"
#include "simcfg/aircraft_entry.h"

namespace hb {

// A listing as the walk asks for it ("*.*", ListFilter::kWalk), or the error it gave.
struct FetchedListing {
  std::vector<DirEntry> entries;
  std::optional<FileSystemError> error;
};

// A file's bytes, or the error reading it gave; or, once ParseFetched has parsed it, what its
// reader makes of it, and no bytes.
struct FetchedFile {
  std::string bytes;
  std::optional<FileSystemError> error;
  std::optional<std::vector<AircraftEntry>> rows;  // an aircraft.cfg
  std::optional<PanelText> panel;                  // a panel.cfg
  bool Parsed() const { return rows || panel; }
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
  // Answers no listing of the branch gives (a name in another letter case, a file that is not
  // there), asked ahead by the thread that fetched it (AskAhead): LookUp(path, true) by path,
  // and Exists by path.
  std::unordered_map<std::string, std::optional<std::string>> folderLookUps;
  std::unordered_map<std::string, bool> existing;
  // With stamps asked for: each folder listed and file read, stamped before, in walk order.
  SeenEntries seen;
};

// The entry `path` names when the branch listed its folder and the entry in it by that very
// name; nothing when only the disk can tell (a hidden entry is in no listing).
const DirEntry* ListedEntry(const FetchedBranch& branch, std::string_view path);

// Walks `root` (ending with a separator) as the folder walk does: a folder's own files, then its
// sub-folders in listing order, each real folder once, hidden and system ones left out. The
// files read are those named aircraft.cfg or panel.cfg that match `pattern`, and every
// sound.cfg. `walkRoot`, where the whole walk began, counts as visited, so a link back to it is
// not followed. A folder whose identity cannot be told is left for the walk to ask about again.
// With `stamp`, each folder listed and file read is stamped first (FetchedBranch::seen).
FetchedBranch FetchBranch(FileSystem& fs, const std::string& root, bool throughLink,
                          const std::string& walkRoot, const std::string& pattern,
                          bool stamp = false);

// Parses each aircraft.cfg and panel.cfg of `branch` that its reader would take as it is (no
// text to convert or to repair), so that the thread that fetched the branch does that work too
// and the walk only adds what it made.
void ParseFetched(FetchedBranch& branch);

}  // namespace hb
