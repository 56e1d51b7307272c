// The two configuration readers as the inventory walk calls them: each reads one file from disk
// once and appends rows to the inventory. And the rows of one aircraft.cfg text.
#pragma once

#include <optional>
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

// The rows ReadAircraftCfg would add for a file of these bytes, made from the bytes alone, on
// any thread; nothing when only ReadAircraftCfg can tell (text to convert or to repair).
std::optional<std::vector<AircraftEntry>> AircraftRowsOfBytes(const std::string& folder,
                                                              std::string_view bytes);

// Appends one AircraftTable row per aircraft section of folder/fileName and lists each
// non-empty title. A file that cannot be read, or whose line-ending repair cannot be written,
// gives no rows.
void ReadAircraftCfg(FileSystem& fs, const std::string& folder, const std::string& fileName,
                     Inventory& inventory, Frontend& frontend);
// Appends `rows` as ReadAircraftCfg appends the rows it reads.
void AddAircraftRows(std::vector<AircraftEntry> rows, Inventory& inventory, Frontend& frontend);

// What a panel.cfg's text says that its row and its alias need.
struct PanelText {
  bool usesAlias = false;  // it has an alias key, even an empty one
  std::string alias;       // the cleaned alias value (AliasValue)
  std::string gauges;      // ExtractGaugeNames, kept when the alias lends nothing
  bool operator==(const PanelText&) const = default;
};
PanelText ParsePanelText(std::string_view joinedText);
// ParsePanelText of a file of these bytes, on any thread; nothing when only ReadPanelCfg can
// tell (text to convert or to repair).
std::optional<PanelText> PanelTextOfBytes(std::string_view bytes);

// Appends the panel's PanelTable row and, while its alias names a panel not read yet, the rows
// of the borrowed panels, looked for below folders.AircraftFolder, then below SimFolder
// (CandidateFolders). A panel.cfg that cannot be read, and a candidate whose panel.cfg may or
// may not exist, is recorded as unreadable; such a candidate is recorded as borrowed too.
// `names`, when given, spells alias folders as stored before the file system is asked;
// `parsed`, when given, is what folder/fileName says, so it is not read again.
void ReadPanelCfg(FileSystem& fs, const ProgramFolders& folders, const std::string& folder,
                  const std::string& fileName, Inventory& inventory,
                  const ListedNames* names = nullptr, const PanelText* parsed = nullptr);

}  // namespace hb
