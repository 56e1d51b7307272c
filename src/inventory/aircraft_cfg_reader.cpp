// ReadAircraftCfg and ParseAircraftCfgText.
#include "inventory/cfg_readers.h"
#include "inventory/part_kind.h"
#include "platform/byte_text.h"
#include "platform/file_system_error.h"
#include "platform/path.h"
#include "simcfg/aircraft_cfg_text.h"
#include "simcfg/cfg_value.h"
#include "simcfg/line_end_repair.h"

namespace hb {

std::vector<AircraftEntry> ParseAircraftCfgText(const std::string& folder,
                                                const std::string& joinedText) {
  std::vector<AircraftEntry> rows;
  for (const std::string_view section : AircraftSections(joinedText)) {
    AircraftEntry row;
    row.Folder = folder;
    row.SectionText = section;
    const std::string lower = ToLower(section);
    row.Title = GetCfgValue(section, lower, "title");
    for (const PartRow& part : kNamedParts) {
      row.*part.value = GetCfgValue(section, lower, part.name);
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

void ReadAircraftCfg(FileSystem& fs, const std::string& folder, const std::string& fileName,
                     Inventory& inventory, Frontend& frontend) {
  RepairedFile file;
  try {
    file = ReadWithLineEndRepair(fs, JoinPath(folder, fileName));
  } catch (const FileSystemError& error) {
    // Its variants are unknown, and so is what their sound.cfg files borrow: recorded, so that
    // nothing is decided on the guess that it holds none.
    inventory.AddUnreadable(error.path(), error.reason());
    return;
  }
  // A file whose repair could not be written is not read: the removal would later cut sections
  // out of a text that is not the one on disk.
  if (file.repairFailed) {
    return;
  }
  for (AircraftEntry& row : ParseAircraftCfgText(folder, JoinedText(file.bytes))) {
    if (inventory.AddAircraft(std::move(row))) {
      frontend.AppendTitle(inventory.AircraftTable().back().Title);
    }
  }
}

}  // namespace hb
