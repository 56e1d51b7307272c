// The two configuration readers as the inventory walk calls them: each reads one file from disk
// once and appends rows to the inventory. And the rows of one aircraft.cfg text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/frontend.h"
#include "app/program_folders.h"
#include "inventory/inventory.h"
#include "inventory/walk/listed_names.h"
#include "platform/file_system.h"

namespace hb {

// One row per aircraft section of `joinedText` (see AircraftSections), top to bottom, with
// `folder` as Folder, the section's title and the value of every part key (kNamedParts).
std::vector<AircraftEntry> ParseAircraftCfgText(const std::string& folder,
                                                std::string_view joinedText);

// Appends one AircraftTable row per aircraft section of folder/fileName and lists each
// non-empty title. A file that cannot be read, or whose line-ending repair cannot be written,
// gives no rows.
void ReadAircraftCfg(FileSystem& fs, const std::string& folder, const std::string& fileName,
                     Inventory& inventory, Frontend& frontend);

// Appends the panel's PanelTable row and, while its alias names a panel not read yet, the rows
// of the borrowed panels, looked for below folders.AircraftFolder, then below SimFolder
// (CandidateFolders). A panel.cfg that cannot be read, and a candidate whose panel.cfg may or
// may not exist, is recorded as unreadable; such a candidate is recorded as borrowed too.
// `names`, when given, spells alias folders as stored before the file system is asked.
void ReadPanelCfg(FileSystem& fs, const ProgramFolders& folders, const std::string& folder,
                  const std::string& fileName, Inventory& inventory,
                  const ListedNames* names = nullptr);

}  // namespace hb
