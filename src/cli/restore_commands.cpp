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
#include "platform/json_writer.h"
#include "records/restore_removal.h"
#include "removal/removal_texts.h"
#include "removal/unused_gauge_sweep.h"

namespace hb {

namespace {

// Carries out the restore and recover commands and turns their outcomes into exit statuses. A
// restore goes through its checks in order: the combination of options, the folders, the record's
// id, then either a dry run that ends with the plan or the real restore, which first refuses while
// a removal is unfinished. Recovery skips that refusal, since unfinished removals are what it
// settles. Wrong combinations of options throw UsageError; later failures are written to the error
// stream and returned as a status.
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

// Fills in the application folder alone, so the records can be listed without a simulator folder
// being set up.
int ListRecords(FileSystem& fs, bool asJson, CliStreams io) {
  ProgramFolders folders;
  folders.AppFolder = AppFolderFrom(fs.CurrentDirectory());
  const RecordListing listing = FindRecords(fs, folders);
  if (asJson) {
    JsonWriter json(JsonStrings::kUtf8, JsonLayout::kCompact);
    json.BeginObject();
    json.ObjectArray("records", listing.records, [&](const StoredRecord& stored) {
      const RemovalRecord& r = stored.record;
      json.Member("id", r.id);
      json.Member("created", r.created);
      json.Member("kind", r.kind == RecordKind::kRemoval ? "removal" : "restore");
      json.Member("state", StateName(r.state));
      json.Member("title", r.title);
      json.Member("of", r.of);
    });
    // Unreadable records are part of the JSON document itself; in the text form they go to the
    // error stream, apart from the rows.
    json.StringArray("unreadable", listing.unreadable);
    json.EndObject();
    io.json << json.text() << "\n";
    // One unreadable record makes the status a failure even though the readable ones were listed,
    // so a script can tell that the list is incomplete.
    return listing.unreadable.empty() ? kExitDone : kExitFailed;
  }
  for (const StoredRecord& stored : listing.records) {
    const RemovalRecord& r = stored.record;
    // Five columns parted by tabs. The title is the one passed through TerminalField, as a tab
    // inside it would shift the columns.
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

// Writes the two recover commands for each unfinished removal, not just the first, and returns
// true when there was at least one. The caller must then stop; nothing here changes a record.
bool RefuseWhileUnfinished(FileSystem& fs, const ProgramFolders& folders, std::ostream& err,
                           RecordsOf which) {
  const std::vector<StoredRecord> unfinished = UnfinishedRemovals(fs, folders, which);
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
    // --json is not among the options refused here, because it chooses the form of the list.
    if (parsed.operand() || parsed.Has("--dry-run") || parsed.Has("--yes") ||
        parsed.Has("--only")) {
      throw UsageError("hbroom restore: --list takes nothing else (usage: hbroom " +
                       std::string(FindSubCommand("restore")->synopsis) + ")");
    }
    return ListRecords(fs, parsed.Has("--json"), io);
  }
  // Reached only without --list, so --json has nothing to format.
  if (parsed.Has("--json")) {
    throw UsageError("hbroom restore: --json goes with --list (usage: hbroom " +
                     std::string(FindSubCommand("restore")->synopsis) + ")");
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
  // Whatever the text, one message: a name that could be an id is no better than any other.
  if (RecordListing listing = FindRecords(fs, folders); FindRecord(listing, id) == nullptr) {
    io.err << "hbroom restore: no removal record has the id '" << TerminalField(id)
           << "' (hbroom restore --list lists them)\n";
    return kExitUsage;
  }
  const std::string only = parsed.Value("--only");
  // Stands before the check for unfinished removals, so a plan can be shown while one is pending.
  // Both ways out of this block return before a frontend exists, so no question is asked.
  if (parsed.Has("--dry-run")) {
    const RestorePlan plan = parsed.Has("--only") ? PlanVariantRestore(fs, folders, id, only)
                                                  : PlanRestore(fs, folders, id);
    // Either a refusal or a conflict stops the plan. The refusal gives the reason when there is
    // one; otherwise the conflicting files are the reason. Conflicts are listed in both cases.
    if (!plan.refusal.empty() || !plan.conflicts.empty()) {
      io.err << "hbroom restore: " << texts::kRestoreRefused << '\n';
      io.err << (plan.refusal.empty() ? "These files stand in the way:" : plan.refusal) << '\n';
      for (const std::string& line : plan.conflicts) {
        io.err << "  " << line << '\n';
      }
      return kExitFailed;
    }
    // The records are read again for this text, since the listing that checked the id went out of
    // scope with its if statement.
    io.out << UndoneRecordText(FindRecords(fs, folders), plan.target.record) << "\n";
    for (const std::string& line : RestoreStepLines(plan.steps)) {
      io.out << "  " << line << '\n';
    }
    return kExitDone;
  }
  // A restore on top of a removal that was cut short is refused before any question is put, and
  // the user is shown how to settle that removal first.
  if (RefuseWhileUnfinished(fs, folders, io.err)) {
    return kExitFailed;
  }
  ConsoleFrontend frontend(io.in, io.out, io.err);
  // Fixed to no whether or not --yes is given: --yes answers the restore questions below and
  // leaves the sweep out.
  frontend.FixAnswer(kAskSweep, false);
  // A declined restore changed nothing: no output, as with every declined command.
  frontend.ToErrors(texts::kCancelled);
  if (parsed.Has("--yes")) {
    frontend.FixAnswer(texts::kAskRestore, true);
    frontend.FixAnswer(texts::kAskRemoveAgain, true);
  }
  Inventory inventory;
  // Tested by the presence of the option, as in the dry run, so that both take the same path for
  // the same arguments.
  if (parsed.Has("--only")) {
    return ExitStatusOf(RestoreVariant(fs, folders, inventory, id, only, true, frontend));
  }
  return ExitStatusOf(RestoreRemoval(fs, folders, inventory, id, true, frontend));
}

int RunRecoverCommand(FileSystem& fs, const std::vector<std::string>& args, CliStreams io) {
  const ParsedArguments parsed = ParseArguments(kRecoverCommand, args);
  // The two are equal when both are given or neither is, so this one test demands exactly one of
  // them.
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
  // Exactly one option is present by now, so the absence of --finish means --rollback.
  const Recovery how = parsed.Has("--finish") ? Recovery::kFinish : Recovery::kRollBack;
  const RestoreOutcome outcome =
      RecoverRemoval(fs, folders, &inventory, *parsed.operand(), how, frontend);
  // As for hbroom remove: a finish that kept files it could not take has left something of the
  // variant behind, which a script must not take for done.
  const MessageDetail* closing = frontend.Informed(texts::kRecoveryCompleted);
  // kDone alone does not decide the status: a closing message with a summary turns it into a
  // failure. A null pointer or an empty summary leaves the outcome to ExitStatusOf.
  if (outcome == RestoreOutcome::kDone && closing != nullptr && !closing->summary.empty()) {
    io.err << "hbroom recover: the finish completed, but the operations its message lists "
              "failed\n";
    return kExitFailed;
  }
  return ExitStatusOf(outcome);
}

}  // namespace hb
