// The two "Empty Folder" commands: Temp_Path and Unused Gauges.
#include "removal/empty_working_folders.h"

#include <optional>

#include "app/change_lock.h"
#include "app/skipped_operation.h"
#include "app/working_folders.h"
#include "platform/path.h"
#include "removal/folder_tree.h"
#include "removal/removal_texts.h"

namespace hb {

namespace {

void EmptyWorkingFolder(FileSystem& fs, const ProgramFolders& folders, const std::string& folder,
                        const char* question, const char* status, const char* done,
                        Frontend& frontend) {
  // Taken before the question: a copy that is busy is told so without being asked first.
  std::optional<ChangeLock> lock;
  try {
    lock.emplace(folders);
  } catch (const ProgramBusy&) {
    frontend.Warn(kAnotherCopyBusy);
    return;
  }
  if (!frontend.Ask(question)) {
    return;
  }
  frontend.ShowProgress();
  frontend.SetStatus(status);
  SkipLog log;
  log.Attempt([&] { EmptyFolderTree(fs, folder); });
  frontend.CloseProgress();
  // The message keeps its words even when something stayed; the detail says what.
  frontend.Inform(done, log.Detail());
}

}  // namespace

void EmptyTempFolder(FileSystem& fs, const ProgramFolders& folders, Frontend& frontend) {
  EmptyWorkingFolder(fs, folders, JoinPath(folders.AppFolder, kTempFolderName),
                     texts::kAskEmptyTemp, texts::kStatusEmptyTemp, texts::kTempEmptied, frontend);
}

void EmptyUnusedGaugesFolder(FileSystem& fs, const ProgramFolders& folders, Frontend& frontend) {
  EmptyWorkingFolder(fs, folders, JoinPath(folders.AppFolder, kUnusedGaugesFolderName),
                     texts::kAskEmptyUnused, texts::kStatusEmptyUnused, texts::kUnusedEmptied,
                     frontend);
}

}  // namespace hb
