// The rewrite of aircraft.cfg when other variants stay: the file's text with the variant's
// section cut out and the sections that remain renumbered, made in the one buffer the file is
// read into. The plan keeps only what that text is (its size and SHA-256); the removal makes it
// again from the file when it writes it, and takes it only when it is still the planned one.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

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
};

// Throws FileSystemError as ReadTextFile does.
CutCfg ReadCutCfg(FileSystem& fs, const std::string& path, std::string_view section,
                  std::size_t occurrence);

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
