// What stb_image takes on trust and must not, checked before it sees the bytes.
#pragma once

#include <string_view>

namespace hb {

// Walks the segments of the JPEG file `bytes` as stb_image reads them (by their lengths, the
// bytes between them one at a time, a scan's coded data up to the next marker) and throws
// MalformedImage for what the version of stb_image Debian ships mishandles: a Huffman table
// segment (DHT) whose code counts add up to more than the 256 values a table holds, which it
// writes past the table, and a scan that uses a table the file has not defined before it, which
// it reads from memory never written.
void CheckJpegHuffmanTables(std::string_view bytes);

// Throws MalformedImage for a chunk of the PNG file `bytes` whose length runs past the file's
// end: stb_image allocates room for a chunk's data before it reads it.
void CheckPngChunkLengths(std::string_view bytes);

}  // namespace hb
