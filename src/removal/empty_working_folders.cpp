// The two "Empty Folder" commands: Temp_Path and Unused Gauges.
#include "removal/empty_working_folders.h"

#include <string>
#include <vector>

#include "app/changing_command.h"
#include "app/skipped_operation.h"
#include "app/working_folders.h"
#include "platform/path.h"
#include "removal/folder_tree.h"
#include "removal/removal_texts.h"

namespace hb {

namespace {

// What is still at the top of `folder`, one line each with why it stayed; the listing shows
// every entry, so a system file no listing of the emptying returns is named too.
std::vector<std::string> WhatIsLeft(FileSystem& fs, const std::string& folder) {
  std::vector<std::string> left;
  for (const DirEntry& entry : fs.List(folder, "*.*", ListFilter::kEverything)) {
    const bool isFolder = (entry.attributes & kAttrDirectory) != 0;
    std::string why;
    if (entry.attributes & kAttrSystem) {
      why = isFolder ? "a system folder, which the emptying never enters"
                     : "a system file, which the emptying never deletes";
    } else if (isFolder && (entry.attributes & kAttrHidden)) {
      why = "a hidden folder, which the emptying never enters";
    } else if (isFolder) {
      why = "a folder that could not be emptied";
    } else {
      why = "a file that could not be deleted";
    }
    left.push_back(entry.name + ": " + why);
  }
  return left;
}

EmptyingOutcome EmptyLocked(FileSystem& fs, const std::string& folder, const char* question,
                            const std::string& questionNote, const char* status, const char* done,
                            Frontend& frontend) {
  if (!frontend.Ask(question, {.summary = questionNote, .lines = {}})) {
    return EmptyingOutcome::kDeclined;
  }
  frontend.ShowProgress();
  frontend.SetStatus(status);
  SkipLog log;
  log.Attempt([&] { EmptyFolderTree(fs, folder); });
  std::vector<std::string> left;
  log.Attempt([&] { left = WhatIsLeft(fs, folder); });
  frontend.CloseProgress();
  // The message keeps its words even when something stayed; the detail says what, and why.
  MessageDetail detail = log.Detail();
  if (!left.empty()) {
    // The count of what stayed leads; the failed operations that kept it follow the entries.
    if (!detail.summary.empty()) {
      detail.lines.insert(detail.lines.begin(), detail.summary);
    }
    detail.summary = std::to_string(left.size()) +
                     (left.size() == 1 ? " entry is" : " entries are") + " still in the folder.";
    detail.lines.insert(detail.lines.begin(), left.begin(), left.end());
  }
  frontend.Inform(done, detail);
  return left.empty() && log.empty() ? EmptyingOutcome::kEmptied : EmptyingOutcome::kLeftSome;
}

EmptyingOutcome EmptyWorkingFolder(FileSystem& fs, const ProgramFolders& folders,
                                   const std::string& folder, const char* question,
                                   const std::function<std::string()>& questionNote,
                                   const char* status, const char* done, Frontend& frontend) {
  // The lock comes before the question: a copy that is busy is told so without being asked.
  EmptyingOutcome outcome = EmptyingOutcome::kEmptied;
  const ChangeRun run = RunChangingCommand(fs, folders, frontend, {}, [&] {
    outcome = EmptyLocked(fs, folder, question, questionNote ? questionNote() : std::string(),
                          status, done, frontend);
    return false;  // the inventory lists neither folder
  });
  if (run == ChangeRun::kBusy) {
    return EmptyingOutcome::kBusy;
  }
  if (run == ChangeRun::kLockFailed || run == ChangeRun::kRefused) {
    return EmptyingOutcome::kFailed;
  }
  return outcome;
}

}  // namespace

EmptyingOutcome EmptyTempFolder(FileSystem& fs, const ProgramFolders& folders, Frontend& frontend,
                                const std::function<std::string()>& recordsNote) {
  return EmptyWorkingFolder(fs, folders, JoinPath(folders.AppFolder, kTempFolderName),
                            texts::kAskEmptyTemp, recordsNote, texts::kStatusEmptyTemp,
                            texts::kTempEmptied, frontend);
}

EmptyingOutcome EmptyTempFolder(FileSystem& fs, const ProgramFolders& folders, Frontend& frontend) {
  return EmptyTempFolder(fs, folders, frontend, {});
}

EmptyingOutcome EmptyUnusedGaugesFolder(FileSystem& fs, const ProgramFolders& folders,
                                        Frontend& frontend) {
  return EmptyWorkingFolder(fs, folders, JoinPath(folders.AppFolder, kUnusedGaugesFolderName),
                            texts::kAskEmptyUnused, {}, texts::kStatusEmptyUnused,
                            texts::kUnusedEmptied, frontend);
}

}  // namespace hb
