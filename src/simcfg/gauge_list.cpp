// ExtractGaugeNames in one pass over the text: every "gauge" is checked for a key, and the
// elements are bucketed by key number, so long panels cost linear time.
#include "simcfg/gauge_list.h"

#include <array>
#include <vector>

#include "platform/byte_text.h"

namespace hb {

namespace {

constexpr int kLastKey = 100;

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The key number of a key that starts at `at` ("gauge" already matched), and the position
// just after its "=", or -1. Numbers below 10 are written with a leading zero, the others
// without one.
int KeyAt(std::string_view lower, std::size_t at, std::size_t& valueStart) {
  std::size_t p = at + 5;
  std::size_t digitsEnd = p;
  while (digitsEnd < lower.size() && IsDigit(lower[digitsEnd]) && digitsEnd - p < 4) {
    ++digitsEnd;
  }
  if (digitsEnd >= lower.size() || lower[digitsEnd] != '=') {
    return -1;
  }
  const std::string_view digits = lower.substr(p, digitsEnd - p);
  int number = -1;
  if (digits.size() == 2 && digits[0] == '0') {
    number = digits[1] - '0';
  } else if ((digits.size() == 2 && digits[0] != '0') || digits == "100") {
    number = (digits[0] - '0') * 10 + (digits[1] - '0');
    if (digits.size() == 3) {
      number = kLastKey;
    }
  }
  valueStart = digitsEnd + 1;
  return number;
}

// The next position of `c` at or after `from`, remembered between calls: positions only grow
// during the pass, so each character is looked at a bounded number of times.
class NextOf {
 public:
  NextOf(std::string_view text, char c) : text_(text), c_(c) {}
  std::size_t At(std::size_t from) {
    if (cached_ == kUnset || (cached_ != std::string_view::npos && cached_ < from)) {
      cached_ = text_.find(c_, from);
    }
    return cached_;
  }

 private:
  static constexpr std::size_t kUnset = static_cast<std::size_t>(-2);
  std::string_view text_;
  char c_;
  std::size_t cached_ = kUnset;
};

}  // namespace

std::string ExtractGaugeNames(std::string_view text) {
  const std::string lower = ToLower(text);
  std::array<std::vector<std::string_view>, kLastKey + 1> buckets;
  NextOf nextCr(text, '\r');
  NextOf nextBang(text, '!');
  NextOf nextComma(text, ',');
  bool any = false;
  std::size_t at = lower.find("gauge");
  while (at != std::string::npos) {
    std::size_t v = 0;
    const int number = KeyAt(lower, at, v);
    if (number >= 0) {
      std::size_t lineEnd = nextCr.At(v);
      if (lineEnd == std::string_view::npos) {
        lineEnd = text.size();
      }
      std::size_t d = nextBang.At(v);
      if (d == std::string_view::npos || d >= lineEnd) {
        d = nextComma.At(v);
      }
      std::string_view element;
      if (d != std::string_view::npos && d < lineEnd) {
        element = text.substr(v, d - v + 1);
      } else {
        // Neither "!" nor ",": the rest of the line names the gauge; the "," is added below.
        std::size_t e = lineEnd;
        while (e > v && (text[e - 1] == ' ' || text[e - 1] == '\t')) {
          --e;
        }
        element = text.substr(v, e - v);
        if (element.empty()) {
          at = lower.find("gauge", at + 5);
          continue;
        }
      }
      buckets[static_cast<std::size_t>(number)].push_back(element);
      any = true;
    }
    at = lower.find("gauge", at + 5);
  }
  if (!any) {
    return {};
  }
  std::string out;
  for (const std::vector<std::string_view>& bucket : buckets) {
    for (std::string_view element : bucket) {
      if (!out.empty()) {
        out += "\r\n";
      }
      out.append(element);
      const char last = element.back();
      if (last != '!' && last != ',') {
        out += ',';
      }
    }
  }
  out += "\r\n";
  out += kGaugeListEnd;
  return out;
}

}  // namespace hb
