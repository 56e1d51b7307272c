// SharedText: a piece of a text buffer that several rows hold together, so that the sections of
// one aircraft.cfg are kept once however many rows point into them.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace hb {

class SharedText {
 public:
  SharedText() = default;
  // A buffer of its own, holding `text`.
  explicit SharedText(std::string text);
  // `part` lies within `*buffer`, which is kept for as long as any piece of it is.
  SharedText(std::shared_ptr<const std::string> buffer, std::string_view part);
  SharedText& operator=(std::string text);

  operator std::string_view() const { return part_; }
  std::string_view View() const { return part_; }
  const char* data() const { return part_.data(); }
  std::size_t size() const { return part_.size(); }
  bool empty() const { return part_.empty(); }
  std::string_view substr(std::size_t at, std::size_t count = std::string_view::npos) const {
    return part_.substr(at, count);
  }
  std::size_t find_first_of(std::string_view chars, std::size_t at = 0) const {
    return part_.find_first_of(chars, at);
  }

  // Equal when the texts are, wherever they are kept.
  bool operator==(const SharedText& other) const { return part_ == other.part_; }
  bool operator==(std::string_view other) const { return part_ == other; }

 private:
  std::shared_ptr<const std::string> buffer_;
  std::string_view part_;
};

}  // namespace hb
