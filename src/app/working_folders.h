// The two working folders beside the program: Temp_Path holds the backups of every removal,
// Unused Gauges the gauges the sweep moved out of the simulator; and the one check that a folder
// the program writes in there is a place of its own.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "app/program_folders.h"
#include "platform/file_system.h"

namespace hb {

inline constexpr const char* kTempFolderName = "Temp_Path";
inline constexpr const char* kUnusedGaugesFolderName = "Unused Gauges";

// Creates Temp_Path and Unused Gauges in AppFolder when missing (an existing entry of that name,
// even a file, counts as present). Returns one line per folder that could not be made.
std::vector<std::string> CreateWorkingFolders(FileSystem& fs, const ProgramFolders& folders);

// Thrown when a working folder, or a folder the program makes or writes in one, is no place of
// the program's own: nothing may be written there or deleted from there.
class UnsafeWorkingFolder : public std::runtime_error {
 public:
  // `reason`: "the working folder <path> is a link", and so on.
  explicit UnsafeWorkingFolder(const std::string& reason);
  const std::string& reason() const { return reason_; }

 private:
  std::string reason_;
};

// Checks Temp_Path and Unused Gauges: neither is a link or junction (through which the
// program's writes and deletions would land somewhere else), and neither lies in the simulator
// folder or holds it, by what the folders are. A missing one is fine: the program makes it a real
// folder. (A file in its place only makes the writes fail.) Throws UnsafeWorkingFolder naming the
// first that fails, and FileSystemError when the disk cannot tell.
void CheckWorkingFolders(FileSystem& fs, const ProgramFolders& folders);

// Checks `folder`, below a working folder, for a command that writes anywhere in it (a removal's
// backup folder and its records): no level from the working folder down to it, and no entry
// below it, is a link. A real folder in a working folder CheckWorkingFolders passed lies where
// it does, so no level needs its identity asked. The same throws.
void CheckWorkingTree(FileSystem& fs, const ProgramFolders& folders, const std::string& folder);

}  // namespace hb
