// hbroom restore and recover: the removal records listed, a removal undone, and one that was cut
// short finished or rolled back.
#include <ostream>

#include "app/start_up.h"
#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/console_frontend.h"
#include "cli/terminal_text.h"
#include "inventory/build_inventory.h"
#include "platform/file_system_error.h"
#include "records/restore_removal.h"
#include "removal/removal_texts.h"
#include "removal/unused_gauge_sweep.h"

namespace hb {

namespace {

int ExitStatusOf(RestoreOutcome outcome) {
  switch (outcome) {
    case RestoreOutcome::kDone:
      return kExitDone;
    case RestoreOutcome::kCancelled:
      return kExitDeclined;
    default:
      return kExitFailed;
  }
}

int ListRecords(FileSystem& fs, CliStreams io) {
  ProgramFolders folders;
  folders.AppFolder = AppFolderFrom(fs.CurrentDirectory());
  const RecordListing listing = FindRecords(fs, folders);
  for (const StoredRecord& stored : listing.records) {
    const RemovalRecord& r = stored.record;
    io.out << r.id << '\t' << r.created << '\t'
           << (r.kind == RecordKind::kRemoval ? "removal" : "restore") << '\t' << StateName(r.state)
           << '\t' << TerminalField(r.title) << '\n';
  }
  for (const std::string& line : listing.unreadable) {
    io.err << "hbroom restore: not a record: " << line << '\n';
  }
  return listing.unreadable.empty() ? kExitDone : kExitFailed;
}

}  // namespace

bool RefuseWhileUnfinished(FileSystem& fs, const ProgramFolders& folders, std::ostream& err) {
  const std::vector<StoredRecord> unfinished = UnfinishedRemovals(fs, folders);
  for (const StoredRecord& stored : unfinished) {
    err << "hbroom: " << CutShortText(stored.record)
        << "\n  finish it:     hbroom recover --finish " << stored.record.id
        << "\n  roll it back:  hbroom recover --rollback " << stored.record.id << '\n';
  }
  return !unfinished.empty();
}

int RunRestoreCommand(FileSystem& fs, const std::vector<std::string>& args, CliStreams io) {
  const ParsedArguments parsed = ParseArguments(kRestoreCommand, args);
  if (parsed.Has("--list")) {
    if (parsed.operand() || parsed.Has("--dry-run") || parsed.Has("--yes")) {
      throw UsageError("hbroom restore: --list takes nothing else (usage: hbroom " +
                       std::string(FindSubCommand("restore")->synopsis) + ")");
    }
    return ListRecords(fs, io);
  }
  if (!parsed.operand()) {
    throw UsageError("hbroom restore: which record? (usage: hbroom " +
                     std::string(FindSubCommand("restore")->synopsis) + ")");
  }
  const std::string& id = *parsed.operand();
  ProgramFolders folders;
  if (!SetUpFolders(fs, parsed.Value("--sim"), folders, io.err)) {
    return kExitUsage;
  }
  if (parsed.Has("--dry-run")) {
    const RestorePlan plan = PlanRestore(fs, folders, id);
    if (!plan.refusal.empty() || !plan.conflicts.empty()) {
      io.err << "hbroom restore: " << texts::kRestoreRefused << '\n';
      io.err << (plan.refusal.empty() ? "These files stand in the way:" : plan.refusal) << '\n';
      for (const std::string& line : plan.conflicts) {
        io.err << "  " << line << '\n';
      }
      return kExitFailed;
    }
    io.out << UndoneRecordText(FindRecords(fs, folders), plan.target.record) << "\n";
    for (const std::string& line : RestoreStepLines(plan.steps)) {
      io.out << "  " << line << '\n';
    }
    return kExitDone;
  }
  if (RefuseWhileUnfinished(fs, folders, io.err)) {
    return kExitFailed;
  }
  ConsoleFrontend frontend(io.in, io.out, io.err);
  frontend.FixAnswer(kAskSweep, false);
  if (parsed.Has("--yes")) {
    frontend.FixAnswer(texts::kAskRestore, true);
    frontend.FixAnswer(texts::kAskRemoveAgain, true);
  }
  Inventory inventory;
  return ExitStatusOf(RestoreRemoval(fs, folders, inventory, id, true, frontend));
}

int RunRecoverCommand(FileSystem& fs, const std::vector<std::string>& args, CliStreams io) {
  const ParsedArguments parsed = ParseArguments(kRecoverCommand, args);
  if (parsed.Has("--finish") == parsed.Has("--rollback")) {
    throw UsageError("hbroom recover: --finish or --rollback? (usage: hbroom " +
                     std::string(FindSubCommand("recover")->synopsis) + ")");
  }
  ProgramFolders folders;
  if (!SetUpFolders(fs, parsed.Value("--sim"), folders, io.err)) {
    return kExitUsage;
  }
  ConsoleFrontend frontend(io.in, io.out, io.err);
  frontend.FixAnswer(kAskSweep, false);
  Inventory inventory;
  const Recovery how = parsed.Has("--finish") ? Recovery::kFinish : Recovery::kRollBack;
  return ExitStatusOf(RecoverRemoval(fs, folders, &inventory, *parsed.operand(), how, frontend));
}

}  // namespace hb
