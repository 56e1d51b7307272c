// The aircraft.cfg rewriter: the aircraft section headers that remain after a variant is cut out
// are numbered 0, 1, 2 in the order they stand, and the file is written back.
#pragma once

#include <string>

#include "platform/file_system.h"

namespace hb {

// Every "[fltsim." (letter case ignored) that has a "]" later on its own line becomes
// "[fltsim.N]" with the next number, in text order; one without a "]" on its line stays as
// written and takes no number. Everything else is kept byte for byte.
std::string RenumberFltsimText(const std::string& text);

// Writes the renumbered text to `path` atomically, so a failed write leaves the old file whole.
void RenumberFltsimSections(FileSystem& fs, const std::string& path, const std::string& text);

}  // namespace hb
