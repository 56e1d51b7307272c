// RenderPlanText: the plan as the confirmation box shows it.
#include "removal/removal_plan.h"

namespace hb {

namespace {

void Line(std::string& out, const std::string& text) {
  out += text + "\n";
}

void FileLines(std::string& out, const PlannedFile& file) {
  Line(out, "    " + file.source + "  ->  " + file.backup);
}

}  // namespace

std::string RenderPlanText(const RemovalPlan& plan) {
  const AircraftEntry& a = plan.selectedAircraft;
  std::string out;
  Line(out, "Variant: " + a.Title);
  Line(out, "Aircraft folder: " + a.Folder);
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
  if (plan.cfgBackupExists) {
    Line(out, "  the backup copy from an earlier removal stays: " + plan.cfgBackup);
  } else {
    Line(out, "  back up: " + plan.cfgPath + "  ->  " + plan.cfgBackup);
  }
  if (plan.rewriteCfg) {
    Line(out, "  rewrite without this variant's section, the other sections numbered from 0");
  } else {
    Line(out, "  delete (no other variant is left in it)");
  }

  Line(out, "");
  Line(out, "Back up and delete:");
  bool any = false;
  for (const PlannedPart& part : plan.parts) {
    if (!part.remove || part.source.empty()) {
      continue;
    }
    any = true;
    if (part.IsFolder()) {
      const std::size_t n = part.files.size();
      Line(out, "  " + std::string(PartOf(part.kind).name) + " folder " + part.source + " (" +
                    std::to_string(n) + (n == 1 ? " file" : " files") + ")  ->  " + part.backup);
      for (const PlannedFile& file : part.files) {
        FileLines(out, file);
      }
    } else {
      Line(out, "  " + part.source + "  ->  " + part.backup);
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
    const KeepReason reason =
        part.keepReason == KeepReason::kNone ? KeepReason::kMissing : part.keepReason;
    Line(out, "  " + part.name + ": " + KeepReasonText(reason, part.keepDetail));
  }
  if (!any) {
    Line(out, "  nothing");
  }

  Line(out, "");
  if (!plan.askGauges) {
    Line(out, "Gauges: none offered (" + plan.noGaugeQuestionReason + ")");
  } else {
    Line(out, "Gauges, if you answer Yes to the gauge question:");
    for (const PlannedGauge& gauge : plan.gauges) {
      if (gauge.remove) {
        Line(out, "  back up and delete " + gauge.file.source + "  ->  " + gauge.file.backup);
      } else {
        // The entry ends with the "!" or "," that closed it in the panel; the file is what the
        // user looks for.
        const std::string base = gauge.entry.substr(0, gauge.entry.size() - 1);
        Line(out, "  keep " + base + ".gau: " + gauge.KeepText());
      }
    }
    if (plan.gauges.empty()) {
      Line(out, "  the panel names none");
    }
  }

  Line(out, "");
  if (plan.removeFolder) {
    Line(out, "Then the folder " + a.Folder +
                  " goes with everything left in it, without backup copies.");
    for (std::size_t i = 0; i < plan.sparedFolders.size(); ++i) {
      Line(out, "  spared: " + plan.sparedFolders[i] + " (" + plan.sparedReasons[i] + ")");
    }
  } else {
    Line(out, "The folder " + a.Folder + " stays: " + plan.keepFolderReason + ".");
  }
  return out;
}

}  // namespace hb
