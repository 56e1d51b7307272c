// The texts about what a build could not read.
#include "removal/unread_entries.h"

#include <vector>

#include "platform/byte_text.h"
#include "removal/unused_gauge_sweep.h"

namespace hb {

namespace {

// Words the messages about entries an inventory build could not read: a line for each, the refusal
// of the gauge sweep, and a counted notice. All of them start from the inventory's list of unread
// entries and judge an entry by the text of its path, without asking the file system. The refusal
// first sorts the entries into the kinds below, then names the kinds that occurred.
enum class UnreadKind { kAircraftCfg, kSoundCfg, kPanelOrFolder };

// By the entry's name: the readers record a configuration file by its path, the walk a folder.
UnreadKind KindOf(const UnreadEntry& entry) {
  // Either separator ends the folder part; a path with neither is taken whole as the name.
  const std::size_t slash = entry.path.find_last_of("/\\");
  const std::string name =
      ToLower(slash == std::string::npos ? entry.path : entry.path.substr(slash + 1));
  if (name == "aircraft.cfg") {
    return UnreadKind::kAircraftCfg;
  }
  if (name == "sound.cfg") {
    return UnreadKind::kSoundCfg;
  }
  return UnreadKind::kPanelOrFolder;
}

}  // namespace

MessageDetail UnreadableDetail(const Inventory& inventory) {
  MessageDetail detail;
  for (const UnreadEntry& entry : inventory.Unreadable()) {
    detail.lines.push_back(entry.path + ": " + entry.reason);
  }
  return detail;
}

std::string SweepRefusedText(const Inventory& inventory) {
  // Indexed by the value of UnreadKind, so the size and the tests below depend on the number and
  // order of its enumerators.
  bool seen[3] = {};
  for (const UnreadEntry& entry : inventory.Unreadable()) {
    seen[static_cast<int>(KindOf(entry))] = true;
  }
  // With only panel files or folders unread, the standard refusal is used; past this point kinds
  // holds at least one entry.
  if (!seen[0] && !seen[1]) {
    return kSweepRefused;
  }
  std::vector<std::string> kinds;
  if (seen[0]) {
    kinds.push_back("aircraft.cfg files");
  }
  if (seen[1]) {
    kinds.push_back("sound.cfg files");
  }
  if (seen[2]) {
    kinds.push_back("panel.cfg files or folders");
  }
  std::string named = kinds[0];
  // The last kind is joined with "and", earlier ones with a comma: "aircraft.cfg files, sound.cfg
  // files and panel.cfg files or folders".
  for (std::size_t i = 1; i < kinds.size(); ++i) {
    named += (i + 1 == kinds.size() ? " and " : ", ") + kinds[i];
  }
  return "The unused gauges were not moved: some " + named +
         " could not be read, so any gauge may still be in use.";
}

std::string UnreadNotice(const Inventory& inventory) {
  const std::size_t count = inventory.Unreadable().size();
  if (count == 0) {
    return {};
  }
  bool anyFolder = false;
  for (const UnreadEntry& entry : inventory.Unreadable()) {
    // A path without the .cfg ending, in any case of letters, counts as a folder, and one is
    // enough to change the wording.
    anyFolder = anyFolder || !ToLower(entry.path).ends_with(".cfg");
  }
  // One unread folder gives "1 file or folder could not be read", three configuration files "3
  // files could not be read".
  return std::to_string(count) + (count == 1 ? " file" : " files") +
         (anyFolder ? (count == 1 ? " or folder" : " or folders") : "") +
         (count == 1 ? " could not be read: what it holds may be missing from the list, and no "
                       "unused gauge is moved while it stays unread."
                     : " could not be read: what they hold may be missing from the list, and no "
                       "unused gauge is moved while any of them stays unread.");
}

}  // namespace hb
