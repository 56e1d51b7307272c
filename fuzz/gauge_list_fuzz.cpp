// Fuzzes ExtractGaugeNames: it never fails, and every element of a list ends with "!" or ",",
// the form the readers of the list rely on.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "simcfg/gauge_list.h"

namespace {

void Require(bool ok) {
  if (!ok) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string list = hb::ExtractGaugeNames(text);
  if (list.empty()) {
    return 0;
  }
  const std::string end = "\r\n" + std::string(hb::kGaugeListEnd);
  Require(list.size() > end.size() && list.compare(list.size() - end.size(), end.size(), end) == 0);
  const std::string_view elements(list.data(), list.size() - end.size());
  std::size_t start = 0;
  while (start <= elements.size()) {
    std::size_t stop = elements.find("\r\n", start);
    if (stop == std::string_view::npos) {
      stop = elements.size();
    }
    const std::string_view element = elements.substr(start, stop - start);
    Require(!element.empty() && (element.back() == '!' || element.back() == ','));
    start = stop + 2;
  }
  return 0;
}
