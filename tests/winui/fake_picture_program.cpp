// fake-picture-program.exe: hangarbroom.exe's windows with a picture loader of the window tests'
// own, so that they know what the pane must show: the variant whose title ends in "variant 0"
// has a picture four times as wide as tall, all of one colour (kPaneColour); every other
// variant has none.
#include "winui/windows_api.h"

#include <commctrl.h>

#include <cstdint>
#include <memory>
#include <string>

#include "platform/native_file_system.h"
#include "preview/variant_picture.h"
#include "winui/program.h"

namespace {

constexpr std::uint8_t kPaneColour[] = {0x20, 0x60, 0xC0};

hb::Picture FakePicture(const hb::AircraftEntry& entry, const hb::PictureCancelled&) {
  const std::string ending = "variant 0";
  if (entry.Title.size() < ending.size() ||
      entry.Title.compare(entry.Title.size() - ending.size(), ending.size(), ending) != 0) {
    throw hb::NoPicture("none for " + entry.Title);
  }
  hb::Picture picture{64, 16, {}};
  for (int i = 0; i < picture.width * picture.height; ++i) {
    picture.rgba.insert(picture.rgba.end(), {kPaneColour[0], kPaneColour[1], kPaneColour[2], 255});
  }
  return picture;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_PROGRESS_CLASS | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  std::unique_ptr<hb::FileSystem> fs = hb::MakeNativeFileSystem();
  hb::winui::Program program(*fs);
  program.SetPictureLoader(&FakePicture);
  return program.Run();
}
