// hbroom: the help, the dispatch of the sub-commands, and the one place where a failure becomes
// a line on the error stream and an exit status.
#include "cli/hbroom.h"

#include <exception>
#include <ostream>

#include "app/version.h"
#include "cli/command_line.h"
#include "cli/commands.h"

namespace hb {

namespace {

// Deeper than the two spaces before each synopsis, so that a summary reads as belonging to the
// command above it.
constexpr const char* kHelpIndent = "      ";

// Puts the indent before the first character and before each character that follows a line end.
// "a\nb\n" gives two indented lines and no stray spaces after the last line end; an empty text
// stays empty.
std::string Indented(const char* lines) {
  std::string out;
  for (const char* c = lines; *c != '\0'; ++c) {
    // The test for the first character has to come first: it keeps c[-1] from reading before the
    // text begins.
    if (c == lines || c[-1] == '\n') {
      out += kHelpIndent;
    }
    out += *c;
  }
  return out;
}

// The commands come from the SubCommands() table, so an entry added there shows up here by itself.
// Nothing is added after a summary, so each one has to bring its own closing line end.
std::string UsageText() {
  std::string text =
      "Usage: hbroom COMMAND [OPTIONS]\n"
      "Removes one aircraft variant from a classic flight simulator without breaking the "
      "others.\n"
      "\n"
      "Commands:\n";
  for (const CommandSyntax& syntax : SubCommands()) {
    text += std::string("  ") + syntax.synopsis + "\n" + Indented(syntax.summary);
  }
  text += std::string("  help [COMMAND]\n") + kHelpIndent +
          "print this text, or what one command takes (as --help [COMMAND])\n" + "  --version\n" +
          kHelpIndent + "print the version\n";
  // The exit statuses are spelled out by hand here: a change to the kExit constants has to be made
  // in this text too.
  text +=
      "\n"
      "\"--\" ends the options: what follows is the title even when it begins with \"-\".\n"
      "Results go to standard output; error messages, warnings and questions to standard "
      "error.\n"
      "Control characters in titles and paths are shown as \\xHH, two lower-case hex digits\n"
      "(ESC as \\x1b); --json output escapes them as JSON does.\n"
      "\n"
      "Exit status: 0 done; 1 the removal ended in its error message, something stayed, or\n"
      "another failure; 2 bad arguments, no such variant, or no simulator or Aircraft folder;\n"
      "3 a question answered No (or left unanswered); 4 hbroom check found something.\n"
      "\n"
      "The working folders (Temp_Path, Unused Gauges, hbroom_set.cfg) are those of the current\n"
      "directory, as for the program itself.\n";
  return text;
}

bool IsHelp(const std::string& arg) {
  return arg == "help" || arg == "--help" || arg == "-h";
}

// args[0] is the help word itself, so one argument means the whole text, args[1] names a command
// and args[2] is the first one too many.
int RunHelp(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.size() == 1) {
    out << UsageText();
    return kExitDone;
  }
  if (args.size() > 2) {
    err << "hbroom help: unexpected argument '" << args[2] << "' (usage: hbroom help [COMMAND])\n";
    return kExitUsage;
  }
  const CommandSyntax* syntax = FindSubCommand(args[1]);
  if (syntax == nullptr) {
    err << "hbroom help: unknown command '" << args[1] << "' (try hbroom --help)\n";
    return kExitUsage;
  }
  out << "usage: hbroom " << syntax->synopsis << "\n" << syntax->summary;
  return kExitDone;
}

}  // namespace

int RunHbroom(FileSystem& fs, const std::vector<std::string>& args, std::istream& in,
              std::ostream& out, std::ostream& err, std::ostream& json) {
  // The same text as help prints, but on the error stream and with a failing status, since no
  // command was given.
  if (args.empty()) {
    err << UsageText();
    return kExitUsage;
  }
  const std::string& command = args[0];
  if (command == "--version") {
    out << "hbroom (Hangarbroom) " << kVersion << "\n";
    return kExitDone;
  }
  if (IsHelp(command)) {
    return RunHelp(args, out, err);
  }
  const CommandSyntax* syntax = FindSubCommand(command);
  if (syntax == nullptr) {
    err << "hbroom: unknown command '" << command << "' (try hbroom --help)\n";
    return kExitUsage;
  }
  // The command's own name is dropped, so a sub-command sees only its options and operand. args is
  // not empty at this point, which keeps begin() + 1 valid.
  const std::vector<std::string> rest(args.begin() + 1, args.end());
  try {
    return syntax->run(fs, rest, CliStreams{in, out, err, json});
  } catch (const UsageError& error) {
    // Printed without a prefix, unlike the failures below: the text of a usage error already names
    // its command, as in "hbroom preview: where to?".
    err << error.what() << "\n";
    return kExitUsage;
  } catch (const std::exception& error) {
    // A failure no command reports itself still ends in one line and a failing status.
    err << "hbroom: " << error.what() << "\n";
    return kExitFailed;
  }
}

}  // namespace hb
