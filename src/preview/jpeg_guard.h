// What stb_image's JPEG reader takes on trust and must not: checked before it sees the bytes.
#pragma once

#include <string_view>

namespace hb {

// Walks the segments of the JPEG file `bytes` as stb_image reads them (by their lengths, the
// bytes between them one at a time, a scan's coded data up to the next marker) and throws
// MalformedImage for a Huffman table segment (DHT) whose code counts add up to more than the 256
// values a table holds: the version of stb_image Debian ships writes past the table then.
void CheckJpegHuffmanTables(std::string_view bytes);

}  // namespace hb
