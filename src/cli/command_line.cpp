// The option table, the operands each sub-command takes, and the parser over both.
#include "cli/command_line.h"

#include <algorithm>
#include <iterator>

namespace hb {

namespace {

bool IsPositiveNumber(const std::string& text) {
  if (text.empty() || text.size() > 9 ||
      text.find_first_not_of("0123456789") != std::string::npos) {
    return false;
  }
  return std::stoi(text) > 0;
}

bool IsYesOrNo(const std::string& text) {
  return text == "yes" || text == "no";
}

// Whatever does not look like an option, the empty text included.
bool IsTitle(const std::string& text) {
  return text.empty() || text[0] != '-';
}

bool IsWorkingFolderName(const std::string& text) {
  return text == "temp" || text == "unused";
}

struct OptionSpec {
  const char* name;
  bool takesValue;
  unsigned commands;  // SubCommand bits
  bool (*valueIsValid)(const std::string&) = nullptr;
  const char* invalidValue = nullptr;  // the complaint when valueIsValid refuses
};

constexpr OptionSpec kOptions[] = {
    {"--sim", true, kInventoryCommand | kRemoveCommand | kSweepCommand},
    {"--json", false, kInventoryCommand | kRemoveCommand},
    {"--yes", false, kRemoveCommand | kSweepCommand | kEmptyCommand},
    {"--dry-run", false, kRemoveCommand | kSweepCommand},
    {"--index", true, kRemoveCommand, IsPositiveNumber, "--index takes a number from 1"},
    {"--gauges", true, kRemoveCommand, IsYesOrNo, "--gauges takes yes or no"},
};

struct CommandSyntax {
  SubCommand command;
  const char* name;
  const char* usage;
  bool (*acceptsOperand)(const std::string&);  // nullptr: the command takes none
  const char* missingOperand;                  // nullptr: it may be left out
};

constexpr CommandSyntax kCommands[] = {
    {kInventoryCommand, "inventory", "usage: hbroom inventory [--sim FOLDER] [--json]", nullptr,
     nullptr},
    {kRemoveCommand, "remove",
     "usage: hbroom remove TITLE [--index N] [--gauges yes|no] [--yes] [--dry-run] [--json] "
     "[--sim FOLDER]",
     IsTitle, "which variant?"},
    {kSweepCommand, "sweep", "usage: hbroom sweep [--dry-run] [--yes] [--sim FOLDER]", nullptr,
     nullptr},
    {kEmptyCommand, "empty", "usage: hbroom empty temp|unused [--yes]", IsWorkingFolderName,
     "temp or unused?"},
};

const OptionSpec* FindOption(std::string_view name) {
  const auto it = std::find_if(std::begin(kOptions), std::end(kOptions),
                               [name](const OptionSpec& option) { return option.name == name; });
  return it == std::end(kOptions) ? nullptr : &*it;
}

const CommandSyntax& FindCommand(SubCommand command) {
  return *std::find_if(
      std::begin(kCommands), std::end(kCommands),
      [command](const CommandSyntax& syntax) { return syntax.command == command; });
}

[[noreturn]] void Refuse(const CommandSyntax& syntax, const std::string& complaint) {
  throw UsageError("hbroom " + std::string(syntax.name) + ": " + complaint + " (" + syntax.usage +
                   ")");
}

const OptionSpec& KnownOption(std::string_view name) {
  const OptionSpec* option = FindOption(name);
  if (option == nullptr) {
    throw std::logic_error("hbroom has no option " + std::string(name));
  }
  return *option;
}

}  // namespace

bool ParsedArguments::Has(std::string_view option) const {
  return options_.find(KnownOption(option).name) != options_.end();
}

std::string ParsedArguments::Value(std::string_view option) const {
  const auto it = options_.find(KnownOption(option).name);
  return it == options_.end() ? std::string() : it->second;
}

ParsedArguments ParseArguments(SubCommand command, const std::vector<std::string>& args) {
  const CommandSyntax& syntax = FindCommand(command);
  ParsedArguments parsed;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const OptionSpec* option = FindOption(arg);
    // An option of another command, or one whose value is missing, is just an argument here.
    if (option != nullptr && (option->commands & command) != 0 &&
        (!option->takesValue || i + 1 < args.size())) {
      std::string value;
      if (option->takesValue) {
        value = args[++i];
        if (option->valueIsValid != nullptr && !option->valueIsValid(value)) {
          Refuse(syntax, option->invalidValue);
        }
      }
      parsed.options_[option->name] = std::move(value);
    } else if (!parsed.operand_ && syntax.acceptsOperand != nullptr && syntax.acceptsOperand(arg)) {
      parsed.operand_ = arg;
    } else {
      Refuse(syntax, "unexpected argument '" + arg + "'");
    }
  }
  if (!parsed.operand_ && syntax.missingOperand != nullptr) {
    Refuse(syntax, syntax.missingOperand);
  }
  return parsed;
}

}  // namespace hb
