// The rewrite of aircraft.cfg when other variants stay: the file's text with the variant's
// section cut out and the sections that remain renumbered, made in the one buffer the file is
// read into. The plan keeps only what that text is (its size and SHA-256); the removal makes it
// again from the file when it writes it, and takes it only when it is still the planned one.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_digest.h"
#include "platform/file_system.h"
#include "simcfg/text_encoding.h"

namespace hb {

struct RemovalPlan;

// aircraft.cfg read, joined, and with the section cut out (not yet renumbered).
struct CutCfg {
  TextEncoding encoding = TextEncoding::kCodePage;
  bool holdsSection = false;        // false: nothing was cut, and `text` is the joined text
  std::size_t sectionPosition = 0;  // how many aircraft sections stood before it
  std::string text;
  // With several sections: how many aircraft sections stood before each, in the order given,
  // and, when one is not held (nothing is cut then), the first such.
  std::vector<std::size_t> sectionPositions;
  std::size_t missing = 0;
};

// Throws FileSystemError as ReadTextFile does.
CutCfg ReadCutCfg(FileSystem& fs, const std::string& path, std::string_view section,
                  std::size_t occurrence);

// One section of several cut from one file: its text and which copy of it.
struct CfgSection {
  std::string_view text;
  std::size_t occurrence = 0;
};

// aircraft.cfg read and joined, with every one of `sections` cut out in one buffer (the last in
// the file first, so each cut leaves the others where they were); `sectionPosition` is the
// first's. Throws FileSystemError as ReadTextFile does.
CutCfg ReadCutCfg(FileSystem& fs, const std::string& path, const std::vector<CfgSection>& sections);

// The sections of every variant of `plan`, the selected one first.
std::vector<CfgSection> PlannedSections(const RemovalPlan& plan);

// The size and SHA-256 of `cut`'s text renumbered, worked out in pieces.
FileDigest RenumberedDigest(const std::string& cut);

// The text the plan rewrites its aircraft.cfg to, made again from the file as it is now, in the
// code page, and whether it is still the planned one (when it is not, the text is only what the
// file gives now). Throws FileSystemError as ReadCutCfg.
struct NewCfg {
  std::string text;
  bool planned = false;
};
NewCfg NewCfgText(FileSystem& fs, const RemovalPlan& plan);

}  // namespace hb
