// Finding: one thing the hangar check found that will not load or is wasted, with the text every
// caller shows of it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace hb {

enum class FindingKind : std::uint8_t {
  kMissingFolder,  // a model, texture, panel or sound value names a folder that is missing
  kAliasNowhere,   // a panel's alias= names no folder that holds a panel.cfg
  kMissingGauge,   // a panel names a gauge that neither Gauges nor the panel folder holds
  kSameTitle,      // another variant has the same title: the simulator shows only one
  kNoAircraftCfg,  // a folder of the Aircraft folder holds no aircraft.cfg
  kUnusedTexture,  // a texture.* folder that no variant names
  kUnreadable,     // something the check or the build could not read
};

struct Finding {
  FindingKind kind;
  // The AircraftTable row the finding is about; none for a folder of its own.
  std::optional<std::size_t> row;
  // What is wrong, then ": " and where: "model=old names a missing folder: C:\...\model.old".
  std::string text;
};

// The kind as hbroom check --json names it: "missing-folder", "alias-nowhere", ...
std::string_view FindingKindName(FindingKind kind);

}  // namespace hb
