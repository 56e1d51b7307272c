// ReadPanelCfg: a panel's row, then, through alias=, the rows of the panels it borrows. A folder
// read already, or being read, is passed over, so chains end and cycles end.
#include <vector>

#include "inventory/cfg_readers.h"
#include "inventory/folder_walk.h"
#include "platform/byte_text.h"
#include "platform/file_exists.h"
#include "platform/file_system_error.h"
#include "platform/path.h"
#include "simcfg/cfg_value.h"
#include "simcfg/gauge_list.h"
#include "simcfg/line_end_repair.h"
#include "simcfg/panel_alias.h"

namespace hb {

namespace {

std::vector<std::string> CandidateFolders(const ProgramFolders& folders, const std::string& alias) {
  return {
      // Spelled as the walk spells the folders below Aircraft, so one folder has one row.
      WalkedFolder(folders.AircraftFolder) + alias,
      JoinPath(folders.SimFolder, alias),
      // The drive of the simulator folder; on POSIX this is just another (harmless) guess.
      JoinPath(folders.SimFolder.substr(0, 2), alias),
      alias,
  };
}

}  // namespace

void ReadPanelCfg(FileSystem& fs, const ProgramFolders& folders, const std::string& handedFolder,
                  const std::string& handedFileName, Inventory& inventory,
                  const ListedNames* names) {
  const auto onDisk = [names](const std::string& path) {
    return names != nullptr ? names->Spelled(path) : path;
  };
  if (inventory.HasPanelFolder(handedFolder)) {
    return;
  }
  std::string folder = handedFolder;
  std::string fileName = handedFileName;
  // Folders the walk hands over are spelled as stored already; alias folders are not.
  std::string diskFolder = handedFolder;
  while (true) {
    RepairedFile file;
    try {
      file = ReadWithLineEndRepair(fs, JoinPath(diskFolder, fileName));
    } catch (const FileSystemError&) {
      return;
    }
    // A failed repair still reads the panel from the repaired text: without its row its
    // gauges would look unused and be swept away.
    const std::string text = JoinedText(file.bytes);
    const std::string lower = ToLower(text);
    PanelEntry row{folder, {}, HasAliasKey(lower)};
    // The panel being read counts as read, so a panel naming itself, or a cycle, ends.
    const auto isRead = [&inventory, &folder](const std::string& candidate) {
      return EqualsNoCase(candidate, folder) || inventory.HasPanelFolder(candidate);
    };

    std::string borrowed;
    std::string borrowedOnDisk;
    if (row.UsesAlias) {
      const std::string alias = CleanAliasValue(GetCfgValue(text, lower, "alias"));
      if (!alias.empty()) {
        bool recorded = false;
        for (const std::string& candidate : CandidateFolders(folders, alias)) {
          const std::string candidateOnDisk = onDisk(candidate);
          if (!FileExists(fs, JoinPath(candidateOnDisk, "panel.cfg"))) {
            continue;
          }
          if (!recorded) {
            inventory.AddBorrowedPanel(candidate, folder);
            recorded = true;
          }
          if (!isRead(candidate)) {
            borrowed = candidate;
            borrowedOnDisk = candidateOnDisk;
            break;
          }
        }
      }
    }
    if (borrowed.empty()) {
      row.GaugeList = ExtractGaugeNames(text);
    }
    inventory.AddPanel(std::move(row));
    if (borrowed.empty()) {
      return;
    }
    folder = borrowed;
    diskFolder = borrowedOnDisk;
    fileName = "panel.cfg";
  }
}

}  // namespace hb
