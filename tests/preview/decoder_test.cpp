// Each kind of file the preview reads, written here byte by byte and compared pixel by pixel;
// the same files cut short or with a byte spoilt, which must fail as malformed and nothing worse.
#include <gtest/gtest.h>

#include <cstring>

#include "preview/image_error.h"
#include "preview/image_file.h"
#include "preview/png_file.h"
#include "test_images.h"

#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>

namespace hb::test {
namespace {

// Builds small image files in memory and checks what DecodeImage and ImageSizeOf make of them.
// Cases() pairs each file with the picture it must give, and the suite runs every pair through
// four tests: the colours, the size, the file cut at each length, and the file with each byte
// spoilt. Colours are written as 0xRRGGBBAA. The tests after the suite stand alone, for what does
// not fit the table: a lossy format, headers that must be refused, and a decode cancelled
// half-way.
struct DecodeCase {
  const char* name;
  std::string file;
  Picture expected;
  bool everyPrefixFails = true;  // false where the smaller mip levels may go
};

std::string Row(std::initializer_list<int> bytes) {
  return Bytes(bytes);
}

// 2/3 and 1/3 of the way from red to blue, and half-way, as the block formats mix them.
constexpr std::uint32_t kRedBlue = 0xAA0055FF;
// A third of 255 is 85, or 0x55, and two thirds are 170, or 0xAA. Half is 127.5, which is rounded
// down to 0x7F in kHalfway.
constexpr std::uint32_t kBlueRed = 0x5500AAFF;
constexpr std::uint32_t kHalfway = 0x7F007FFF;
// Five bits of red, six of green, five of blue, from the top. Read as numbers red is greater than
// blue, and the order of the two end points is what selects the mode of a DXT1 block.
constexpr std::uint16_t kRed565 = 0xF800;
constexpr std::uint16_t kBlue565 = 0x001F;

// One colour index for each of a block's 16 pixels; each row of four uses all four indices.
const std::vector<int> kCounting = {0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3};

std::vector<DecodeCase> Cases() {
  const std::string palette =
      PaletteEntry(kRed) + PaletteEntry(kGreen) + PaletteEntry(kBlue) + PaletteEntry(kWhite);
  const std::vector<std::uint32_t> fourColours = {kRed, kBlue, kRedBlue, kBlueRed};
  std::vector<std::uint32_t> counted;
  for (int i = 0; i < 16; ++i) {
    counted.push_back(fourColours[static_cast<std::size_t>(i % 4)]);
  }
  // The greater end point comes first, so the block has four colours: index 0 is red, 1 blue, 2
  // two thirds red and 3 one third red.
  const std::string dxt1Blocks = ColourBlock(kRed565, kBlue565, kCounting);
  std::vector<std::uint32_t> threeColours;
  for (int i = 0; i < 16; ++i) {
    // The same indices with the end points swapped: the smaller one first means three colours, so
    // index 2 is the half-way mix and index 3 is transparent black.
    threeColours.push_back(std::vector<std::uint32_t>{kBlue, kRed, kHalfway, 0}[i % 4]);
  }
  std::vector<int> nibbles;
  std::vector<std::uint32_t> explicitAlpha;
  for (int i = 0; i < 16; ++i) {
    nibbles.push_back(i);
    // Four bits of alpha widen to eight by repeating the digit, which is a multiplication by 17: 0
    // stays 0, 8 becomes 0x88 and 15 becomes 255.
    explicitAlpha.push_back((kRed & 0xFFFFFF00) | static_cast<std::uint32_t>(i * 17));
  }
  const std::vector<int> alphaIndices = {0, 1, 2, 3, 4, 5, 6, 7, 0, 1, 2, 3, 4, 5, 6, 7};
  std::vector<std::uint32_t> eightAlphas;
  std::vector<std::uint32_t> sixAlphas;
  // With the first end point greater, indices 2 to 7 step between the two in sevenths, rounded
  // down: index 2 is 6 * 255 / 7 = 218 and index 7 is 255 / 7 = 36.
  const std::vector<std::uint32_t> eight = {255, 0, 218, 182, 145, 109, 72, 36};
  // With the first end point smaller the steps are fifths, so index 2 is 255 / 5 = 51, and the
  // last two indices are fixed at 0 and 255.
  const std::vector<std::uint32_t> six = {0, 255, 51, 102, 153, 204, 0, 255};
  for (int index : alphaIndices) {
    eightAlphas.push_back(0x0000FF00 | eight[static_cast<std::size_t>(index)]);
    sixAlphas.push_back(0x0000FF00 | six[static_cast<std::size_t>(index)]);
  }
  const std::string opaqueBlue = ColourBlock(kBlue565, kBlue565, std::vector<int>(16, 0));
  // 6 by 5 pixels: four blocks, each of one colour, cut at the right and the bottom.
  const std::string fourBlocks = ColourBlock(kRed565, kRed565, std::vector<int>(16, 0)) +
                                 ColourBlock(kBlue565, kBlue565, std::vector<int>(16, 0)) +
                                 ColourBlock(0x07E0, 0x07E0, std::vector<int>(16, 0)) +
                                 ColourBlock(0xFFFF, 0xFFFF, std::vector<int>(16, 0));
  std::vector<std::uint32_t> cut;
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 6; ++x) {
      // Blocks are stored left to right, then down. At 6 by 5 the right-hand blocks keep two of
      // their four columns and the lower ones a single row; the other pixels must not appear.
      cut.push_back(y < 4 ? (x < 4 ? kRed : kBlue) : (x < 4 ? kGreen : kWhite));
    }
  }
  const std::string dxt1Dds = DdsFile("DXT1", 4, 4, dxt1Blocks);

