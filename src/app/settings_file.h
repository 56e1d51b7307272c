// The settings file hbroom_set.cfg and the two simulator sub-folders it leads to.
#pragma once

#include <string>

#include "app/program_folders.h"
#include "platform/file_system.h"

namespace hb {

inline constexpr const char* kSettingsFileName = "hbroom_set.cfg";

std::string SettingsFilePath(const ProgramFolders& folders);

// `folder` as the file system reaches it: on POSIX a folder written with a drive (C:\FS2002)
// through the drive's link in the Wine prefix (FindWinePrefix); any other folder as it is.
std::string SimFolderOnDisk(const std::string& folder);

// Sets GaugesFolder and AircraftFolder from SimFolder and the on-disk names of its entries.
void ResolveSimSubfolders(FileSystem& fs, ProgramFolders& folders);

// Drops the one trailing separator that ResolveSimSubfolders leaves on AircraftFolder for a
// simulator folder without an Aircraft entry: every part of a run after the settings are read
// works on the folder so, and hbroom's JSON shows it so.
void TrimAircraftFolder(ProgramFolders& folders);

// Reads SimFolder (as SimFolderOnDisk gives it) and SimVersion (and resolves the sub-folders).
// Returns false when the file cannot be read or its first line is empty after trimming: the
// program then asks again, as on a first run. A missing or non-numeric second line gives
// SimVersion 0.
bool ReadSettingsFile(FileSystem& fs, ProgramFolders& folders);

// Writes exactly SimFolder, CR LF and the decimal digits of SimVersion, atomically.
void WriteSettingsFile(FileSystem& fs, const ProgramFolders& folders);

// The bytes WriteSettingsFile writes.
std::string SettingsFileBytes(const ProgramFolders& folders);

}  // namespace hb
