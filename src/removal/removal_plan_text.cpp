// RenderPlanText: the plan as the confirmation box shows it.
#include "removal/removal_plan.h"

namespace hb {

namespace {

// Turns a removal plan into the text of the confirmation box, reading the plan alone.
// RenderPlanText appends one section after another to a single string: variants and folder,
// aircraft.cfg, what goes, what stays, the gauges and the fate of the folder. A blocked plan ends
// after its blocker. The helpers that append take the string by reference, while the two that
// build notes return an empty string when there is nothing to say, so callers add them without a
// test.
void Line(std::string& out, const std::string& text) {
  out += text + "\n";
}

// Why a copy goes where it goes, when that is not the name it was wanted under; and what a
// restore gives back for a link.
std::string BackupNote(const PlannedFile& file) {
  std::string note;
  // The first test wins when both flags are set: a copy that is already there is not made again,
  // so its numbered name needs no explaining.
  if (file.alreadyThere) {
    note = "  (the same file is there already)";
  } else if (file.numbered) {
    note = "  (a different file has that name in the backup folder)";
  }
  // Not part of the chain above: a link whose copy is already there gets both notes.
  if (file.link) {
    note += "  (a link: a restore brings it back as a plain file with the bytes it leads to)";
  }
  return note;
}

void FileLine(std::string& out, const std::string& indent, const PlannedFile& file) {
  Line(out, indent + file.source + "  ->  " + file.backup + BackupNote(file));
}

// Which variant of a plan of several a part is for; nothing for a plan of one.
std::string VariantNote(const RemovalPlan& plan, const PlannedPart& part) {
  if (plan.alsoRemoved.empty()) {
    return {};
  }
  return "  (for " + QuotedTitles({plan.VariantTitle(part.variant)}) + ")";
}

}  // namespace

std::string RenderPlanText(const RemovalPlan& plan) {
  const AircraftEntry& a = plan.selectedAircraft;
  std::string out;
  Line(out, "Variant: " + a.Title);
  for (const SetVariant& also : plan.alsoRemoved) {
    Line(out, "Variant: " + also.aircraft.Title);
  }
  Line(out, "Aircraft folder: " + a.Folder);
  // Stopping here keeps the text from listing copies and deletions that will not happen, since
  // CreateBackupFolders stops on the same blocker. The blocker must come without a full stop,
  // which is added here.
  if (!plan.blocker.empty()) {
    Line(out, "The removal cannot go ahead: " + plan.blocker + ". Nothing will be changed.");
    return out;
  }
  Line(out, "Backup folder: " + plan.backupFolder);
  if (!plan.otherVariants.empty()) {
    Line(out, "Other variants in this folder: " + QuotedTitles(plan.otherVariants));
  }

  Line(out, "");
  Line(out, "aircraft.cfg:");
  // PrepareCfg makes no new copy in this case, so the line names only the backup and has no arrow
  // from the source.
  if (plan.cfgFile.alreadyThere) {
    Line(out, "  the backup copy from an earlier removal stays: " + plan.cfgFile.backup);
  } else {
    FileLine(out, "  back up: ", plan.cfgFile);
  }
  // The same flag chooses in ReplaceCfg between putting the new text in place and deleting the
  // file.
  if (plan.rewriteCfg) {
    Line(out, plan.alsoRemoved.empty()
                  ? "  rewrite without this variant's section, the other sections numbered from 0"
                  : "  rewrite without these variants' sections, the other sections numbered "
                    "from 0");
  } else {
    Line(out, "  delete (no other variant is left in it)");
  }

  Line(out, "");
  Line(out, "Back up and delete:");
  bool any = false;
  for (const PlannedPart& part : plan.parts) {
    // The list of kept parts below tests the exact opposite, so each part shows up in one of the
    // two lists and never in both. Change the two conditions together.
    if (!part.remove || part.source.empty()) {
      continue;
    }
    any = true;
    if (part.IsFolder()) {
      const std::size_t n = part.files.size();
      Line(out, "  " + std::string(PartOf(part.kind).name) + " folder " + part.source + " (" +
                    std::to_string(n) + (n == 1 ? " file" : " files") + ")  ->  " + part.backup +
                    VariantNote(plan, part));
      for (const PlannedFile& file : part.files) {
        FileLine(out, "    ", file);
      }
    } else {
      // A part that is no folder stands for a single file, so its list must not be empty here.
      Line(out, "  " + part.files.front().source + "  ->  " + part.files.front().backup +
                    BackupNote(part.files.front()) + VariantNote(plan, part));
    }
  }
  if (!any) {
    Line(out, "  nothing besides aircraft.cfg");
  }

  Line(out, "");
  Line(out, "Keep:");
  any = false;
  for (const PlannedPart& part : plan.parts) {
    if (part.remove && !part.source.empty()) {
      continue;
    }
    any = true;
    // A part marked for removal but without a source lands in this list too, and may carry no
    // reason to be kept; kNone is therefore worded as kMissing.
    const KeepReason reason =
        part.keepReason == KeepReason::kNone ? KeepReason::kMissing : part.keepReason;
    Line(out, "  " + part.name + ": " + KeepReasonText(reason, part.keepDetail) +
                  VariantNote(plan, part));
  }
  if (!any) {
    Line(out, "  nothing");
  }

  if (!plan.wineCannotOpen.empty()) {
    Line(out, "");
    Line(out, "Wine cannot open these, so the simulator cannot use them:");
    for (const UnopenableEntry& entry : plan.wineCannotOpen) {
      Line(out, "  " + entry.path + ": " + entry.reason);
    }
  }

  Line(out, "");
  if (!plan.askGauges) {
    Line(out, "Gauges: none offered (" + plan.noGaugeQuestionReason + ")");
  } else {
    Line(out, "Gauges, if you answer Yes to the gauge question:");
    // These lines depend on an answer still to come: RemoveGauges asks first, and moves the gauges
    // marked here only on a Yes.
    for (const PlannedGauge& gauge : plan.gauges) {
      if (gauge.remove) {
        FileLine(out, "  back up and delete ", gauge.file);
      } else {
        // The entry ends with the "!" or "," that closed it in the panel; the file is what the
        // user looks for.
        const std::string base = gauge.entry.substr(0, gauge.entry.size() - 1);
        // An entry "Fuel!" has become "Fuel" above and reads "keep Fuel.gau: " with the reason
        // after it.
        Line(out, "  keep " + base + ".gau: " + gauge.KeepText());
      }
    }
    if (plan.gauges.empty()) {
      Line(out, "  the panel names none");
    }
  }

  Line(out, "");
  if (plan.removeFolder) {
    // A colon with nothing after it would read as a list cut off.
    Line(out, "Then the folder " + a.Folder +
                  (plan.leftoverFiles.empty()
                       ? " goes; nothing else is left in it."
                       : " goes with everything left in it, each file backed up first:"));
    for (const PlannedFile& file : plan.leftoverFiles) {
      FileLine(out, "    ", file);
    }
    // RemoveAircraftFolder hands this same list to EmptyFolderTree, and does not remove the
    // aircraft folder itself while the list has an entry.
    for (const SparedFolder& spared : plan.sparedFolders) {
      Line(out, "  spared: " + spared.folder + " (" + spared.reason + ")");
    }
  } else {
    Line(out, "The folder " + a.Folder + " stays: " + plan.keepFolderReason + ".");
  }
  return out;
}

}  // namespace hb
