// CompileRemoval and CompileGauges.
#include "records/compile_removal.h"

#include <algorithm>
#include <utility>

#include "platform/folder_relations.h"
#include "removal/folder_tree.h"

namespace hb {

namespace {

RecordStep FileStep(StepKind kind, const PlannedFile& file, bool gauge = false) {
  RecordStep step;
  step.kind = kind;
  step.from = file.source;
  step.to = file.backup;
  step.gauge = gauge;
  return step;
}

// Taken before the first change, so that every undo can give the folder back as it was.
RecordStep FolderStep(FileSystem& fs, const std::string& folder) {
  RecordStep step;
  step.kind = StepKind::kRemoveFolder;
  step.to = folder;
  step.folderAttributes = fs.GetFolderAttributes(folder);
  step.diskName = fs.DiskNameOf(folder);
  return step;
}

}  // namespace

std::vector<RecordStep> CompileRemoval(FileSystem& fs, const RemovalPlan& plan,
                                       const CfgText& before, const std::optional<CfgText>& after) {
  std::vector<RecordStep> steps;
  if (!plan.cfgFile.alreadyThere) {
    steps.push_back(FileStep(StepKind::kCopy, plan.cfgFile));
  }
  RecordStep cfg;
  cfg.kind = StepKind::kWriteCfg;
  cfg.to = plan.cfgFile.source;
  cfg.before = before;
  cfg.after = after;
  steps.push_back(std::move(cfg));
  FolderRelations relations(fs);
  for (const PlannedPart& part : plan.parts) {
    if (!part.remove) {
      continue;
    }
    if (part.IsFolder()) {
      // Made even for a folder that is missing, as it always has been.
      RecordStep made;
      made.kind = StepKind::kCreateFolder;
      made.to = part.backup;
      steps.push_back(std::move(made));
    }
    for (const PlannedFile& file : part.files) {
      steps.push_back(FileStep(StepKind::kBackUp, file));
    }
    if (part.IsFolder() && !part.source.empty()) {
      // The folders inside it first, or the part folder would still hold them.
      for (const std::string& folder : FoldersInFolderTree(fs, part.source, {}, relations)) {
        steps.push_back(FolderStep(fs, folder));
      }
    }
  }
  if (plan.removeFolder) {
    for (const PlannedFile& file : plan.leftoverFiles) {
      steps.push_back(FileStep(StepKind::kBackUp, file));
    }
    // Every folder of the tree after every file, deepest first: a part folder's step moves
    // here, as the leftover files may lie in it.
    for (const std::string& folder :
         FoldersInFolderTree(fs, plan.selectedAircraft.Folder, plan.SparedPaths(), relations)) {
      const auto earlier = std::find_if(steps.begin(), steps.end(), [&](const RecordStep& step) {
        return step.kind == StepKind::kRemoveFolder && step.to == folder;
      });
      if (earlier != steps.end()) {
        steps.erase(earlier);
      }
      steps.push_back(FolderStep(fs, folder));
    }
  }
  return steps;
}

std::vector<RecordStep> CompileGauges(const RemovalPlan& plan) {
  std::vector<RecordStep> steps;
  for (const PlannedGauge& gauge : plan.gauges) {
    if (gauge.remove) {
      steps.push_back(FileStep(StepKind::kBackUp, gauge.file, true));
    }
  }
  return steps;
}

}  // namespace hb
