// CheckHangar: what in the hangar will not load or is wasted, per variant, read from the
// inventory and one listing of each folder it needs; it never changes a file.
#pragma once

#include <vector>

#include "app/program_folders.h"
#include "check/finding.h"
#include "inventory/inventory.h"
#include "platform/file_system.h"

namespace hb {

// The findings of an inventory that BuildInventory made of `folders`: those of each variant in
// AircraftTable order, then those of folders no variant stands for. What the build could not read
// is a finding too, and so is each folder or file the check itself cannot read; what depends on
// such an entry is left unsaid rather than guessed.
//
// A panel or sound value that is empty names no folder of its own (the variant has none); an
// empty model or texture value names the plain "model" or "texture" folder, which must be there.
// A gauge counts as there when Gauges or the panel's own folder holds a gauge file of its name
// (.gau, .zip or .cab, as the sweep counts them) or a folder of that name.
std::vector<Finding> CheckHangar(FileSystem& fs, const ProgramFolders& folders,
                                 const Inventory& inventory);

}  // namespace hb
