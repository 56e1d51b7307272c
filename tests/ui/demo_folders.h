// DemoFolders: the demo simulator folder and a working folder in a fresh temporary folder; the
// working folder is the current directory while the object lives.
#pragma once

#include <QString>
#include <string>

#include "support/temp_tree.h"

namespace hb::test {

class DemoFolders {
 public:
  // With `withSettings`, the working folder holds a hbroom_set.cfg for the demo (version 3).
  explicit DemoFolders(bool withSettings);
  ~DemoFolders();
  DemoFolders(const DemoFolders&) = delete;
  DemoFolders& operator=(const DemoFolders&) = delete;

  const std::string& sim() const { return sim_; }
  const std::string& work() const { return work_; }
  std::string SettingsFile() const;

 private:
  TempDir root_;
  std::string sim_;
  std::string work_;
  QString previous_;
};

}  // namespace hb::test
