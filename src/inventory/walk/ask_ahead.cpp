// AskAhead.
#include "inventory/walk/ask_ahead.h"

#include <vector>

#include "inventory/alias_lenders.h"
#include "inventory/part_kind.h"
#include "inventory/walk/prefetched_file_system.h"
#include "platform/file_system_error.h"
#include "platform/path.h"

namespace hb {

// Adds to a parsed branch the answers to the look-ups its rows and panels will lead to. It gathers
// the rows and the aliases, lends the branch to a PrefetchedFileSystem set to keep answers, asks
// each question through that, and takes the branch back. A branch with neither rows nor aliases is
// left as it is.
void AskAhead(FileSystem& disk, const ProgramFolders* folders, const ListedNames& names, bool stamp,
              FetchedBranch& branch) {
  // These pointers lead into elements of branch.files, which stay where they are when the map
  // itself is moved.
  std::vector<std::pair<std::string, const std::vector<AircraftEntry>*>> aircraft;
  std::vector<const std::string*> aliases;
  for (const auto& [path, file] : branch.files) {
    if (file.rows) {
      aircraft.emplace_back(path.substr(0, path.rfind(kSep)), &*file.rows);
    }
    if (file.panel && !file.panel->alias.empty()) {
      aliases.push_back(&file.panel->alias);
    }
  }
  if (aircraft.empty() && aliases.empty()) {
    return;
  }
  PrefetchedFileSystem ahead(disk);
  ahead.KeepAnswers();
  if (stamp) {
    ahead.StampWhatIsRead();
  }
  ahead.Enter(std::move(branch));
  for (const auto& [folder, rows] : aircraft) {
    for (const AircraftEntry& row : *rows) {
      // Caught row by row, so a failure costs only that row's answers.
      try {
        const std::optional<std::string> stored = ahead.LookUp(
            JoinPath(folder, PartEntryName(PartOf(PartKind::kSound), row.Sound)), true);
        if (stored) {
          ahead.Exists(JoinPath(JoinPath(folder, *stored), "sound.cfg"));
        }
      } catch (const FileSystemError&) {
      }
    }
  }
  if (folders != nullptr) {
    for (const std::string* alias : aliases) {
      ForEachLender(ahead, *folders, *alias, "panel.cfg", &names,
                    [](const Lender&) { return false; });
    }
  }
  branch = ahead.Leave();
  branch.seen = ahead.TakeSeen();
}

}  // namespace hb
