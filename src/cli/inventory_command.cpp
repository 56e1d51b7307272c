// hbroom inventory: BuildInventory on the simulator folder, the unused-gauge question answered
// No; the titles one a line, with --long each beside its aircraft.cfg and section, or both
// tables as one JSON object, where a row also names what of its variant Wine cannot open; with
// --sizes each variant also tells what its removal frees.
#include <ostream>

#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/read_only_hangar.h"
#include "cli/terminal_text.h"
#include "inventory/part_kind.h"
#include "inventory/wine_unopenable_entries.h"
#include "platform/byte_text.h"
#include "platform/json_writer.h"
#include "platform/path.h"
#include "removal/unused_gauge_sweep.h"
#include "removal/variant_sizes.h"

namespace hb {

namespace {

bool IsSeparator(char c) {
  return c == kSep || c == '/';
}

// The aircraft.cfg in `folder`, below the simulator folder (Aircraft/Cub/aircraft.cfg), or with
// its whole path when it lies elsewhere.
std::string CfgBelowSimFolder(const std::string& simFolder, const std::string& folder) {
  std::size_t start = simFolder.size();
  const bool below = !simFolder.empty() && start < folder.size() &&
                     folder.compare(0, start, simFolder) == 0 &&
                     (IsSeparator(folder[start]) || IsSeparator(simFolder.back()));
  if (!below) {
    return JoinPath(folder, "aircraft.cfg");
  }
  while (start < folder.size() && IsSeparator(folder[start])) {
    ++start;
  }
  return JoinPath(folder.substr(start), "aircraft.cfg");
}

// The header line that opens the variant's section, without the spaces at its ends.
std::string SectionHeader(const AircraftEntry& row) {
  return TrimSpaces(row.SectionText.substr(0, row.SectionText.find_first_of("\r\n")));
}

// The figure of list line `line` as the text lists end it: a tab, the bytes, a tab, the files;
// nothing without --sizes.
void WriteSizeColumns(const std::vector<FreedSpace>& sizes, std::size_t line, std::ostream& out) {
  if (line < sizes.size()) {
    out << '\t' << sizes[line].bytes << '\t' << sizes[line].files;
  }
}

// Title, tab, aircraft.cfg, tab, section header, with --sizes the figure's columns, and, for a
// variant with entries Wine cannot open, a tab and the note that names them: each field escaped, so
// that the only tabs and line ends on the line are the layout's.
void WriteLongList(FileSystem& fs, const ProgramFolders& folders, const Inventory& inventory,
                   const std::vector<FreedSpace>& sizes, std::ostream& out) {
  for (std::size_t line = 0; line < inventory.ListRows().size(); ++line) {
    const AircraftEntry& row = inventory.AircraftTable()[inventory.ListRows()[line]];
    out << TerminalField(inventory.ListedTitle(line)) << '\t'
        << TerminalField(CfgBelowSimFolder(folders.SimFolder, row.Folder)) << '\t'
        << TerminalField(SectionHeader(row));
    // The figure's columns before the note, which only some lines have.
    WriteSizeColumns(sizes, line, out);
    const std::string note = WineCannotOpenNote(EntriesWineCannotOpen(fs, row), row.Folder);
    if (!note.empty()) {
      out << '\t' << TerminalField(note);
    }
    out << '\n';
  }
}

void WriteInventoryJson(FileSystem& fs, const ProgramFolders& folders, const Inventory& inventory,
                        const std::vector<std::string>& list, const std::vector<FreedSpace>& sizes,
                        std::ostream& out) {
  // The figure of each row that is a list line.
  std::vector<const FreedSpace*> sizeOfRow(inventory.AircraftTable().size());
  for (std::size_t line = 0; line < sizes.size(); ++line) {
    sizeOfRow[inventory.ListRows()[line]] = &sizes[line];
  }
  std::size_t rowIndex = 0;
  JsonWriter json(JsonStrings::kUtf8, JsonLayout::kCompact);
  json.BeginObject();
  json.Member("AircraftFolder", folders.AircraftFolder);
  json.Member("GaugesFolder", folders.GaugesFolder);
  json.ObjectArray("AircraftTable", inventory.AircraftTable(),
                   [&json, &fs, &sizeOfRow, &rowIndex](const AircraftEntry& row) {
                     json.Member("Folder", row.Folder);
                     json.Member("Title", row.Title);
                     for (const PartRow& part : kNamedParts) {
                       json.Member(part.column, row.*part.value);
                     }
                     json.Member("SectionText", row.SectionText);
                     if (const FreedSpace* freed = sizeOfRow[rowIndex++]) {
                       json.Member("FreedBytes", freed->bytes);
                       json.Member("FreedFiles", freed->files);
                     }
                     // Only where there is something to say, so that other rows read as before.
                     const std::vector<UnopenableEntry> unopenable = EntriesWineCannotOpen(fs, row);
                     if (!unopenable.empty()) {
                       json.ObjectArray("WineCannotOpen", unopenable,
                                        [&json](const UnopenableEntry& entry) {
                                          json.Member("path", entry.path);
                                          json.Member("reason", entry.reason);
                                        });
                     }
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
  ReadOnlyHangar hangar(io);
  if (!hangar.Build(fs, parsed.Value("--sim"))) {
    return kExitUsage;
  }
  const ProgramFolders& folders = hangar.folders;
  Inventory& inventory = hangar.inventory;
  ConsoleFrontend& frontend = hangar.frontend;
  // One line each, so that a script can tell a list that may lack variants.
  for (const UnreadEntry& entry : inventory.Unreadable()) {
    io.err << "hbroom inventory: warning: could not read " << entry.path << ": " << entry.reason
           << "\n";
  }
  OfferUnusedGaugeSweep(fs, folders, inventory, frontend);
  const std::vector<FreedSpace> sizes =
      parsed.Has("--sizes") ? SpaceFreedByLine(fs, folders, inventory) : std::vector<FreedSpace>();
  if (parsed.Has("--json")) {
    WriteInventoryJson(fs, folders, inventory, frontend.list(), sizes, io.json);
  } else if (parsed.Has("--long")) {
    WriteLongList(fs, folders, inventory, sizes, io.out);
  } else {
    for (std::size_t line = 0; line < frontend.list().size(); ++line) {
      io.out << TerminalField(frontend.list()[line]);
      WriteSizeColumns(sizes, line, io.out);
      io.out << "\n";
    }
  }
  return kExitDone;
}

}  // namespace hb
