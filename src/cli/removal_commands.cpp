// hbroom remove, sweep and empty: the removal, the unused-gauge sweep and the emptying commands,
// on the same working folders as the program, asking on the terminal unless told the answer.
#include <ostream>

#include "app/start_up.h"
#include "cli/commands.h"
#include "cli/console_frontend.h"
#include "cli/json_writer.h"
#include "inventory/build_inventory.h"
#include "inventory/part_kind.h"
#include "inventory/unused_gauge_sweep.h"
#include "platform/file_system_error.h"
#include "platform/path.h"
#include "removal/empty_working_folders.h"
#include "removal/removal_plan.h"
#include "removal/removal_texts.h"
#include "removal/remove_selected_aircraft.h"

namespace hb {

namespace {

const char* const kRemoveUsage =
    "usage: hbroom remove TITLE [--index N] [--gauges yes|no] [--yes] [--dry-run] [--json] "
    "[--sim FOLDER]";
const char* const kSweepUsage = "usage: hbroom sweep [--dry-run] [--yes] [--sim FOLDER]";
const char* const kEmptyUsage = "usage: hbroom empty temp|unused [--yes]";

// Temp_Path and Unused Gauges, created when missing as the program does at start-up.
void MakeWorkingFolders(FileSystem& fs, const ProgramFolders& folders, std::ostream& err) {
  for (const std::string& failure : CreateWorkingFolders(fs, folders)) {
    err << "hbroom: " << failure << "\n";
  }
}

void WriteFileJson(JsonWriter& json, const PlannedFile& file) {
  json.BeginObject();
  json.Key("source");
  json.String(file.source);
  json.Key("backup");
  json.String(file.backup);
  json.EndObject();
}

void WritePlanJson(const RemovalPlan& plan, std::ostream& out) {
  const AircraftEntry& a = plan.selectedAircraft;
  JsonWriter json;
  json.BeginObject();
  json.Key("title");
  json.String(a.Title);
  json.Key("folder");
  json.String(a.Folder);
  json.Key("row");
  json.Number(static_cast<long long>(plan.row));
  json.Key("blocker");
  json.String(plan.blocker);
  json.Key("backupFolder");
  json.String(plan.backupFolder);
  json.Key("otherVariants");
  json.BeginArray();
  for (const std::string& title : plan.otherVariants) {
    json.String(title);
  }
  json.EndArray();
  json.Key("aircraftCfg");
  json.BeginObject();
  json.Key("path");
  json.String(plan.cfgPath);
  json.Key("backup");
  json.String(plan.cfgBackup);
  json.Key("keepsEarlierBackup");
  json.Bool(plan.cfgBackupExists);
  json.Key("action");
  json.String(plan.rewriteCfg ? "rewrite" : "delete");
  if (plan.rewriteCfg) {
    json.Key("newText");
    json.String(plan.newCfgText);
  }
  json.EndObject();
  json.Key("parts");
  json.BeginArray();
  for (const PlannedPart& part : plan.parts) {
    json.BeginObject();
    json.Key("kind");
    json.String(PartOf(part.kind).name);
    json.Key("name");
    json.String(part.name);
    json.Key("isFolder");
    json.Bool(part.IsFolder());
    json.Key("remove");
    json.Bool(part.remove);
    json.Key("keepReason");
    json.String(part.KeepText());
    json.Key("source");
    json.String(part.source);
    json.Key("backup");
    json.String(part.backup);
    json.Key("files");
    json.BeginArray();
    for (const PlannedFile& file : part.files) {
      WriteFileJson(json, file);
    }
    json.EndArray();
    json.EndObject();
  }
  json.EndArray();
  json.Key("gaugeQuestion");
  json.Bool(plan.askGauges);
  json.Key("noGaugeQuestionReason");
  json.String(plan.noGaugeQuestionReason);
  json.Key("gauges");
  json.BeginArray();
  for (const PlannedGauge& gauge : plan.gauges) {
    json.BeginObject();
    json.Key("entry");
    json.String(gauge.entry);
    json.Key("remove");
    json.Bool(gauge.remove);
    json.Key("keepReason");
    json.String(gauge.KeepText());
    if (gauge.remove) {
      json.Key("file");
      WriteFileJson(json, gauge.file);
    }
    json.EndObject();
  }
  json.EndArray();
  json.Key("removeFolder");
  json.Bool(plan.removeFolder);
  json.Key("keepFolderReason");
  json.String(plan.keepFolderReason);
  json.Key("spared");
  json.BeginArray();
  for (std::size_t i = 0; i < plan.sparedFolders.size(); ++i) {
    json.BeginObject();
    json.Key("folder");
    json.String(plan.sparedFolders[i].text());
    json.Key("reason");
    json.String(plan.sparedReasons[i]);
    json.EndObject();
  }
  json.EndArray();
  json.EndObject();
  out << json.text() << "\n";
}

bool ParseYesNo(const std::string& text, bool& yes) {
  if (text == "yes") {
    yes = true;
    return true;
  }
  if (text == "no") {
    yes = false;
    return true;
  }
  return false;
}

bool ParsePositive(const std::string& text, int& value) {
  if (text.empty() || text.size() > 9 ||
      text.find_first_not_of("0123456789") != std::string::npos) {
    return false;
  }
  value = std::stoi(text);
  return value > 0;
}

}  // namespace

int RunRemoveCommand(FileSystem& fs, const std::vector<std::string>& args, CliStreams io) {
  std::string title;
  bool haveTitle = false;
  int index = 0;
  std::string gauges;
  bool yes = false;
  bool dryRun = false;
  bool asJson = false;
  std::string sim;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool hasValue = i + 1 < args.size();
    if (arg == "--index" && hasValue) {
      if (!ParsePositive(args[++i], index)) {
        io.err << "hbroom remove: --index takes a number from 1 (" << kRemoveUsage << ")\n";
        return 2;
      }
    } else if (arg == "--gauges" && hasValue) {
      gauges = args[++i];
      bool ignored = false;
      if (!ParseYesNo(gauges, ignored)) {
        io.err << "hbroom remove: --gauges takes yes or no (" << kRemoveUsage << ")\n";
        return 2;
      }
    } else if (arg == "--yes") {
      yes = true;
    } else if (arg == "--dry-run") {
      dryRun = true;
    } else if (arg == "--json") {
      asJson = true;
    } else if (arg == "--sim" && hasValue) {
      sim = args[++i];
    } else if (!haveTitle && (arg.empty() || arg[0] != '-')) {
      title = arg;
      haveTitle = true;
    } else {
      io.err << "hbroom remove: unexpected argument '" << arg << "' (" << kRemoveUsage << ")\n";
      return 2;
    }
  }
  if (!haveTitle) {
    io.err << "hbroom remove: which variant? (" << kRemoveUsage << ")\n";
    return 2;
  }
  ProgramFolders folders;
  if (!SetUpFolders(fs, sim, folders, io.err)) {
    return 2;
  }

