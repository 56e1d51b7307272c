// The parts of an aircraft variant as one table: the aircraft.cfg key that names each, how its
// value names an entry of the aircraft folder, and whether another aircraft can borrow it. The
// reader, the sharing analysis, the removal plan and hbroom's JSON all go through this table.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "simcfg/aircraft_entry.h"

namespace hb {

// In the order a removal takes the parts; the aircraft folder, which holds them all, comes last.
enum class PartKind : std::uint8_t {
  kSim,
  kModel,
  kPanel,
  kSound,
  kTexture,
  kChecklist,
  kKbChecklists,
  kKbReference,
  kFolder,
};
inline constexpr std::size_t kPartCount = 9;

constexpr std::size_t PartIndex(PartKind kind) {
  return static_cast<std::size_t>(kind);
}

// How a value names the part's entry in the aircraft folder.
enum class PartShape : std::uint8_t {
  kFile,            // the value and the extension: sim=c172 names c172.air
  kFolder,          // the name, a dot and the value: texture=red names texture.red, texture=
                    // names texture
  kAircraftFolder,  // the folder of the aircraft.cfg itself, named by no key
};

struct PartRow {
  PartKind kind;
  // The key in an aircraft section, which is also the part's name in plans and hbroom's JSON.
  std::string_view name;
  std::string_view column;  // the AircraftTable column, as hbroom inventory --json names it
  std::string AircraftEntry::*value;
  PartShape shape;
  std::string_view extension;  // of a kFile part
  // Another panel.cfg or sound.cfg can name the folder through alias=; it then stays with the
  // borrower.
  bool borrowable;

  constexpr bool IsFolder() const { return shape != PartShape::kFile; }
};

inline constexpr std::array<PartRow, kPartCount> kParts = {{
    {PartKind::kSim, "sim", "Sim", &AircraftEntry::Sim, PartShape::kFile, ".air", false},
    {PartKind::kModel, "model", "Model", &AircraftEntry::Model, PartShape::kFolder, "", false},
    {PartKind::kPanel, "panel", "Panel", &AircraftEntry::Panel, PartShape::kFolder, "", true},
    {PartKind::kSound, "sound", "Sound", &AircraftEntry::Sound, PartShape::kFolder, "", true},
    {PartKind::kTexture, "texture", "Texture", &AircraftEntry::Texture, PartShape::kFolder, "",
     false},
    {PartKind::kChecklist, "checklist", "Checklist", &AircraftEntry::Checklist, PartShape::kFile,
     ".cfg", false},
    // The two kneeboard lists are text files of the folder.
    {PartKind::kKbChecklists, "kb_checklists", "KbChecklists", &AircraftEntry::KbChecklists,
     PartShape::kFile, ".txt", false},
    {PartKind::kKbReference, "kb_reference", "KbReference", &AircraftEntry::KbReference,
     PartShape::kFile, ".txt", false},
    {PartKind::kFolder, "folder", "Folder", &AircraftEntry::Folder, PartShape::kAircraftFolder, "",
     false},
}};

constexpr bool RowsFollowTheKinds() {
  for (std::size_t i = 0; i < kPartCount; ++i) {
    if (PartIndex(kParts[i].kind) != i) {
      return false;
    }
  }
  return kParts.back().kind == PartKind::kFolder;
}
static_assert(RowsFollowTheKinds(), "kParts holds one row per PartKind, in its order");

constexpr const PartRow& PartOf(PartKind kind) {
  return kParts[PartIndex(kind)];
}

// The parts an aircraft section names by key: every row but the aircraft folder's.
inline constexpr std::span<const PartRow> kNamedParts{kParts.data(), kPartCount - 1};

// The entry of the aircraft folder that `value` names for a named part: "c172.air",
// "texture.red", "model".
std::string PartEntryName(const PartRow& part, std::string_view value);

// Whether values under the keys of `a` and `b` can name one entry: under one key always, under
// two keys when both name files with one extension (either kneeboard key can name the .txt file
// the other one names).
constexpr bool CanNameOneEntry(const PartRow& a, const PartRow& b) {
  return a.kind == b.kind ||
         (a.shape == PartShape::kFile && b.shape == PartShape::kFile && a.extension == b.extension);
}

}  // namespace hb
