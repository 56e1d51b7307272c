// Kept folder names: a table of folders, each with its names keyed by their upper-cased code
// units (NameCase), checked against the folder's status before each use that no change of this
// process's is under way for, and updated by this process's own changes as they end.
#include "platform/posix/kept_folder_names.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <mutex>
#include <unordered_map>
#include <utility>

#include "platform/byte_text.h"
#include "platform/name_case.h"
#include "platform/posix/case_resolution.h"
#include "platform/posix/entry_status.h"
#include "platform/posix/folder_reader.h"
#include "platform/posix/name_encoding.h"
#include "platform/posix/short_name.h"
#include "platform/posix/system_error.h"

namespace hb {

namespace {

// A hangar's removal works in a few folders at a time; past this many the table starts again.
constexpr std::size_t kMostFolders = 64;

// What a change of the folder's entries changes in its status.
struct FolderStamp {
  dev_t device = 0;
  ino_t inode = 0;
  struct timespec modified {};
  struct timespec changed {};

  bool operator==(const FolderStamp& other) const {
    return device == other.device && inode == other.inode &&
           modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec &&
           changed.tv_sec == other.changed.tv_sec && changed.tv_nsec == other.changed.tv_nsec;
  }
};

// The name FindNoCase would pick among the names of one key: the first in NTFS order; and how
// many names have the key, so that taking one away tells whether another stays.
struct Candidate {
  std::string disk;
  std::string program;
  std::size_t count = 1;
};

struct KeptFolder {
  std::uint64_t generation = 0;  // tells a folder listed anew from the one a change began in
  FolderStamp stamp;
  unsigned codePage = 0;  // the program's names, and so the keys, are in this code page
  // Changes of this process under way in the folder: its status then changes for them, and the
  // names are taken as they are until the last one ends and the status is read again.
  std::size_t changing = 0;
  std::unordered_map<std::u16string, Candidate> names;  // by the upper-cased name
  // By the lower-cased Wine short name; made at the first look-up that may need it.
  bool shortNamesMade = false;
  std::unordered_map<std::string, Candidate> shortNames;
};

std::mutex tableMutex;
std::unordered_map<std::string, KeptFolder> table;
std::uint64_t generations = 0;

// The folder this thread's last look-up found unchanged, or listed: a change that begins there
// next, as a change follows the resolution of its path, need not read its status again.
struct CheckedFolder {
  std::string folder;
  std::uint64_t generation = 0;
};
thread_local CheckedFolder justChecked;

std::u16string UpperKey(std::string_view programName) {
  const NameCase& names = CurrentNameCase();
  std::u16string key;
  key.reserve(programName.size());
  for (const char c : programName) {
    key.push_back(names.Upper(c));
  }
  return key;
}

template <typename Key>
void Offer(std::unordered_map<Key, Candidate>& map, Key key, Candidate candidate) {
  const auto [it, added] = map.try_emplace(std::move(key), candidate);
  if (added || it->second.disk == candidate.disk) {
    return;  // new, or the name picked made again (a file replaced)
  }
  const std::size_t count = it->second.count + 1;
  if (CurrentNameCase().Less(candidate.program, it->second.program)) {
    it->second = std::move(candidate);
  }
  it->second.count = count;
}

// False when the name taken away was the one picked and another of its key stays: which one
// is picked then only a new listing tells.
template <typename Key>
bool Withdraw(std::unordered_map<Key, Candidate>& map, const Key& key, std::string_view diskName) {
  const auto it = map.find(key);
  if (it == map.end()) {
    return true;
  }
  if (it->second.count == 1) {
    if (it->second.disk == diskName) {
      map.erase(it);
    }
    return true;
  }
  if (it->second.disk == diskName) {
    return false;
  }
  --it->second.count;
  return true;
}

void AddName(KeptFolder& kept, std::string_view diskName) {
  std::string storage;
  Candidate candidate{std::string(diskName), std::string(ProgramNameView(diskName, storage))};
  if (kept.shortNamesMade) {
    Offer(kept.shortNames, ToLower(WineShortName(diskName)), candidate);
  }
  std::u16string key = UpperKey(candidate.program);
  Offer(kept.names, std::move(key), std::move(candidate));
}

const char* StatusPath(const std::string& folder) {
  return folder.empty() ? "." : folder.c_str();
}

// 0 with the folder's stamp, or the errno of its status query; ENOTDIR for a file.
int StampOf(const std::string& folder, FolderStamp& stamp) {
  struct stat st;
  if (const int error = StatusAt(AT_FDCWD, StatusPath(folder), st, 0)) {
    return error;
  }
  if (!S_ISDIR(st.st_mode)) {
    return ENOTDIR;
  }
  stamp = {st.st_dev, st.st_ino, st.st_mtim, st.st_ctim};
  return 0;
}

// The folder's names, read now; nothing when it vanished meanwhile.
// With `shortNames`, the short name of every name too, not only of the one picked for a key.
std::optional<KeptFolder> ListFolder(const std::string& folder, const FolderStamp& stamp,
                                     bool shortNames, const char* operation,
                                     const std::string& shownPath) {
  FolderReader dir;
  if (!dir.Open(folder)) {
    if (IsMissingError(errno)) {
      return std::nullopt;
    }
    ThrowSystemError(operation, shownPath, errno);
  }
  KeptFolder kept;
  kept.stamp = stamp;
  kept.codePage = CurrentNameCase().codePage();
  kept.shortNamesMade = shortNames;
  for (;;) {
    const FolderItem* entry = dir.Next();
    if (entry == nullptr) {
      if (errno != 0) {
        ThrowSystemError(operation, shownPath, errno);
      }
      break;
    }
    const std::string_view name(entry->d_name);
    if (name != "." && name != "..") {
      AddName(kept, name);
    }
  }
  return kept;
}

// The short names from the names picked, when every key has one name; false, changing
// nothing, when a key has several.
bool MakeShortNames(KeptFolder& kept) {
  for (const auto& [key, candidate] : kept.names) {
    if (candidate.count > 1) {
      return false;
    }
  }
  for (const auto& [key, candidate] : kept.names) {
    Offer(kept.shortNames, ToLower(WineShortName(candidate.disk)), candidate);
  }
  kept.shortNamesMade = true;
  return true;
}

}  // namespace

std::optional<std::string> FindNoCaseKept(const std::string& folder, std::string_view name,
                                          const char* operation, const std::string& shownPath,
                                          bool* folderMissing) {
  const auto missing = [&] {
    if (folderMissing != nullptr) {
      *folderMissing = true;
    }
    const std::lock_guard<std::mutex> lock(tableMutex);
    table.erase(folder);
    return std::nullopt;
  };
  FolderStamp stamp;
  if (const int error = StampOf(folder, stamp)) {
    if (IsMissingError(error) || error == ENOTDIR) {
      return missing();
    }
    ThrowSystemError(operation, shownPath, error);
  }
  const unsigned codePage = CurrentNameCase().codePage();
  const auto current = [&](const KeptFolder& kept) {
    return kept.codePage == codePage && (kept.changing > 0 || kept.stamp == stamp);
  };
  std::unique_lock<std::mutex> lock(tableMutex);
  auto it = table.find(folder);
  if (it == table.end() || !current(it->second)) {
    // Read without the lock, so that threads walking a hangar read their folders side by side.
    lock.unlock();
    std::optional<KeptFolder> listed = ListFolder(folder, stamp, false, operation, shownPath);
    if (!listed) {
      return missing();
    }
    lock.lock();
    it = table.find(folder);
    if (it == table.end() || !current(it->second)) {
      if (it != table.end()) {
        table.erase(it);
      } else if (table.size() >= kMostFolders) {
        table.clear();
      }
      listed->generation = ++generations;
      it = table.emplace(folder, std::move(*listed)).first;
    }
  }
  KeptFolder& kept = it->second;
  justChecked = {folder, kept.generation};
  if (const auto found = kept.names.find(UpperKey(name)); found != kept.names.end()) {
    return found->second.disk;
  }
  // Wine finds an entry by its short name too, once no name equals the one asked for.
  if (!HasShortNameShape(name)) {
    return std::nullopt;
  }
  if (!kept.shortNamesMade && !MakeShortNames(kept)) {
    // Several names of one key: the short names of those not picked are read from the folder.
    std::optional<KeptFolder> listed = ListFolder(folder, stamp, true, operation, shownPath);
    if (!listed) {
      table.erase(it);
      return std::nullopt;
    }
    listed->generation = kept.generation;
    listed->changing = kept.changing;
    kept = std::move(*listed);
  }
  if (const auto found = kept.shortNames.find(ToLower(name)); found != kept.shortNames.end()) {
    return found->second.disk;
  }
  return std::nullopt;
}

OwnFolderChange::OwnFolderChange(const std::string& path) {
  auto [folder, name] = SplitParent(path);
  folder_ = std::move(folder);
  name_ = std::move(name);
  const CheckedFolder checked = std::exchange(justChecked, {});
  try {
    const std::lock_guard<std::mutex> lock(tableMutex);
    const auto it = table.find(folder_);
    if (it == table.end()) {
      return;
    }
    KeptFolder& kept = it->second;
    const bool checkedNow = checked.generation == kept.generation && checked.folder == folder_;
    if (kept.changing == 0 && !checkedNow) {
      // Changed by another program since the names were last read: they are read anew.
      FolderStamp stamp;
      if (StampOf(folder_, stamp) != 0 || !(stamp == kept.stamp)) {
        table.erase(it);
        return;
      }
    }
    ++kept.changing;
    generation_ = kept.generation;
  } catch (...) {
    // Out of memory: the folder is listed again.
    table.clear();
  }
}

OwnFolderChange::~OwnFolderChange() {
  if (generation_ == 0) {
    return;
  }
  try {
    const std::lock_guard<std::mutex> lock(tableMutex);
    const auto it = table.find(folder_);
    if (it == table.end() || it->second.generation != generation_) {
      return;
    }
    KeptFolder& kept = it->second;
    --kept.changing;
    bool known = true;
    if (added_) {
      AddName(kept, name_);
    } else if (removed_) {
      std::string storage;
      known =
          Withdraw(kept.names, UpperKey(ProgramNameView(name_, storage)), name_) &&
          (!kept.shortNamesMade || Withdraw(kept.shortNames, ToLower(WineShortName(name_)), name_));
    }
    FolderStamp stamp;
    if (!known || (kept.changing == 0 && StampOf(folder_, stamp) != 0)) {
      table.erase(it);
      return;
    }
    if (kept.changing == 0) {
      kept.stamp = stamp;
    }
  } catch (...) {
    table.clear();
  }
}

}  // namespace hb
