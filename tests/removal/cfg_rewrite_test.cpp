// The new text of aircraft.cfg, made in the buffer the file is read into: the same text the
// file's joined copy, cut and renumbered, gives, whatever form the file's lines take; and known
// to be another once the file changed since the plan.
#include "removal/cfg_rewrite.h"

#include <gtest/gtest.h>

#include "platform/byte_text.h"
#include "removal/removal_plan.h"
#include "removal_fixture.h"
#include "simcfg/fltsim_renumber.h"
#include "simcfg/section_cut.h"

namespace hb::test {
namespace {

std::string Variant(int n, const std::string& title) {
  return "[fltsim." + std::to_string(n) + "]\r\ntitle=" + title + "\r\nsim=tri\r\n";
}

TEST(CfgRewriteTest, TheNewTextIsTheCutAndRenumberedJoinedText) {
  struct Case {
    const char* label;
    std::string cfg;
  };
  const std::string body = "[General]\r\natc_type=Tri\r\n" + Variant(0, "Tri A") +
                           Variant(1, "Tri B") + Variant(2, "Tri C");
  const Case cases[] = {
      {"CR LF throughout", body},
      {"leading empty lines and a last line end", "\r\n\r\n" + body + "\r\n"},
      {"a line ending in a bare CR: joined through a copy", "// note\r" + body},
      {"a header that grows when renumbered", body + "[fltsim.]\r\ntitle=Tri D\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    RemovalFixture f;
    f.Write({{"Aircraft/Tri/aircraft.cfg", c.cfg}});
    f.Build();
    f.Select("Tri B");
    const RemovalPlan plan = PlanRemoval(*f.native, f.folders, f.inventory,
                                         static_cast<std::size_t>(f.frontend.selected));
    ASSERT_EQ(plan.blocker, "");
    ASSERT_TRUE(plan.rewriteCfg);
    std::string cut;
    ASSERT_TRUE(CutSection(JoinedText(c.cfg), plan.selectedAircraft.SectionText, 0, cut));
    const std::string wanted = RenumberFltsimText(cut);
    EXPECT_EQ(plan.newCfgDigest, DigestOfBytes(wanted));
    EXPECT_EQ(plan.sectionPosition, 1u);
    const NewCfg made = NewCfgText(*f.native, plan);
    EXPECT_TRUE(made.planned);
    EXPECT_EQ(made.text, wanted);

    // Another variant changed since the plan: the text made now is not the planned one.
    f.Write({{"Aircraft/Tri/aircraft.cfg", c.cfg + "[fltsim.9]\r\ntitle=Tri E\r\n"}});
    EXPECT_FALSE(NewCfgText(*f.native, plan).planned);
    f.Write({{"Aircraft/Tri/aircraft.cfg", Variant(0, "Tri A")}});
    EXPECT_FALSE(NewCfgText(*f.native, plan).planned);
  }
}

}  // namespace
}  // namespace hb::test
