// ExtractGaugeNames: elements, their order by key number, and the lines no rule covered before.
#include "simcfg/gauge_list.h"

#include <gtest/gtest.h>

namespace hb {
namespace {

// The tests build the expected list with List, which closes each element with a line end and puts
// the end marker last, and compare it with what ExtractGaugeNames returns. Without any element the
// extractor gives an empty string and not a bare marker, so those rows expect "" instead of
// calling List.
std::string List(std::initializer_list<const char*> elements) {
  std::string out;
  for (const char* e : elements) {
    out += e;
    out += "\r\n";
  }
  return out + "-end of list-";
}

TEST(GaugeListTest, Cases) {
  struct Case {
    const char* label;
    std::string text;
    std::string list;
  };
  // Keys count from gauge00 to gauge100, with two digits below 100. An element runs to the first !
  // on its line, or else to the first comma, so "wx,10,10 // see!" is taken whole. Sorting is by
  // number across sections: both gauge00 lines come before gauge01, in text order.
  const std::vector<Case> cases = {
      {"no gauge key", "[Window00]\r\nfile=a.bmp", ""},
      {"! ends the element", "gauge00=Cessna!Attitude, 10, 20", List({"Cessna!"})},
      {", ends it when there is no !", "gauge01=MyRadio,320,10", List({"MyRadio,"})},
      {"capital G, letters kept", "Gauge05=Cessna!Vsi,1,1", List({"Cessna!"})},
      {"by key number, then text order",
       "[Window00]\r\ngauge01=b,1\r\ngauge00=a!x\r\n[Window01]\r\ngauge00=c!y\r\ngauge10=d,1",
       List({"a!", "c!", "b,", "d,"})},
      {"one digit, above 100, blank before =, leading zero above 9",
       "gauge0=a!\r\ngauge101=b!\r\ngauge02 =c!\r\ngauge010=d!", ""},
      {"gauge100 is the last key", "gauge100=z!\r\ngauge99=y!", List({"y!", "z!"})},
      {"inside a longer word or a comment", "mygauge05=x!y\r\n// gauge06=w,1", List({"x!", "w,"})},
      {"a ! after the , still ends it", "gauge03=wx,10,10 // see!", List({"wx,10,10 // see!"})},
      {"blank before the name stays", "gauge00= Cessna!X", List({" Cessna!"})},
      {"the ! of a later line does not count", "gauge00=a,1\r\nx=!", List({"a,"})},
      {"neither ! nor ,: the rest of the line, trailing blanks off, and a ,",
       "gauge00=b!\r\ngauge01=Clock \t\r\ngauge02=Fuel", List({"b!", "Clock,", "Fuel,"})},
      {"neither, as the first element", "gauge00=Clock", List({"Clock,"})},
      {"an empty or blank rest gives nothing", "gauge00=\r\ngauge01= \t\r\ngauge02=a!",
       List({"a!"})},
      {"the same gauge twice gives two elements", "gauge00=a!\r\ngauge00=a!", List({"a!", "a!"})},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ExtractGaugeNames(c.text), c.list) << c.label;
  }
}

TEST(GaugeListTest, LongPanelKeepsEveryElement) {
  // Far past 32,767 characters: the last gauge line still counts.
  std::string text;
  // All lines share key 07, so text order decides and g19999 must come last.
  for (int i = 0; i < 20000; ++i) {
    text += "gauge07=g" + std::to_string(i) + "!n\r\n";
  }
  const std::string list = ExtractGaugeNames(text);
  EXPECT_NE(list.find("\r\ng19999!\r\n-end of list-"), std::string::npos);
  // rfind from position 0 can match only at the start, so this checks that g0 is the first
  // element.
  EXPECT_EQ(list.rfind("g0!", 0), 0u);
}

}  // namespace
}  // namespace hb
