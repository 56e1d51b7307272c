// Which file shows a variant: the thumbnail, else the largest image that decodes, of the texture
// folder or, for a variant without a texture value, of the model folder; laid over the
// checkerboard.
#include "preview/variant_picture.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "platform/native_file_system.h"
#include "preview/checkerboard.h"
#include "preview/png_file.h"
#include "support/temp_tree.h"
#include "test_images.h"

namespace hb::test {
namespace {

// A 24-bit BMP of one colour.
std::string PlainBmp(int side, std::uint32_t colour) {
  const std::string pixel =
      Bytes({static_cast<int>(colour >> 8 & 0xFF), static_cast<int>(colour >> 16 & 0xFF),
             static_cast<int>(colour >> 24)});
  std::string row;
  for (int x = 0; x < side; ++x) {
    row += pixel;
  }
  return BmpFile({.width = side,
                  .height = side,
                  .rows = std::vector<std::string>(static_cast<std::size_t>(side), row)});
}

std::string PlainPng(int side, std::uint32_t colour) {
  return EncodePng(PictureOf(
      side, side, std::vector<std::uint32_t>(static_cast<std::size_t>(side * side), colour)));
}

std::string PlainDxt1(int side, std::uint16_t colour565) {
  std::string blocks;
  for (int i = 0; i < (side / 4) * (side / 4); ++i) {
    blocks += ColourBlock(colour565, colour565, std::vector<int>(16, 0));
  }
  return DdsFile("DXT1", side, side, blocks);
}

struct Hangar {
  TempDir tmp;
  std::unique_ptr<FileSystem> fs = MakeNativeFileSystem();

  explicit Hangar(const TreeFiles& files) { WriteTree(tmp / "Cub", files); }

  AircraftEntry Variant(const std::string& texture, const std::string& model = "") const {
    AircraftEntry entry;
    entry.Folder = tmp / "Cub";
    entry.Title = "Cub";
    entry.Texture = texture;
    entry.Model = model;
    return entry;
  }
  // The colour of the top left pixel, or nothing for NoPicture.
  std::optional<std::uint32_t> Colour(const AircraftEntry& entry) {
    try {
      return ColoursOf(LoadVariantPicture(*fs, entry)).at(0);
    } catch (const NoPicture&) {
      return std::nullopt;
    }
  }
};

TEST(VariantPicture, ThumbnailBeforeAnyTextureJpgPngBmpInThatOrder) {
  Hangar hangar({{"texture.red/Thumbnail.PNG", PlainPng(2, kGreen)},
                 {"texture.red/thumbnail.bmp", PlainBmp(2, kWhite)},
                 {"texture.red/large.bmp", PlainBmp(16, kRed)}});
  EXPECT_EQ(hangar.Colour(hangar.Variant("red")), kGreen);
}

TEST(VariantPicture, ThumbnailThatFailsGivesWayToTheLargestTexture) {
  Hangar hangar({{"texture.red/thumbnail.jpg", "\xFF\xD8\xFF not really"},
                 {"texture.red/small.bmp", PlainBmp(2, kBlue)},
                 {"texture.red/LARGE.DDS", PlainDxt1(8, 0xF800)}});
  EXPECT_EQ(hangar.Colour(hangar.Variant("Red")), kRed);
}

// The largest by its header: one that claims more pixels but does not decode is passed over,
// the next largest wins; files of other kinds are not images.
TEST(VariantPicture, LargestImageThatDecodesWins) {
  std::string cut = PlainBmp(64, kWhite);
  cut.resize(cut.size() / 2);
  Hangar hangar({{"texture.red/a_small.bmp", PlainBmp(4, kBlue)},
                 {"texture.red/b_cut_short.bmp", cut},
                 {"texture.red/c_medium.dds", PlainDxt1(8, 0x07E0)},
                 {"texture.red/d_tie.bmp", PlainBmp(8, kWhite)},
                 {"texture.red/texture.cfg", "[fltsim]\r\n"}});
  EXPECT_EQ(hangar.Colour(hangar.Variant("red")), kGreen);
}

TEST(VariantPicture, FoldersTakenByTheTextureValue) {
  const struct {
    const char* what;
    std::string texture;
    TreeFiles files;
    std::optional<std::uint32_t> colour;
  } cases[] = {
      {"empty value: the texture folder first",
       "",
       {{"texture/t.bmp", PlainBmp(2, kRed)}, {"model/big.bmp", PlainBmp(8, kBlue)}},
       kRed},
      {"empty value, no image in texture: the model folder",
       "",
       {{"texture/texture.cfg", "x"}, {"model/m.bmp", PlainBmp(2, kBlue)}},
       kBlue},
      {"empty value, no texture folder: the model folder",
       "",
       {{"model/m.bmp", PlainBmp(2, kBlue)}},
       kBlue},
      {"a value whose folder is missing: not the model folder",
       "gone",
       {{"model/m.bmp", PlainBmp(2, kBlue)}},
       std::nullopt},
      {"no image at all", "red", {{"texture.red/readme.txt", "x"}}, std::nullopt},
      {"only a corrupt image", "red", {{"texture.red/t.bmp", "BM\x10\x00"}}, std::nullopt},
  };
  for (const auto& c : cases) {
    Hangar hangar(c.files);
    EXPECT_EQ(hangar.Colour(hangar.Variant(c.texture)), c.colour) << c.what;
  }
}

TEST(VariantPicture, NoPictureSaysWhy) {
  Hangar hangar(TreeFiles{{"texture.red/t.bmp", "BM truncated"}});
  try {
    LoadVariantPicture(*hangar.fs, hangar.Variant("red"));
    FAIL() << "a picture from a corrupt file";
  } catch (const NoPicture& error) {
    EXPECT_NE(std::string(error.what()).find("t.bmp"), std::string::npos) << error.what();
  }
}

TEST(VariantPicture, CancelledBeforeAFileStops) {
  Hangar hangar({{"texture.red/t.bmp", PlainBmp(2, kRed)}});
  EXPECT_THROW(LoadVariantPicture(*hangar.fs, hangar.Variant("red"), [] { return true; }),
               NoPicture);
}

// Transparent pixels show the two greys in squares of eight; a half-transparent one is mixed.
TEST(VariantPicture, AlphaIsLaidOverTheCheckerboard) {
  std::string seeThrough;
  for (int i = 0; i < 16; ++i) {
    // Three-colour blocks, every pixel the fourth colour: transparent black.
    seeThrough += ColourBlock(0x001F, 0xF800, std::vector<int>(16, 3));
  }
  Hangar hangar({{"texture.red/see_through.dds", DdsFile("DXT1", 16, 16, seeThrough)}});
  const std::vector<std::uint32_t> colours =
      ColoursOf(LoadVariantPicture(*hangar.fs, hangar.Variant("red")));
  const auto at = [&colours](int x, int y) {
    return colours.at(static_cast<std::size_t>(y * 16 + x));
  };
  const std::uint32_t light = 0xCCCCCCFF;
  const std::uint32_t dark = 0x999999FF;
  EXPECT_EQ(at(0, 0), light);
  EXPECT_EQ(at(7, 7), light);
  EXPECT_EQ(at(8, 0), dark);
  EXPECT_EQ(at(0, 8), dark);
  EXPECT_EQ(at(15, 15), light);

  Picture half = PictureOf(1, 1, {0xFF000080});
  LayOverCheckerboard(half);
  // Red at 128 of 255 over the light grey.
  EXPECT_EQ(ColoursOf(half), (std::vector<std::uint32_t>{0xE66666FF}));
}

}  // namespace
}  // namespace hb::test
