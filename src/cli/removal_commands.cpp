// hbroom remove, sweep and empty: the removal, the unused-gauge sweep and the emptying commands,
// on the same working folders as the program, asking on the terminal unless told the answer.
#include <ostream>

#include "app/changing_command.h"
#include "app/settings_file.h"
#include "app/start_up.h"
#include "app/working_folders.h"
#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/console_frontend.h"
#include "cli/plan_json.h"
#include "cli/removal_titles.h"
#include "cli/terminal_text.h"
#include "inventory/build_inventory.h"
#include "platform/file_system_error.h"
#include "platform/path.h"
#include "records/record_store.h"
#include "records/remove_selected_aircraft.h"
#include "removal/empty_working_folders.h"
#include "removal/freed_space.h"
#include "removal/removal_plan.h"
#include "removal/removal_set_plan.h"
#include "removal/removal_texts.h"
#include "removal/unused_gauge_sweep.h"

namespace hb {

namespace {

// Temp_Path and Unused Gauges, created when missing as the program does at start-up.
void MakeWorkingFolders(FileSystem& fs, const ProgramFolders& folders, std::ostream& err) {
  for (const std::string& failure : CreateWorkingFolders(fs, folders)) {
    err << "hbroom: " << failure << "\n";
  }
}

// hbroom's changing commands: another copy at work, or a lock file that cannot be opened, ends
// the command in one line on the error stream; so does a removal cut short, naming the commands
// that settle it.
ChangingCommand CliChange(FileSystem& fs, const ProgramFolders& folders, CliStreams io,
                          RecordsOf which = RecordsOf::kThisSimFolder) {
  ChangingCommand command;
  command.regime = LockRegime::kThrow;
  command.refuseWhileUnfinished = [&fs, &folders, io, which] {
    return RefuseWhileUnfinished(fs, folders, io.err, which);
  };
  return command;
}

}  // namespace

int RunRemoveCommand(FileSystem& fs, const std::vector<std::string>& args, CliStreams io) {
  const ParsedArguments parsed = ParseArguments(kRemoveCommand, args);
  const std::vector<TitleChoice> choices = TitlesToRemove(fs, parsed, TerminalIsUtf8());
  const std::string gauges = parsed.Value("--gauges");
  const bool asJson = parsed.Has("--json");
  ProgramFolders folders;
  if (!SetUpFolders(fs, parsed.Value("--sim"), folders, io.err)) {
    return kExitUsage;
  }

  ConsoleFrontend frontend(io.in, io.out, io.err);
  frontend.FixAnswer(kAskSweep, false);
  frontend.ToErrors(texts::kCancelled);
  if (parsed.Has("--yes")) {
    frontend.FixAnswer(texts::kConfirmRemoval, true);
  }
  if (!gauges.empty()) {
    frontend.FixAnswer(texts::kAskGauges, gauges == "yes");
  } else if (parsed.Has("--yes") && !parsed.Has("--dry-run")) {
    // --yes asks nothing: the gauges, which only their own question removes, stay.
    frontend.FixAnswer(texts::kAskGauges, false,
                       "hbroom remove: --yes keeps the gauges; give --gauges yes to remove them "
                       "too");
  }
  // JSON on stdout stays parseable: the messages go to stderr then.
  frontend.SetQuiet(asJson);
  Inventory inventory;
  // What the build read is checked again after the answer, rather than walked again.
  inventory.KeepSources(!parsed.Has("--dry-run"));
  BuildInventory(fs, folders, inventory, frontend);
  OfferUnusedGaugeSweep(fs, folders, inventory, frontend);

  const std::optional<std::vector<std::size_t>> chosen = ChosenLines(inventory, choices, io.err);
  if (!chosen) {
    return kExitUsage;
  }
  const std::vector<std::size_t>& lines = *chosen;
  const std::size_t line = lines.front();
  const bool several = lines.size() > 1;

  if (parsed.Has("--dry-run") && several) {
    const RemovalSetPlan plan = PlanRemovalSet(fs, folders, inventory, lines);
    if (asJson) {
      WriteSetPlanJson(fs, plan, io.json);
    } else {
      io.out << RenderSetPlanText(plan) << FreedSpaceText(SpaceFreed(fs, plan)) << "\n";
    }
    return kExitDone;
  }
  if (parsed.Has("--dry-run")) {
    const RemovalPlan plan = PlanRemoval(fs, folders, inventory, line);
    if (asJson) {
      WritePlanJson(fs, plan, io.json);
    } else {
      io.out << RenderPlanText(plan) << FreedSpaceText(SpaceFreed(fs, plan)) << "\n";
    }
    return kExitDone;
  }
  RemovalOutcome outcome = RemovalOutcome::kCompleted;
  const ChangeRun run = RunChangingCommand(fs, folders, frontend, CliChange(fs, folders, io), [&] {
    if (asJson && several) {
      WriteSetPlanJson(fs, PlanRemovalSet(fs, folders, inventory, lines), io.json);
    } else if (asJson) {
      WritePlanJson(fs, PlanRemoval(fs, folders, inventory, line), io.json);
    }
    MakeWorkingFolders(fs, folders, io.err);
    // hbroom ends with the removal: a rebuild of the inventory would go unused.
    outcome = RemoveSelectedAircraft(fs, folders, inventory, lines, frontend, false);
    return false;
  });
  if (run == ChangeRun::kUnfinished) {
    return kExitFailed;
  }
  if (outcome == RemovalOutcome::kFailed) {
    io.err << "hbroom remove: the removal stopped before changing anything\n";
    return kExitFailed;
  }
  if (outcome == RemovalOutcome::kFailedPartWay) {
    io.err << (several ? "hbroom remove: the removal stopped part-way; its message names what "
                         "was moved\n"
                       : "hbroom remove: the removal stopped; only the gauges its message names "
                         "were moved\n");
    return kExitFailed;
  }
  // The closing message counts the operations that failed above their lines: what they
  // touched stayed, and a script must not take that for done.
  const MessageDetail* closing = frontend.Informed(texts::kRemovalCompleted);
  if (outcome == RemovalOutcome::kCompleted && closing != nullptr && !closing->summary.empty()) {
    io.err << "hbroom remove: the removal completed, but the operations its message lists failed\n";
    return kExitFailed;
  }
  return outcome == RemovalOutcome::kCancelled ? kExitDeclined : kExitDone;
}

int RunSweepCommand(FileSystem& fs, const std::vector<std::string>& args, CliStreams io) {
  const ParsedArguments parsed = ParseArguments(kSweepCommand, args);
  const bool dryRun = parsed.Has("--dry-run");
  ProgramFolders folders;
  if (!SetUpFolders(fs, parsed.Value("--sim"), folders, io.err)) {
    return kExitUsage;
  }
  if (!dryRun) {
    if (RefuseWhileUnfinished(fs, folders, io.err)) {
      return kExitFailed;
    }
    MakeWorkingFolders(fs, folders, io.err);
  }
  ConsoleFrontend frontend(io.in, io.out, io.err);
  if (dryRun || parsed.Has("--yes")) {
    frontend.FixAnswer(kAskSweep, !dryRun);
  }
  // Standard output holds only the gauge lines; the sweep's messages go to the error stream,
  // but for its count, which those lines tell.
  frontend.SetQuiet(true);
  frontend.Mute(kSweptPrefix);
  Inventory inventory;
  if (dryRun) {
    BuildInventory(fs, folders, inventory, frontend);
    OfferUnusedGaugeSweep(fs, folders, inventory, frontend);
    try {
      for (const std::string& name : ListUnusedGauges(fs, folders, inventory)) {
        io.out << name << "\n";
      }
    } catch (const GaugeUseUnknown& refusal) {
      io.err << refusal.what() << "\n" << DetailText(refusal.detail());
      return kExitFailed;
    }
    return kExitDone;
  }
  BuildInventory(fs, folders, inventory, frontend);
  const SweepResult result = OfferUnusedGaugeSweep(fs, folders, inventory, frontend);
  if (frontend.AnsweredNo(kAskSweep)) {
    io.err << texts::kCancelled << "\n";
    return kExitDeclined;
  }
  std::size_t renamed = 0;  // result.renamed lists its gauges in the order of result.moved
  for (const std::string& name : result.moved) {
    io.out << "moved " << name;
    if (renamed < result.renamed.size() && result.renamed[renamed].name == name) {
      io.out << " as " << result.renamed[renamed++].savedAs;
    }
    io.out << "\n";
  }
  if (!result.skipped.empty()) {
    io.err << DetailText(result.skipped.Detail());
  }
  return result.Refused() ? kExitFailed : kExitDone;
}

int RunEmptyCommand(FileSystem& fs, const std::vector<std::string>& args, CliStreams io) {
  const ParsedArguments parsed = ParseArguments(kEmptyCommand, args);
  ProgramFolders folders;
  folders.AppFolder = AppFolderFrom(fs.CurrentDirectory());
  // The simulator folder, where the settings file names one, so that a working folder lying in
  // it is refused here too.
  ReadSettingsFile(fs, folders);
  ConsoleFrontend frontend(io.in, io.out, io.err);
  if (parsed.Has("--yes")) {
    frontend.FixAnswer("", true);
  }
  // Emptying Temp_Path would take the backups an unfinished removal still needs, whichever
  // simulator folder it was made for.
  EmptyingOutcome outcome = EmptyingOutcome::kEmptied;
  const ChangingCommand change = CliChange(fs, folders, io, RecordsOf::kAnySimFolder);
  const ChangeRun run = RunChangingCommand(fs, folders, frontend, change, [&] {
    outcome = *parsed.operand() == "temp"
                  ? EmptyTempFolder(fs, folders, frontend,
                                    [&] { return RecordsGoingWithTemp(fs, folders); })
                  : EmptyUnusedGaugesFolder(fs, folders, frontend);
    return false;
  });
  if (run == ChangeRun::kUnfinished) {
    return kExitFailed;
  }
  switch (outcome) {
    case EmptyingOutcome::kEmptied:
      return kExitDone;
    case EmptyingOutcome::kDeclined:
      return kExitDeclined;
    case EmptyingOutcome::kBusy:
    case EmptyingOutcome::kFailed:
    case EmptyingOutcome::kLeftSome:
      // Something stayed: the message said what; a script must not take it for done.
      return kExitFailed;
  }
  return kExitFailed;
}

}  // namespace hb
