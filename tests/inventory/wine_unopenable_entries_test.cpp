// Files named for DOS devices beside an aircraft.cfg whose sim= and checklist= name them, on both
// backends: a Linux folder holds them as any name, and Wine lets a Windows program make them only
// through \\?\, while it lists them, takes "con.air" for its console and "nul.cfg" for NUL, and
// fails to open either as a file.
#include "inventory/wine_unopenable_entries.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "inventory_fixture.h"

// Last: <windows.h> renames names the headers above declare.
#ifdef _WIN32
#include <windows.h>
#endif

namespace hb::test {
namespace {

#ifdef _WIN32
std::wstring DevicePath(const std::string& path) {
  std::wstring wide = L"\\\\?\\";
  for (const char c : path) {
    wide += c == '/' ? L'\\' : static_cast<wchar_t>(c);
  }
  return wide;
}
#endif

// Files made under names Wine takes for devices, and deleted again the same way: nothing else
// under Wine can delete them, and a temporary folder holding them could not be cleared.
class DeviceNamedFiles {
 public:
  void Write(const std::string& path, const std::string& bytes) {
#ifdef _WIN32
    const HANDLE file = CreateFileW(DevicePath(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << path << ": error " << GetLastError();
    paths_.push_back(path);
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
#else
    WriteTree(path.substr(0, path.rfind('/')), {{path.substr(path.rfind('/') + 1), bytes}});
#endif
  }
  ~DeviceNamedFiles() {
#ifdef _WIN32
    for (const std::string& path : paths_) {
      DeleteFileW(DevicePath(path).c_str());
    }
#endif
  }

 private:
  std::vector<std::string> paths_;
};

TEST(WineUnopenableEntriesTest, DeviceNamedFilesLeaveTheirVariantListedAndAreNamed) {
  InventoryFixture f;
  f.Write(
      {{"Aircraft/Dev/aircraft.cfg", "[fltsim.0]\r\ntitle=Dev\r\nsim=con\r\nchecklist=nul\r\n"}});
  DeviceNamedFiles devices;
  devices.Write(f.Sim("Aircraft/Dev/con.air"), "air");
  devices.Write(f.Sim("Aircraft/Dev/nul.cfg"), "list");
  f.Build();
  // Before, the Win32 backend's listing under Wine failed on con.air ("Invalid handle.") and the
  // folder, with its variant, was dropped as unreadable.
  EXPECT_TRUE(f.inventory.Unreadable().empty())
      << f.inventory.Unreadable().front().path << ": " << f.inventory.Unreadable().front().reason;
  ASSERT_EQ(f.frontend.list, (std::vector<std::string>{"Dev"}));
  std::map<std::string, std::string> named;
  for (const UnopenableEntry& entry :
       EntriesWineCannotOpen(*f.native, f.inventory.AircraftTable()[0])) {
    named.emplace(f.Rel(entry.path), entry.reason);
  }
  EXPECT_EQ(named, (std::map<std::string, std::string>{
                       {"Aircraft/Dev/con.air",
                        "Wine takes its name for the device CON and opens that, never the file"},
                       {"Aircraft/Dev/nul.cfg",
                        "Wine takes its name for the device NUL and opens that, never the file"}}));
}

}  // namespace
}  // namespace hb::test
