// SweepUnusedGauges: the move of gauge files no panel names into Unused Gauges.
#include "inventory/unused_gauge_sweep.h"

#include "app/working_folders.h"
#include "inventory/safe_name.h"
#include "platform/byte_text.h"
#include "platform/file_system_error.h"
#include "platform/path.h"

namespace hb {

// Finds the gauge files that no panel's gauge list names, and lists them or moves them out of the
// Gauges folder. The index built here takes every panel's list first and is sealed before it is
// asked about a name. ListUnusedGauges and SweepUnusedGauges share the folder listing and the
// IsUnused test, so both choose files by the same rules. The sweep then copies and deletes file by
// file, and a failure on one does not stop the rest.
GaugeUseIndex IndexGaugeLists(const Inventory& inventory) {
  GaugeUseIndex index;
  for (const PanelEntry& panel : inventory.PanelTable()) {
    index.Add(panel.GaugeList);
  }
  index.Seal();
  return index;
}

// The length test keeps size() - 4 from wrapping below zero. "Alt.GAU" gives the base "Alt", while
// ".gau" alone passes with an empty base. When the result is false, base is left as it was.
bool GaugeCandidateBase(const std::string& fileName, std::string& base) {
  if (fileName.size() < 4) {
    return false;
  }
  const std::string extension = ToLower(fileName.substr(fileName.size() - 4));
  if (extension != ".gau" && extension != ".zip" && extension != ".cab") {
    return false;
  }
  base = fileName.substr(0, fileName.size() - 4);
  return true;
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
    // Without a log, as in ListUnusedGauges, a failed listing looks the same to the caller as an
    // empty folder.
    if (skipped != nullptr) {
      skipped->Note(error);
    }
    return {};
  }
}

bool IsUnused(const GaugeUseIndex& index, const std::string& name) {
  std::string base;
  // The order matters: GaugeCandidateBase fills base, which the index is asked about last. A name
  // with an unsafe reason counts as not unused, so it stays where it is.
  return GaugeCandidateBase(name, base) && UnsafeNameReason(name).empty() && !index.Names(base);
}

}  // namespace

std::vector<std::string> ListUnusedGauges(FileSystem& fs, const ProgramFolders& folders,
                                          const Inventory& inventory) {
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
  const std::vector<DirEntry> entries = ListGaugesFolder(fs, folders, &result.skipped);
  if (entries.empty()) {
    return result;
  }
  const GaugeUseIndex index = IndexGaugeLists(inventory);
  const std::string target = JoinPath(folders.AppFolder, kUnusedGaugesFolderName);
  for (const DirEntry& entry : entries) {
    frontend.SetCurrentItem(entry.name);
    if (!IsUnused(index, entry.name)) {
      continue;
    }
    const std::string from = JoinPath(folders.GaugesFolder, entry.name);
    // A gauge leaves the simulator only once its copy stands in Unused Gauges.
    if (!result.skipped.Attempt([&] { fs.CopyFile(from, JoinPath(target, entry.name)); })) {
      continue;
    }
    // When the delete fails, the file stands in both folders and is not reported as moved.
    if (result.skipped.Attempt([&] { fs.DeleteFile(from); })) {
      result.moved.push_back(entry.name);
    }
  }
  return result;
}

}  // namespace hb
