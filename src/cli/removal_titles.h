// The variants hbroom remove is given: its titles, each with the --index that follows it, and
// those of --from FILE, one a line; and the list lines they choose.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "inventory/inventory.h"
#include "platform/file_system.h"

namespace hb {

struct TitleChoice {
  std::string title;
  int index = 0;  // the N-th of the variants so titled, from 1; 0: the only one
};

// The titles of `parsed`, in order, then those of --from. With one title, --index may stand
// anywhere; with several, each follows the title it chooses. A --from line is read as a title on
// the command line is (converted from UTF-8 where the terminal is, `utf8`); empty lines are
// skipped. Throws UsageError for an --index that chooses no title, or two for one, and for a
// --from file that cannot be read or holds no title.
std::vector<TitleChoice> TitlesToRemove(FileSystem& fs, const ParsedArguments& parsed, bool utf8);

// The list line of each choice, repeats once, in the order given; nothing, and why on `err`,
// when a title names no variant, more than one without --index, or fewer than its --index.
std::optional<std::vector<std::size_t>> ChosenLines(const Inventory& inventory,
                                                    const std::vector<TitleChoice>& choices,
                                                    std::ostream& err);

}  // namespace hb