  ConsoleFrontend frontend(io.in, io.out, io.err);
  frontend.FixAnswer(kAskSweep, false);
  if (yes) {
    frontend.FixAnswer(texts::kConfirmRemoval, true);
  }
  if (!gauges.empty()) {
    frontend.FixAnswer(texts::kAskGauges, gauges == "yes");
  }
  // JSON on stdout stays parseable: the messages go to stderr then.
  frontend.SetQuiet(asJson);
  Inventory inventory;
  BuildInventory(fs, folders, inventory, frontend);

  std::vector<int> lines;
  for (std::size_t i = 0; i < frontend.list().size(); ++i) {
    if (frontend.list()[i] == title) {
      lines.push_back(static_cast<int>(i));
    }
  }
  if (lines.empty()) {
    io.err << "hbroom remove: no variant is titled '" << title << "'\n";
    return 2;
  }
  if (index == 0 && lines.size() > 1) {
    io.err << "hbroom remove: " << lines.size() << " variants are titled '" << title
           << "'; choose one with --index 1 to " << lines.size() << "\n";
    return 2;
  }
  if (index > static_cast<int>(lines.size())) {
    io.err << "hbroom remove: only " << lines.size() << " variants are titled '" << title << "'\n";
    return 2;
  }
  const int line = lines[static_cast<std::size_t>(index == 0 ? 0 : index - 1)];

