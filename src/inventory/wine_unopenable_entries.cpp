// EntriesWineCannotOpen and WineCannotOpenNote.
#include "inventory/wine_unopenable_entries.h"

#include <optional>

#include "inventory/part_kind.h"
#include "inventory/safe_name.h"
#include "platform/file_system_error.h"
#include "platform/path.h"
#include "platform/wine_unopenable.h"

namespace hb {

namespace {

std::string_view LastName(std::string_view path) {
  const std::size_t cut = path.find_last_of(kSep);
  return cut == std::string_view::npos ? path : path.substr(cut + 1);
}

void AddIfUnopenable(FileSystem& fs, const std::string& path,
                     std::vector<UnopenableEntry>& entries) {
  std::string reason = fs.WhyWineCannotOpen(path);
  if (!reason.empty()) {
    entries.push_back({path, std::move(reason)});
  }
}

// The entry `name` of `folder` as stored, or nothing when it is missing or cannot be looked up.
std::optional<std::string> StoredEntry(FileSystem& fs, const std::string& folder,
                                       const std::string& name) {
  try {
    if (std::optional<std::string> stored = fs.LookUp(JoinPath(folder, name), true)) {
      return JoinPath(folder, *stored);
    }
  } catch (const FileSystemError&) {
    // What cannot be looked up is the plan's to report; the note tells only what it knows.
  }
  return std::nullopt;
}

}  // namespace

std::vector<UnopenableEntry> EntriesWineCannotOpen(FileSystem& fs, const AircraftEntry& row) {
  std::vector<UnopenableEntry> entries;
  AddIfUnopenable(fs, row.Folder, entries);
  // Through a folder named for a device Wine still opens what lies inside; through any other
  // that Wine cannot open, nothing.
  if (!entries.empty() && DeviceNameOf(LastName(row.Folder)).empty()) {
    return entries;
  }
  if (std::optional<std::string> cfg = StoredEntry(fs, row.Folder, "aircraft.cfg")) {
    AddIfUnopenable(fs, *cfg, entries);
  }
  for (const PartRow& part : kNamedParts) {
    const std::string& value = row.*part.value;
    if (value.empty() && part.shape == PartShape::kFile) {
      continue;
    }
    const std::string name = PartEntryName(part, value);
    if (!UnsafeNameReason(name).empty()) {
      continue;
    }
    const std::optional<std::string> entry = StoredEntry(fs, row.Folder, name);
    if (!entry) {
      // Whether or not it is there, the simulator cannot open what the value names.
      std::string reason = WhyWineCannotOpenName(name);
      if (!reason.empty()) {
        entries.push_back({JoinPath(row.Folder, name), std::move(reason)});
      }
      continue;
    }
    AddIfUnopenable(fs, *entry, entries);
    if (!part.IsFolder()) {
      continue;
    }
    try {
      for (const DirEntry& file : fs.List(*entry, "*.*", ListFilter::kWithHidden)) {
        AddIfUnopenable(fs, JoinPath(*entry, file.name), entries);
      }
    } catch (const FileSystemError&) {
      // An unreadable part folder is the plan's to report.
    }
  }
  return entries;
}

std::string WineCannotOpenNote(const std::vector<UnopenableEntry>& entries,
                               const std::string& folder) {
  std::string note;
  for (const UnopenableEntry& entry : entries) {
    std::string_view shown = entry.path;
    if (shown.size() > folder.size() + 1 && shown.starts_with(folder) &&
        shown[folder.size()] == kSep) {
      shown.remove_prefix(folder.size() + 1);
    }
    note += (note.empty() ? "Wine cannot open " : "; Wine cannot open ") + std::string(shown) +
            " (" + entry.reason + ")";
  }
  return note;
}

}  // namespace hb
