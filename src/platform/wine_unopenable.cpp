// DeviceNameOf, WhyWineCannotOpenName and WhyWineCannotOpenPath. Every fact below is what Wine 8
// answered to CreateFileW and FindFirstFileW in a fresh prefix.
#include "platform/wine_unopenable.h"

#include <array>

#include "platform/byte_text.h"

namespace hb {

namespace {

// CON and its two halves fail to open without a console (error 6), NUL, AUX and a COM port that
// exists open the device, and PRN, LPT and a missing port are "not found": never the file.
// Only the last component of a path counts: "con.dir\x.txt" opens the file.
constexpr std::array<std::string_view, 6> kPlainDevices = {"CON", "PRN",    "AUX",
                                                           "NUL", "CONIN$", "CONOUT$"};

// Wine lists these but refuses them when a name is opened (error 123); "\" splits the name.
constexpr std::string_view kForbidden = "\"*<>?|\\";

std::string_view LastComponent(std::string_view path) {
  const std::size_t cut = path.find_last_of("\\/");
  return cut == std::string_view::npos ? path : path.substr(cut + 1);
}

}  // namespace

std::string DeviceNameOf(std::string_view name) {
  // The part before the first dot names the device, spaces at its end left out: "con .txt" is
  // CON too.
  std::string_view base = name.substr(0, name.find('.'));
  while (!base.empty() && base.back() == ' ') {
    base.remove_suffix(1);
  }
  std::string upper(base);
  for (char& c : upper) {
    c = UpperByte(c);
  }
  for (std::string_view device : kPlainDevices) {
    if (upper == device) {
      return upper;
    }
  }
  const bool port = upper.size() == 4 && (upper.starts_with("COM") || upper.starts_with("LPT")) &&
                    upper[3] >= '1' && upper[3] <= '9';
  return port ? upper : std::string();
}

std::string WhyWineCannotOpenName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") {
    return {};
  }
  const std::size_t forbidden = name.find_first_of(kForbidden);
  if (forbidden != std::string_view::npos) {
    return std::string("its name holds \"") + name[forbidden] +
           "\", which Windows allows in no name";
  }
  if (name.back() == '.' || name.back() == ' ') {
    return std::string("its name ends in ") + (name.back() == '.' ? "a dot" : "a space") +
           ", which Wine drops when it opens a name";
  }
  const std::string device = DeviceNameOf(name);
  if (!device.empty()) {
    return "Wine takes its name for the device " + device + " and opens that, never the file";
  }
  return {};
}

std::string WhyWineCannotOpenPath(std::string_view windowsPath) {
  std::string reason = WhyWineCannotOpenName(LastComponent(windowsPath));
  if (reason.empty() && windowsPath.size() > kWineLongestAnsiPath) {
    reason = "its path is " + std::to_string(windowsPath.size()) +
             " characters long as Wine spells it, more than the " +
             std::to_string(kWineLongestAnsiPath) + " a simulator can open";
  }
  return reason;
}

}  // namespace hb
