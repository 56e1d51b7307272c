// BorrowedKindOf, BorrowingsOf, KeptByBorrower and SparedFolders.
#include "removal/borrowed_folders.h"

namespace hb {

namespace {

// Works out which folders inside an aircraft folder must outlive its removal. SparedFolders starts
// from the nested aircraft folders and adds borrowed ones until a pass finds no more;
// KeptByBorrower puts the question for one folder against a spared list it is given. Both rely on
// Stays to decide whether a borrower survives, and on BorrowedKindOf's table to tie a part to its
// borrowings.
bool InAny(FolderRelations& relations, const std::string& path,
           const std::vector<SparedFolder>& spared) {
  for (const SparedFolder& s : spared) {
    if (relations.IsSameOrBelow(path, s.folder)) {
      return true;
    }
  }
  return false;
}

// With "A" going, a borrower in "A\panel.b" goes too, unless "A\panel.b" or a folder above it is
// spared.
bool Stays(FolderRelations& relations, const std::string& borrower, const std::string& going,
           const std::vector<SparedFolder>& spared) {
  return !relations.IsSameOrBelow(borrower, going) || InAny(relations, borrower, spared);
}

// Adds `folder` unless it is one of `spared` already; true when it was added.
bool AddOnce(FolderRelations& relations, const std::string& folder, const std::string& reason,
             std::vector<SparedFolder>& spared) {
  for (const SparedFolder& s : spared) {
    if (relations.Same(s.folder, folder)) {
      return false;
    }
  }
  // The resolved form is stored, not the spelling that came in.
  spared.push_back({relations.Resolve(folder), reason});
  return true;
}

}  // namespace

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
  // Static because a reference is returned: a local vector would be gone by the time the caller
  // read it.
  static const std::vector<Borrowing> kNone;
  const BorrowedKind* kind = BorrowedKindOf(part);
  return kind == nullptr ? kNone : (inventory.*kind->borrowings)();
}

bool KeptByBorrower(FolderRelations& relations, const std::vector<Borrowing>& borrowings,
                    const std::string& folder, const std::string& going,
                    const std::vector<SparedFolder>& spared) {
  for (const Borrowing& b : borrowings) {
    // The folder itself must be the borrowed one; a borrowing of a folder inside it does not count
    // here.
    if (relations.Same(b.folder, folder) && Stays(relations, b.borrower, going, spared)) {
      return true;
    }
  }
  return false;
}

std::vector<SparedFolder> SparedFolders(FolderRelations& relations, const Inventory& inventory,
                                        const std::string& aircraftFolder) {
  std::vector<SparedFolder> spared;
  for (const AircraftEntry& r : inventory.AircraftTable()) {
    if (relations.IsBelow(r.Folder, aircraftFolder)) {
      AddOnce(relations, r.Folder, "another aircraft's folder", spared);
    }
  }
  // A folder spared for one borrowing can hold the borrower of the next: go round until
  // nothing more is added.
  for (bool added = true; added;) {
    // Say "A\panel.y" is borrowed from "A\panel.x", itself borrowed from outside. If y's borrowing
    // is listed first, round one adds only x, round two adds y and round three adds nothing. The
    // loop ends because a round repeats only after a new folder was added.
    added = false;
    for (const BorrowedKind& kind : kBorrowedKinds) {
      for (const Borrowing& b : BorrowingsOf(inventory, PartOf(kind.kind))) {
        // AddOnce must stay last: it changes `spared`, so it may run only once the other two tests
        // have passed.
        if (relations.IsBelow(b.folder, aircraftFolder) &&
            Stays(relations, b.borrower, aircraftFolder, spared) &&
            AddOnce(relations, b.folder, kind.sparedReason, spared)) {
          added = true;
        }
      }
    }
  }
  return spared;
}

}  // namespace hb
