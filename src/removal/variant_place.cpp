// VariantPlace: the folder below the simulator folder and the section's header line; VariantTip.
#include "removal/variant_place.h"

#include <string_view>

#include "inventory/wine_unopenable_entries.h"
#include "platform/byte_text.h"
#include "platform/path.h"

namespace hb {

std::string VariantPlace(const ProgramFolders& folders, const AircraftEntry& row) {
  std::string_view folder = row.Folder;
  const std::string& sim = folders.SimFolder;
  if (!sim.empty() && folder.size() > sim.size() && folder.substr(0, sim.size()) == sim &&
      folder[sim.size()] == kSep) {
    folder.remove_prefix(sim.size() + 1);
  }
  const std::string_view section = row.SectionText;
  const std::string header = TrimSpaces(section.substr(0, section.find_first_of("\r\n")));
  // Only a file whose lower-cased name is aircraft.cfg is ever read, so the name is written so.
  return JoinPath(folder, "aircraft.cfg") + ", " + header;
}

std::string VariantTip(FileSystem& fs, const ProgramFolders& folders, const AircraftEntry& row) {
  std::string tip = VariantPlace(folders, row);
  const std::string note = WineCannotOpenNote(EntriesWineCannotOpen(fs, row), row.Folder);
  if (!note.empty()) {
    tip += "; " + note;
  }
  return tip;
}

}  // namespace hb
