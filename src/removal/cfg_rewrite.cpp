// ReadCutCfg, RenumberedDigest and NewCfgText.
#include "removal/cfg_rewrite.h"

#include <algorithm>
#include <numeric>
#include <string_view>
#include <utility>

#include "platform/byte_text.h"
#include "platform/sha256.h"
#include "removal/removal_plan.h"
#include "simcfg/fltsim_renumber.h"
#include "simcfg/section_cut.h"
#include "simcfg/text_file.h"

namespace hb {

namespace {

// How many aircraft sections stand before the `occurrence`-th copy of `section` in `text`.
std::size_t SectionPosition(const std::string& text, std::string_view section,
                            std::size_t occurrence) {
  const std::size_t at = SectionAt(text, section, occurrence);
  // A section not found also gives 0, the same as one with none before it; callers tell them apart
  // by holdsSection.
  if (at == std::string::npos) {
    return 0;
  }
  constexpr std::string_view kHeader = "[fltsim.";
  std::size_t count = 0;
  // A header counts only if its 8 characters end at or before `at`. With sections at 0 and 40 and
  // `at` 40, the first counts (8 <= 40) and the second stops the loop (48 > 40).
  for (std::size_t p = text.find('['); p != std::string::npos && p + kHeader.size() <= at;
       p = text.find('[', p + 1)) {
    count += EqualsNoCase(std::string_view(text).substr(p, kHeader.size()), kHeader) ? 1 : 0;
  }
  return count;
}

// The joined text of `text`: for lines that end in CR LF, the piece of it JoinedText would
// copy, kept in its own buffer.
void JoinInPlace(std::string& text) {
  const std::optional<std::string_view> part = JoinedPart(text);
  if (!part) {
    text = JoinedText(text);
    return;
  }
  // `part` points into `text`, so its offset and size are taken before the buffer changes. For
  // start 10 and size 50, the resize leaves 60 characters and the erase the wanted 50.
  const std::size_t start = static_cast<std::size_t>(part->data() - text.data());
  const std::size_t size = part->size();
  text.resize(start + size);
  text.erase(0, start);
}

}  // namespace

CutCfg ReadCutCfg(FileSystem& fs, const std::string& path, std::string_view section,
                  std::size_t occurrence) {
  TextFile file = ReadTextFile(fs, path);
  CutCfg cut;
  cut.encoding = file.encoding;
  cut.text = std::move(file.text);
  JoinInPlace(cut.text);
  // Counted before the cut, while the section can still be found.
  cut.sectionPosition = SectionPosition(cut.text, section, occurrence);
  cut.holdsSection = CutSectionInPlace(cut.text, section, occurrence);
  return cut;
}

CutCfg ReadCutCfg(FileSystem& fs, const std::string& path,
                  const std::vector<CfgSection>& sections) {
  TextFile file = ReadTextFile(fs, path);
  CutCfg cut;
  cut.encoding = file.encoding;
  cut.text = std::move(file.text);
  JoinInPlace(cut.text);
  std::vector<std::size_t> starts;
  for (std::size_t i = 0; i < sections.size(); ++i) {
    // Every section is located before any is cut, so a missing one returns the joined text whole,
    // with holdsSection still false.
    const std::size_t at = SectionAt(cut.text, sections[i].text, sections[i].occurrence);
    if (at == std::string::npos) {
      cut.missing = i;
      cut.sectionPositions.clear();
      return cut;
    }
    starts.push_back(at);
    cut.sectionPositions.push_back(
        SectionPosition(cut.text, sections[i].text, sections[i].occurrence));
  }
  std::vector<std::size_t> order(sections.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  // Starts 40, 200, 120 give the order 1, 2, 0. Going backwards also keeps `occurrence` right:
  // cutting an earlier copy first would shift the count of later copies of the same text.
  std::sort(order.begin(), order.end(),
            [&](std::size_t a, std::size_t b) { return starts[a] > starts[b]; });
  for (const std::size_t i : order) {
    CutSectionInPlace(cut.text, sections[i].text, sections[i].occurrence);
  }
  cut.holdsSection = !sections.empty();
  // The position of the first section given, which need not be the earliest in the file.
  cut.sectionPosition = cut.holdsSection ? cut.sectionPositions.front() : 0;
  return cut;
}

std::vector<CfgSection> PlannedSections(const RemovalPlan& plan) {
  // CfgSection holds views, not copies, so `plan` must outlive the returned vector.
  std::vector<CfgSection> sections = {{plan.selectedAircraft.SectionText, plan.sectionOccurrence}};
  for (const SetVariant& also : plan.alsoRemoved) {
    sections.push_back({also.aircraft.SectionText, also.sectionOccurrence});
  }
  return sections;
}

FileDigest RenumberedDigest(const std::string& cut) {
  Sha256 sha;
  FileDigest digest;
  // Hash and size grow from the same pieces, so the whole renumbered text is never held: pieces of
  // 100, 1 and 50 bytes give size 151.
  RenumberFltsimPieces(cut, [&](std::string_view piece) {
    sha.Update(piece);
    digest.size += piece.size();
  });
  digest.sha256 = sha.HexDigest();
  return digest;
}

NewCfg NewCfgText(FileSystem& fs, const RemovalPlan& plan) {
  CutCfg cut = plan.alsoRemoved.empty()
                   ? ReadCutCfg(fs, plan.cfgFile.source, plan.selectedAircraft.SectionText,
                                plan.sectionOccurrence)
                   : ReadCutCfg(fs, plan.cfgFile.source, PlannedSections(plan));
  RenumberFltsimInPlace(cut.text);
  NewCfg made;
  // Without the section the text is never the planned one, whatever its digest. The digest must be
  // taken before the next line moves the text away.
  made.planned = cut.holdsSection && DigestOfBytes(cut.text) == plan.newCfgDigest;
  made.text = std::move(cut.text);
  return made;
}

}  // namespace hb
