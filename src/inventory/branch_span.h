// BranchSpan: where the rows one branch of a walk added end in each of the inventory's lists,
// so that a later walk can take a branch that has not changed over as it stands.
#pragma once

#include <cstddef>
#include <string>

namespace hb {

// A branch is a folder of the Aircraft folder with its whole tree, or the Aircraft folder's own
// files, which come first. Each list of a branch starts where the branch before it ends.
struct BranchSpan {
  std::string folder;  // as the walk spells it, with a separator at the end
  std::size_t aircraftEnd = 0;
  std::size_t panelEnd = 0;
  std::size_t panelBorrowingEnd = 0;
  std::size_t soundBorrowingEnd = 0;
  std::size_t unreadableEnd = 0;
  std::size_t sourceEnd = 0;
  bool operator==(const BranchSpan&) const = default;
};

}  // namespace hb
