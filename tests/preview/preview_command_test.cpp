// hbroom preview: the picture written as PNG, "No picture" and a failing status when there is
// none, and the title chosen as hbroom remove chooses it.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>

#include "cli/hbroom.h"
#include "platform/native_file_system.h"
#include "preview/image_file.h"
#include "support/temp_tree.h"
#include "test_images.h"

namespace hb::test {
namespace {

// Runs RunHbroom in-process against a temporary tree where two variants share the title Cub: the
// first has a 2 by 2 red bitmap, the second a bitmap that cannot be decoded. The working directory
// moves to Work first, so a relative --out name lands there. Exit status, error text and the files
// left behind are then compared.
TEST(PreviewCommand, WritesThePictureOrSaysThereIsNone) {
  TempDir tmp;
  const std::string red = BmpFile(
      {.bits = 24, .rows = {Bytes({0, 0, 0xFF, 0, 0, 0xFF}), Bytes({0, 0, 0xFF, 0, 0, 0xFF})}});
  WriteTree(tmp.path(),
            {{"Work/", ""},
             {"Sim/Gauges/", ""},
             {"Sim/Aircraft/Cub/aircraft.cfg",
              "[fltsim.0]\r\ntitle=Cub\r\ntexture=a\r\n[fltsim.1]\r\ntitle=Cub\r\ntexture=b\r\n"},
             {"Sim/Aircraft/Cub/texture.a/a.bmp", red},
             {"Sim/Aircraft/Cub/texture.b/b.bmp", "BM cut short"}});
  // Declared after tmp and so destroyed before it: the process has left the temporary tree when
  // tmp goes, even if a call throws. The old directory is read here, before the change below.
  struct BackWhenDone {
    std::filesystem::path previous = std::filesystem::current_path();
    ~BackWhenDone() { std::filesystem::current_path(previous); }
  } back;
  std::filesystem::current_path(tmp / "Work");
  const std::unique_ptr<FileSystem> fs = MakeNativeFileSystem();
  const auto run = [&](std::vector<std::string> args, std::string& err) {
    args.insert(args.begin(), {"preview", "--sim", tmp / "Sim"});
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream errors;
    const int status = RunHbroom(*fs, args, in, out, errors);
    err = errors.str();
    return status;
  };

  std::string err;
  EXPECT_EQ(run({"--index", "1", "--out", "cub.png", "Cub"}, err), 0) << err;
  EXPECT_EQ(ColoursOf(DecodeImage(ReadBytes(tmp / "Work/cub.png"))),
            (std::vector<std::uint32_t>(4, kRed)));

  // Index 2 is texture b, whose only image is cut short.
  EXPECT_EQ(run({"--index", "2", "--out", "none.png", "Cub"}, err), 1);
  EXPECT_NE(err.find("No picture"), std::string::npos) << err;
  EXPECT_FALSE(std::filesystem::exists(tmp / "Work/none.png"));

  // Without --index the shared title is ambiguous, which is status 2, not 1.
  EXPECT_EQ(run({"--out", "cub.png", "Cub"}, err), 2);
  EXPECT_EQ(err, "hbroom preview: 2 variants are titled 'Cub'; choose one with --index 1 to 2\n");
  EXPECT_EQ(run({"--index", "1", "Cub"}, err), 2);
  EXPECT_NE(err.find("--out FILE"), std::string::npos) << err;
}

}  // namespace
}  // namespace hb::test
