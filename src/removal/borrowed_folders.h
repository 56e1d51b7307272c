// Which folders of an aircraft folder must outlive its removal because something that stays
// still needs them: the aircraft folders nested in it, and the folders another aircraft's
// panel.cfg or sound.cfg borrows through alias=. Every comparison goes through FolderRelations,
// so a borrowing spelled with "..", "." or doubled separators, or through a link, still counts.
#pragma once

#include <string>
#include <vector>

#include "inventory/inventory.h"
#include "inventory/part_kind.h"
#include "platform/folder_relations.h"

namespace hb {

struct SparedFolder {
  std::string folder;  // as FolderRelations resolves it
  std::string reason;
};

// The borrowings of a part's folders: the panel's or the sound's; none for a part nobody borrows.
const std::vector<Borrowing>& BorrowingsOf(const Inventory& inventory, const PartRow& part);

// Whether some borrowing of `folder` has a borrower that stays: a panel.cfg or sound.cfg outside
// `going` (what the removal takes), or inside one of `spared`. A panel that names its own folder,
// or one that goes along with it, borrows nothing that must stay. Throws FileSystemError when
// the disk cannot answer.
bool KeptByBorrower(FolderRelations& relations, const std::vector<Borrowing>& borrowings,
                    const std::string& folder, const std::string& going,
                    const std::vector<SparedFolder>& spared);

// The sub-folders of `aircraftFolder` that its removal must leave, each once: the other aircraft
// folders below it, then every folder below it that a borrower that stays borrows (a borrower
// inside a spared folder stays too, so a chain of borrowings is followed). Throws
// FileSystemError when the disk cannot answer.
std::vector<SparedFolder> SparedFolders(FolderRelations& relations, const Inventory& inventory,
                                        const std::string& aircraftFolder);

}  // namespace hb
