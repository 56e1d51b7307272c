// hangarbroom.exe's entry point: the splash window, then the program's windows until the last
// one closes. Enter, Escape and Tab work in every window as in a dialog.
#include "winui/windows_api.h"

#include <commctrl.h>

#include <exception>
#include <memory>

#include "app/version.h"
#include "platform/native_file_system.h"
#include "preview/variant_picture.h"
#include "winui/form_window.h"
#include "winui/program.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_PROGRESS_CLASS | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  try {
    std::unique_ptr<hb::FileSystem> fs = hb::MakeNativeFileSystem();
    hb::winui::Program program(*fs);
    program.SetPictureLoader(
        [&fs](const hb::AircraftEntry& entry, const hb::PictureCancelled& cancelled) {
          return hb::LoadVariantPicture(*fs, entry, cancelled);
        });
    return program.Run();
  } catch (const std::exception& error) {
    MessageBoxW(nullptr, hb::winui::Wide(error.what()).c_str(),
                hb::winui::Wide(hb::kMessageTitle).c_str(), MB_OK | MB_ICONHAND);
    return 1;
  }
}