  // BMP rows are listed as stored, bottom line first, unless the height is negative. In bmp_1_bit
  // the first row, 0x40, has the bits 01 and gives black, white at the bottom; 0x80 gives white,
  // black above it. In bmp_32_bit_8888 one pixel has a fourth byte of zero and stays transparent,
  // because the others show that the byte is alpha. In bmp_16_bit_4444 the word 0x80F0 has an
  // alpha digit of 8, which widens to 0x88.
  return {
      {"bmp_1_bit",
       BmpFile({.bits = 1,
                .beforePixels = PaletteEntry(kBlack) + PaletteEntry(kWhite),
                .rows = {Row({0x40}), Row({0x80})}}),
       PictureOf(2, 2, {kWhite, kBlack, kBlack, kWhite})},
      {"bmp_4_bit",
       BmpFile({.bits = 4, .beforePixels = palette, .rows = {Row({0x23}), Row({0x01})}}),
       PictureOf(2, 2, {kRed, kGreen, kBlue, kWhite})},
      // Three bytes a row, padded to four.
      {"bmp_8_bit_bottom_up",
       BmpFile({.width = 3,
                .bits = 8,
                .beforePixels = palette,
                .rows = {Row({3, 3, 0}), Row({0, 1, 2})}}),
       PictureOf(3, 2, {kRed, kGreen, kBlue, kWhite, kWhite, kRed})},
      {"bmp_8_bit_top_down",
       BmpFile(
           {.height = -2, .bits = 8, .beforePixels = palette, .rows = {Row({0, 1}), Row({2, 3})}}),
       PictureOf(2, 2, {kRed, kGreen, kBlue, kWhite})},
      {"bmp_24_bit",
       BmpFile({.bits = 24,
                .rows = {Row({0xFF, 0, 0, 0xFF, 0xFF, 0xFF}), Row({0, 0, 0xFF, 0, 0xFF, 0})}}),
       PictureOf(2, 2, {kRed, kGreen, kBlue, kWhite})},
      {"bmp_24_bit_core_header",
       CoreBmpFile(2, 2, 24, {Row({0xFF, 0, 0, 0xFF, 0xFF, 0xFF}), Row({0, 0, 0xFF, 0, 0xFF, 0})}),
       PictureOf(2, 2, {kRed, kGreen, kBlue, kWhite})},
      // The fourth byte zero everywhere: an ordinary opaque file.
      {"bmp_32_bit_no_alpha",
       BmpFile({.bits = 32,
                .rows = {Row({0xFF, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0}),
                         Row({0, 0, 0xFF, 0, 0, 0xFF, 0, 0})}}),
       PictureOf(2, 2, {kRed, kGreen, kBlue, kWhite})},
      {"bmp_32_bit_8888",
       BmpFile({.bits = 32,
                .rows = {Row({0xFF, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0}),
                         Row({0, 0, 0xFF, 0x80, 0, 0xFF, 0, 0xFF})}}),
       PictureOf(2, 2, {0xFF000080, kGreen, kBlue, 0xFFFFFF00})},
      {"bmp_32_bit_v5_alpha_mask",
       BmpFile(
           {.bits = 32,
            .compression = 3,
            .headerSize = 124,
            .headerTail = Le32(0x000000FF) + Le32(0x0000FF00) + Le32(0x00FF0000) + Le32(0xFF000000),
            .rows = {Row({0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}),
                     Row({0xFF, 0, 0, 0x40, 0, 0xFF, 0, 0xFF})}}),
       PictureOf(2, 2, {0xFF000040, kGreen, kBlue, kWhite})},
      {"bmp_16_bit_555",
       BmpFile(
           {.bits = 16, .rows = {Row({0x1F, 0x00, 0xFF, 0x7F}), Row({0x00, 0x7C, 0xE0, 0x03})}}),
       PictureOf(2, 2, {kRed, kGreen, kBlue, kWhite})},
      {"bmp_16_bit_565",
       BmpFile({.bits = 16,
                .compression = 3,
                .beforePixels = Le32(0xF800) + Le32(0x07E0) + Le32(0x001F),
                .rows = {Row({0x1F, 0x00, 0xFF, 0xFF}), Row({0x00, 0xF8, 0xE0, 0x07})}}),
       PictureOf(2, 2, {kRed, kGreen, kBlue, kWhite})},
      // The masks of 444: the top four bits are alpha.
      {"bmp_16_bit_4444",
       BmpFile({.bits = 16,
                .compression = 3,
                .beforePixels = Le32(0x0F00) + Le32(0x00F0) + Le32(0x000F),
                .rows = {Row({0x0F, 0x00, 0xFF, 0xFF}), Row({0x00, 0xFF, 0xF0, 0x80})}}),
       PictureOf(2, 2, {kRed, 0x00FF0088, 0x0000FF00, kWhite})},
      // The masks of 555: the top bit is alpha.
      {"bmp_16_bit_1555",
       BmpFile({.bits = 16,
                .compression = 3,
                .beforePixels = Le32(0x7C00) + Le32(0x03E0) + Le32(0x001F),
                .rows = {Row({0x1F, 0x80, 0xFF, 0x7F}), Row({0x00, 0xFC, 0xE0, 0x03})}}),
       PictureOf(2, 2, {kRed, 0x00FF0000, kBlue, 0xFFFFFF00})},
      {"bmp_dxt1_code",
       BmpFile(
           {.width = 4, .height = 4, .bits = 32, .compression = 0x31545844, .rows = {dxt1Blocks}}),
       PictureOf(4, 4, counted)},
      {"bmp_with_dds_header",
       "BM" + Le32(14 + static_cast<std::uint32_t>(dxt1Dds.size())) + Le32(0) + Le32(14 + 128) +
           dxt1Dds,
       PictureOf(4, 4, counted)},
      {"dds_dxt1_four_colours", dxt1Dds, PictureOf(4, 4, counted)},
      {"dds_dxt1_transparent", DdsFile("DXT1", 4, 4, ColourBlock(kBlue565, kRed565, kCounting)),
       PictureOf(4, 4, threeColours)},
      {"dds_dxt1_cut_blocks", DdsFile("DXT1", 6, 5, fourBlocks), PictureOf(6, 5, cut)},
      // DXT3 and DXT5 colour blocks have four colours whatever the order of their end points.
      {"dds_dxt3",
       DdsFile(
           "DXT3", 4, 4,
           ExplicitAlphaBlock(nibbles) + ColourBlock(kRed565, kRed565, std::vector<int>(16, 0))),
       PictureOf(4, 4, explicitAlpha)},
      {"dds_dxt5_eight_alphas",
       DdsFile("DXT5", 4, 4,
               InterpolatedAlphaBlock(255, 0, alphaIndices) +
                   ColourBlock(kBlue565, kBlue565, std::vector<int>(16, 0))),
       PictureOf(4, 4, eightAlphas)},
      {"dds_dxt5_six_alphas",
       DdsFile("DXT5", 4, 4,
               InterpolatedAlphaBlock(0, 255, alphaIndices) +
                   ColourBlock(kBlue565, kBlue565, std::vector<int>(16, 0))),
       PictureOf(4, 4, sixAlphas)},
      // Three levels: 8x8 of blue, then 4x4 and 2x2 of red, which must not show.
      {"dds_mip_maps",
       DdsFile("DXT1", 8, 8,
               opaqueBlue + opaqueBlue + opaqueBlue + opaqueBlue +
                   ColourBlock(kRed565, kRed565, std::vector<int>(16, 0)) +
                   ColourBlock(kRed565, kRed565, std::vector<int>(16, 0)),
               3),
       PictureOf(8, 8, std::vector<std::uint32_t>(64, kBlue)), false},
      {"dds_32_bit", DdsRgbaFile(2, 1, Bytes({0, 0, 0xFF, 0xFF, 0xFF, 0, 0, 0x80})),
       PictureOf(2, 1, {kRed, 0x0000FF80})},
      {"png", EncodePng(PictureOf(2, 2, {kRed, 0x00FF0080, kBlue, kWhite})),
       PictureOf(2, 2, {kRed, 0x00FF0080, kBlue, kWhite}), false},
  };
}

