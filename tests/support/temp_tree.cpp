// TempDir and the tree helpers, on std::filesystem so they do not depend on the layer tested.
#include "support/temp_tree.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

#include "platform/path.h"

namespace fs = std::filesystem;

namespace hb::test {

namespace {

// Unlocks `root` itself first, because a folder without owner rights cannot be listed. The
// iterator enters a folder on the increment after visiting it, so each subfolder gets its rights
// before it is opened. Errors end up in `ec`, as the destructor calls this.
void MakeWritable(const fs::path& root) {
  std::error_code ec;
  fs::permissions(root, fs::perms::owner_all, fs::perm_options::add, ec);
  if (fs::is_directory(root, ec) && !fs::is_symlink(root, ec)) {
    for (auto it = fs::recursive_directory_iterator(root, ec);
         it != fs::recursive_directory_iterator(); it.increment(ec)) {
      if (ec) {
        break;  // an entry that cannot be listed would be met again and again
      }
      // Setting permissions follows links, so without this test a link could change a file outside
      // the tree.
      if (!it->is_symlink(ec)) {
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
      }
    }
  }
}

}  // namespace

std::string Native(const std::string& path) {
  std::string out = path;
  for (char& c : out) {
    if (c == '/') {
      c = kSep;
    }
  }
  return out;
}

TempDir::TempDir() {
  static std::atomic<unsigned> counter{0};
  std::random_device rd;
  const fs::path base = fs::temp_directory_path();
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::ostringstream name;
    name << "hbtest-" << std::hex << rd() << "-" << counter++;
    fs::path candidate = base / name.str();
    std::error_code ec;
    // False also for a folder that already exists, so a leftover is not adopted and the next
    // attempt takes a new name. The counter keeps names apart within one process, the random part
    // between processes.
    if (fs::create_directory(candidate, ec)) {
      path_ = candidate.string();
      return;
    }
  }
  throw std::runtime_error("cannot create a temporary folder");
}

TempDir::~TempDir() {
  std::error_code ec;
  // Rights come first: remove_all cannot empty a folder that a test left read-only. A failure
  // after that leaves the folder behind instead of throwing from a destructor.
  MakeWritable(path_);
  fs::remove_all(path_, ec);
}

std::string TempDir::operator/(const std::string& relative) const {
  return path_ + kSep + Native(relative);
}

void WriteTree(const std::string& root, const TreeFiles& files) {
  for (const auto& [relative, bytes] : files) {
    fs::path target = fs::path(root) / fs::path(Native(relative));
    // Tested on the text as given, before Native may turn the final "/" into another separator.
    if (!relative.empty() && relative.back() == '/') {
      fs::create_directories(target);
      continue;
    }
    fs::create_directories(target.parent_path());
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
      throw std::runtime_error("cannot write " + target.string());
    }
  }
}

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    throw std::runtime_error("cannot read " + path);
  }
  std::ostringstream s;
  // An empty file sets the fail bit on `s`, but str() still gives the right empty string.
  s << in.rdbuf();
  return s.str();
}

std::map<std::string, std::string> ReadTree(const std::string& root) {
  std::map<std::string, std::string> out;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(root, ec);
       it != fs::recursive_directory_iterator(); it.increment(ec)) {
    if (ec) {
      // A failed step leaves the iterator where it was: going on would never end.
      throw std::runtime_error("cannot list " + it->path().string() + ": " + ec.message());
    }
    std::string relative = fs::relative(it->path(), root).generic_string();
    // Asked before is_directory, which follows links and would report a linked folder as a real
    // one.
    if (it->is_symlink()) {
      out[relative + "@"] = fs::read_symlink(it->path()).string();
      it.disable_recursion_pending();
    } else if (it->is_directory()) {
      out[relative + "/"] = "";
    } else {
      out[relative] = ReadBytes(it->path().string());
    }
  }
  return out;
}

std::map<std::string, std::string> WithoutRecords(const std::map<std::string, std::string>& tree) {
  std::map<std::string, std::string> out;
  for (const auto& [path, bytes] : tree) {
    // The added "/" lets a "removals/" folder at the top of the tree match too, while
    // "old_removals/x" does not.
    const bool inRecords = ("/" + path).find("/removals/") != std::string::npos;
    if (!inRecords) {
      out[path] = bytes;
    }
  }
  return out;
}

}  // namespace hb::test
