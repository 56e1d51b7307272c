// GetCfgValue and GetCfgValues: the first occurrence of the key and "=", anywhere, letter case
// ignored.
#include "simcfg/cfg_value.h"

#include <gtest/gtest.h>

namespace hb {
namespace {

// One table of texts checks GetCfgValue key by key, then serves again to check that GetCfgValues
// gives the same answers for several keys at once. The second check uses GetCfgValue as its
// measure, so it relies on the first.
TEST(CfgValueTest, Cases) {
  struct Case {
    const char* label;
    std::string text;
    std::string key;
    std::string value;
  };
  // The key may be the tail of a longer word, so "xsim=a" answers for sim. Only blanks may stand
  // between key and =, which is why "titles=X" is passed over for title.
  const std::vector<Case> cases = {
      {"plain key", "[fltsim.0]\r\ntitle=C172\r\nsim=c172", "title", "C172"},
      {"last line has no line end", "title=C172\r\nsim=c172", "sim", "c172"},
      {"key in capitals, value keeps its case", "TITLE=Skyhawk XP", "title", "Skyhawk XP"},
      {"missing key", "title=x", "model", ""},
      {"end of a longer key that stands first", "xsim=a\r\nsim=b", "sim", "a"},
      {"inside another line's value", "description=see sim=x\r\nsim=y", "sim", "x"},
      {"blanks before the = (aligned keys)", "title\t\t= Jodel DR-1050", "title", "Jodel DR-1050"},
      {"blanks around the value are trimmed", "model= fuselage \t", "model", "fuselage"},
      {"a longer word is no key", "titles=X\r\ntitle=Y", "title", "Y"},
      {"key without = is passed over", "title is\r\ntitle=Y", "title", "Y"},
      {"empty value", "texture=\r\ntitle=x", "texture", ""},
      {"a lone LF stays in the value", "title=a\nb\r\nx=1", "title", "a\nb"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetCfgValue(c.text, c.key), c.value) << c.label;
  }
  // Several keys in one pass give each key's own value, whatever the others find first.
  const std::vector<std::string_view> keys = {"title", "sim", "model", "texture", "TITLE", ""};
  // The old content shows whether a key that is not found still has its slot overwritten. The keys
  // include title in two letter cases and an empty one.
  std::vector<std::string> values(keys.size(), "stale");
  for (const Case& c : cases) {
    GetCfgValues(c.text, keys, values);
    for (std::size_t i = 0; i < keys.size(); ++i) {
      EXPECT_EQ(values[i], GetCfgValue(c.text, keys[i])) << c.label << ", key " << keys[i];
    }
  }
}

}  // namespace
}  // namespace hb
