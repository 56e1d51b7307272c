// MakeWinePrefix and ScopedWinePrefix.
#include "support/wine_prefix_fixture.h"

#ifndef _WIN32

#include <cstdlib>
#include <filesystem>

namespace hb::test {

// Builds a minimal Wine prefix and switches WINEPREFIX for an object's lifetime. The variable
// belongs to the whole process, so nested objects must end in reverse order.
void MakeWinePrefix(const std::string& prefix) {
  const std::filesystem::path root(prefix);
  std::filesystem::create_directories(root / "drive_c");
  std::filesystem::create_directories(root / "dosdevices");
  std::filesystem::create_directory_symlink("../drive_c", root / "dosdevices" / "c:");
}

ScopedWinePrefix::ScopedWinePrefix(const std::string& prefix) {
  if (const char* value = std::getenv("WINEPREFIX")) {
    // Copied, since setenv may invalidate the pointer; an empty value stays distinct from none.
    previous_ = value;
  }
  setenv("WINEPREFIX", prefix.c_str(), 1);
}

ScopedWinePrefix::~ScopedWinePrefix() {
  if (previous_) {
    setenv("WINEPREFIX", previous_->c_str(), 1);
  } else {
    unsetenv("WINEPREFIX");
  }
}

}  // namespace hb::test

#endif
