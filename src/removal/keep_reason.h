// KeepReason: why the removal plan keeps a part or a gauge, and the words the plan shows for it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace hb {

// The detail that goes with a reason, where its text names something, is given beside it.
enum class KeepReason : std::uint8_t {
  kNone,               // nothing keeps it: it goes
  kShared,             // detail: the titles of the variants that use it too (QuotedTitles)
  kUnsafeValue,        // detail: the aircraft.cfg value, which is no plain name
  kUnsafeGaugeName,    // detail: the gauge file name, which is no plain name
  kIsAircraftCfg,      // the value names the aircraft.cfg, which has a step of its own
  kSameFile,           // detail: the part whose step takes the same file
  kMissing,            // nothing of that name is there; a part folder still gets its backup folder
  kLookUpFailed,       // detail: why the file system could not look
  kReadFailed,         // detail: why the file system could not read
  kBorrowed,           // another panel borrows the folder through alias=
  kSoundBorrowed,      // another aircraft's sound.cfg borrows the folder
  kBorrowingUnknown,   // detail: why the disk could not tell whether another aircraft borrows it
  kLink,               // the entry is a link
  kNotAFolder,         // a file stands where the part folder should be
  kOtherPanelNamesIt,  // another panel names the gauge too
  kWineCannotOpen,     // detail: why Wine cannot open an entry of that name (WhyWineCannotOpen)
};

// The text the plan shows for `reason`; empty for kNone.
std::string KeepReasonText(KeepReason reason, std::string_view detail = {});

// Each title in double quotes, ", " between them.
std::string QuotedTitles(const std::vector<std::string>& titles);

}  // namespace hb
