// DemoFolders: writes the demo and enters the working folder.
#include "ui/demo_folders.h"

#include <QDir>
#include <filesystem>
#include <fstream>

#include "demo_hangar.h"
#include "platform/path.h"

namespace hb::test {

// Writes the demo and an empty working folder, saves the current directory and then enters the new
// one, so code that looks in the current directory finds the settings file written here.
DemoFolders::DemoFolders(bool withSettings)
    : sim_(root_ / "sim"), work_(root_ / "work"), previous_(QDir::currentPath()) {
  demo::WriteDemoHangar(sim_);
  std::filesystem::create_directories(work_);
  if (withSettings) {
    std::ofstream(SettingsFile(), std::ios::binary) << sim_ << "\r\n3";
  }
  QDir::setCurrent(QString::fromStdString(work_));
}

DemoFolders::~DemoFolders() {
  // Leaves the working folder in the body, which runs before `root_` is destroyed, so the
  // temporary folder is not the current directory by then.
  QDir::setCurrent(previous_);
}

std::string DemoFolders::SettingsFile() const {
  return JoinPath(work_, "hbroom_set.cfg");
}

}  // namespace hb::test
