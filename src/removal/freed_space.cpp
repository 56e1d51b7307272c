// SpaceFreed and its text.
#include "removal/freed_space.h"

#include <iterator>

#include "platform/file_system_error.h"

namespace hb {

namespace {

void Add(FileSystem& fs, const std::string& path, FreedSpace& freed) {
  ++freed.files;
  try {
    freed.bytes += fs.AllocatedSize(path);
  } catch (const FileSystemError&) {
    // The figure is told, not relied on: the removal itself meets the file again and says why.
  }
}

}  // namespace

FreedSpace SpaceFreed(FileSystem& fs, const RemovalPlan& plan) {
  FreedSpace freed;
  if (!plan.blocker.empty()) {
    return freed;
  }
  if (!plan.rewriteCfg && !plan.cfgFile.source.empty()) {
    Add(fs, plan.cfgFile.source, freed);
  }
  for (const PlannedPart& part : plan.parts) {
    if (!part.remove || part.source.empty()) {
      continue;
    }
    for (const PlannedFile& file : part.files) {
      Add(fs, file.source, freed);
    }
  }
  if (plan.removeFolder) {
    for (const PlannedFile& file : plan.leftoverFiles) {
      Add(fs, file.source, freed);
    }
  }
  return freed;
}

std::string FreedSpaceText(const FreedSpace& freed) {
  std::string size;
  if (freed.bytes < 1024) {
    size = std::to_string(freed.bytes) + (freed.bytes == 1 ? " byte" : " bytes");
  } else {
    // Whole numbers, so the decimal point is a point whatever the locale.
    static constexpr const char* kUnits[] = {"KB", "MB", "GB"};
    std::uint64_t unitBytes = 1024;
    std::size_t unit = 0;
    while (freed.bytes / unitBytes >= 1024 && unit + 1 < std::size(kUnits)) {
      unitBytes *= 1024;
      ++unit;
    }
    const std::uint64_t tenths =
        freed.bytes / unitBytes * 10 + (freed.bytes % unitBytes * 10 + unitBytes / 2) / unitBytes;
    size = std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " " + kUnits[unit];
  }
  return "Removing frees " + size + " (" + std::to_string(freed.files) +
         (freed.files == 1 ? " file)" : " files)");
}

}  // namespace hb
