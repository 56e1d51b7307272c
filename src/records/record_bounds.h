// The two folders a record may touch, and the check of its steps against them: a record is a
// file anything can change, so before a restore, a finish or a roll-back changes anything each
// step must touch only what a removal or a restore of that aircraft would.
#pragma once

#include <string>
#include <vector>

#include "app/program_folders.h"
#include "platform/file_system.h"
#include "records/record_store.h"

namespace hb {

struct RecordBounds {
  std::string simFolder;     // the simulator folder the record was made for
  std::string backupFolder;  // the folder in Temp_Path that holds the record and its backups
  std::string aircraftFolder;
  std::string cfgPath;
  // A removal of several variants at once: the aircraft folder and aircraft.cfg of each.
  struct Cfg {
    std::string aircraftFolder;
    std::string cfgPath;
  };
  std::vector<Cfg> variantCfgs;
};

// A record written before it kept its simulator folder is taken to be of `folders`.
RecordBounds BoundsOf(const StoredRecord& stored, const ProgramFolders& folders);

// Why `steps` cannot be carried out within `bounds`, naming the first step that strays; empty
// when every step keeps to them. A path the disk cannot place is a stray too.
std::string StrayStep(FileSystem& fs, const RecordBounds& bounds,
                      const std::vector<RecordStep>& steps);

}  // namespace hb
