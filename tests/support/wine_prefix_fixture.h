// A Wine prefix for a test: a folder whose dosdevices/c: leads to ../drive_c as Wine makes it,
// and the WINEPREFIX variable pointed somewhere while a test needs it. POSIX only.
#pragma once

#ifndef _WIN32

#include <optional>
#include <string>

namespace hb::test {

// Makes `prefix`/drive_c and the link `prefix`/dosdevices/c: -> ../drive_c.
void MakeWinePrefix(const std::string& prefix);

// WINEPREFIX set to a value while the object lives, then as it was.
class ScopedWinePrefix {
 public:
  explicit ScopedWinePrefix(const std::string& prefix);
  ~ScopedWinePrefix();
  ScopedWinePrefix(const ScopedWinePrefix&) = delete;
  ScopedWinePrefix& operator=(const ScopedWinePrefix&) = delete;

 private:
  std::optional<std::string> previous_;
};

}  // namespace hb::test

#endif
