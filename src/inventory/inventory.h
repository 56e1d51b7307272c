// Inventory: the two tables, the borrowed panels and the list lines, as one value that the
// selection window owns; BuildInventory (build_inventory.h) fills it from the disk. Each table
// has an index beside it, and only the member functions below add to either.
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "inventory/branch_span.h"
#include "inventory/inventory_sources.h"
#include "platform/byte_text.h"
#include "simcfg/aircraft_entry.h"

namespace hb {

// A folder that another aircraft's panel.cfg or sound.cfg names through alias=.
struct Borrowing {
  // The borrowed folder as the file system reaches it (drive letters mapped, spelled as stored
  // where known); BorrowedPanels and BorrowedSounds keep the text the alias builds.
  std::string folder;
  std::string borrower;  // the folder of the panel.cfg or sound.cfg that names it, the same way
};

// A panel.cfg, sound.cfg or folder the build could not read: what it would have said (a gauge
// it names, a folder it borrows) is unknown, so what depends on it must not be decided.
struct UnreadEntry {
  std::string path;
  std::string reason;
};

class Inventory {
 public:
  const std::vector<AircraftEntry>& AircraftTable() const { return aircraftTable_; }
  const std::vector<PanelEntry>& PanelTable() const { return panelTable_; }
  // Panel folders reached through alias=, lower-cased, in the order first recorded.
  const std::vector<std::string>& BorrowedPanels() const { return borrowedPanels_; }
  // For each line of List1 (the rows with a non-empty Title), the AircraftTable row behind it.
  const std::vector<std::size_t>& ListRows() const { return listRows_; }

  std::size_t AircraftCount() const { return aircraftTable_.size(); }
  std::size_t PanelCount() const { return panelTable_.size(); }

  // Appends an AircraftTable row; a row with a title also gets the next line of List1, and then
  // the result is true.
  bool AddAircraft(AircraftEntry row);
  void AddPanel(PanelEntry row);
  // Records a folder reached through alias= from the panel.cfg or sound.cfg in `borrower`; a
  // folder recorded already (letter case ignored) keeps its first place in the text list, and
  // every borrower is kept beside it.
  void AddBorrowedPanel(const std::string& folder, const Borrowing& borrowing);
  // `met`: the reader went on to the folder's own sound.cfg, or would have had it not met it.
  void AddBorrowedSound(const std::string& folder, const Borrowing& borrowing, bool met = true);
  // Records a file or folder the build could not read; a path recorded already (compared as
  // paths) is not added again.
  void AddUnreadable(std::string path, std::string reason);

  // Sound folders reached through alias=, lower-cased, in the order first recorded.
  const std::vector<std::string>& BorrowedSounds() const { return borrowedSounds_; }
  const std::vector<Borrowing>& PanelBorrowings() const { return panelBorrowings_; }
  const std::vector<Borrowing>& SoundBorrowings() const { return soundBorrowings_; }
  const std::vector<UnreadEntry>& Unreadable() const { return unreadable_; }

  // The text of BorrowedPanels that borrowing `i` recorded.
  const std::string& PanelBorrowingText(std::size_t i) const;
  // The folder sound borrowing `i` was recorded with, as spelled then, and whether it was met.
  const std::string& SoundBorrowingFolder(std::size_t i) const { return soundBorrowingFolders_[i]; }
  bool SoundBorrowingMet(std::size_t i) const { return soundBorrowingMet_[i]; }

  // Whether a PanelTable row has this PanelFolder, letter case ignored.
  bool HasPanelFolder(const std::string& folder) const;

  // The title shown on list line `line`.
  const std::string& ListedTitle(std::size_t line) const;
  // Empties the tables and the sources; whether sources are kept stays as set.
  void Clear();
  // How often it was cleared: each build clears it first, so a change tells a rebuild.
  std::size_t Clears() const { return clears_; }

  // Whether a build keeps what it was built from (Sources), for a removal to tell later, by
  // status queries alone, that the disk still holds what the tables say. Off by default: it
  // costs a query per folder and file read, and memory for each.
  void KeepSources(bool keep) { keepsSources_ = keep; }
  bool KeepsSources() const { return keepsSources_; }
  const SeenEntries& Sources() const { return sources_; }
  void AddSources(SeenEntries seen);

  // The branches of the walk that built it, in its order, when it keeps its sources; a branch
  // ends with EndBranch, after its rows and sources are in.
  const std::vector<BranchSpan>& Branches() const { return branches_; }
  void EndBranch(std::string folder);
  // The walk entered a link, or met one: a branch may then reach into another.
  void NoteLinkMet() { linkMet_ = true; }
  bool LinkMet() const { return linkMet_; }
  // Appends what branch `span` of `from` added, moved out of it, as the walk added it; returns
  // the first list line it added.
  std::size_t AppendBranchOf(Inventory& from, std::size_t span);
  // Takes the tables of `rebuilt`, a build made apart, as a build of this one would leave them:
  // it counts as cleared once more, and whether it keeps sources stays as set.
  void TakeRebuilt(Inventory&& rebuilt);

 private:
  std::vector<AircraftEntry> aircraftTable_;
  std::vector<std::size_t> listRows_;
  std::vector<PanelEntry> panelTable_;
  // The PanelFolder of every row, letter case ignored.
  std::unordered_set<std::string, NoCaseHash, NoCaseEqual> panelFolderIndex_;
  std::vector<std::string> borrowedPanels_;
  // The same folders, each with its place in the list, for the test of once.
  std::unordered_map<std::string, std::size_t> borrowedPanelIndex_;
  std::vector<Borrowing> panelBorrowings_;
  std::vector<std::size_t> panelBorrowingTexts_;  // for each borrowing, its borrowedPanels_ place
  std::vector<std::string> borrowedSounds_;
  std::unordered_map<std::string, std::size_t> borrowedSoundIndex_;
  std::vector<Borrowing> soundBorrowings_;
  std::vector<std::string> soundBorrowingFolders_;
  std::vector<bool> soundBorrowingMet_;
  std::vector<UnreadEntry> unreadable_;
  std::unordered_set<std::string> unreadableIndex_;  // PathKey text of each path
  bool keepsSources_ = false;
  SeenEntries sources_;
  std::vector<BranchSpan> branches_;
  bool linkMet_ = false;
  std::size_t clears_ = 0;
};

}  // namespace hb
