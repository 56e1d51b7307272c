// WritePlanJson: the plan's fields as members, its parts, gauges, the entries Wine cannot open,
// leftover files and spared folders as arrays of objects, and the space it frees.
#include "cli/plan_json.h"

#include <ostream>
#include <string>
#include <utility>

#include "inventory/part_kind.h"
#include "platform/file_system_error.h"
#include "platform/json_writer.h"
#include "removal/cfg_rewrite.h"
#include "removal/freed_space.h"

namespace hb {

namespace {

// Writes into whichever object is open and neither opens nor closes one, so it serves both the
// file lists and the single "file" object of a gauge.
void WriteFileMembers(JsonWriter& json, const PlannedFile& file) {
  json.Member("source", file.source);
  json.Member("backup", file.backup);
  json.Member("numbered", file.numbered);
  json.Member("alreadyThere", file.alreadyThere);
}

// Gives the files of a part and the leftover files the same shape; an empty list is still written,
// as an empty array.
void WriteFilesJson(JsonWriter& json, std::string_view name,
                    const std::vector<PlannedFile>& files) {
  json.ObjectArray(name, files, [&json](const PlannedFile& file) { WriteFileMembers(json, file); });
}

// The plan's members, in the object the writer has open.
void WritePlanMembers(FileSystem& fs, const RemovalPlan& plan, JsonWriter& json) {
  // Opens no object of its own, so that the same members can stand at the top level for one plan
  // or inside an element of "plans" for a set.
  const AircraftEntry& a = plan.selectedAircraft;
  json.Member("title", a.Title);
  json.Member("folder", a.Folder);
  json.Member("row", static_cast<long long>(plan.row));
  json.Member("blocker", plan.blocker);
  json.Member("backupFolder", plan.backupFolder);
  json.StringArray("otherVariants", plan.otherVariants);
  // Key only names the member; the object that is its value has to be opened straight after it.
  json.Key("aircraftCfg");
  json.BeginObject();
  json.Member("path", plan.cfgFile.source);
  json.Member("backup", plan.cfgFile.backup);
  json.Member("keepsEarlierBackup", plan.cfgFile.alreadyThere);
  json.Member("numbered", plan.cfgFile.numbered);
  // Tells a reader whether to expect "newText": the member is there for "rewrite" and left out for
  // "delete".
  json.Member("action", plan.rewriteCfg ? "rewrite" : "delete");
  if (plan.rewriteCfg) {
    // Made again from the file: empty when it is unreadable or no longer gives the plan's.
    std::string newText;
    // A file system error here costs only the new text, not the rest of the plan. newText is
    // declared outside the try, so the member is written in either case, as an empty string after
    // a failure.
    try {
      NewCfg made = NewCfgText(fs, plan);
      if (made.planned) {
        newText = std::move(made.text);
      }
    } catch (const FileSystemError&) {
    }
    json.Member("newText", newText);
  }
  json.EndObject();
  // Present only when the plan takes further variants besides the selected one, whose own title
  // and row stand above.
  if (!plan.alsoRemoved.empty()) {
    json.ObjectArray("alsoRemoved", plan.alsoRemoved, [&json](const SetVariant& also) {
      json.Member("title", also.aircraft.Title);
      json.Member("row", static_cast<long long>(also.row));
    });
  }
  json.ObjectArray("parts", plan.parts, [&json, &plan](const PlannedPart& part) {
    // With several variants in one plan a part has to say whose it is; with one, "title" already
    // tells, and the member is left out.
    if (!plan.alsoRemoved.empty()) {
      json.Member("variant", plan.VariantTitle(part.variant));
    }
    json.Member("kind", PartOf(part.kind).name);
    json.Member("name", part.name);
    json.Member("isFolder", part.IsFolder());
    json.Member("remove", part.remove);
    json.Member("keepReason", part.KeepText());
    json.Member("source", part.source);
    json.Member("backup", part.backup);
    WriteFilesJson(json, "files", part.files);
  });
  json.Member("gaugeQuestion", plan.askGauges);
  json.Member("noGaugeQuestionReason", plan.noGaugeQuestionReason);
  json.ObjectArray("gauges", plan.gauges, [&json](const PlannedGauge& gauge) {
    json.Member("entry", gauge.entry);
    json.Member("remove", gauge.remove);
    json.Member("keepReason", gauge.KeepText());
    // A gauge that stays has no file to move, so "file" is left out and keepReason is what
    // explains it.
    if (gauge.remove) {
      json.Key("file");
      json.BeginObject();
      WriteFileMembers(json, gauge.file);
      json.EndObject();
    }
  });
  // Only where there is something to say, as in the inventory's rows.
  if (!plan.wineCannotOpen.empty()) {
    json.ObjectArray("wineCannotOpen", plan.wineCannotOpen, [&json](const UnopenableEntry& entry) {
      json.Member("path", entry.path);
      json.Member("reason", entry.reason);
    });
  }
  json.Member("removeFolder", plan.removeFolder);
  json.Member("keepFolderReason", plan.keepFolderReason);
  WriteFilesJson(json, "leftoverFiles", plan.leftoverFiles);
  // The array is written even when no folder is spared, so a reader finds the key in each plan.
  json.Key("spared");
  json.BeginArray();
  for (const SparedFolder& spared : plan.sparedFolders) {
    json.BeginObject();
    json.Member("folder", spared.folder);
    json.Member("reason", spared.reason);
    json.EndObject();
  }
  json.EndArray();
}

// What the removal frees, as a member "freed" of the object the writer has open.
void WriteFreedMember(JsonWriter& json, const FreedSpace& freed) {
  // The two numbers are for scripts; "text" is the same figure in words, from the function that
  // also ends the plain-text dry run.
  json.Key("freed");
  json.BeginObject();
  json.Member("bytes", freed.bytes);
  json.Member("files", freed.files);
  json.Member("text", FreedSpaceText(freed));
  json.EndObject();
}

}  // namespace

// The whole object is built in memory before anything goes to the stream, so an exception while
// planning the figures leaves no half-written JSON behind.
void WritePlanJson(FileSystem& fs, const RemovalPlan& plan, std::ostream& out) {
  JsonWriter json(JsonStrings::kUtf8, JsonLayout::kCompact);
  json.BeginObject();
  WritePlanMembers(fs, plan, json);
  WriteFreedMember(json, SpaceFreed(fs, plan));
  json.EndObject();
  out << json.text() << "\n";
}

// "freed" stands once, for the whole set: the elements of "plans" hold the plan members only,
// without a figure of their own. The lambda writes into the same writer, inside the object that
// ObjectArray has opened for each folder.
void WriteSetPlanJson(FileSystem& fs, const RemovalSetPlan& plan, std::ostream& out) {
  JsonWriter json(JsonStrings::kUtf8, JsonLayout::kCompact);
  json.BeginObject();
  json.StringArray("variants", plan.Titles());
  json.Member("blocker", plan.Blocker());
  WriteFreedMember(json, SpaceFreed(fs, plan));
  json.ObjectArray("plans", plan.folders,
                   [&](const RemovalPlan& folder) { WritePlanMembers(fs, folder, json); });
  json.EndObject();
  out << json.text() << "\n";
}

}  // namespace hb