  if (dryRun) {
    const RemovalPlan plan = PlanRemoval(fs, folders, inventory, static_cast<std::size_t>(line));
    if (asJson) {
      WritePlanJson(plan, io.out);
    } else {
      io.out << RenderPlanText(plan);
    }
    return 0;
  }
  if (asJson) {
    WritePlanJson(PlanRemoval(fs, folders, inventory, static_cast<std::size_t>(line)), io.out);
  }
  MakeWorkingFolders(fs, folders, io.err);
  frontend.Select(line);
  const RemovalOutcome outcome = RemoveSelectedAircraft(fs, folders, inventory, frontend);
  if (outcome == RemovalOutcome::kFailed) {
    io.err << "hbroom remove: the removal stopped before changing anything\n";
    return 1;
  }
  return 0;
}

int RunSweepCommand(FileSystem& fs, const std::vector<std::string>& args, CliStreams io) {
  bool yes = false;
  bool dryRun = false;
  std::string sim;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--yes") {
      yes = true;
    } else if (args[i] == "--dry-run") {
      dryRun = true;
    } else if (args[i] == "--sim" && i + 1 < args.size()) {
      sim = args[++i];
    } else {
      io.err << "hbroom sweep: unexpected argument '" << args[i] << "' (" << kSweepUsage << ")\n";
      return 2;
    }
  }
  ProgramFolders folders;
  if (!SetUpFolders(fs, sim, folders, io.err)) {
    return 2;
  }
  if (!dryRun) {
    MakeWorkingFolders(fs, folders, io.err);
  }
  ConsoleFrontend frontend(io.in, io.out, io.err);
  if (dryRun || yes) {
    frontend.FixAnswer(kAskSweep, !dryRun);
  }
  Inventory inventory;
  if (dryRun) {
    BuildInventory(fs, folders, inventory, frontend);
    for (const std::string& name : ListUnusedGauges(fs, folders, inventory)) {
      io.out << name << "\n";
    }
    return 0;
  }
  const SweepResult result = BuildInventory(fs, folders, inventory, frontend);
  for (const std::string& name : result.moved) {
    io.out << "moved " << name << "\n";
  }
  if (!result.skipped.empty()) {
    io.err << result.skipped.CountLine() << "\n" << result.skipped.Detail();
  }
  return 0;
}

int RunEmptyCommand(FileSystem& fs, const std::vector<std::string>& args, CliStreams io) {
  std::string which;
  bool yes = false;
  for (const std::string& arg : args) {
    if (arg == "--yes") {
      yes = true;
    } else if (which.empty() && (arg == "temp" || arg == "unused")) {
      which = arg;
    } else {
      io.err << "hbroom empty: unexpected argument '" << arg << "' (" << kEmptyUsage << ")\n";
      return 2;
    }
  }
  if (which.empty()) {
    io.err << "hbroom empty: temp or unused? (" << kEmptyUsage << ")\n";
    return 2;
  }
  ProgramFolders folders;
  folders.AppFolder = AppFolderFrom(fs.CurrentDirectory());
  ConsoleFrontend frontend(io.in, io.out, io.err);
  if (yes) {
    frontend.FixAnswer("", true);
  }
  if (which == "temp") {
    EmptyTempFolder(fs, folders, frontend);
  } else {
    EmptyUnusedGaugesFolder(fs, folders, frontend);
  }
  return 0;
}

}  // namespace hb
