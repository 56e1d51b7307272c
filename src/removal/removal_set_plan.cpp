// PlanRemovalSet, its text and the space it frees.
#include "removal/removal_set_plan.h"

#include <algorithm>
#include <map>

#include "removal/keep_reason.h"

namespace hb {

// Plans the removal of several list lines as one set, and words and measures the result.
// PlanRemovalSet sorts the lines, groups them by aircraft folder and has all groups planned in one
// call. Everything else is worked out afresh from the resulting folder plans, with nothing cached.
// One blocked folder blocks the whole set, which is why both the text and the freed space ask
// Blocker first.
std::size_t RemovalSetPlan::VariantCount() const {
  std::size_t count = 0;
  for (const RemovalPlan& plan : folders) {
    count += 1 + plan.alsoRemoved.size();
  }
  return count;
}

std::vector<std::string> RemovalSetPlan::Titles() const {
  std::vector<std::string> titles;
  for (const RemovalPlan& plan : folders) {
    // The bound is inclusive because the selected variant is not in alsoRemoved: with two others,
    // n runs over 0, 1 and 2.
    for (std::size_t n = 0; n <= plan.alsoRemoved.size(); ++n) {
      titles.push_back(plan.VariantTitle(n));
    }
  }
  return titles;
}

std::string RemovalSetPlan::Blocker() const {
  for (const RemovalPlan& plan : folders) {
    if (plan.blocker.empty()) {
      continue;
    }
    // The count is over the whole set, so a blocked folder with one variant is still named when
    // another folder is in the set.
    if (VariantCount() == 1) {
      return plan.blocker;
    }
    std::vector<std::string> titles;
    for (std::size_t n = 0; n <= plan.alsoRemoved.size(); ++n) {
      titles.push_back(plan.VariantTitle(n));
    }
    // Only the first blocked folder is reported; later ones are not looked at.
    return QuotedTitles(titles) + " in " + plan.selectedAircraft.Folder + ": " + plan.blocker;
  }
  return {};
}

bool RemovalSetPlan::AskGauges() const {
  return std::any_of(folders.begin(), folders.end(),
                     [](const RemovalPlan& plan) { return plan.askGauges; });
}

RemovalSetPlan PlanRemovalSet(FileSystem& fs, const ProgramFolders& folders,
                              const Inventory& inventory, const std::vector<std::size_t>& lines) {
  std::vector<std::size_t> sorted = lines;
  std::sort(sorted.begin(), sorted.end());
  sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
  // Grouped by the folder as the walk spells it: two spellings of one name are two folders,
  // which the plan of either then refuses.
  std::vector<std::vector<std::size_t>> groups;
  std::map<std::string, std::size_t> groupOf;
  for (const std::size_t line : sorted) {
    // Each line must be a valid index into ListRows, which leads from the list line to the row of
    // the table; no check is made here.
    const std::string& folder = inventory.AircraftTable()[inventory.ListRows()[line]].Folder;
    // For a folder seen before, emplace changes nothing and returns the entry it has. For a new
    // one it stores the index of the group appended just below.
    const auto [at, added] = groupOf.emplace(folder, groups.size());
    if (added) {
      groups.emplace_back();
    }
    groups[at->second].push_back(line);
  }
  RemovalSetPlan plan;
  plan.folders = PlanFolderRemovals(fs, folders, inventory, groups);
  return plan;
}

std::string RenderSetPlanText(const RemovalSetPlan& plan) {
  if (plan.folders.size() == 1 && plan.folders.front().alsoRemoved.empty()) {
    return RenderPlanText(plan.folders.front());
  }
  std::string out = SetTitlesText(plan.Titles()) + "\n";
  const std::string blocker = plan.Blocker();
  // This has to come before the folder plans, as those that are not blocked themselves still list
  // their steps.
  if (!blocker.empty()) {
    out += "The removal cannot go ahead: " + blocker + ". Nothing will be changed.\n";
  }
  for (const RemovalPlan& folder : plan.folders) {
    out += "\n" + RenderPlanText(folder);
  }
  return out;
}

FreedSpace SpaceFreed(FileSystem& fs, const RemovalSetPlan& plan) {
  FreedSpace total;
  // A blocked set counts nothing, not even for folders that could go ahead alone.
  if (!plan.Blocker().empty()) {
    return total;
  }
  for (const RemovalPlan& folder : plan.folders) {
    // Calls the overload for a single folder's plan, not this function again.
    const FreedSpace freed = SpaceFreed(fs, folder);
    total.bytes += freed.bytes;
    total.files += freed.files;
  }
  return total;
}

std::string SetTitlesText(const std::vector<std::string>& titles) {
  constexpr std::size_t kNamed = 10;
  // The smaller of the two counts keeps the end within the list. Twelve titles give "12 variants:
  // ", ten names and " and 2 more".
  const std::vector<std::string> named(titles.begin(),
                                       titles.begin() + std::min(titles.size(), kNamed));
  std::string out = std::to_string(titles.size()) +
                    (titles.size() == 1 ? " variant: " : " variants: ") + QuotedTitles(named);
  if (titles.size() > kNamed) {
    out += " and " + std::to_string(titles.size() - kNamed) + " more";
  }
  return out;
}

}  // namespace hb
