// hangarbroom's entry point: the splash window, then the program's windows until the last one
// closes.
#include <QApplication>
#include <memory>

#include "platform/native_file_system.h"
#include "preview/variant_picture.h"
#include "ui/message_boxer.h"
#include "ui/program.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  std::unique_ptr<hb::FileSystem> fs = hb::MakeNativeFileSystem();
  hb::ui::DialogMessageBoxer boxer;
  hb::ui::Program program(*fs, boxer);
  program.SetPictureLoader(
      [&fs](const hb::AircraftEntry& entry, const hb::PictureCancelled& cancelled) {
        return hb::LoadVariantPicture(*fs, entry, cancelled);
      });
  program.Start();
  return QApplication::exec();
}
