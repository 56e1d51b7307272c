// Which folders of an aircraft folder must outlive its removal because something that stays
// still needs them: the aircraft folders nested in it, and the folders another aircraft's
// panel.cfg or sound.cfg borrows through alias=. Every comparison goes through FolderRelations,
// so a borrowing spelled with "..", "." or doubled separators, or through a link, still counts.
#pragma once

#include <functional>
#include <iterator>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "inventory/inventory.h"
#include "inventory/part_kind.h"
#include "platform/file_system.h"
#include "platform/folder_relations.h"
#include "removal/keep_reason.h"
#include "removal/placed_folders.h"

namespace hb {

// A part whose folder other aircraft can borrow: where the inventory records the borrowings,
// and how the plan explains a folder kept for them.
struct BorrowedKind {
  PartKind kind;
  const std::vector<Borrowing>& (Inventory::*borrowings)() const;
  KeepReason keepReason;     // the part folder stays
  const char* sparedReason;  // phase 7 leaves it
  const char* folderReason;  // the aircraft folder itself is borrowed, so it stays
};

inline constexpr BorrowedKind kBorrowedKinds[] = {
    {PartKind::kPanel, &Inventory::PanelBorrowings, KeepReason::kBorrowed,
     "a panel that another panel borrows through alias=",
     "another panel borrows the panel.cfg in it through alias="},
    {PartKind::kSound, &Inventory::SoundBorrowings, KeepReason::kSoundBorrowed,
     "a sound folder that another aircraft's sound.cfg borrows",
     "another aircraft's sound.cfg borrows the sound.cfg in it"},
};

struct SparedFolder {
  std::string folder;  // as FolderRelations resolves it
  std::string reason;
  bool operator==(const SparedFolder&) const = default;
};

// The inventory's aircraft folders and the folders of each of kBorrowedKinds that are borrowed,
// each placed (PlacedFolders) the first time a plan asks for it, once for the plans of every
// thread. Null when the disk could not place them: the search then goes through the tables.
class PlacedInventory {
 public:
  PlacedInventory(FileSystem& fs, const Inventory& inventory) : fs_(fs), inventory_(inventory) {}

  const PlacedFolders* AircraftFolders();
  const PlacedFolders* Borrowed(const BorrowedKind& kind);

 private:
  struct Slot {
    bool tried = false;
    std::optional<PlacedFolders> folders;
  };
  const PlacedFolders* Place(Slot& slot, const std::function<std::vector<std::string>()>& list);

  FileSystem& fs_;
  const Inventory& inventory_;
  std::mutex mutex_;
  Slot aircraft_;
  Slot borrowed_[std::size(kBorrowedKinds)];
};

// The row of kBorrowedKinds for a part the table marks borrowable; nullptr for any other.
const BorrowedKind* BorrowedKindOf(const PartRow& part);

// The borrowings of a part's folders; none for a part nobody borrows.
const std::vector<Borrowing>& BorrowingsOf(const Inventory& inventory, const PartRow& part);

// Whether some borrowing of `folder` has a borrower that stays: a panel.cfg or sound.cfg outside
// `going` (what the removal takes), or inside one of `spared`. A panel that names its own folder,
// or one that goes along with it, borrows nothing that must stay. Throws FileSystemError when
// the disk cannot answer. `placed`, when given, holds the folders of `borrowings`.
bool KeptByBorrower(FolderRelations& relations, const std::vector<Borrowing>& borrowings,
                    const std::string& folder, const std::string& going,
                    const std::vector<SparedFolder>& spared, const PlacedFolders* placed = nullptr);

// The sub-folders of `aircraftFolder` that its removal must leave, each once: the other aircraft
// folders below it, then every folder below it that a borrower that stays borrows (a borrower
// inside a spared folder stays too, so a chain of borrowings is followed). Throws
// FileSystemError when the disk cannot answer. `placed`, when given, is of `inventory`.
std::vector<SparedFolder> SparedFolders(FolderRelations& relations, const Inventory& inventory,
                                        const std::string& aircraftFolder,
                                        PlacedInventory* placed = nullptr);

// The PlacedFolders of the borrowings of `part`, when `placed` holds them; else nullptr.
const PlacedFolders* PlacedBorrowingsOf(PlacedInventory* placed, const PartRow& part);

}  // namespace hb
