// SharedText.
#include "simcfg/shared_text.h"

#include <utility>

namespace hb {

// buffer_ is declared before part_, so the view is taken of the string already on the heap, where
// later moves leave it.
SharedText::SharedText(std::string text)
    : buffer_(std::make_shared<const std::string>(std::move(text))), part_(*buffer_) {}

SharedText::SharedText(std::shared_ptr<const std::string> buffer, std::string_view part)
    : buffer_(std::move(buffer)), part_(part) {}

SharedText& SharedText::operator=(std::string text) {
  *this = SharedText(std::move(text));
  return *this;
}

}  // namespace hb
