// UpdateInventory: which branches to read again, the walk that reads them and takes the rest
// over, and the check that what was taken over is what a walk would have read.
#include "inventory/update_inventory.h"

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "inventory/build_inventory.h"
#include "inventory/sound_cfg_reader.h"
#include "inventory/walk/folder_walk.h"
#include "platform/byte_text.h"
#include "platform/path.h"

namespace hb {

namespace {

// `path` lower-cased with either separator as the platform's: two spellings of a path the
// readers take for one fold to one text, and a few more do, which only costs a full build.
std::string Folded(std::string_view path) {
  std::string folded = ToLower(path);
  for (char& c : folded) {
    if (c == '/' || c == '\\') {
      c = kSep;
    }
  }
  return folded;
}

// The branch of `inventory` that source entry `i` was read in; none past the last branch.
std::optional<std::size_t> BranchOfSource(const Inventory& inventory, std::size_t i) {
  const std::vector<BranchSpan>& branches = inventory.Branches();
  const auto it = std::upper_bound(
      branches.begin(), branches.end(), i,
      [](std::size_t index, const BranchSpan& span) { return index < span.sourceEnd; });
  if (it == branches.end()) {
    return std::nullopt;
  }
  return static_cast<std::size_t>(it - branches.begin());
}

// The folder of the branch below `root` (both folded, the root with its separator) that the
// folded `path` lies in, with its separator; empty when it lies in none.
std::string BranchFolderOf(const std::string& path, const std::string& root) {
  if (path.size() <= root.size() || path.compare(0, root.size(), root) != 0) {
    return {};
  }
  const std::size_t end = path.find(kSep, root.size());
  return path.substr(0, end == std::string::npos ? path.size() : end) + kSep;
}

// The branches to read again, by their place in inventory.Branches(); nothing when the whole
// inventory is to be built.
std::optional<std::vector<bool>> BranchesToReread(FileSystem& fs, const ProgramFolders& folders,
                                                  const Inventory& inventory,
                                                  const std::vector<std::string>& touched) {
  const std::vector<BranchSpan>& branches = inventory.Branches();
  const SeenEntries& sources = inventory.Sources();
  std::vector<bool> reread(branches.size(), false);
  reread[0] = true;
  const Restamped restamped = RestampedEntries(fs, sources, sources.size() / 4 + 16);
  if (restamped.many || restamped.failed) {
    return std::nullopt;
  }
  for (const std::size_t i : restamped.entries) {
    const std::optional<std::size_t> branch = BranchOfSource(inventory, i);
    if (!branch) {
      return std::nullopt;
    }
    reread[*branch] = true;
  }
  const std::string root = Folded(WalkedFolder(folders.AircraftFolder));
  std::unordered_map<std::string, std::size_t> byFolder;
  for (std::size_t i = 1; i < branches.size(); ++i) {
    byFolder.emplace(Folded(branches[i].folder), i);
  }
  for (const std::string& folder : touched) {
    const std::string path = Folded(WalkedFolder(folder));
    if (root.compare(0, path.size(), path) == 0) {
      return std::nullopt;  // the Aircraft folder or one above it: every branch
    }
    if (const std::string branch = BranchFolderOf(path, root); !branch.empty()) {
      if (const auto it = byFolder.find(branch); it != byFolder.end()) {
        reread[it->second] = true;
      }
      continue;  // a branch not there before is read anyway
    }
    // Elsewhere: the branches that read anything in it, which lies outside the Aircraft folder
    // as the walk spells it.
    const std::string walkedRoot = WalkedFolder(folders.AircraftFolder);
    for (std::size_t i = 0; i < sources.size(); ++i) {
      if (sources[i].path.compare(0, walkedRoot.size(), walkedRoot) != 0 &&
          Folded(WalkedFolder(std::string(sources[i].path))).compare(0, path.size(), path) == 0) {
        reread[*BranchOfSource(inventory, i)] = true;
      }
    }
  }
  // Most branches read again: the whole build costs no more, and needs no taking over.
  if (static_cast<std::size_t>(std::count(reread.begin(), reread.end(), true)) >
      branches.size() / 2 + 2) {
    return std::nullopt;
  }
  return reread;
}

// What the readers of the branches after a branch ask of what it read: the panel folders it
// holds rows of ('p'), the sound folders it met ('s') and the entries it could not read ('u').
void AddAnswers(const Inventory& inventory, std::size_t span,
                std::unordered_set<std::string>& out) {
  const BranchSpan& end = inventory.Branches()[span];
  const BranchSpan start = span == 0 ? BranchSpan{} : inventory.Branches()[span - 1];
  for (std::size_t i = start.panelEnd; i < end.panelEnd; ++i) {
    out.insert('p' + Folded(inventory.PanelTable()[i].PanelFolder));
  }
  for (std::size_t i = start.aircraftEnd; i < end.aircraftEnd; ++i) {
    const AircraftEntry& row = inventory.AircraftTable()[i];
    out.insert('s' + Folded(NamedSoundFolder(row.Folder, row)));
  }
  for (std::size_t i = start.soundBorrowingEnd; i < end.soundBorrowingEnd; ++i) {
    if (inventory.SoundBorrowingMet(i)) {
      out.insert('s' + Folded(inventory.SoundBorrowingFolder(i)));
    }
  }
  for (std::size_t i = start.unreadableEnd; i < end.unreadableEnd; ++i) {
    out.insert('u' + Folded(inventory.Unreadable()[i].path));
  }
}

// Whether each branch `rebuilt` took over from `earlier` is what a walk would have read there:
// a reader's answers come from the branches before it, so a taken-over branch stands unless an
// answer it asked for, or could have (a folder of its own), is one that a branch read again
// gives differently from before.
bool TakenOverAsRead(const ProgramFolders& folders, const Inventory& earlier,
                     const std::vector<bool>& takenOver, const Inventory& rebuilt) {
  std::unordered_map<std::string, std::unordered_set<std::string>> before;
  for (std::size_t i = 0; i < earlier.Branches().size(); ++i) {
    if (!takenOver[i]) {
      AddAnswers(earlier, i, before[earlier.Branches()[i].folder]);
    }
  }
  std::unordered_set<std::string> earlierTaken;
  for (std::size_t i = 0; i < earlier.Branches().size(); ++i) {
    if (takenOver[i]) {
      earlierTaken.insert(earlier.Branches()[i].folder);
    }
  }
  std::unordered_map<std::string, std::unordered_set<std::string>> after;
  std::vector<std::size_t> taken;  // the rebuilt branches taken over
  for (std::size_t i = 0; i < rebuilt.Branches().size(); ++i) {
    const std::string& folder = rebuilt.Branches()[i].folder;
    if (i != 0 && earlierTaken.count(folder) != 0) {
      taken.push_back(i);
    } else {
      AddAnswers(rebuilt, i, after[folder]);
    }
  }
  // The answers that differ, from each branch read again to itself before.
  std::unordered_set<std::string> changed;
  const auto addMissing = [&changed](const auto& from, const auto& in) {
    for (const auto& [folder, answers] : from) {
      const auto other = in.find(folder);
      for (const std::string& answer : answers) {
        if (other == in.end() || other->second.count(answer) == 0) {
          changed.insert(answer);
        }
      }
    }
  };
  addMissing(before, after);
  addMissing(after, before);
  if (changed.empty()) {
    return true;
  }
  const std::string root = Folded(WalkedFolder(folders.AircraftFolder));
  std::unordered_set<std::string> takenFolders;
  for (const std::size_t i : taken) {
    takenFolders.insert(Folded(rebuilt.Branches()[i].folder));
  }
  for (const std::string& answer : changed) {
    // A branch may skip its own folders that others read first, and its readers only a
    // missing entry's first failure is recorded: neither shows in what it holds.
    if (answer[0] == 'u' || takenFolders.count(BranchFolderOf(answer.substr(1), root)) != 0) {
      return false;
    }
  }
  for (const std::size_t span : taken) {
    const BranchSpan& end = rebuilt.Branches()[span];
    const BranchSpan& start = rebuilt.Branches()[span - 1];
    for (std::size_t i = start.panelBorrowingEnd; i < end.panelBorrowingEnd; ++i) {
      if (changed.count('p' + Folded(rebuilt.PanelBorrowingText(i))) != 0) {
        return false;
      }
    }
    for (std::size_t i = start.soundBorrowingEnd; i < end.soundBorrowingEnd; ++i) {
      if (changed.count('s' + Folded(rebuilt.SoundBorrowingFolder(i))) != 0) {
        return false;
      }
    }
  }
  return true;
}

}  // namespace

bool UpdateInventory(FileSystem& fs, const ProgramFolders& folders, Inventory& inventory,
                     Frontend& frontend, const std::vector<std::string>& touchedFolders) {
  std::optional<std::vector<bool>> reread;
  if (inventory.KeepsSources() && !inventory.Branches().empty() && !inventory.LinkMet()) {
    reread = BranchesToReread(fs, folders, inventory, touchedFolders);
  }
  if (!reread) {
    BuildInventory(fs, folders, inventory, frontend);
    return false;
  }
  Inventory rebuilt;
  rebuilt.KeepSources(true);
  OpenInventoryBuild(fs, folders, frontend);
  const std::vector<bool> takenOver =
      RescanFolderTree(fs, folders, kInventoryPattern, inventory, *reread, rebuilt, frontend);
  if (rebuilt.LinkMet() || !TakenOverAsRead(folders, inventory, takenOver, rebuilt)) {
    BuildInventory(fs, folders, inventory, frontend);
    return false;
  }
  inventory.TakeRebuilt(std::move(rebuilt));
  CloseInventoryBuild(frontend);
  return true;
}

}  // namespace hb
