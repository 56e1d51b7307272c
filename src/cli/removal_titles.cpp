// TitlesToRemove and ChosenLines.
#include "cli/removal_titles.h"

#include <algorithm>
#include <ostream>

#include "cli/commands.h"
#include "cli/terminal_text.h"
#include "cli/titled_variant.h"
#include "platform/file_system_error.h"
#include "platform/path.h"

namespace hb {

namespace {

// Turns the arguments of a removal into list lines in two stages. TitlesToRemove gathers the
// operands, gives them their indexes by position and then appends the titles of the file;
// ChosenLines looks each choice up in the inventory through TitledLine. Arguments that make no
// sense leave as a UsageError, while a title the inventory cannot settle is reported on the error
// stream and gives no result.
[[noreturn]] void Refuse(const std::string& complaint) {
  throw UsageError("hbroom remove: " + complaint + " (usage: hbroom " +
                   std::string(FindSubCommand("remove")->synopsis) + ")");
}

// The titles of the file, one a line, its line ends LF or CR LF.
std::vector<std::string> TitlesInFile(FileSystem& fs, const std::string& file, bool utf8) {
  std::string bytes;
  try {
    bytes = fs.ReadFile(IsRelative(file) ? JoinPath(fs.CurrentDirectory(), file) : file);
  } catch (const FileSystemError& error) {
    throw UsageError("hbroom remove: --from " + file + " cannot be read: " + error.reason());
  }
  std::vector<std::string> titles;
  std::size_t start = 0;
  // "A\r\nB" gives "A" from bytes 0 to 2 and "B" from 3 to the end. A last line without LF still
  // counts, and a final LF adds no empty title.
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string::npos) {
      end = bytes.size();
    }
    std::string line = bytes.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') {
      line.pop_back();
    }
    if (!line.empty()) {
      titles.push_back(utf8 ? ArgumentFromUtf8(line) : line);
    }
    start = end + 1;
  }
  if (titles.empty()) {
    throw UsageError("hbroom remove: --from " + file + " holds no title");
  }
  return titles;
}

}  // namespace

std::vector<TitleChoice> TitlesToRemove(FileSystem& fs, const ParsedArguments& parsed, bool utf8) {
  std::vector<TitleChoice> choices;
  for (const std::string& title : parsed.operands()) {
    choices.push_back({title, 0});
  }
  for (const auto& [before, value] : parsed.Occurrences("--index")) {
    // One title takes its --index from anywhere, as it always has.
    std::size_t chosen = choices.size() == 1 ? 0 : before;
    if (choices.size() > 1) {
      if (before == 0) {
        Refuse("with several titles, --index follows the title it chooses");
      }
      chosen = before - 1;
    }
    // Without operands the list is empty here, so an --index beside --from alone is refused too.
    if (chosen >= choices.size()) {
      Refuse("--index chooses no title");
    }
    if (choices[chosen].index != 0 && choices.size() > 1) {
      Refuse("two --index for '" + choices[chosen].title + "'");
    }
    choices[chosen].index = std::stoi(value);
  }
  // Appended only after the indexes are placed: titles from the file would otherwise raise the
  // count and make a single operand follow the rule for several.
  if (parsed.Has("--from")) {
    for (std::string& title : TitlesInFile(fs, parsed.Value("--from"), utf8)) {
      choices.push_back({std::move(title), 0});
    }
  }
  return choices;
}

std::optional<std::vector<std::size_t>> ChosenLines(const Inventory& inventory,
                                                    const std::vector<TitleChoice>& choices,
                                                    std::ostream& err) {
  std::vector<std::size_t> chosen;
  for (const TitleChoice& choice : choices) {
    const std::optional<std::size_t> line =
        TitledLine(inventory, choice.title, choice.index, "remove", err);
    if (!line) {
      return std::nullopt;
    }
    // A line reached twice, say by an operand and again by the file, is kept at its first place.
    if (std::find(chosen.begin(), chosen.end(), *line) == chosen.end()) {
      chosen.push_back(*line);
    }
  }
  return chosen;
}

}  // namespace hb