class DecodeTest : public testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeTest, GivesTheColoursWritten) {
  const Picture picture = DecodeImage(GetParam().file);
  // The size is compared apart from the colours, since the same list of colours could fill a
  // picture of another shape.
  EXPECT_EQ(picture.width, GetParam().expected.width);
  EXPECT_EQ(picture.height, GetParam().expected.height);
  EXPECT_EQ(ColoursOf(picture), ColoursOf(GetParam().expected));
}

TEST_P(DecodeTest, HeaderGivesTheSize) {
  // The size must be the one shown, not the one stored: the top-down BMP holds a height of -2 and
  // has to report 2.
  const ImageSize size = ImageSizeOf(GetParam().file);
  EXPECT_EQ(size.width, GetParam().expected.width);
  EXPECT_EQ(size.height, GetParam().expected.height);
}

TEST_P(DecodeTest, FileCutShortIsMalformed) {
  const std::string& file = GetParam().file;
  // Starts at the empty file and stops one byte short of the whole one, which is the first length
  // that must decode.
  for (std::size_t length = 0; length < file.size(); ++length) {
    const std::string_view prefix(file.data(), length);
    if (GetParam().everyPrefixFails) {
      EXPECT_THROW(DecodeImage(prefix), MalformedImage) << length << " bytes";
    } else {
      // Either outcome passes here, but an exception of another type leaves the handler and fails
      // the test.
      try {
        DecodeImage(prefix);
      } catch (const MalformedImage&) {
      }
    }
  }
}

