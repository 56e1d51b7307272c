// BoundsOf and StrayStep.
#include "records/record_bounds.h"

#include <optional>
#include <string_view>

#include "platform/byte_text.h"
#include "platform/file_system_error.h"
#include "platform/folder_relations.h"
#include "platform/path.h"

namespace hb {

namespace {

enum class Place { kSim, kBackup, kElsewhere };

// A ".." the text would collapse may not be the one the system follows through a link, so a
// record's path never has one; the program writes none.
bool HasParentStep(std::string_view path) {
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find_first_of("/\\", start);
    if (end == std::string_view::npos) {
      end = path.size();
    }
    if (path.substr(start, end - start) == "..") {
      return true;
    }
    start = end + 1;
  }
  return false;
}

std::string LastName(std::string_view path) {
  const std::size_t cut = path.find_last_of("/\\");
  return std::string(cut == std::string_view::npos ? path : path.substr(cut + 1));
}

class BoundsCheck {
 public:
  BoundsCheck(FileSystem& fs, const RecordBounds& bounds) : relations_(fs), bounds_(bounds) {}

  // Strictly inside exactly one of the two folders, or elsewhere.
  Place PlaceOf(const std::string& path) {
    if (path.empty() || HasParentStep(path)) {
      return Place::kElsewhere;
    }
    const bool inSim = relations_.IsBelow(path, bounds_.simFolder);
    const bool inBackup = relations_.IsBelow(path, bounds_.backupFolder);
    if (inSim != inBackup) {
      return inSim ? Place::kSim : Place::kBackup;
    }
    return Place::kElsewhere;
  }

  bool SameFile(const std::string& a, const std::string& b) {
    return ToLower(LastName(a)) == ToLower(LastName(b)) &&
           relations_.Same(ParentFolder(a), ParentFolder(b));
  }

  // The record's own aircraft.cfg, in its aircraft folder inside the simulator folder; in a
  // record of several variants, the one of any of them.
  bool IsRecordCfg(const std::string& path) {
    if (IsCfgOf(path, bounds_.aircraftFolder, bounds_.cfgPath)) {
      return true;
    }
    for (const RecordBounds::Cfg& cfg : bounds_.variantCfgs) {
      if (IsCfgOf(path, cfg.aircraftFolder, cfg.cfgPath)) {
        return true;
      }
    }
    return false;
  }

  bool IsCfgOf(const std::string& path, const std::string& aircraftFolder, const std::string& cfg) {
    return PlaceOf(path) == Place::kSim && PlaceOf(cfg) == Place::kSim &&
           ToLower(LastName(cfg)) == "aircraft.cfg" && SameFile(path, cfg) &&
           relations_.Same(ParentFolder(cfg), aircraftFolder) &&
           PlaceOf(aircraftFolder) == Place::kSim;
  }

  // Whether some step of `steps` deletes `path` or moves it away.
  bool Removes(const std::vector<RecordStep>& steps, const std::string& path) {
    for (const RecordStep& step : steps) {
      const bool takesFrom = step.kind == StepKind::kBackUp || step.kind == StepKind::kMove;
      if ((takesFrom && SameFile(step.from, path)) ||
          (step.kind == StepKind::kDelete && SameFile(step.to, path))) {
        return true;
      }
    }
    return false;
  }

  // Why `step` strays, or nothing.
  std::optional<std::string> Stray(const RecordStep& step, const std::vector<RecordStep>& steps) {
    const Place from = PlaceOf(step.from);
    const Place to = PlaceOf(step.to);
    switch (step.kind) {
      case StepKind::kBackUp:
        if (from != Place::kSim || to != Place::kBackup) {
          return "a backup goes from the simulator folder into its backup folder";
        }
        break;
      case StepKind::kCopy:
      case StepKind::kMove:
        // Into the simulator only from the backups; out of it only into them.
        if (!(from == Place::kBackup && to == Place::kSim) &&
            !(from == Place::kSim && to == Place::kBackup)) {
          return "a file is copied or moved only between the simulator folder and its backups";
        }
        break;
      case StepKind::kDelete:
        // A file put back, or a copy a stop left on the way, goes only while its other copy,
        // in the other folder, stays.
        if (to == Place::kElsewhere || from == Place::kElsewhere || to == from) {
          return "a file is deleted only while its copy stays in the other folder";
        }
        if (Removes(steps, step.from)) {
          return "the copy that would stay for " + step.to + " is deleted by the record too";
        }
        break;
      case StepKind::kCreateFolder:
      case StepKind::kRemoveFolder:
        if (to == Place::kElsewhere) {
          return "a folder is made or removed only inside the simulator folder or its backups";
        }
        break;
      case StepKind::kWriteCfg:
        if (!IsRecordCfg(step.to)) {
          return "only the aircraft.cfg of " + bounds_.aircraftFolder + " is written";
        }
        for (const std::optional<CfgText>* text : {&step.before, &step.after}) {
          if (*text && !(*text)->bytes && PlaceOf((*text)->file) != Place::kBackup) {
            return "the texts of aircraft.cfg are kept in its backup folder";
          }
        }
        break;
    }
    return std::nullopt;
  }

 private:
  FolderRelations relations_;
  const RecordBounds& bounds_;
};

}  // namespace

RecordBounds BoundsOf(const StoredRecord& stored, const ProgramFolders& folders) {
  RecordBounds bounds;
  const RemovalRecord& r = stored.record;
  bounds.simFolder = r.simFolder.empty() ? folders.SimFolder : r.simFolder;
  bounds.backupFolder = ParentFolder(ParentFolder(stored.path));
  bounds.aircraftFolder = r.aircraftFolder;
  bounds.cfgPath = r.cfgPath;
  for (const RecordVariant& variant : r.variants) {
    bounds.variantCfgs.push_back({variant.aircraftFolder, variant.cfgPath});
  }
  return bounds;
}

std::string StrayStep(FileSystem& fs, const RecordBounds& bounds,
                      const std::vector<RecordStep>& steps) {
  BoundsCheck check(fs, bounds);
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const RecordStep& step = steps[i];
    std::optional<std::string> why;
    try {
      why = check.Stray(step, steps);
    } catch (const FileSystemError& error) {
      why = error.path() + " cannot be placed: " + error.reason();
    }
    if (why) {
      return "Step " + std::to_string(i + 1) + " (" + StepName(step.kind) + " " +
             (step.from.empty() ? "" : step.from + " -> ") + step.to +
             ") goes beyond what the record may change: " + *why + ".";
    }
  }
  return "";
}

}  // namespace hb
