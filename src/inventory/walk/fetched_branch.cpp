// FetchBranch.
#include "inventory/walk/fetched_branch.h"

#include <unordered_set>
#include <utility>

#include "inventory/walk/visited_folders.h"
#include "platform/byte_text.h"
#include "platform/name_pattern.h"
#include "platform/path.h"

namespace hb {

namespace {

// Reads one branch of the folder tree into memory, depth first, and finds and parses what was
// read. Fetch lists a folder, reads the wanted files through Read, then calls itself for each
// sub-folder, with FirstVisit deciding beforehand whether a folder is entered at all. A failed
// listing or read is kept as an error beside what succeeded, so one bad entry does not end the
// fetch. ParseFetched and ListedEntry work on the finished branch.
class Fetcher {
 public:
  Fetcher(FileSystem& fs, const std::string& walkRoot, const std::string& pattern, bool stamp)
      : fs_(fs), walkRoot_(walkRoot), pattern_(pattern), stamp_(stamp) {}

  void Fetch(const std::string& folder, bool throughLink);
  FetchedBranch& branch() { return branch_; }

 private:
  // As VisitedFolders, with the folders listed so far (each has its listing) for the folders
  // visited, so that no path is kept twice.
  bool FirstVisit(const std::string& folder, bool throughLink);
  bool WalkReads(const std::string& name) const {
    return EqualsNoCase(name, "sound.cfg") ||
           ((EqualsNoCase(name, "aircraft.cfg") || EqualsNoCase(name, "panel.cfg")) &&
            MatchesNamePattern(name, pattern_));
  }
  void Read(std::string path);
  void Note(const std::string& path) {
    if (stamp_) {
      branch_.seen.Add(path, StampOrUnknown(fs_, path));
    }
  }

  FileSystem& fs_;
  const std::string& walkRoot_;
  const std::string& pattern_;
  const bool stamp_;
  bool linkMet_ = false;
  std::unordered_set<FolderIdentity, FolderIdentityHash> visited_;
  FetchedBranch branch_;
};

// Without links a tree reaches each folder by one path, so no identity is asked for until a link
// is met. At the first one, the walk's root and the folders listed so far go into visited_
// together, and from then on each folder is checked by its identity.
bool Fetcher::FirstVisit(const std::string& folder, bool throughLink) {
  if (!linkMet_) {
    if (!throughLink) {
      return true;
    }
    linkMet_ = true;
    const auto note = [this](const std::string& path) {
      // A failure here is passed over; only one for the folder being entered reaches Fetch, which
      // then leaves that folder out of the listings.
      try {
        visited_.insert(fs_.Identity(path));
      } catch (const FileSystemError&) {
      }
    };
    note(walkRoot_);
    for (const auto& [path, listing] : branch_.listings) {
      note(path);
    }
  }
  return visited_.insert(fs_.Identity(folder)).second;
}

void Fetcher::Read(std::string path) {
  FetchedFile file;
  try {
    if (stamp_) {
      // The read tells the stamp, with no query of its own.
      EntryStamp stamp;
      file.bytes = fs_.ReadFileStamped(path, stamp);
      branch_.seen.Add(path, stamp);
    } else {
      file.bytes = fs_.ReadFile(path);
    }
    branch_.bytes += file.bytes.size();
  } catch (const FileSystemError& error) {
    // The throw skipped the stamping above, so the stamp is asked for on its own.
    Note(path);
    file.error = error;
  }
  branch_.files.insert_or_assign(std::move(path), std::move(file));
}

void Fetcher::Fetch(const std::string& folder, bool throughLink) {
  try {
    if (!FirstVisit(folder, throughLink)) {
      return;
    }
  } catch (const FileSystemError&) {
    return;
  }
  const std::string parent = folder.substr(0, folder.size() - 1);
  // Made only after FirstVisit, which at the first link counts each folder in listings as visited
  // and would otherwise turn this one away.
  FetchedListing& listing = branch_.listings[folder];
  try {
    if (stamp_) {
      EntryStamp stamp;
      listing.entries = fs_.ListStamped(folder, "*.*", ListFilter::kWalk, stamp);
      branch_.seen.Add(parent, stamp, true, ListingDigest(listing.entries));
    } else {
      listing.entries = fs_.List(folder, "*.*", ListFilter::kWalk);
    }
  } catch (const FileSystemError& error) {
    Note(parent);
    listing.error = error;
    return;
  }
  std::vector<std::pair<std::string, bool>> subFolders;
  for (const DirEntry& entry : listing.entries) {
    if (entry.name == "." || entry.name == "..") {
      continue;
    }
    if (entry.attributes & kAttrDirectory) {
      // Everything below a link stays marked as reached through it, however deep.
      subFolders.emplace_back(folder + entry.name + kSep, throughLink || entry.isLink);
    } else if (WalkReads(entry.name)) {
      Read(JoinPath(parent, entry.name));
    }
  }
  for (const auto& [subFolder, linked] : subFolders) {
    Fetch(subFolder, linked);
  }
}

}  // namespace

const DirEntry* ListedEntry(const FetchedBranch& branch, std::string_view path) {
  if (branch.listings.empty()) {
    return nullptr;
  }
  const std::size_t sep = path.rfind(kSep);
  if (sep == std::string_view::npos || sep + 1 == path.size()) {
    return nullptr;
  }
  const auto it = branch.listings.find(path.substr(0, sep + 1));
  // A failed listing has no entries, which says nothing about whether the name exists.
  if (it == branch.listings.end() || it->second.error) {
    return nullptr;
  }
  const std::string_view name = path.substr(sep + 1);
  for (const DirEntry& entry : it->second.entries) {
    if (entry.name == name) {
      return &entry;
    }
  }
  return nullptr;
}

void ParseFetched(FetchedBranch& branch) {
  for (auto& [path, file] : branch.files) {
    if (file.error) {
      continue;
    }
    const std::size_t sep = path.rfind(kSep);
    const std::string_view name = std::string_view(path).substr(sep + 1);
    if (EqualsNoCase(name, "aircraft.cfg")) {
      file.rows = AircraftRowsOfBytes(path.substr(0, sep), file.bytes);
    } else if (EqualsNoCase(name, "panel.cfg")) {
      file.panel = PanelTextOfBytes(file.bytes);
    }
    // The swap releases the buffer, while branch.bytes keeps the total as read; a file that was
    // not parsed keeps its text.
    if (file.Parsed()) {
      std::string().swap(file.bytes);
    }
  }
}

FetchedBranch FetchBranch(FileSystem& fs, const std::string& root, bool throughLink,
                          const std::string& walkRoot, const std::string& pattern, bool stamp) {
  Fetcher fetcher(fs, walkRoot, pattern, stamp);
  fetcher.Fetch(root, throughLink);
  // branch() gives a reference, so without the move the whole branch would be copied.
  return std::move(fetcher.branch());
}

}  // namespace hb