// Every byte in turn turned to 0xFF, then to 0x00: the file decodes to something or is
// malformed; no other failure, and nothing the sanitizers see.
TEST_P(DecodeTest, SpoiltByteDecodesOrIsMalformed) {
  for (std::size_t at = 0; at < GetParam().file.size(); ++at) {
    for (char spoilt : {'\xFF', '\0'}) {
      // A fresh copy each time, so that a single byte differs from the good file.
      std::string file = GetParam().file;
      file[at] = spoilt;
      try {
        const Picture picture = DecodeImage(file);
        // A spoilt size field may still decode, to another shape; the buffer must then match the
        // size reported, four bytes a pixel.
        EXPECT_EQ(picture.rgba.size(),
                  static_cast<std::size_t>(picture.width) * picture.height * 4);
      } catch (const MalformedImage&) {
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Formats, DecodeTest, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<DecodeCase>& info) {
                           // GoogleTest puts this at the end of the test's name, so case names
                           // must be unique and made of letters, digits and underscores.
                           return std::string(info.param.name);
                         });

TEST(DecodeJpeg, GivesTheColoursWrittenWithinItsLoss) {
  // 16 by 16: red on the left, blue on the right, each half whole blocks of JPEG's.
  std::vector<std::uint8_t> rgb;
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      const bool left = x < 8;
      rgb.insert(rgb.end(), {static_cast<std::uint8_t>(left ? 255 : 0), 0,
                             static_cast<std::uint8_t>(left ? 0 : 255)});
    }
  }
  std::string jpeg;
  stbi_write_jpg_to_func(
      [](void* context, void* data, int size) {
        // The writer may hand over the file in several pieces, so each is appended to the string
        // passed as context.
        static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                                   static_cast<std::size_t>(size));
      },
      &jpeg, 16, 16, 3, rgb.data(), 100);
  const Picture picture = DecodeImage(jpeg);
  ASSERT_EQ(picture.width, 16);
  ASSERT_EQ(picture.height, 16);
  // Both columns keep clear of the edge at x = 8. In row 8, column 2 is pixel 8 * 16 + 2 = 130, so
  // its bytes start at 520.
  for (const auto& [x, red, blue] : {std::tuple{2, 255, 0}, std::tuple{13, 0, 255}}) {
    const std::uint8_t* pixel = &picture.rgba[static_cast<std::size_t>(8 * 16 + x) * 4];
    EXPECT_NEAR(pixel[0], red, 24) << x;
    EXPECT_NEAR(pixel[1], 0, 24) << x;
    EXPECT_NEAR(pixel[2], blue, 24) << x;
    // JPEG has no alpha, so the decoder must fill in full opacity, exactly.
    EXPECT_EQ(pixel[3], 255) << x;
  }
  EXPECT_THROW(DecodeImage(std::string_view(jpeg).substr(0, 100)), MalformedImage);
}

