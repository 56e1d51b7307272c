// The folders an alias= line of a panel.cfg or sound.cfg can name, and the look at each one that
// tells whether it lends: the panel and the sound readers both go through here.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/program_folders.h"
#include "inventory/walk/listed_names.h"
#include "platform/file_system.h"

namespace hb {

// The folders a cleaned alias value may stand for, in the order they are tried: below the
// Aircraft folder, below the simulator folder, below the simulator folder's drive, on POSIX
// below the root, as written.
// A device path to a drive (\\?\D:\x, \\.\D:\x) stands for the drive path it holds.
// On POSIX the drive is the one of the Wine prefix `winePrefix` whose link reaches the simulator
// folder (WineDriveOf), inside the prefix or not; a folder no link reaches has no drive, and that
// candidate is left out.
std::vector<std::string> CandidateFolders(const ProgramFolders& folders, const std::string& alias,
                                          const std::string& winePrefix);

// The cleaned alias= value of a configuration text; empty when it has none.
std::string AliasValue(std::string_view text, std::string_view lowerText);

// A candidate folder whose file (panel.cfg or sound.cfg) exists, or whose existence could not
// be told; such a folder may lend, so it must not be taken for one that does not.
struct Lender {
  std::string folder;  // as CandidateFolders spells it
  // The same folder as the file system reaches it: a drive through the simulator folder's Wine
  // prefix (or the walk's own spelling where the drive leads into the simulator folder), and
  // spelled as stored where the walk has seen it.
  std::string onDisk;
  std::string file;   // onDisk with the file name
  bool known = true;  // false: the existence query failed, for `reason`
  std::string reason;
};

// Calls `visit` for each candidate of `alias` that may lend `fileName`, in order, until it
// returns true. `names`, when given, spells the candidates as stored before they are looked at.
void ForEachLender(FileSystem& fs, const ProgramFolders& folders, const std::string& alias,
                   std::string_view fileName, const ListedNames* names,
                   const std::function<bool(const Lender&)>& visit);

}  // namespace hb
