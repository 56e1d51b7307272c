// Fuzzes the aircraft.cfg text reader and the renumbering: every SectionText must be an exact,
// ordered, non-overlapping part of the joined text and hold one aircraft section, since the
// removal cuts it out of the file.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "inventory/cfg_readers.h"
#include "platform/byte_text.h"
#include "simcfg/fltsim_renumber.h"

namespace {

void Require(bool ok) {
  if (!ok) {
    std::abort();
  }
}

void CheckSections(const std::string& joined) {
  std::size_t from = 0;
  for (const hb::AircraftEntry& row : hb::ParseAircraftCfgText("F", joined)) {
    const std::size_t at = joined.find(row.SectionText, from);
    Require(at != std::string::npos);
    from = at + row.SectionText.size();
    const std::vector<hb::AircraftEntry> alone = hb::ParseAircraftCfgText("F", row.SectionText);
    Require(alone.size() == 1);
    Require(alone[0].SectionText == row.SectionText);
    Require(alone[0].Title == row.Title);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  CheckSections(hb::JoinedText(bytes));
  bool hadBareLf = false;
  const std::string repaired = hb::RepairedText(bytes, hadBareLf);
  CheckSections(hb::JoinedText(repaired));

  const std::string once = hb::RenumberFltsimText(bytes);
  Require(hb::RenumberFltsimText(once) == once);
  return 0;
}
