// SweepUnusedGauges: the move of gauge files no panel names into Unused Gauges, and the offer
// of it after a rebuild.
#include "removal/unused_gauge_sweep.h"

#include <optional>

#include "app/changing_command.h"
#include "app/working_folders.h"
#include "inventory/safe_name.h"
#include "platform/backup_target.h"
#include "platform/byte_text.h"
#include "platform/file_system_error.h"
#include "platform/path.h"
#include "platform/temp_name.h"
#include "removal/unread_entries.h"

namespace hb {

GaugeUseIndex IndexGaugeLists(const Inventory& inventory) {
  GaugeUseIndex index;
  for (const PanelEntry& panel : inventory.PanelTable()) {
    index.Add(panel.GaugeList);
  }
  index.Seal();
  return index;
}

namespace {

// The plain files of the Gauges folder; a folder that cannot be listed is noted, not fatal.
std::vector<DirEntry> ListGaugesFolder(FileSystem& fs, const ProgramFolders& folders,
                                       SkipLog* skipped) {
  if (folders.GaugesFolder.empty()) {
    return {};
  }
  try {
    return fs.List(folders.GaugesFolder, "*.*", ListFilter::kPlain);
  } catch (const FileSystemError& error) {
    if (skipped != nullptr) {
      skipped->Note(error);
    }
    return {};
  }
}

bool IsUnused(const GaugeUseIndex& index, const std::string& name) {
  std::string base;
  return GaugeCandidateBase(name, base) && UnsafeNameReason(name).empty() && !index.Names(base);
}

// Moves the gauge in one rename where Gauges and Unused Gauges share a volume: nothing can be
// written to it between a copy and a deletion. False, having changed nothing, where it cannot
// (a read-only gauge, another volume, a query with no answer): the copy takes over. Whether
// the folders share a volume is asked once.
bool MovedByRename(FileSystem& fs, const std::string& from, const std::string& to,
                   std::optional<bool>& oneVolume) {
  try {
    if (!oneVolume) {
      oneVolume = fs.SameVolume(ParentFolder(from), ParentFolder(to));
    }
    if (!*oneVolume) {
      return false;
    }
    fs.MoveFile(from, to);
    return true;
  } catch (const FileSystemError&) {
    return false;
  }
}

MessageDetail RenamedDetail(const std::vector<RenamedGauge>& renamed) {
  MessageDetail detail;
  for (const RenamedGauge& gauge : renamed) {
    detail.lines.push_back(gauge.name + " -> " + gauge.savedAs);
  }
  return detail;
}

}  // namespace

std::vector<std::string> ListUnusedGauges(FileSystem& fs, const ProgramFolders& folders,
                                          const Inventory& inventory) {
  if (!inventory.Unreadable().empty()) {
    throw GaugeUseUnknown(SweepRefusedText(inventory), UnreadableDetail(inventory));
  }
  const GaugeUseIndex index = IndexGaugeLists(inventory);
  std::vector<std::string> out;
  for (const DirEntry& entry : ListGaugesFolder(fs, folders, nullptr)) {
    if (IsUnused(index, entry.name)) {
      out.push_back(entry.name);
    }
  }
  return out;
}

SweepResult SweepUnusedGauges(FileSystem& fs, const ProgramFolders& folders,
                              const Inventory& inventory, Frontend& frontend) {
  frontend.SetStatus(kSweepStatus);
  SweepResult result;
  // A panel that could not be read may name any gauge.
  if (!inventory.Unreadable().empty()) {
    result.unreadable = UnreadableDetail(inventory);
    frontend.Warn(SweepRefusedText(inventory), result.unreadable);
    return result;
  }
  if (folders.GaugesFolder.empty()) {
    return result;
  }
  const ChangeRun run = RunChangingCommand(fs, folders, frontend, {}, [&] {
    const std::string target = JoinPath(folders.AppFolder, kUnusedGaugesFolderName);
    // Left by a copy of the program killed half-way through a copy; no gauge has such a name.
    for (const std::string& folder : {folders.GaugesFolder, target}) {
      result.skipped.Attempt([&] { RemoveStaleTempFiles(fs, folder); });
    }
    const std::vector<DirEntry> entries = ListGaugesFolder(fs, folders, &result.skipped);
    if (entries.empty()) {
      return false;
    }
    const GaugeUseIndex index = IndexGaugeLists(inventory);
    std::optional<bool> oneVolume;
    for (const DirEntry& entry : entries) {
      frontend.SetCurrentItem(entry.name);
      if (!IsUnused(index, entry.name)) {
        continue;
      }
      const std::string from = JoinPath(folders.GaugesFolder, entry.name);
      // A gauge leaves the simulator only once its copy stands in Unused Gauges, and only as
      // the file that was copied.
      BackupTarget saved;
      FileStatus copiedAs;
      bool moved = false;
      if (!result.skipped.Attempt([&] {
            copiedAs = fs.GetFileStatus(from);
            saved = ChooseBackupTarget(fs, from, JoinPath(target, entry.name));
            if (!saved.alreadyThere) {
              moved = MovedByRename(fs, from, saved.path, oneVolume);
            }
            if (!saved.alreadyThere && !moved) {
              fs.CopyFile(from, saved.path);
            }
          })) {
        continue;
      }
      if (!moved && !result.skipped.Attempt([&] {
            CheckUnchangedSinceCopy(fs, from, copiedAs);
            fs.DeleteFile(from);
          })) {
        continue;
      }
      result.moved.push_back(entry.name);
      const std::string savedAs = saved.path.substr(target.size() + 1);
      if (savedAs != entry.name) {
        result.renamed.push_back({entry.name, savedAs});
      }
    }
    return false;  // the sweep is the end of a rebuild, never the start of one
  });
  if (run != ChangeRun::kRan) {
    result.busy = true;
    return result;
  }
  MessageDetail moved;
  moved.lines = result.moved;
  frontend.Inform(std::string(kSweptPrefix) +
                      (result.moved.empty() ? "none" : std::to_string(result.moved.size())) + ".",
                  moved);
  if (!result.renamed.empty()) {
    frontend.Inform(kSweepRenamed, RenamedDetail(result.renamed));
  }
  return result;
}

SweepResult OfferUnusedGaugeSweep(FileSystem& fs, const ProgramFolders& folders,
                                  const Inventory& inventory, Frontend& frontend) {
  SweepResult result;
  if (frontend.Ask(kAskSweep)) {
    result = SweepUnusedGauges(fs, folders, inventory, frontend);
  }
  frontend.SetCurrentItem("");
  frontend.StepProgress();
  frontend.CloseProgress();
  return result;
}

}  // namespace hb
