// RenderPlanText and RenderPlanJson: the plan for people and for scripts.
#include <cstdio>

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
  const AircraftEntry& a = plan.SelectedAircraft;
  std::string out;
  Line(out, "Variant: " + a.Title);
  Line(out, "Aircraft folder: " + a.Folder);
  if (!plan.blocker.empty()) {
    Line(out, "The removal cannot go ahead: " + plan.blocker + ". Nothing will be changed.");
    return out;
  }
  Line(out, "Backup folder: " + plan.BackupFolder);
  if (!plan.otherVariants.empty()) {
    std::string others;
    for (const std::string& title : plan.otherVariants) {
      others += (others.empty() ? "\"" : ", \"") + title + "\"";
    }
    Line(out, "Other variants in this folder: " + others);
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
    if (part.isFolder) {
      Line(out, "  " + part.kind + " folder " + part.source + " (" +
                    std::to_string(part.files.size()) + " files)  ->  " + part.backup);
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
    Line(out, "  " + part.name + ": " + (part.keepReason.empty() ? "missing" : part.keepReason));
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
        Line(out, "  keep " + gauge.entry + ": " + gauge.keepReason);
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

namespace {

std::string Json(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (u < 0x20 || u >= 0x7f) {
      // Paths are single-byte text in the system's code page: escape every byte that is not
      // plain ASCII so the output is valid JSON whatever the page.
      char buffer[8];
      std::snprintf(buffer, sizeof buffer, "\\u%04x", u);
      out += buffer;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string Json(bool value) {
  return value ? "true" : "false";
}

std::string JsonFile(const PlannedFile& file) {
  return "{\"source\":" + Json(file.source) + ",\"backup\":" + Json(file.backup) + "}";
}

}  // namespace

std::string RenderPlanJson(const RemovalPlan& plan) {
  const AircraftEntry& a = plan.SelectedAircraft;
  const ExclusiveParts& x = plan.exclusive;
  std::string out = "{";
  out += "\"title\":" + Json(a.Title) + ",\"folder\":" + Json(a.Folder);
  out += ",\"row\":" + std::to_string(plan.row);
  out += ",\"blocker\":" + Json(plan.blocker);
  out += ",\"backupFolder\":" + Json(plan.BackupFolder);
  out += ",\"exclusive\":{\"folder\":" + Json(x.Folder) + ",\"sim\":" + Json(x.Sim) +
         ",\"model\":" + Json(x.Model) + ",\"panel\":" + Json(x.Panel) +
         ",\"sound\":" + Json(x.Sound) + ",\"texture\":" + Json(x.Texture) +
         ",\"checklist\":" + Json(x.Checklist) + ",\"kbChecklists\":" + Json(x.KbChecklists) +
         ",\"kbReference\":" + Json(x.KbReference) + "}";
  out += ",\"otherVariants\":[";
  for (std::size_t i = 0; i < plan.otherVariants.size(); ++i) {
    out += (i ? "," : "") + Json(plan.otherVariants[i]);
  }
  out += "],\"aircraftCfg\":{\"path\":" + Json(plan.cfgPath) +
         ",\"backup\":" + Json(plan.cfgBackup) +
         ",\"keepsEarlierBackup\":" + Json(plan.cfgBackupExists) +
         ",\"action\":" + Json(std::string(plan.rewriteCfg ? "rewrite" : "delete"));
  if (plan.rewriteCfg) {
    out += ",\"newText\":" + Json(plan.newCfgText);
  }
  out += "},\"parts\":[";
  for (std::size_t i = 0; i < plan.parts.size(); ++i) {
    const PlannedPart& p = plan.parts[i];
    out += (i ? "," : "");
    out += "{\"kind\":" + Json(p.kind) + ",\"name\":" + Json(p.name) +
           ",\"folder\":" + Json(p.isFolder) + ",\"remove\":" + Json(p.remove) +
           ",\"keepReason\":" + Json(p.keepReason) + ",\"source\":" + Json(p.source) +
           ",\"backup\":" + Json(p.backup) + ",\"files\":[";
    for (std::size_t f = 0; f < p.files.size(); ++f) {
      out += (f ? "," : "") + JsonFile(p.files[f]);
    }
    out += "]}";
  }
  out += "],\"gaugeQuestion\":" + Json(plan.askGauges) +
         ",\"noGaugeQuestionReason\":" + Json(plan.noGaugeQuestionReason) + ",\"gauges\":[";
  for (std::size_t i = 0; i < plan.gauges.size(); ++i) {
    const PlannedGauge& g = plan.gauges[i];
    out += (i ? "," : "");
    out += "{\"entry\":" + Json(g.entry) + ",\"remove\":" + Json(g.remove) +
           ",\"keepReason\":" + Json(g.keepReason);
    if (g.remove) {
      out += ",\"file\":" + JsonFile(g.file);
    }
    out += "}";
  }
  out += "],\"removeFolder\":" + Json(plan.removeFolder) +
         ",\"keepFolderReason\":" + Json(plan.keepFolderReason) + ",\"spared\":[";
  for (std::size_t i = 0; i < plan.sparedFolders.size(); ++i) {
    out += (i ? "," : "");
    out += "{\"folder\":" + Json(plan.sparedFolders[i]) +
           ",\"reason\":" + Json(plan.sparedReasons[i]) + "}";
  }
  out += "]}";
  return out;
}

}  // namespace hb
