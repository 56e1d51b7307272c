// hbroom inventory: BuildInventory on the simulator folder, the unused-gauge question answered
// No; the titles one a line, or both tables as one JSON object.
#include <ostream>

#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/console_frontend.h"
#include "cli/json_writer.h"
#include "inventory/build_inventory.h"
#include "inventory/part_kind.h"

namespace hb {

namespace {

void WriteInventoryJson(const ProgramFolders& folders, const Inventory& inventory,
                        const std::vector<std::string>& list, std::ostream& out) {
  JsonWriter json;
  json.BeginObject();
  json.Member("AircraftFolder", folders.AircraftFolder);
  json.Member("GaugesFolder", folders.GaugesFolder);
  json.ObjectArray("AircraftTable", inventory.AircraftTable(), [&json](const AircraftEntry& row) {
    json.Member("Folder", row.Folder);
    json.Member("Title", row.Title);
    for (const PartRow& part : kNamedParts) {
      json.Member(part.column, row.*part.value);
    }
    json.Member("SectionText", row.SectionText);
  });
  json.ObjectArray("PanelTable", inventory.PanelTable(), [&json](const PanelEntry& row) {
    json.Member("PanelFolder", row.PanelFolder);
    json.Member("GaugeList", row.GaugeList);
    json.Member("UsesAlias", row.UsesAlias);
  });
  json.StringArray("BorrowedPanels", inventory.BorrowedPanels());
  json.StringArray("BorrowedSounds", inventory.BorrowedSounds());
  json.ObjectArray("Unreadable", inventory.Unreadable(), [&json](const UnreadEntry& entry) {
    json.Member("path", entry.path);
    json.Member("reason", entry.reason);
  });
  // The key keeps the list box's old name: scripts read this output.
  json.StringArray("List1", list);
  json.EndObject();
  out << json.text() << "\n";
}

}  // namespace

int RunInventoryCommand(FileSystem& fs, const std::vector<std::string>& args, CliStreams io) {
  const ParsedArguments parsed = ParseArguments(kInventoryCommand, args);
  ProgramFolders folders;
  if (!SetUpFolders(fs, parsed.Value("--sim"), folders, io.err)) {
    return 2;
  }
  ConsoleFrontend frontend(io.in, io.out, io.err);
  frontend.FixAnswer("", false);
  Inventory inventory;
  BuildInventory(fs, folders, inventory, frontend);
  if (parsed.Has("--json")) {
    WriteInventoryJson(folders, inventory, frontend.list(), io.json);
  } else {
    for (const std::string& title : frontend.list()) {
      io.out << title << "\n";
    }
  }
  return 0;
}

}  // namespace hb
