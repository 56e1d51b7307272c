// RemovalSetPlan: the removal of several variants at once, worked out as one before anything
// changes: a plan for each aircraft folder the set touches, made together, so that a part only
// the set's variants use goes and the gauge question covers the gauges only the set's panels
// name.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "app/program_folders.h"
#include "inventory/inventory.h"
#include "platform/file_system.h"
#include "removal/freed_space.h"
#include "removal/removal_plan.h"

namespace hb {

struct RemovalSetPlan {
  // One per aircraft folder, in the order of their first list lines; each holds the folder's
  // variants of the set, in list order.
  std::vector<RemovalPlan> folders;

  std::size_t VariantCount() const;
  // Every variant's title, folder by folder.
  std::vector<std::string> Titles() const;
  // Why the set cannot go ahead, naming the variants it is about; empty when it can.
  std::string Blocker() const;
  bool AskGauges() const;
  bool operator==(const RemovalSetPlan&) const = default;
};

// The plans of `groups`, each the list lines of one aircraft folder's variants (the first the
// selected one), made together: none of the set's rows counts as a variant that stays.
std::vector<RemovalPlan> PlanFolderRemovals(FileSystem& fs, const ProgramFolders& folders,
                                            const Inventory& inventory,
                                            const std::vector<std::vector<std::size_t>>& groups);

// The removal of the variants of list lines `lines` (0-based, in any order; repeats count once).
// With one line its one plan is PlanRemoval's.
RemovalSetPlan PlanRemovalSet(FileSystem& fs, const ProgramFolders& folders,
                              const Inventory& inventory, const std::vector<std::size_t>& lines);

// The plan as the confirmation shows it behind "Show Details...": for one variant
// RenderPlanText's, for several each folder's plan in turn under a line that counts them.
std::string RenderSetPlanText(const RemovalSetPlan& plan);

// What the whole set frees: the sum over its folders' plans.
FreedSpace SpaceFreed(FileSystem& fs, const RemovalSetPlan& plan);

// "3 variants: "A", "B", "C"": how many, and the first ten titles, then "and N more".
std::string SetTitlesText(const std::vector<std::string>& titles);

}  // namespace hb
