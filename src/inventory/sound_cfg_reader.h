// SoundCfgReader: the sound.cfg of every sound folder a variant names, read once per build for
// the folder it borrows through alias=, and the borrowed folder's own sound.cfg after it.
#pragma once

#include <span>
#include <string>
#include <unordered_set>

#include "app/program_folders.h"
#include "inventory/inventory.h"
#include "inventory/walk/listed_names.h"
#include "platform/file_system.h"
#include "simcfg/aircraft_entry.h"

namespace hb {

// The sound folder `row` names, looked for in `aircraftFolder`, as written.
std::string NamedSoundFolder(const std::string& aircraftFolder, const AircraftEntry& row);

class SoundCfgReader {
 public:
  // `names`, when given, spells alias folders as stored before the file system is asked.
  SoundCfgReader(FileSystem& fs, const ProgramFolders& folders, Inventory& inventory,
                 const ListedNames* names = nullptr)
      : fs_(fs), folders_(folders), inventory_(inventory), names_(names) {}

  // For each sound folder `rows` name ("sound.<value>", or "sound" for an empty value, looked up
  // in `aircraftFolder` ignoring letter case), records the folder its sound.cfg borrows, and
  // follows the chain. The files are only read: a bare LF is repaired in memory.
  void ReadNamedBy(const std::string& aircraftFolder, std::span<const AircraftEntry> rows);
  // Counts as met what the rows of `inventory` from `firstRow` and its sound borrowings from
  // `firstBorrowing` met when they were read: rows taken over from an earlier build.
  void MetBefore(const Inventory& inventory, std::size_t firstRow, std::size_t firstBorrowing);

 private:
  // True the first time `folder` is met in this build.
  bool FirstMeeting(const std::string& folder);
  // Reads the existing sound.cfg of `folder` and of each folder it leads to through alias=.
  void ReadChain(std::string folder, std::string onDisk);

  FileSystem& fs_;
  const ProgramFolders& folders_;
  Inventory& inventory_;
  const ListedNames* names_;
  std::unordered_set<std::string> met_;  // PathKey text of every sound folder met
};

}  // namespace hb
