// FindingKindName.
#include "check/finding.h"

namespace hb {

// Turns a kind into its fixed JSON spelling; with no default label, compilers can warn when a new
// enumerator lacks a case.
std::string_view FindingKindName(FindingKind kind) {
  switch (kind) {
    case FindingKind::kMissingFolder:
      return "missing-folder";
    case FindingKind::kAliasNowhere:
      return "alias-nowhere";
    case FindingKind::kMissingGauge:
      return "missing-gauge";
    case FindingKind::kSameTitle:
      return "same-title";
    case FindingKind::kNoAircraftCfg:
      return "no-aircraft-cfg";
    case FindingKind::kUnusedTexture:
      return "unused-texture";
    case FindingKind::kUnreadable:
      return "unreadable";
  }
  // Reached only by a value outside the listed enumerators.
  return "unknown";
}

}  // namespace hb
