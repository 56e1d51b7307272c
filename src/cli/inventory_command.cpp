// hbroom inventory: BuildInventory on the simulator folder, the unused-gauge question answered
// No; the titles one a line, or both tables as one JSON object.
#include <ostream>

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
  json.Key("AircraftFolder");
  json.String(folders.AircraftFolder);
  json.Key("GaugesFolder");
  json.String(folders.GaugesFolder);
  json.Key("AircraftTable");
  json.BeginArray();
  for (const AircraftEntry& row : inventory.AircraftTable()) {
    json.BeginObject();
    const auto field = [&json](std::string_view name, const std::string& value) {
      json.Key(name);
      json.String(value);
    };
    field("Folder", row.Folder);
    field("Title", row.Title);
    for (const PartRow& part : kNamedParts) {
      field(part.column, row.*part.value);
    }
    field("SectionText", row.SectionText);
    json.EndObject();
  }
  json.EndArray();
  json.Key("PanelTable");
  json.BeginArray();
  for (const PanelEntry& row : inventory.PanelTable()) {
    json.BeginObject();
    json.Key("PanelFolder");
    json.String(row.PanelFolder);
    json.Key("GaugeList");
    json.String(row.GaugeList);
    json.Key("UsesAlias");
    json.Bool(row.UsesAlias);
    json.EndObject();
  }
  json.EndArray();
  json.Key("BorrowedPanels");
  json.BeginArray();
  for (const std::string& folder : inventory.BorrowedPanels()) {
    json.String(folder);
  }
  json.EndArray();
  json.Key("List1");
  json.BeginArray();
  for (const std::string& title : list) {
    json.String(title);
  }
  json.EndArray();
  json.EndObject();
  out << json.text() << "\n";
}

}  // namespace

int RunInventoryCommand(FileSystem& fs, const std::vector<std::string>& args, CliStreams io) {
  std::string sim;
  bool asJson = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--json") {
      asJson = true;
    } else if (args[i] == "--sim" && i + 1 < args.size()) {
      sim = args[++i];
    } else {
      io.err << "hbroom inventory: unexpected argument '" << args[i]
             << "' (usage: hbroom inventory [--sim FOLDER] [--json])\n";
      return 2;
    }
  }
  ProgramFolders folders;
  if (!SetUpFolders(fs, sim, folders, io.err)) {
    return 2;
  }
  ConsoleFrontend frontend(io.in, io.out, io.err);
  frontend.FixAnswer("", false);
  Inventory inventory;
  BuildInventory(fs, folders, inventory, frontend);
  if (asJson) {
    WriteInventoryJson(folders, inventory, frontend.list(), io.out);
  } else {
    for (const std::string& title : frontend.list()) {
      io.out << title << "\n";
    }
  }
  return 0;
}

}  // namespace hb
