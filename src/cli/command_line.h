// hbroom's arguments: one table of the options every sub-command may take, and the one parser
// that reads a sub-command's arguments against it.
#pragma once

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace hb {

// The sub-commands as bits, so an option can name all that accept it.
enum SubCommand : unsigned {
  kInventoryCommand = 1u << 0,
  kRemoveCommand = 1u << 1,
  kSweepCommand = 1u << 2,
  kEmptyCommand = 1u << 3,
};

// Arguments a sub-command refuses; the text is the whole line hbroom prints, without its end.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ParsedArguments {
 public:
  // Whether the option was given. Throws std::logic_error for a name the table lacks, so a
  // misspelt name fails loudly instead of reading as absent.
  bool Has(std::string_view option) const;
  // The value given last for the option, or the empty text.
  std::string Value(std::string_view option) const;
  // The one argument that is no option (the title, "temp" or "unused"), when given.
  const std::optional<std::string>& operand() const { return operand_; }

 private:
  friend ParsedArguments ParseArguments(SubCommand command, const std::vector<std::string>& args);

  std::map<std::string, std::string, std::less<>> options_;
  std::optional<std::string> operand_;
};

// Reads the arguments of `command` (those after its name). Throws UsageError for the first one
// it refuses, or for a missing operand the command needs.
ParsedArguments ParseArguments(SubCommand command, const std::vector<std::string>& args);

}  // namespace hb
