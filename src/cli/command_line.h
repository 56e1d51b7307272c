// hbroom's arguments: one table of the sub-commands, one of the options every sub-command may
// take, and the one parser that reads a sub-command's arguments against them.
#pragma once

#include <map>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"

namespace hb {

struct CliStreams;

// The sub-commands as bits, so an option can name all that accept it.
enum SubCommand : unsigned {
  kInventoryCommand = 1u << 0,
  kRemoveCommand = 1u << 1,
  kSweepCommand = 1u << 2,
  kEmptyCommand = 1u << 3,
  kRestoreCommand = 1u << 4,
  kRecoverCommand = 1u << 5,
  kSettingsCommand = 1u << 6,
  kPreviewCommand = 1u << 7,
  kCheckCommand = 1u << 8,
};

// A sub-command's rules, its help and what runs it. A new sub-command is one more bit above,
// one more row of the table, and the bit on each option it takes.
struct CommandSyntax {
  SubCommand command;
  const char* name;
  const char* synopsis;  // after "hbroom ", as the usage line and the help show it
  const char* summary;   // the help's lines on it, each ended by a line end
  bool (*acceptsOperand)(const std::string&);  // nullptr: the command takes none
  const char* missingOperand;                  // nullptr: it may be left out
  // Runs the command on its arguments (those after its name); returns the exit status.
  int (*run)(FileSystem& fs, const std::vector<std::string>& args, CliStreams io);
  bool manyOperands = false;  // it takes several operands, each as `acceptsOperand` says
};

// Every sub-command, in the order the help lists them.
std::span<const CommandSyntax> SubCommands();
// The sub-command called `name`, or nullptr.
const CommandSyntax* FindSubCommand(std::string_view name);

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
  // The one argument that is no option (the title, "temp" or "unused"), when given; for a
  // command that takes several, the first.
  const std::optional<std::string>& operand() const { return operand_; }
  // Every operand, in order.
  const std::vector<std::string>& operands() const { return operands_; }
  // Each value given for the option, in order, with how many operands stood before it.
  std::vector<std::pair<std::size_t, std::string>> Occurrences(std::string_view option) const;

 private:
  friend ParsedArguments ParseArguments(SubCommand command, const std::vector<std::string>& args);

  std::map<std::string, std::string, std::less<>> options_;
  std::optional<std::string> operand_;
  std::vector<std::string> operands_;
  struct Occurrence {
    std::string option;
    std::size_t operandsBefore = 0;
    std::string value;
  };
  std::vector<Occurrence> occurrences_;
};

// Reads the arguments of `command` (those after its name). Options and the operand may come in
// any order; "--" ends the options, so that what follows is the operand even when it begins
// with "-". Throws UsageError for the first argument it refuses, then for a missing operand the
// command needs or two options that exclude each other.
ParsedArguments ParseArguments(SubCommand command, const std::vector<std::string>& args);

}  // namespace hb
