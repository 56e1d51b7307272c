// preview_bench: the time the preview pane waits for a livery: a 1024x1024 DXT1 DDS with every
// mip level, decoded and laid over the checkerboard from its bytes (preview_decode_ms), and the
// same file found, read and decoded by LoadVariantPicture in a texture folder beside three
// smaller textures (preview_load_ms). Each is the median of eleven runs after one warm-up, with
// the least and the greatest beside it.
//
//   preview_bench
//
// Ends with "name: value" lines for scripts.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <string>

#include "bench_figures.h"
#include "bench_scratch.h"
#include "platform/native_file_system.h"
#include "preview/checkerboard.h"
#include "preview/image_file.h"
#include "preview/variant_picture.h"

namespace {

void Put32(std::string& out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) {
    out += static_cast<char>(value >> (8 * i) & 0xFF);
  }
}

// A DXT1 DDS of `side` pixels a side, every level down to 1x1, of random blocks (some in the
// three-colour mode, with transparent pixels).
std::string DxtTexture(std::uint32_t side) {
  std::uint32_t levels = 1;
  for (std::uint32_t s = side; s > 1; s /= 2) {
    ++levels;
  }
  std::string file = "DDS ";
  for (std::uint32_t value : {124u, 0xA1007u, side, side, side * side / 2, 0u, levels}) {
    Put32(file, value);
  }
  file.resize(4 + 72, '\0');
  for (std::uint32_t value :
       {32u, 0x4u, 0x31545844u, 0u, 0u, 0u, 0u, 0u, 0x401008u, 0u, 0u, 0u, 0u}) {
    Put32(file, value);
  }
  std::mt19937 random(42);
  for (std::uint32_t s = side;; s /= 2) {
    const std::uint32_t blocks = ((s + 3) / 4) * ((s + 3) / 4);
    for (std::uint32_t i = 0; i < blocks; ++i) {
      Put32(file, static_cast<std::uint32_t>(random()));
      Put32(file, static_cast<std::uint32_t>(random()));
    }
    if (s == 1) {
      break;
    }
  }
  return file;
}

bench::Figure ElevenRunsMs(const std::function<void()>& run) {
  run();
  bench::Figure figure;
  for (int i = 0; i < 11; ++i) {
    const auto start = std::chrono::steady_clock::now();
    run();
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    figure.Add(took.count());
  }
  return figure;
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace

int main() {
  const std::string texture = DxtTexture(1024);
  std::size_t pixels = 0;
  const bench::Figure decode = ElevenRunsMs([&] {
    hb::Picture picture = hb::DecodeImage(texture);
    hb::LayOverCheckerboard(picture);
    pixels = picture.rgba.size() / 4;
  });
  if (pixels != 1024 * 1024) {
    std::fprintf(stderr, "preview_bench: decoded %zu pixels\n", pixels);
    return 1;
  }

  const std::string scratch = bench::ScratchFolder("", "preview-bench");
  if (scratch.empty()) {
    return 1;
  }
  const std::string folder = scratch + "/Cub/texture.red";
  std::filesystem::create_directories(folder);
  WriteFile(folder + "/cub_t.dds", texture);
  for (const char* name : {"cub_l.dds", "cub_c.dds", "cub_w.dds"}) {
    WriteFile(folder + "/" + name, DxtTexture(256));
  }
  hb::AircraftEntry entry;
  entry.Folder = scratch + "/Cub";
  entry.Title = "Cub";
  entry.Texture = "red";
  const std::unique_ptr<hb::FileSystem> fs = hb::MakeNativeFileSystem();
  const bench::Figure load =
      ElevenRunsMs([&] { pixels = hb::LoadVariantPicture(*fs, entry).rgba.size() / 4; });
  std::filesystem::remove_all(scratch);
  if (pixels != 1024 * 1024) {
    std::fprintf(stderr, "preview_bench: the largest texture was not the one shown\n");
    return 1;
  }
  decode.Print("preview_decode_ms", 2);
  load.Print("preview_load_ms", 2);
  return 0;
}
