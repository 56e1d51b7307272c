// What is checked before stb_image reads a file: the Huffman tables of a JPEG file wherever
// stb_image would read them, one of more than 256 values refused; and the chunk lengths of a PNG
// file, which must not run past its end.
#include "preview/stb_guards.h"

#include <gtest/gtest.h>

#include "preview/image_error.h"
#include "preview/image_file.h"
#include "preview/png_file.h"
#include "test_images.h"

namespace hb::test {
namespace {

// A DHT segment holding one table (0x00 the first DC table, 0x10 the first AC table) whose
// sixteen counts add up to `values`, the values after.
std::string HuffmanSegment(int values, int table = 0x00) {
  std::string counts(16, '\0');
  for (int i = 0; i < 16 && values > 0; ++i) {
    counts[static_cast<std::size_t>(i)] = static_cast<char>(values > 255 ? 255 : values);
    values -= 255;
  }
  int total = 0;
  for (char count : counts) {
    total += static_cast<unsigned char>(count);
  }
  const int length = 2 + 1 + 16 + total;
  return Bytes({0xFF, 0xC4, length >> 8, length & 0xFF, table}) + counts +
         std::string(static_cast<std::size_t>(total), '\x01');
}

TEST(JpegGuard, RefusesATableOfMoreThan256ValuesOrAScanWithoutItsTables) {
  const std::string start = Bytes({0xFF, 0xD8});
  const std::string app0 = Bytes({0xFF, 0xE0, 0x00, 0x06}) + "JFIF";
  // A scan header, coded data with a stuffed zero and a restart, then the next marker.
  const std::string scan = Bytes({0xFF, 0xDA, 0x00, 0x08, 1, 1, 0, 0, 63, 0}) +
                           Bytes({0x12, 0xFF, 0x00, 0x34, 0xFF, 0xD0, 0x56});
  const struct {
    const char* where;
    std::string file;
    bool refused;
  } cases[] = {
      {"a table of 256", start + HuffmanSegment(256), false},
      {"first", start + HuffmanSegment(257), true},
      {"after another segment", start + app0 + HuffmanSegment(300), true},
      {"after padding between segments", start + app0 + "\x00\x00" + HuffmanSegment(300), true},
      {"a scan after its tables", start + HuffmanSegment(16) + HuffmanSegment(16, 0x10) + scan,
       false},
      {"after a scan",
       start + HuffmanSegment(16) + HuffmanSegment(16, 0x10) + scan + HuffmanSegment(4080), true},
      // The first AC table never defined: stb_image would decode through uninitialised memory.
      {"a scan before its AC table", start + HuffmanSegment(16) + scan, true},
      {"inside another segment, where it is no table",
       start + Bytes({0xFF, 0xFE, 0x00, 0x08}) + Bytes({0xFF, 0xC4, 0xFF, 0xFF, 0, 0}), false},
  };
  for (const auto& c : cases) {
    if (c.refused) {
      EXPECT_THROW(CheckJpegHuffmanTables(c.file), MalformedImage) << c.where;
    } else {
      EXPECT_NO_THROW(CheckJpegHuffmanTables(c.file)) << c.where;
    }
  }
}

TEST(PngGuard, RefusesAChunkLongerThanTheRestOfTheFile) {
  const std::string png = EncodePng(PictureOf(1, 1, {kRed}));
  EXPECT_NO_THROW(CheckPngChunkLengths(png));
  // The first IDAT's length set to 2 GiB, as a file of a few dozen bytes.
  std::string huge = png;
  const std::size_t idat = huge.find("IDAT") - 4;
  huge.replace(idat, 4, Bytes({0x80, 0, 0, 0}));
  EXPECT_THROW(CheckPngChunkLengths(huge), MalformedImage);
  EXPECT_THROW(DecodeImage(huge), MalformedImage);
  // A last chunk whose header is whole but whose check sum, and most of its data, are missing.
  std::string cut = png.substr(0, png.find("IEND") - 4) + Bytes({0x7F, 0, 0, 0}) + "IDAT" + "x";
  EXPECT_THROW(CheckPngChunkLengths(cut), MalformedImage);
}

}  // namespace
}  // namespace hb::test
