// KeepReasonText and QuotedTitles.
#include "removal/keep_reason.h"

#include "inventory/safe_name.h"

namespace hb {

namespace {

// Puts into words why a part or gauge stays: KeepReasonText picks a phrase by reason and, for some
// reasons, works the caller's detail into it. What the detail must be depends on the reason, so
// the two have to be chosen together. Titles for kShared are quoted beforehand by QuotedTitles and
// go in as they come, while the value for kUnsafeValue is quoted here.
std::string Quoted(std::string_view text) {
  std::string out = "\"";
  out.append(text);
  out += '"';
  return out;
}

}  // namespace

std::string KeepReasonText(KeepReason reason, std::string_view detail) {
  const std::string named(detail);
  switch (reason) {
    case KeepReason::kNone:
      return {};
    case KeepReason::kShared:
      return "shared with " + named;
    case KeepReason::kUnsafeValue:
      // The detail is used twice, quoted and as the input of UnsafeNameReason, so the caller
      // passes the offending value itself and not a reason.
      return "the value " + Quoted(named) + " is not a plain name: " + UnsafeNameReason(named);
    case KeepReason::kUnsafeGaugeName:
      return "not a plain file name: " + UnsafeNameReason(named);
    case KeepReason::kIsAircraftCfg:
      return "it is the aircraft.cfg, which has a step of its own";
    case KeepReason::kSameFile:
      return "the same file as " + named + ", backed up and deleted there";
    case KeepReason::kMissing:
      return "missing";
    case KeepReason::kLookUpFailed:
      return "cannot be looked up: " + named;
    case KeepReason::kReadFailed:
      return "cannot be read: " + named;
    case KeepReason::kBorrowed:
      return "another panel borrows it through alias=";
    case KeepReason::kSoundBorrowed:
      return "another aircraft's sound.cfg borrows it";
    case KeepReason::kBorrowingUnknown:
      return "whether another aircraft borrows it cannot be told: " + named;
    case KeepReason::kLink:
      return "it is a link; what it points to is not this aircraft's";
    case KeepReason::kNotAFolder:
      return "it is a file, not a folder";
    case KeepReason::kOtherPanelNamesIt:
      return "another panel names it";
    case KeepReason::kWineCannotOpen:
      return "not found, and Wine cannot open it: " + named;
  }
  // Each enumerator returns inside the switch, so only a value outside the enum gets here.
  return {};
}

std::string QuotedTitles(const std::vector<std::string>& titles) {
  std::string out;
  for (const std::string& title : titles) {
    // Quoted gives at least the two quote marks, so out is empty only before the first title, even
    // when a title is empty: A and B give "A", "B".
    out += (out.empty() ? "" : ", ") + Quoted(title);
  }
  return out;
}

}  // namespace hb
