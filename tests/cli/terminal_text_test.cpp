// The terminal's edge: code-page text out in UTF-8 with JSON beside it unconverted, arguments in
// from UTF-8, and hbroom itself deciding from the locale's encoding.
#include "cli/terminal_text.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <ostream>
#include <sstream>

#include "support/code_page_override.h"
#include "support/temp_tree.h"

namespace hb::test {
namespace {

TEST(TerminalTextTest, CodePageTextLeavesInUtf8AndJsonKeepsItsPlace) {
  const CodePageOverride codePage(1252);
  std::stringbuf terminal;
  Utf8TerminalBuffer converting(&terminal);
  std::ostream out(&converting);
  std::ostream json(&terminal);
  out << "Variant: "
      << "Caravan \xE9t\xE9 " << '\x80' << "\n";
  json << "{\"title\":\"\xC3\xA9\"}\n";
  // 0x81 is unassigned in Windows-1252: that byte goes as it is, its neighbours converted.
  out << "x\x81\xE9\n" << std::flush;
  EXPECT_EQ(terminal.str(),
            "Variant: Caravan \xC3\xA9t\xC3\xA9 \xE2\x82\xAC\n"
            "{\"title\":\"\xC3\xA9\"}\n"
            "x\x81\xC3\xA9\n");
}

TEST(TerminalTextTest, ArgumentsComeFromUtf8WhereTheCodePageCanCarryThem) {
  const CodePageOverride codePage(1252);
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Caravan \xC3\xA9t\xC3\xA9", "Caravan \xE9t\xE9"},
      {"\xE2\x82\xAC \xC5\xA0", "\x80 \x8A"},
      {"\xE6\x97\xA5", "\xE6\x97\xA5"},  // 日 is not in Windows-1252
      {"\xE9t\xE9", "\xE9t\xE9"},        // not UTF-8
      {"--sim", "--sim"},
  };
  for (const auto& [utf8, ansi] : cases) {
    EXPECT_EQ(ArgumentFromUtf8(utf8), ansi) << utf8;
  }
}

#ifndef _WIN32

std::string ShellQuoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) {
    out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  }
  return out + "'";
}

// What the hbroom program prints on its standard output in the locale `locale`.
std::string HbroomOutput(const std::string& locale, const std::vector<std::string>& args) {
  std::string command = "LC_ALL=" + locale + " LANG= LC_CTYPE= " + ShellQuoted(HB_HBROOM);
  for (const std::string& arg : args) {
    command += " " + ShellQuoted(arg);
  }
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  EXPECT_NE(pipe, nullptr) << command;
  std::string output;
  char buffer[4096];
  std::size_t got = 0;
  while (pipe && (got = fread(buffer, 1, sizeof buffer, pipe.get())) > 0) {
    output.append(buffer, got);
  }
  return output;
}

TEST(TerminalTextTest, HbroomSpeaksTheLocalesEncoding) {
  TempDir tmp;
  // A folder named by Wine (UTF-8) holding a Windows-1252 aircraft.cfg.
  WriteTree(tmp.path(), {{"Sim/Gauges/", ""},
                         {"Sim/Aircraft/Caravan_\xC3\xA9t\xC3\xA9/aircraft.cfg",
                          "[fltsim.0]\r\ntitle=Caravan \xE9t\xE9\r\n"}});
  const std::string sim = tmp / "Sim";
  struct Case {
    const char* locale;
    std::string title;   // as the terminal writes it
    std::string listed;  // the list as the terminal gets it
  };
  const std::vector<Case> cases = {
      {"C.UTF-8", "Caravan \xC3\xA9t\xC3\xA9", "Caravan \xC3\xA9t\xC3\xA9\n"},
      // A locale that is not UTF-8 gets the code page's bytes as they are.
      {"C", "Caravan \xE9t\xE9", "Caravan \xE9t\xE9\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HbroomOutput(c.locale, {"inventory", "--sim", sim}), c.listed) << c.locale;
    // JSON is UTF-8 whatever the locale, converted once.
    const std::string json =
        HbroomOutput(c.locale, {"remove", c.title, "--dry-run", "--json", "--sim", sim});
    EXPECT_EQ(json.rfind("{\"title\":\"Caravan \xC3\xA9t\xC3\xA9\"", 0), 0u) << c.locale << json;
  }
}

#endif  // _WIN32

}  // namespace
}  // namespace hb::test
