// CreateWorkingFolders, for start-up and for the hbroom commands that back up or move files, and
// the check of a working folder before a command writes in it.
#include "app/working_folders.h"

#include "platform/file_system_error.h"
#include "platform/folder_relations.h"
#include "platform/path.h"
#include "platform/path_key.h"

namespace hb {

namespace {

std::string Named(const std::string& path, const std::string& what) {
  return "the working folder " + path + " " + what;
}

void RefuseLink(FileSystem& fs, const std::string& folder) {
  if (fs.IsLink(folder)) {
    throw UnsafeWorkingFolder(Named(folder, "is a link"));
  }
}

// Every folder below `folder`, each entry examined as itself: a link is refused, never entered.
void CheckNoLinkBelow(FileSystem& fs, const std::string& folder) {
  for (const DirEntry& entry : fs.List(folder, "*.*", ListFilter::kEverything)) {
    const std::string path = JoinPath(folder, entry.name);
    if (entry.isLink || fs.IsLink(path)) {
      throw UnsafeWorkingFolder(Named(folder, "holds a link, " + path));
    }
    if (entry.attributes & kAttrDirectory) {
      CheckNoLinkBelow(fs, path);
    }
  }
}

}  // namespace

UnsafeWorkingFolder::UnsafeWorkingFolder(const std::string& reason)
    : std::runtime_error("Nothing was changed: " + reason + "."), reason_(reason) {}

std::vector<std::string> CreateWorkingFolders(FileSystem& fs, const ProgramFolders& folders) {
  std::vector<std::string> failures;
  for (const char* name : {kTempFolderName, kUnusedGaugesFolderName}) {
    const std::string path = JoinPath(folders.AppFolder, name);
    try {
      if (!fs.LookUp(path, true)) {
        fs.CreateFolder(path);
      }
    } catch (const FileSystemError& error) {
      failures.push_back("The working folder " + path + " cannot be made: " + error.reason());
    }
  }
  return failures;
}

void CheckWorkingFolders(FileSystem& fs, const ProgramFolders& folders) {
  FolderRelations relations(fs);
  for (const char* name : {kTempFolderName, kUnusedGaugesFolderName}) {
    const std::string folder = JoinPath(folders.AppFolder, name);
    RefuseLink(fs, folder);
    if (folders.SimFolder.empty()) {
      continue;  // hbroom empty run where no settings file names the simulator folder
    }
    // Asked of a missing one too: the program would make it where its path leads.
    if (relations.IsSameOrBelow(folder, folders.SimFolder)) {
      throw UnsafeWorkingFolder(Named(folder, "lies in the simulator folder " + folders.SimFolder));
    }
    if (relations.IsBelow(folders.SimFolder, folder)) {
      throw UnsafeWorkingFolder(Named(folder, "holds the simulator folder " + folders.SimFolder));
    }
  }
}

void CheckWorkingTree(FileSystem& fs, const ProgramFolders& folders, const std::string& folder) {
  // The levels from the outermost below AppFolder down to `folder`.
  std::vector<std::string> levels = {folder};
  const PathKey app(folders.AppFolder);
  while (PathKey(ParentFolder(levels.back())).IsBelow(app)) {
    levels.push_back(ParentFolder(levels.back()));
  }
  for (auto it = levels.rbegin(); it != levels.rend(); ++it) {
    if (!fs.Exists(*it)) {
      return;  // what lies below it is missing too, and the program makes it as a real folder
    }
    RefuseLink(fs, *it);
  }
  CheckNoLinkBelow(fs, folder);
}

}  // namespace hb
