// The aircraft.cfg rewriter: the aircraft section headers that remain after a variant is cut out
// are numbered 0, 1, 2 in the order they stand, and the file is written back.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace hb {

// Every "[fltsim." (letter case ignored) that has a "]" later on its own line becomes
// "[fltsim.N]" with the next number, in text order; one without a "]" on its line stays as
// written and takes no number. Everything else is kept byte for byte.
std::string RenumberFltsimText(const std::string& text);

// The renumbered text handed to `put` piece by piece, in order, without building it: runs of
// `text` itself and the new headers between them.
void RenumberFltsimPieces(const std::string& text,
                          const std::function<void(std::string_view)>& put);

// `text` renumbered in its own buffer when no new header outgrows what it replaced before the
// text behind it; otherwise through one copy.
void RenumberFltsimInPlace(std::string& text);

// Writes the renumbered text to `path` atomically, so a failed write leaves the old file whole.
void RenumberFltsimSections(FileSystem& fs, const std::string& path, const std::string& text);

}  // namespace hb
