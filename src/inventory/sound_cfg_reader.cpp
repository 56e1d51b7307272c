// SoundCfgReader.
#include "inventory/sound_cfg_reader.h"

#include "inventory/alias_lenders.h"
#include "inventory/part_kind.h"
#include "platform/byte_text.h"
#include "platform/file_system_error.h"
#include "platform/path.h"
#include "platform/path_key.h"
#include "simcfg/text_file.h"

namespace hb {

namespace {

// Records which sound folder borrows from which by following alias= from one sound.cfg to the
// next. ReadNamedBy starts from the folders the rows name, and ReadChain goes on from each one
// that has a sound.cfg. Both mark folders through FirstMeeting in the shared met_, so a folder
// reached by several rows or chains is read once and a cycle ends. MetBefore fills met_ from rows
// taken over, so it has to run before the reading that is to skip them.
constexpr const char* kSoundCfg = "sound.cfg";

}  // namespace

bool SoundCfgReader::FirstMeeting(const std::string& folder) {
  return met_.insert(PathKey(folder).text()).second;
}

std::string NamedSoundFolder(const std::string& aircraftFolder, const AircraftEntry& row) {
  return JoinPath(aircraftFolder, PartEntryName(PartOf(PartKind::kSound), row.Sound));
}

void SoundCfgReader::MetBefore(const Inventory& inventory, std::size_t firstRow,
                               std::size_t firstBorrowing) {
  const std::vector<AircraftEntry>& rows = inventory.AircraftTable();
  for (std::size_t i = firstRow; i < rows.size(); ++i) {
    // Called for the mark it leaves in met_; the result does not matter here.
    FirstMeeting(NamedSoundFolder(rows[i].Folder, rows[i]));
  }
  for (std::size_t i = firstBorrowing; i < inventory.SoundBorrowings().size(); ++i) {
    if (inventory.SoundBorrowingMet(i)) {
      FirstMeeting(inventory.SoundBorrowingFolder(i));
    }
  }
}

void SoundCfgReader::ReadNamedBy(const std::string& aircraftFolder,
                                 std::span<const AircraftEntry> rows) {
  for (const AircraftEntry& row : rows) {
    const std::string named = NamedSoundFolder(aircraftFolder, row);
    // Marked before the lookup, so a folder that is missing or fails is not tried again: of two
    // rows with an empty Sound, both naming "sound", the second stops here.
    if (!FirstMeeting(named)) {
      continue;
    }
    try {
      const std::optional<std::string> stored = fs_.LookUp(named, true);
      if (!stored) {
        continue;
      }
      const std::string folder = JoinPath(aircraftFolder, *stored);
      if (fs_.Exists(JoinPath(folder, kSoundCfg))) {
        ReadChain(folder, folder);
      }
    } catch (const FileSystemError& error) {
      inventory_.AddUnreadable(error.path(), error.reason());
    }
  }
}

void SoundCfgReader::ReadChain(std::string folder, std::string onDisk) {
  while (true) {
    const std::string path = JoinPath(onDisk, kSoundCfg);
    std::string text;
    try {
      // Repaired in memory only: nothing here decides to rewrite a sound.cfg.
      bool hadBareLf = false;
      text = RepairedText(ReadTextFile(fs_, path).text, hadBareLf);
    } catch (const FileSystemError& error) {
      inventory_.AddUnreadable(path, error.reason());
      return;
    }
    const std::string alias = AliasValue(text, ToLower(text));
    if (alias.empty()) {
      return;
    }
    const PathKey self(folder);
    bool follow = false;
    ForEachLender(fs_, folders_, alias, kSoundCfg, names_, [&](const Lender& lender) {
      // A folder naming itself is no lender, so the next candidate is tried.
      if (PathKey(lender.folder) == self) {
        return false;
      }
      inventory_.AddBorrowedSound(lender.folder, {lender.onDisk, onDisk}, lender.known);
      if (!lender.known) {
        // Perhaps the lender, perhaps not: the next candidate may be the one.
        inventory_.AddUnreadable(lender.file, lender.reason);
        return false;
      }
      // The borrowing is recorded above even when the lender was met already; only its reading is
      // skipped. With A borrowing from B and B from A, the second meeting of A leaves follow false
      // and the loop ends.
      follow = FirstMeeting(lender.folder);
      if (follow) {
        folder = lender.folder;
        onDisk = lender.onDisk;
      }
      return true;
    });
    if (!follow) {
      return;
    }
  }
}

}  // namespace hb
