// HangarFixture.
#include "support/hangar_fixture.h"

#include "platform/native_file_system.h"

namespace hb::test {

// Names the folders below the temporary one without creating them; a test makes the simulator
// folder by writing a tree.
HangarFixture::HangarFixture(const std::string& appFolder) : native(MakeNativeFileSystem()) {
  folders.AppFolder = appFolder.empty() ? tmp.path() : tmp / appFolder;
  folders.SimFolder = tmp / "Sim";
  folders.AircraftFolder = tmp / "Sim/Aircraft";
  folders.GaugesFolder = tmp / "Sim/Gauges";
}

}  // namespace hb::test
