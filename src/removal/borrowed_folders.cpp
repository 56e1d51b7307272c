// BorrowedKindOf, BorrowingsOf, KeptByBorrower and SparedFolders.
#include "removal/borrowed_folders.h"

#include "platform/file_system_error.h"

namespace hb {

namespace {

// Decides which folders under a going aircraft folder must stay behind. The test in Stays is
// shared: KeptByBorrower asks it about the borrowers of one folder, while SparedFolders asks it
// again and again against its own growing list. Both can search through PlacedInventory instead of
// scanning the tables; the positions it yields index those tables directly, so the folders must be
// placed in table order.
bool InAny(FolderRelations& relations, const std::string& path,
           const std::vector<SparedFolder>& spared) {
  for (const SparedFolder& s : spared) {
    if (relations.IsSameOrBelow(path, s.folder)) {
      return true;
    }
  }
  return false;
}

// A borrower outside `going` stays. One inside it stays only under a spared folder: with `going` A
// and A/B spared, a borrower in A/B stays, while one in A/C goes along.
bool Stays(FolderRelations& relations, const std::string& borrower, const std::string& going,
           const std::vector<SparedFolder>& spared) {
  return !relations.IsSameOrBelow(borrower, going) || InAny(relations, borrower, spared);
}

// Adds `folder` unless it is one of `spared` already; true when it was added.
bool AddOnce(FolderRelations& relations, const std::string& folder, const std::string& reason,
             std::vector<SparedFolder>& spared) {
  // The first reason wins: a nested aircraft folder that is also borrowed keeps the aircraft
  // reason, since aircraft folders are added first.
  for (const SparedFolder& s : spared) {
    if (relations.Same(s.folder, folder)) {
      return false;
    }
  }
  spared.push_back({relations.Resolve(folder), reason});
  return true;
}

}  // namespace

const PlacedFolders* PlacedInventory::Place(Slot& slot,
                                            const std::function<std::vector<std::string>()>& list) {
  // Held through the listing and placing, so a second thread waits for the result instead of
  // repeating the work. The pointer returned stays good after unlocking, because a tried slot is
  // never filled again.
  const std::lock_guard<std::mutex> lock(mutex_);
  if (!slot.tried) {
    // Set before the work, so a failed attempt counts too: later calls get nullptr without asking
    // the disk again.
    slot.tried = true;
    try {
      FolderRelations relations(fs_);
      slot.folders.emplace(fs_, relations, list());
    } catch (const FileSystemError&) {
      // Left unplaced: each plan asks of the folders one by one and meets the failure itself.
    }
  }
  return slot.folders ? &*slot.folders : nullptr;
}

const PlacedFolders* PlacedInventory::AircraftFolders() {
  return Place(aircraft_, [this] {
    std::vector<std::string> folders;
    for (const AircraftEntry& r : inventory_.AircraftTable()) {
      folders.push_back(r.Folder);
    }
    return folders;
  });
}

const PlacedFolders* PlacedInventory::Borrowed(const BorrowedKind& kind) {
  // The subtraction gives the slot number, 1 for the sound row, so `kind` must refer to an element
  // of kBorrowedKinds itself, never to a copy.
  return Place(borrowed_[&kind - kBorrowedKinds], [this, &kind] {
    std::vector<std::string> folders;
    for (const Borrowing& b : (inventory_.*kind.borrowings)()) {
      folders.push_back(b.folder);
    }
    return folders;
  });
}

const PlacedFolders* PlacedBorrowingsOf(PlacedInventory* placed, const PartRow& part) {
  const BorrowedKind* kind = BorrowedKindOf(part);
  return placed == nullptr || kind == nullptr ? nullptr : placed->Borrowed(*kind);
}

const BorrowedKind* BorrowedKindOf(const PartRow& part) {
  if (!part.borrowable) {
    return nullptr;
  }
  for (const BorrowedKind& kind : kBorrowedKinds) {
    if (kind.kind == part.kind) {
      return &kind;
    }
  }
  return nullptr;
}

const std::vector<Borrowing>& BorrowingsOf(const Inventory& inventory, const PartRow& part) {
  // Static because a reference is returned; a local vector would be gone by the time the caller
  // reads it.
  static const std::vector<Borrowing> kNone;
  const BorrowedKind* kind = BorrowedKindOf(part);
  return kind == nullptr ? kNone : (inventory.*kind->borrowings)();
}

bool KeptByBorrower(FolderRelations& relations, const std::vector<Borrowing>& borrowings,
                    const std::string& folder, const std::string& going,
                    const std::vector<SparedFolder>& spared, const PlacedFolders* placed) {
  if (placed != nullptr) {
    // `i` is a position in `borrowings`, so `placed` must come from that same list, unchanged in
    // order.
    for (const std::size_t i : placed->SameAs(relations, folder)) {
      if (Stays(relations, borrowings[i].borrower, going, spared)) {
        return true;
      }
    }
    return false;
  }
  for (const Borrowing& b : borrowings) {
    if (relations.Same(b.folder, folder) && Stays(relations, b.borrower, going, spared)) {
      return true;
    }
  }
  return false;
}

std::vector<SparedFolder> SparedFolders(FolderRelations& relations, const Inventory& inventory,
                                        const std::string& aircraftFolder,
                                        PlacedInventory* placed) {
  std::vector<SparedFolder> spared;
  const std::vector<AircraftEntry>& rows = inventory.AircraftTable();
  if (const PlacedFolders* folders = placed == nullptr ? nullptr : placed->AircraftFolders()) {
    for (const std::size_t i : folders->Below(relations, aircraftFolder)) {
      AddOnce(relations, rows[i].Folder, "another aircraft's folder", spared);
    }
  } else {
    for (const AircraftEntry& r : rows) {
      if (relations.IsBelow(r.Folder, aircraftFolder)) {
        AddOnce(relations, r.Folder, "another aircraft's folder", spared);
      }
    }
  }
  // A folder spared for one borrowing can hold the borrower of the next: go round until
  // nothing more is added.
  for (bool added = true; added;) {
    added = false;
    for (const BorrowedKind& kind : kBorrowedKinds) {
      const std::vector<Borrowing>& borrowings = BorrowingsOf(inventory, PartOf(kind.kind));
      const auto spare = [&](const Borrowing& b) {
        // AddOnce changes the list, so it runs only after Stays has agreed. Refusing duplicates is
        // what lets the rounds end.
        if (Stays(relations, b.borrower, aircraftFolder, spared) &&
            AddOnce(relations, b.folder, kind.sparedReason, spared)) {
          added = true;
        }
      };
      if (const PlacedFolders* folders = PlacedBorrowingsOf(placed, PartOf(kind.kind))) {
        for (const std::size_t i : folders->Below(relations, aircraftFolder)) {
          spare(borrowings[i]);
        }
      } else {
        for (const Borrowing& b : borrowings) {
          if (relations.IsBelow(b.folder, aircraftFolder)) {
            spare(b);
          }
        }
      }
    }
  }
  return spared;
}

}  // namespace hb
