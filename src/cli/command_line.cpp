// The sub-command table, the option table, the operands each sub-command takes, and the parser
// over them.
#include "cli/command_line.h"

#include <algorithm>
#include <iterator>

#include "app/sim_version.h"
#include "cli/commands.h"

namespace hb {

namespace {

// Nine digits at most keep the value within a 32-bit int, so std::stoi cannot throw: "999999999"
// passes and "1000000000" is refused by its length. The digit test refuses signs and spaces too.
// "007" passes as 7, while "000" gets through the first test and fails the last.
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

// Any text, the empty one included; before "--" the parser offers none that begins with "-".
bool IsTitle(const std::string&) {
  return true;
}

bool IsNotEmpty(const std::string& text) {
  return !text.empty();
}

bool IsWorkingFolderName(const std::string& text) {
  return text == "temp" || text == "unused";
}

// A record's id as its file is named: "20261223T222541Z", maybe with "-2" after it.
bool IsRecordId(const std::string& text) {
  // Only the characters and the length are tested, so "2026" passes too. No dot, slash or
  // backslash gets through, so the id stays a single name.
  return !text.empty() && text.size() <= 40 &&
         text.find_first_not_of("0123456789TZ-") == std::string::npos;
}

bool IsSimVersionCode(const std::string& text) {
  for (const SimVersionRow& version : kSimVersions) {
    // Comparing as text takes only the plain form of a code: "01" is refused here, though
    // IsPositiveNumber takes it. The complaint on the --version row spells the codes out, so a
    // change to kSimVersions needs that text changed as well.
    if (text == std::to_string(version.code)) {
      return true;
    }
  }
  return false;
}

// The parser uses valueName and invalidValue without a null test, so a row with takesValue needs
// the first and a row with valueIsValid needs the second. With valueIsValid null any value is
// taken, the empty one too.
struct OptionSpec {
  const char* name;
  bool takesValue;
  unsigned commands;  // SubCommand bits
  bool (*valueIsValid)(const std::string&) = nullptr;
  const char* invalidValue = nullptr;  // the complaint when valueIsValid refuses
  // Naming it on one of the two rows is enough, because the parser tests whether both were given.
  const char* excludes = nullptr;      // an option that may not be given with this one
  const char* valueName = nullptr;     // what its value is, for one given without it
  bool givesOperands = false;          // given, the command's operand may be left out
};

// Names must differ: FindOption stops at the first match, so a second row of the same name would
// never be reached.
constexpr OptionSpec kOptions[] = {
    {"--sim", true,
     kInventoryCommand | kRemoveCommand | kSweepCommand | kRestoreCommand | kRecoverCommand |
         kSettingsCommand | kPreviewCommand | kCheckCommand,
     nullptr, nullptr, nullptr, "a FOLDER"},
    {"--json", false, kInventoryCommand | kRemoveCommand | kRestoreCommand | kCheckCommand},
    {"--long", false, kInventoryCommand, nullptr, nullptr, "--json"},
    {"--sizes", false, kInventoryCommand},
    {"--yes", false, kRemoveCommand | kSweepCommand | kEmptyCommand | kRestoreCommand},
    {"--dry-run", false, kRemoveCommand | kSweepCommand | kRestoreCommand},
    {"--list", false, kRestoreCommand},
    {"--finish", false, kRecoverCommand, nullptr, nullptr, "--rollback"},
    {"--rollback", false, kRecoverCommand},
    {"--index", true, kRemoveCommand | kPreviewCommand, IsPositiveNumber,
     "--index takes a number from 1", nullptr, "a number N"},
    {"--gauges", true, kRemoveCommand, IsYesOrNo, "--gauges takes yes or no", nullptr, "yes or no"},
    {"--version", true, kSettingsCommand, IsSimVersionCode, "--version takes 1, 2, 3 or 4", nullptr,
     "a number N"},
    {"--out", true, kPreviewCommand, nullptr, nullptr, nullptr, "a FILE"},
    {"--from", true, kRemoveCommand, nullptr, nullptr, nullptr, "a FILE", true},
    {"--only", true, kRestoreCommand, IsNotEmpty, "--only takes a title", nullptr, "a TITLE"},
};

constexpr const char* kEndOfOptions = "--";

// Every SubCommand bit needs its row here, because SyntaxOf dereferences its search result without
// a test for a miss. The restore row leaves missingOperand null since "restore --list" has no ID,
// so the parser lets a missing ID pass, and it does not check the form of one that is given.
constexpr CommandSyntax kCommands[] = {
    {kInventoryCommand, "inventory", "inventory [--sim FOLDER] [--json] [--long] [--sizes]",
     "list the variants, one title a line (or print both tables as JSON); --long adds to each\n"
     "title a tab, its aircraft.cfg below the simulator folder, a tab and its section header,\n"
     "and where Wine cannot open an entry of the variant a tab and a note naming each;\n"
     "--sizes adds to each the bytes and the files its removal frees, after a tab each (in\n"
     "the JSON object, FreedBytes and FreedFiles)\n",
     nullptr, nullptr, RunInventoryCommand},
    {kRemoveCommand, "remove",
     "remove [--index N] [--gauges yes|no] [--yes] [--dry-run] [--json] [--sim FOLDER] "
     "[--from FILE] [--] TITLE...",
     "remove one variant, or several as one, backing up every file it deletes\n"
     "  --index N        the N-th of the variants titled TITLE, from 1, in list order; with\n"
     "                   several titles, it follows the title it chooses\n"
     "  --from FILE      the titles to remove too, one a line\n"
     "  --gauges yes|no  the answer to the gauge question; with --yes and without it, the\n"
     "                   gauges stay\n"
     "  --yes            confirm the removal without asking\n"
     "  --dry-run        print the plan and the space it frees; change nothing\n"
     "  --json           print the plan as JSON; the messages go to stderr\n"
     "  --sim FOLDER     the simulator folder instead of the one in hbroom_set.cfg\n",
     IsTitle, "which variant?", RunRemoveCommand, true},
    {kSweepCommand, "sweep", "sweep [--dry-run] [--yes] [--sim FOLDER]",
     "move gauges that no panel names into Unused Gauges\n", nullptr, nullptr, RunSweepCommand},
    {kEmptyCommand, "empty", "empty temp|unused [--yes]", "empty Temp_Path or Unused Gauges\n",
     IsWorkingFolderName, "temp or unused?", RunEmptyCommand},
    {kRestoreCommand, "restore",
     "restore --list [--json] | restore [--dry-run] [--yes] [--sim FOLDER] [--only TITLE] ID",
     "list the removal records, newest first (--json: as JSON), or undo the removal (or\n"
     "restore) of record ID\n"
     "  --only TITLE     of a removal of several variants, restore the one titled TITLE; the\n"
     "                   record restores the others later\n",
     IsTitle, nullptr, RunRestoreCommand},
    {kRecoverCommand, "recover", "recover --finish|--rollback [--sim FOLDER] ID",
     "finish, or roll back, a removal or restore that was cut short\n", IsRecordId, "which record?",
     RunRecoverCommand},
    {kSettingsCommand, "settings", "settings --sim FOLDER [--version N]",
     "write hbroom_set.cfg here: the simulator folder, and its version (1 FS98, 2 FS2000,\n"
     "3 FS2002, 4 CFS2; 1 when not given), as the settings window does\n",
     nullptr, nullptr, RunSettingsCommand},
    {kPreviewCommand, "preview", "preview [--index N] --out FILE [--sim FOLDER] [--] TITLE",
     "write the picture of one variant as a PNG file: its thumbnail, else the largest image of\n"
     "its texture folder that decodes, its transparent parts over a checkerboard\n"
     "  --index N        the N-th of the variants titled TITLE, from 1, in list order\n"
     "  --out FILE       the PNG file to write\n"
     "  --sim FOLDER     the simulator folder instead of the one in hbroom_set.cfg\n",
     IsTitle, "which variant?", RunPreviewCommand},
    {kCheckCommand, "check", "check [--sim FOLDER] [--json]",
     "list what will not load or is wasted: each finding a line, the variant's title (empty for\n"
     "a folder of no variant), a tab, what is wrong and where; exit status 4 when there are any\n",
     nullptr, nullptr, RunCheckCommand},
};

// The whole text must match, so "--sim=X" is no option; with its leading "-" it is then refused as
// an unexpected argument, unless "--" came before it.
const OptionSpec* FindOption(std::string_view name) {
  const auto it = std::find_if(std::begin(kOptions), std::end(kOptions),
                               [name](const OptionSpec& option) { return option.name == name; });
  return it == std::end(kOptions) ? nullptr : &*it;
}

const CommandSyntax& SyntaxOf(SubCommand command) {
  return *std::find_if(
      std::begin(kCommands), std::end(kCommands),
      [command](const CommandSyntax& syntax) { return syntax.command == command; });
}

// For "check x" the text is "hbroom check: unexpected argument 'x' (usage: hbroom check [--sim
// FOLDER] [--json])". It never returns, so the code after each call can rely on the test having
// passed.
[[noreturn]] void Refuse(const CommandSyntax& syntax, const std::string& complaint) {
  throw UsageError("hbroom " + std::string(syntax.name) + ": " + complaint + " (usage: hbroom " +
                   syntax.synopsis + ")");
}

// Looks in the whole table, not at what one command takes: asking for --gauges on the arguments of
// check just finds it not given. A std::logic_error is no UsageError, so a handler for refused
// arguments does not catch it.
const OptionSpec& KnownOption(std::string_view name) {
  const OptionSpec* option = FindOption(name);
  if (option == nullptr) {
    throw std::logic_error("hbroom has no option " + std::string(name));
  }
  return *option;
}

}  // namespace

std::span<const CommandSyntax> SubCommands() {
  return kCommands;
}

const CommandSyntax* FindSubCommand(std::string_view name) {
  const auto it = std::find_if(std::begin(kCommands), std::end(kCommands),
                               [name](const CommandSyntax& syntax) { return syntax.name == name; });
  return it == std::end(kCommands) ? nullptr : &*it;
}

bool ParsedArguments::Has(std::string_view option) const {
  return options_.find(KnownOption(option).name) != options_.end();
}

// For "remove A --index 2 B --index 1" the result for --index is (1, "2"), (2, "1"), so a caller
// can tie each value to the title before it; Value would give only "1".
std::vector<std::pair<std::size_t, std::string>> ParsedArguments::Occurrences(
    std::string_view option) const {
  const std::string name = KnownOption(option).name;
  std::vector<std::pair<std::size_t, std::string>> found;
  for (const Occurrence& occurrence : occurrences_) {
    if (occurrence.option == name) {
      found.emplace_back(occurrence.operandsBefore, occurrence.value);
    }
  }
  return found;
}

// The empty text also comes back for an option given with an empty value and for one that takes
// none; Has tells these from an absent one.
std::string ParsedArguments::Value(std::string_view option) const {
  const auto it = options_.find(KnownOption(option).name);
  return it == options_.end() ? std::string() : it->second;
}

// Each argument is tried as the end marker, then as an option, then as an operand, and refused if
// it is none of them. In "remove --index 2 -- -X", --index is stored with "2", "--" sets
// optionsEnded, and so "-X" skips the option lookup and becomes the operand.
ParsedArguments ParseArguments(SubCommand command, const std::vector<std::string>& args) {
  const CommandSyntax& syntax = SyntaxOf(command);
  ParsedArguments parsed;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (!optionsEnded && arg == kEndOfOptions) {
      optionsEnded = true;
      continue;
    }
    const OptionSpec* option = optionsEnded ? nullptr : FindOption(arg);
    // Tested on its own so that the complaint can say what is missing; otherwise a last "--sim"
    // would end as an unexpected argument.
    if (option != nullptr && (option->commands & command) != 0 && option->takesValue &&
        i + 1 == args.size()) {
      Refuse(syntax, std::string(option->name) + " needs " + option->valueName + " after it");
    }
    // An option of another command, or one whose value is missing, is just an argument here.
    if (option != nullptr && (option->commands & command) != 0 &&
        (!option->takesValue || i + 1 < args.size())) {
      std::string value;
      if (option->takesValue) {
        // The next argument is the value whatever it looks like: "--sim --json" makes "--json" the
        // folder. Moving i past it keeps it from being read again as an argument.
        value = args[++i];
        if (option->valueIsValid != nullptr && !option->valueIsValid(value)) {
          Refuse(syntax, option->invalidValue);
        }
      }
      // This has to come before the next line, which moves value away. For a repeated option this
      // list keeps each value, while options_ keeps the last.
      parsed.occurrences_.push_back({option->name, parsed.operands_.size(), value});
      parsed.options_[option->name] = std::move(value);
    } else if ((!parsed.operand_ || syntax.manyOperands) && syntax.acceptsOperand != nullptr &&
               (optionsEnded || arg.empty() || arg[0] != '-') && syntax.acceptsOperand(arg)) {
      // Without manyOperands a second operand never gets here: "preview A B" is refused at "B". An
      // empty argument does, where the command's acceptsOperand is IsTitle.
      if (!parsed.operand_) {
        parsed.operand_ = arg;
      }
      parsed.operands_.push_back(arg);
    } else {
      // Reached by an option of another command ("check --yes"), an unknown option, a surplus
      // operand, or one that acceptsOperand refuses ("empty x").
      Refuse(syntax, "unexpected argument '" + arg + "'");
    }
  }
  // "remove --from FILE" passes without a title because of this. The file is not opened here, so a
  // command must still allow for operands() being empty.
  const bool operandsGiven =
      std::any_of(std::begin(kOptions), std::end(kOptions), [&](const OptionSpec& option) {
        return option.givesOperands && (option.commands & command) != 0 &&
               parsed.options_.count(option.name) != 0;
      });
  if (!parsed.operand_ && !operandsGiven && syntax.missingOperand != nullptr) {
    Refuse(syntax, syntax.missingOperand);
  }
  // Done after the loop so that the order of the arguments does not matter: "inventory --json
  // --long" is refused just as "--long --json" is.
  for (const OptionSpec& option : kOptions) {
    if (option.excludes != nullptr && parsed.options_.count(option.name) != 0 &&
        parsed.options_.count(option.excludes) != 0) {
      Refuse(syntax, std::string(option.name) + " and " + option.excludes + " exclude each other");
    }
  }
  return parsed;
}

}  // namespace hb
