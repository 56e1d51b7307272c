// Inventory: the tables the selection window owns, each kept in step with its index.
#include "inventory/inventory.h"

#include "platform/byte_text.h"
#include "platform/path_key.h"

namespace hb {

// Holds the build's results in lists that refer to each other by position: a list line gives an
// aircraft row, and a panel borrowing gives the place of its lower-cased folder text. Rows enter
// through the Add functions, which update the index beside each list. EndBranch marks how far the
// lists have grown, and AppendBranchOf uses those marks to carry one branch into another inventory
// through the same Add functions.
const std::string& Inventory::ListedTitle(std::size_t line) const {
  return aircraftTable_[listRows_[line]].Title;
}

bool Inventory::AddAircraft(AircraftEntry row) {
  // The title has to be tested before the row is moved into the table.
  const bool listed = !row.Title.empty();
  aircraftTable_.push_back(std::move(row));
  if (listed) {
    listRows_.push_back(aircraftTable_.size() - 1);
  }
  return listed;
}

void Inventory::AddPanel(PanelEntry row) {
  panelFolderIndex_.insert(row.PanelFolder);
  panelTable_.push_back(std::move(row));
}

namespace {

// The place of `folder`'s text in `texts`, recorded there the first time.
std::size_t Record(const std::string& folder, const Borrowing& borrowing,
                   std::vector<std::string>& texts,
                   std::unordered_map<std::string, std::size_t>& index,
                   std::vector<Borrowing>& borrowings) {
  std::string lower = ToLower(folder);
  borrowings.push_back(borrowing);
  // The size before the push is the place the new text will get: with two texts recorded, a new
  // folder gets 2, and the same folder in other letter case gets 2 again without a second text.
  const auto [it, added] = index.emplace(lower, texts.size());
  if (added) {
    texts.push_back(std::move(lower));
  }
  return it->second;
}

}  // namespace

void Inventory::AddBorrowedPanel(const std::string& folder, const Borrowing& borrowing) {
  panelBorrowingTexts_.push_back(
      Record(folder, borrowing, borrowedPanels_, borrowedPanelIndex_, panelBorrowings_));
}

// The three sound lists grow together, one entry per call, so that one position reads them all.
// The place Record returns is not needed, as the folder is kept here in its own spelling.
void Inventory::AddBorrowedSound(const std::string& folder, const Borrowing& borrowing, bool met) {
  Record(folder, borrowing, borrowedSounds_, borrowedSoundIndex_, soundBorrowings_);
  soundBorrowingFolders_.push_back(folder);
  soundBorrowingMet_.push_back(met);
}

const std::string& Inventory::PanelBorrowingText(std::size_t i) const {
  return borrowedPanels_[panelBorrowingTexts_[i]];
}

void Inventory::AddUnreadable(std::string path, std::string reason) {
  // A lender the walk reaches again is tried again; one line says it.
  if (unreadableIndex_.insert(PathKey(path).text()).second) {
    unreadable_.push_back({std::move(path), std::move(reason)});
  }
}

bool Inventory::HasPanelFolder(const std::string& folder) const {
  return panelFolderIndex_.find(std::string_view(folder)) != panelFolderIndex_.end();
}

void Inventory::Clear() {
  ++clears_;
  aircraftTable_.clear();
  listRows_.clear();
  panelTable_.clear();
  panelFolderIndex_.clear();
  borrowedPanels_.clear();
  borrowedPanelIndex_.clear();
  panelBorrowings_.clear();
  panelBorrowingTexts_.clear();
  borrowedSounds_.clear();
  borrowedSoundIndex_.clear();
  soundBorrowings_.clear();
  soundBorrowingFolders_.clear();
  soundBorrowingMet_.clear();
  unreadable_.clear();
  unreadableIndex_.clear();
  sources_ = {};
  branches_.clear();
  linkMet_ = false;
}

void Inventory::AddSources(SeenEntries seen) {
  if (sources_.empty()) {
    sources_ = std::move(seen);
    return;
  }
  sources_.Append(seen, 0, seen.size());
}

// The marks are running totals, not counts of the branch: if one branch ends at 3 aircraft rows
// and the next at 5, the second holds rows 3 and 4. The values follow the field order of
// BranchSpan.
void Inventory::EndBranch(std::string folder) {
  branches_.push_back({std::move(folder), aircraftTable_.size(), panelTable_.size(),
                       panelBorrowings_.size(), soundBorrowings_.size(), unreadable_.size(),
                       sources_.size()});
}

// Moving rows out leaves the lists of `from` at their old length, so its other spans still hold,
// but a branch taken once has no content left to take again.
std::size_t Inventory::AppendBranchOf(Inventory& from, std::size_t span) {
  const BranchSpan& end = from.branches_[span];
  const BranchSpan start = span == 0 ? BranchSpan{} : from.branches_[span - 1];
  const std::size_t firstLine = listRows_.size();
  for (std::size_t i = start.aircraftEnd; i < end.aircraftEnd; ++i) {
    AddAircraft(std::move(from.aircraftTable_[i]));
  }
  for (std::size_t i = start.panelEnd; i < end.panelEnd; ++i) {
    AddPanel(std::move(from.panelTable_[i]));
  }
  for (std::size_t i = start.panelBorrowingEnd; i < end.panelBorrowingEnd; ++i) {
    AddBorrowedPanel(from.PanelBorrowingText(i), from.panelBorrowings_[i]);
  }
  for (std::size_t i = start.soundBorrowingEnd; i < end.soundBorrowingEnd; ++i) {
    AddBorrowedSound(from.soundBorrowingFolders_[i], from.soundBorrowings_[i],
                     from.soundBorrowingMet_[i]);
  }
  for (std::size_t i = start.unreadableEnd; i < end.unreadableEnd; ++i) {
    AddUnreadable(std::move(from.unreadable_[i].path), std::move(from.unreadable_[i].reason));
  }
  sources_.Append(from.sources_, start.sourceEnd, end.sourceEnd);
  // The new span is counted in this inventory's totals, which may differ from those in `from`.
  EndBranch(end.folder);
  return firstLine;
}

void Inventory::TakeRebuilt(Inventory&& rebuilt) {
  // Both values are saved first because the move assignment overwrites every field, including the
  // clear count by which a rebuild is noticed.
  const std::size_t clears = clears_ + 1;
  const bool keeps = keepsSources_;
  *this = std::move(rebuilt);
  clears_ = clears;
  keepsSources_ = keeps;
}

}  // namespace hb