// Headers that promise what the bytes cannot hold, or what no decoder should try.
TEST(DecodeMalformed, HeadersOutOfBoundsAreRefusedBeforeAnyPixels) {
  const std::string dxt1 = ColourBlock(kRed565, kBlue565, kCounting);
  // Most rows spoil one thing. A width of 8193 is one past the bound, while 8192 passes it and
  // fails for want of bytes. INT32_MIN has no positive counterpart in 32 bits, so it cannot simply
  // be negated as a top-down height. An 8 by 8 DXT1 picture needs four blocks of 8 bytes and gets
  // one. At 2^30 pixels a side the blocks would take 2^28 * 2^28 * 8 = 2^59 bytes, a product that
  // overflows 32-bit arithmetic.
  const struct {
    const char* what;
    std::string file;
  } cases[] = {
      {"no kind at all", "GIF89a"},
      {"bmp width zero", BmpFile({.width = 0, .rows = {}})},
      {"bmp width beyond the bound", BmpFile({.width = 8193, .height = 1, .rows = {}})},
      {"bmp height of INT_MIN", BmpFile({.height = INT32_MIN, .rows = {}})},
      {"bmp of 7 bits", BmpFile({.bits = 7, .rows = {Row({0}), Row({0})}})},
      {"bmp run-length", BmpFile({.bits = 8,
                                  .compression = 1,
                                  .beforePixels = PaletteEntry(kRed),
                                  .rows = {Row({0}), Row({0})}})},
      {"bmp header of 200 bytes", BmpFile({.headerSize = 200, .rows = {Row({0}), Row({0})}})},
      {"bmp large, few bytes", BmpFile({.width = 8192, .height = 8192, .rows = {Row({0})}})},
      {"bmp dxt beyond its end",
       BmpFile({.width = 8, .height = 8, .bits = 32, .compression = 0x31545844, .rows = {dxt1}})},
      {"dds of unknown blocks", DdsFile("DX10", 4, 4, dxt1 + std::string(20, '\0'))},
      {"dds of 2^30 pixels a side", DdsFile("DXT1", 1 << 30, 1 << 30, dxt1)},
      {"dds height zero", DdsFile("DXT1", 4, 0, dxt1)},
      {"dds of 8192 a side, one block", DdsFile("DXT5", 8192, 8192, dxt1 + dxt1)},
  };
  for (const auto& c : cases) {
    EXPECT_THROW(DecodeImage(c.file), MalformedImage) << c.what;
  }
}

TEST(DecodeCancelled, StopsBetweenRowsOfBlocks) {
  const std::string row = ColourBlock(kRed565, kBlue565, kCounting);
  std::string blocks;
  // 256 pixels make 64 blocks a side, so the file is complete and the failure below can come only
  // from the cancelling.
  for (int i = 0; i < 64 * 64; ++i) {
    blocks += row;
  }
  int asked = 0;
  // Says yes to the third question and to no other, so a decoder that missed the answer would
  // carry on and be seen to ask again.
  const PictureCancelled cancelled = [&asked] { return ++asked == 3; };
  EXPECT_THROW(DecodeImage(DdsFile("DXT1", 256, 256, blocks), cancelled), NoPicture);
  // Shows both that the question is put repeatedly while decoding and that nothing more is asked
  // after a yes.
  EXPECT_EQ(asked, 3);
}

}  // namespace
}  // namespace hb::test
