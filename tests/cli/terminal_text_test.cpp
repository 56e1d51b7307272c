// The terminal's edge: code-page text out in UTF-8 with JSON beside it unconverted, control bytes
// escaped, arguments in from UTF-8, and hbroom itself deciding from the locale's encoding.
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
  TerminalBuffer converting(&terminal, true);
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

TEST(TerminalTextTest, ControlBytesAreEscapedWhateverTheEncoding) {
  const CodePageOverride codePage(1252);
  struct Case {
    std::string text;
    std::string asUtf8;  // what the terminal gets in a UTF-8 locale
    std::string asIs;    // and in another
  };
  const std::vector<Case> cases = {
      {"Cub \x1b[31mred\x1b[0m", "Cub \\x1b[31mred\\x1b[0m", "Cub \\x1b[31mred\\x1b[0m"},
      {std::string("a\0b\x07\x08\r\x1f\x7f", 8), "a\\x00b\\x07\\x08\\x0d\\x1f\\x7f",
       "a\\x00b\\x07\\x08\\x0d\\x1f\\x7f"},
      // The layout's line ends and tabs pass; a backslash is no control byte.
      {"C:\\Sim\\Aircraft\tx\n", "C:\\Sim\\Aircraft\tx\n", "C:\\Sim\\Aircraft\tx\n"},
      // Beside text that is converted, and beside a byte the code page leaves unassigned.
      {"\xE9\x1b\x80", "\xC3\xA9\\x1b\xE2\x82\xAC", "\xE9\\x1b\x80"},
      {"\x81\x1b\xE9", "\x81\\x1b\xC3\xA9", "\x81\\x1b\xE9"},
  };
  for (const Case& c : cases) {
    for (const bool utf8 : {true, false}) {
      std::stringbuf terminal;
      TerminalBuffer buffer(&terminal, utf8);
      std::ostream out(&buffer);
      out << c.text;
      out.put('|') << std::flush;
      EXPECT_EQ(terminal.str(), (utf8 ? c.asUtf8 : c.asIs) + "|") << c.text;
    }
  }
}

TEST(TerminalTextTest, AFieldEscapesTheLayoutsBytesToo) {
  EXPECT_EQ(TerminalField("Cub\tSolo\n\x1b\\x1b \xE9"), "Cub\\x09Solo\\x0a\\x1b\\x1b \xE9");
  EXPECT_EQ(TerminalField(""), "");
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

struct TerminalRun {
  std::string out;
  std::string err;
};

// What the hbroom program prints on its standard output and its error stream in the locale
// `locale`.
TerminalRun HbroomOnATerminal(const std::string& locale, const std::vector<std::string>& args) {
  const TempDir errFolder;
  const std::string errFile = errFolder / "err";
  std::string command = "LC_ALL=" + locale + " LANG= LC_CTYPE= " + ShellQuoted(HB_HBROOM);
  for (const std::string& arg : args) {
    command += " " + ShellQuoted(arg);
  }
  command += " 2>" + ShellQuoted(errFile) + " </dev/null";
  TerminalRun run;
  {
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    EXPECT_NE(pipe, nullptr) << command;
    char buffer[4096];
    std::size_t got = 0;
    while (pipe && (got = fread(buffer, 1, sizeof buffer, pipe.get())) > 0) {
      run.out.append(buffer, got);
    }
  }
  run.err = ReadBytes(errFile);
  return run;
}

std::string HbroomOutput(const std::string& locale, const std::vector<std::string>& args) {
  return HbroomOnATerminal(locale, args).out;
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

// Titles and paths with control bytes, on both streams and in both kinds of locale; JSON keeps
// its own escapes.
TEST(TerminalTextTest, HbroomEscapesControlBytesOfTitlesAndPaths) {
  TempDir tmp;
  const std::string sim = tmp / "Sim\x1b[2J";
  WriteTree(tmp.path(), {{"Sim\x1b[2J/Gauges/", ""},
                         {"Sim\x1b[2J/Aircraft/Cub\x07\\1/aircraft.cfg",
                          "[fltsim.0]\r\ntitle=Cub \x1b]0;owned\x07\r\n"},
                         {"Bare\r/", ""}});
  const std::string title = "Cub \x1b]0;owned\x07";
  const std::string shown = "Cub \\x1b]0;owned\\x07";
  struct Case {
    const char* label;
    std::vector<std::string> args;
    std::string out;
    std::string err;
  };
  const std::vector<Case> cases = {
      {"list", {"inventory", "--sim", sim}, shown + "\n", ""},
      // A backslash in a name on disk is one Wine cannot open: the line's note says so.
      {"long list",
       {"inventory", "--long", "--sim", sim},
       shown + "\tAircraft/Cub\\x07\\1/aircraft.cfg\t[fltsim.0]\tWine cannot open " + tmp.path() +
           "/Sim\\x1b[2J/Aircraft/Cub\\x07\\1 (its name holds \"\\\", which Windows allows in no "
           "name)\n",
       ""},
      {"a title on the error stream",
       {"remove", "--sim", sim, "--", title + "\x1b"},
       "",
       "hbroom remove: no variant is titled '" + shown + "\\x1b'\n"},
      {"a path on the error stream",
       {"sweep", "--sim", tmp / "Bare\r"},
       "",
       "hbroom: No Aircraft folder was found in " + tmp.path() + "/Bare\\x0d.\n"},
      {"an argument on the error stream",
       {"empty", "\x1b[2J"},
       "",
       "hbroom empty: unexpected argument '\\x1b[2J' (usage: hbroom empty temp|unused [--yes])\n"},
  };
  for (const char* locale : {"C.UTF-8", "C"}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(locale) + ", " + c.label);
      const TerminalRun run = HbroomOnATerminal(locale, c.args);
      EXPECT_EQ(run.out, c.out);
      EXPECT_EQ(run.err, c.err);
    }
    const std::string json = HbroomOutput(locale, {"inventory", "--json", "--sim", sim});
    EXPECT_NE(json.find("\"List1\":[\"Cub \\u001b]0;owned\\u0007\"]"), std::string::npos) << json;
    EXPECT_NE(json.find("Cub\\u0007\\\\1"), std::string::npos) << json;
  }
}

#endif  // _WIN32

}  // namespace
}  // namespace hb::test
