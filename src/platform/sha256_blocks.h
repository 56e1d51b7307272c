// The block routines behind Sha256: a portable one, and one on the x86 SHA extensions where the
// build and the CPU have them.
#pragma once

#include <cstddef>
#include <cstdint>

namespace hb::sha256_blocks {

// Runs `count` whole 64-byte blocks from `data` through the compression function into the eight
// words of `state`.
using Blocks = void (*)(std::uint32_t* state, const unsigned char* data, std::size_t count);

Blocks Portable();
// nullptr where the CPU lacks the extensions or the build cannot emit them.
Blocks WithShaExtensions();
// The fastest routine this CPU runs, chosen on the first call.
Blocks Fastest();

}  // namespace hb::sha256_blocks
