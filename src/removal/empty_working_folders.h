// The two "Empty Folder" menu commands: Temp_Path and Unused Gauges, each emptied after a
// question, behind the progress window, with a closing message, run by RunChangingCommand: while
// another copy of the program holds the lock, a warning says so and nothing is asked or emptied.
#pragma once

#include <functional>
#include <string>

#include "app/frontend.h"
#include "app/program_folders.h"
#include "platform/file_system.h"

namespace hb {

enum class EmptyingOutcome {
  kEmptied,
  kDeclined,  // the question was answered No
  kBusy,      // another copy holds the lock
  kFailed,    // the lock file cannot be opened, or the folder is refused: nothing was emptied
  kLeftSome,  // something stayed; the closing message's detail names each entry and why
};

// `recordsNote`, when given, is asked under the lock and shown under the question: what the
// removal records that go with the folder are.
EmptyingOutcome EmptyTempFolder(FileSystem& fs, const ProgramFolders& folders, Frontend& frontend,
                                const std::function<std::string()>& recordsNote);
EmptyingOutcome EmptyTempFolder(FileSystem& fs, const ProgramFolders& folders, Frontend& frontend);
EmptyingOutcome EmptyUnusedGaugesFolder(FileSystem& fs, const ProgramFolders& folders,
                                        Frontend& frontend);

}  // namespace hb
