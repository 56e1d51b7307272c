// FetchBranch.
#include "inventory/fetched_branch.h"

#include <utility>

#include "inventory/visited_folders.h"
#include "platform/byte_text.h"
#include "platform/name_pattern.h"
#include "platform/path.h"

namespace hb {

namespace {

// Reads one branch of the tree into memory, keeping folder listings and file contents, or the
// error each one met, without adding a row to an inventory. Fetch goes down folder by folder, asks
// the visited set before it lists, and hands the files a walk would open to Read. Both collect
// into one FetchedBranch, which FetchBranch moves out at the end.
class Fetcher {
 public:
  Fetcher(FileSystem& fs, const std::string& walkRoot, const std::string& pattern)
      : fs_(fs), pattern_(pattern), visited_(fs) {
    visited_.FirstVisit(walkRoot, false);
  }

  void Fetch(const std::string& folder, bool throughLink);
  FetchedBranch& branch() { return branch_; }

 private:
  // The pattern does not apply to sound.cfg, because the walk reaches that file through the rows
  // of an aircraft.cfg and not by matching its name.
  bool WalkReads(const std::string& name) const {
    return EqualsNoCase(name, "sound.cfg") ||
           ((EqualsNoCase(name, "aircraft.cfg") || EqualsNoCase(name, "panel.cfg")) &&
            MatchesNamePattern(name, pattern_));
  }
  void Read(std::string path);

  FileSystem& fs_;
  const std::string& pattern_;
  VisitedFolders visited_;
  FetchedBranch branch_;
};

void Fetcher::Read(std::string path) {
  FetchedFile file;
  try {
    file.bytes = fs_.ReadFile(path);
    branch_.bytes += file.bytes.size();
  } catch (const FileSystemError& error) {
    // A failed read is stored like a good one, so the path still has an entry that tells why there
    // are no bytes.
    file.error = error;
  }
  branch_.files.insert_or_assign(std::move(path), std::move(file));
}

void Fetcher::Fetch(const std::string& folder, bool throughLink) {
  try {
    if (!visited_.FirstVisit(folder, throughLink)) {
      return;
    }
  } catch (const FileSystemError&) {
    // A folder whose visit check fails gets no listing entry at all, unlike one that fails to
    // list, whose entry holds the error.
    return;
  }
  FetchedListing& listing = branch_.listings[folder];
  try {
    listing.entries = fs_.List(folder, "*.*", ListFilter::kWalk);
  } catch (const FileSystemError& error) {
    listing.error = error;
    return;
  }
  const std::string parent = folder.substr(0, folder.size() - 1);
  std::vector<std::pair<std::string, bool>> subFolders;
  for (const DirEntry& entry : listing.entries) {
    if (entry.name == "." || entry.name == "..") {
      continue;
    }
    if (entry.attributes & kAttrDirectory) {
      subFolders.emplace_back(folder + entry.name + kSep, throughLink || entry.isLink);
    } else if (WalkReads(entry.name)) {
      Read(JoinPath(parent, entry.name));
    }
  }
  // Sub-folders wait until the loop is done, so a folder's own files are read first and `listing`
  // is no longer in use when the recursion adds further listings.
  for (const auto& [subFolder, linked] : subFolders) {
    Fetch(subFolder, linked);
  }
}

}  // namespace

FetchedBranch FetchBranch(FileSystem& fs, const std::string& root, bool throughLink,
                          const std::string& walkRoot, const std::string& pattern) {
  Fetcher fetcher(fs, walkRoot, pattern);
  fetcher.Fetch(root, throughLink);
  return std::move(fetcher.branch());
}

}  // namespace hb
