// The DXT1, DXT3 and DXT5 block formats: 4 by 4 pixels a block, in rows of blocks from the top.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "preview/variant_picture.h"

namespace hb {

enum class DxtFormat : std::uint8_t { kDxt1, kDxt3, kDxt5 };

// The format a four-character code names ("DXT1", "DXT3", "DXT5"; DXT2 and DXT4, the same blocks
// with premultiplied colour, read as DXT3 and DXT5), or false.
bool DxtFormatOf(std::uint32_t fourCc, DxtFormat& format);

// The bytes of one level of `width` by `height` pixels: partly covered blocks count whole.
std::uint64_t DxtLevelBytes(DxtFormat format, std::int64_t width, std::int64_t height);

// The level at the start of `blocks` (what follows it, the smaller levels, is not read). Throws
// MalformedImage for a size out of bounds or blocks cut short, NoPicture once `cancelled` says
// so (asked between rows of blocks).
Picture DecodeDxt(DxtFormat format, std::int64_t width, std::int64_t height,
                  std::string_view blocks, const PictureCancelled& cancelled);

}  // namespace hb
