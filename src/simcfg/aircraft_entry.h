// AircraftEntry and PanelEntry: one row of each inventory table.
#pragma once

#include <string>

#include "simcfg/shared_text.h"

namespace hb {

// One [fltsim.N] section of an aircraft.cfg.
struct AircraftEntry {
  std::string Folder;  // folder holding the aircraft.cfg, no trailing separator
  std::string Title;
  std::string Sim;
  std::string Model;
  std::string Panel;
  std::string Sound;
  std::string Texture;
  std::string Checklist;
  std::string KbChecklists;
  std::string KbReference;
  // The section, header line included, as cut from the joined text; the rows of one file share
  // one buffer of their sections.
  SharedText SectionText;
  bool operator==(const AircraftEntry&) const = default;
};

// One panel read, directly or through alias=.
struct PanelEntry {
  std::string PanelFolder;  // folder holding the panel.cfg, no trailing separator
  std::string GaugeList;    // see ExtractGaugeNames
  bool UsesAlias = false;
  bool operator==(const PanelEntry&) const = default;
};

}  // namespace hb
