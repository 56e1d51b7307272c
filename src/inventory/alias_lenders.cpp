// CandidateFolders, AliasValue and ForEachLender.
#include "inventory/alias_lenders.h"

#include "inventory/folder_walk.h"
#include "platform/file_system_error.h"
#include "platform/path.h"
#include "simcfg/cfg_value.h"
#include "simcfg/panel_alias.h"

namespace hb {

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

std::string AliasValue(std::string_view text, std::string_view lowerText) {
  if (!HasAliasKey(lowerText)) {
    return {};
  }
  return CleanAliasValue(GetCfgValue(text, lowerText, "alias"));
}

void ForEachLender(FileSystem& fs, const ProgramFolders& folders, const std::string& alias,
                   std::string_view fileName, const ListedNames* names,
                   const std::function<bool(const Lender&)>& visit) {
  for (std::string& candidate : CandidateFolders(folders, alias)) {
    Lender lender;
    lender.onDisk = names != nullptr ? names->Spelled(candidate) : candidate;
    lender.file = JoinPath(lender.onDisk, fileName);
    lender.folder = std::move(candidate);
    // Whether the file exists, not whether it opens: a lender that cannot be read still lends.
    try {
      if (!fs.Exists(lender.file)) {
        continue;
      }
    } catch (const FileSystemError& error) {
      lender.known = false;
      lender.reason = error.reason();
    }
    if (visit(lender)) {
      return;
    }
  }
}

}  // namespace hb
