// HasAliasKey and CleanAliasValue.
#include "simcfg/panel_alias.h"

#include <gtest/gtest.h>

#include "platform/path.h"

namespace hb {
namespace {

// Two tables check how an alias line is recognised and how its value is cleaned. HasAliasKey is
// given lower-case text here.
TEST(PanelAliasTest, AliasKey) {
  const std::vector<std::pair<std::string, bool>> cases = {
      {"alias=c172\\panel", true},     {"// alias=x on a comment line", true},
      {"alias \t= c172\\panel", true}, {"aliasname x=1", false},
      {"no such key", false},
  };
  for (const auto& [lowerText, has] : cases) {
    EXPECT_EQ(HasAliasKey(lowerText), has) << lowerText;
  }
}

TEST(PanelAliasTest, CleanedValue) {
  const std::string sep(1, kSep);
  // Blanks and both kinds of slash are trimmed from the ends, even when mixed. Inside, a backslash
  // becomes kSep while a forward slash stays.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"C172\\Panel\\ ", "c172" + sep + "panel"},
      {" \\/C172/Panel/ ", "c172/panel"},
      {"\\\\", ""},
      {"   ", ""},
      {"  \\ Beech \\ ", "beech"},
  };
  for (const auto& [value, cleaned] : cases) {
    EXPECT_EQ(CleanAliasValue(value), cleaned) << value;
  }
}

}  // namespace
}  // namespace hb
