// The settings file hbroom_set.cfg and the two simulator sub-folders it leads to.
#pragma once

#include <string>

#include "app/module1.h"
#include "platform/file_system.h"

namespace hb {

inline constexpr const char* kSettingsFileName = "hbroom_set.cfg";

std::string SettingsFilePath(const Module1& m);

// Sets GaugesFolder and AircraftFolder from SimFolder and the on-disk names of its entries.
void ResolveSimSubfolders(FileSystem& fs, Module1& m);

// Reads SimFolder and SimVersion (and resolves the sub-folders). Returns false when the file
// cannot be read or its first line is empty after trimming: the program then asks again, as on
// a first run. A missing or non-numeric second line gives SimVersion 0.
bool ReadSettingsFile(FileSystem& fs, Module1& m);

// Writes exactly SimFolder, CR LF and the decimal digits of SimVersion, atomically.
void WriteSettingsFile(FileSystem& fs, const Module1& m);

// The bytes WriteSettingsFile writes.
std::string SettingsFileBytes(const Module1& m);

}  // namespace hb
