// hbroom check: BuildInventory on the simulator folder, then the hangar check; each finding a line
// (the variant's title, a tab, what is wrong and where), a variant's lines together, or all of
// them as one JSON object. The exit status tells a script whether there were any.
#include <ostream>

#include "check/hangar_check.h"
#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/read_only_hangar.h"
#include "cli/terminal_text.h"
#include "platform/json_writer.h"

namespace hb {

namespace {

// The title of the finding's variant; the empty text for a folder of its own.
const std::string& TitleOf(const Inventory& inventory, const Finding& finding) {
  static const std::string none;
  return finding.row ? inventory.AircraftTable()[*finding.row].Title : none;
}

void WriteFindingsJson(const Inventory& inventory, const std::vector<Finding>& findings,
                       std::ostream& out) {
  JsonWriter json(JsonStrings::kUtf8, JsonLayout::kCompact);
  json.BeginObject();
  json.ObjectArray("Findings", findings, [&json, &inventory](const Finding& finding) {
    json.Member("kind", FindingKindName(finding.kind));
    if (finding.row) {
      const AircraftEntry& row = inventory.AircraftTable()[*finding.row];
      json.Member("Title", row.Title);
      json.Member("Folder", row.Folder);
    } else {
      json.Key("Title");
      json.Null();
      json.Key("Folder");
      json.Null();
    }
    json.Member("text", finding.text);
  });
  json.EndObject();
  out << json.text() << "\n";
}

}  // namespace

int RunCheckCommand(FileSystem& fs, const std::vector<std::string>& args, CliStreams io) {
  const ParsedArguments parsed = ParseArguments(kCheckCommand, args);
  ReadOnlyHangar hangar(io);
  if (!hangar.Build(fs, parsed.Value("--sim"))) {
    return kExitUsage;
  }
  const Inventory& inventory = hangar.inventory;
  const std::vector<Finding> findings = CheckHangar(fs, hangar.folders, inventory);
  if (parsed.Has("--json")) {
    WriteFindingsJson(inventory, findings, io.json);
  } else {
    for (const Finding& finding : findings) {
      io.out << TerminalField(TitleOf(inventory, finding)) << '\t' << TerminalField(finding.text)
             << '\n';
    }
  }
  return findings.empty() ? kExitDone : kExitFindings;
}

}  // namespace hb
