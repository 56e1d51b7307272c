// CandidateFolders, AliasValue and ForEachLender.
#include "inventory/alias_lenders.h"

#include <optional>

#include "inventory/walk/folder_walk.h"
#include "platform/file_system_error.h"
#include "platform/folder_relations.h"
#include "platform/path.h"
#include "platform/wine_prefix.h"
#include "simcfg/cfg_value.h"
#include "simcfg/panel_alias.h"

namespace hb {

namespace {

// The simulator folder's drive as it begins with one; a POSIX folder has no drive of its own and
// takes the one whose link in the Wine prefix reaches it. Nothing when none does.
std::optional<std::string> SimDrive(const std::string& simFolder, const std::string& winePrefix) {
  if (kSep == '\\' || HasDriveLetter(simFolder)) {
    return simFolder.substr(0, 2);
  }
  std::string drive = WineDriveOf(simFolder, winePrefix);
  if (drive.empty()) {
    return std::nullopt;
  }
  return drive;
}

// A drive path on POSIX as the walk spells the same folder when the drive's link leads into the
// Aircraft or the simulator folder, so that one folder has one PanelTable row, as on Windows,
// where both roads are spelled alike. `onDisk` is the path through the link, `driveRoot` the link.
// The result is spelled as stored, as the walk's rows are. Anything else, or a folder whose
// identity cannot be told, keeps `candidate`.
std::string WalkSpelling(FileSystem& fs, const ProgramFolders& folders,
                         const std::string& candidate, const std::string& onDisk,
                         const std::string& driveRoot) {
  FolderRelations relations(fs);
  std::string path = onDisk;
  std::string below;
  try {
    while (path.size() >= driveRoot.size()) {
      for (const std::string* root : {&folders.AircraftFolder, &folders.SimFolder}) {
        if (relations.Same(path, *root)) {
          return relations.Resolve(JoinPath(*root, below));
        }
      }
      const std::size_t sep = path.rfind(kSep);
      if (sep == std::string::npos) {
        break;
      }
      below = below.empty() ? path.substr(sep + 1) : path.substr(sep + 1) + kSep + below;
      path.erase(sep);
    }
  } catch (const FileSystemError&) {
  }
  return candidate;
}

// "\\?\D:\x" and "\\.\D:\x" name D:\x itself, as Wine's lookup takes them, in both builds;
// "\\?\UNC\" and other shares stay as written, which reaches nothing, as under Wine. The
// leading separators are gone from a cleaned value.
std::string WithoutDevicePrefix(const std::string& alias) {
  const bool device = alias.size() >= 4 && (alias[0] == '?' || alias[0] == '.') &&
                      (alias[1] == '\\' || alias[1] == '/') &&
                      HasDriveLetter(std::string_view(alias).substr(2)) &&
                      (alias.size() == 4 || alias[4] == '\\' || alias[4] == '/');
  return device ? alias.substr(2) : alias;
}

}  // namespace

std::vector<std::string> CandidateFolders(const ProgramFolders& folders,
                                          const std::string& writtenAlias,
                                          const std::string& winePrefix) {
  const std::string alias = WithoutDevicePrefix(writtenAlias);
  // Spelled as the walk spells the folders below Aircraft, so one folder has one row.
  std::vector<std::string> candidates = {WalkedFolder(folders.AircraftFolder) + alias,
                                         JoinPath(folders.SimFolder, alias)};
  if (const std::optional<std::string> drive = SimDrive(folders.SimFolder, winePrefix)) {
    candidates.push_back(JoinPath(*drive, alias));
  }
  if constexpr (kSep == '/') {
    // A POSIX path written whole (alias=/home/...) lost its leading "/" to the cleaning; it
    // stands for itself from the root, as Wine's Z: drive shows that root to a Windows program.
    candidates.push_back("/" + alias);
  }
  candidates.push_back(alias);
  return candidates;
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
  const std::string winePrefix = FindWinePrefix(folders.SimFolder);
  for (std::string& candidate : CandidateFolders(folders, alias, winePrefix)) {
    Lender lender;
    lender.onDisk = MapDrivePath(candidate, winePrefix);
    if (kSep == '/' && HasDriveLetter(candidate)) {
      std::string walked = WalkSpelling(fs, folders, candidate, lender.onDisk,
                                        MapDrivePath(candidate.substr(0, 2), winePrefix));
      if (walked != candidate) {
        // Reached as the walk reaches it too, so a plan names it as Windows does.
        lender.onDisk = walked;
        candidate = std::move(walked);
      }
    }
    if (names != nullptr) {
      lender.onDisk = names->Spelled(lender.onDisk);
    }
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
