// The layers' arrows, checked on every `#include "layer/..."` under src/: a layer includes itself
// and the layers below it, nothing else. Every folder of src/ must be a layer of the table, so a
// new folder gets its row before it gets includes. Within platform, a file in a posix/ or win32/
// folder includes nothing of the other system's.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace hb {
namespace {

namespace stdfs = std::filesystem;

// What each layer may include besides itself. Arrows point down: ui, winui and cli use the
// controller, the controller forms, forms records, records removal, removal check, check preview,
// preview inventory, inventory simcfg, simcfg platform; a layer may use any layer below it. app is
// used by all of them and uses only platform.
const std::map<std::string, std::set<std::string>>& AllowedLayers() {
  static const std::map<std::string, std::set<std::string>> allowed = [] {
    const std::vector<std::string> chain = {"platform", "simcfg", "inventory",
                                            "preview",  "check",  "removal",
                                            "records",  "forms",  "controller"};
    std::map<std::string, std::set<std::string>> table;
    table["platform"] = {};
    table["app"] = {"platform"};
    std::set<std::string> below = {"app"};
    for (const std::string& layer : chain) {
      if (layer != "platform") {
        table[layer] = below;
      }
      below.insert(layer);
    }
    for (const char* top : {"ui", "winui", "cli"}) {
      table[top] = below;
    }
    return table;
  }();
  return allowed;
}

struct Include {
  std::string file;  // below src/, with "/"
  int line;
  std::string path;  // as written between the quotes
};

std::vector<Include> IncludesUnder(const stdfs::path& root) {
  static const std::regex include(R"(^\s*#\s*include\s*"([^"]+)\")");
  std::vector<Include> found;
  for (const auto& entry : stdfs::recursive_directory_iterator(root)) {
    const std::string extension = entry.path().extension().string();
    if (!entry.is_regular_file() ||
        (extension != ".h" && extension != ".cpp" && extension != ".in" && extension != ".rc")) {
      continue;
    }
    std::ifstream in(entry.path());
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
      std::smatch match;
      if (std::regex_search(text, match, include)) {
        found.push_back({entry.path().lexically_relative(root).generic_string(), line, match[1]});
      }
    }
  }
  return found;
}

std::string FirstComponent(const std::string& path) {
  return path.substr(0, path.find('/'));
}

// The problems with one include, or nothing when it keeps to the arrows.
std::string Violation(const Include& include) {
  const auto& allowed = AllowedLayers();
  const std::string from = FirstComponent(include.file);
  const std::string where =
      include.file + ":" + std::to_string(include.line) + ": #include \"" + include.path + "\"";
  if (include.path.find('/') == std::string::npos) {
    return where + ": names no layer (write \"" + from + "/...\")";
  }
  const std::string to = FirstComponent(include.path);
  if (allowed.count(to) == 0) {
    return where + ": " + to + " is no layer";
  }
  if (to != from && allowed.at(from).count(to) == 0) {
    return where + ": " + from + " may not include " + to;
  }
  for (const auto& [system, other] : {std::pair{"/posix/", "/win32/"}, {"/win32/", "/posix/"}}) {
    if (include.file.find(system) != std::string::npos &&
        include.path.find(other) != std::string::npos) {
      return where + ": " + system + " code includes " + other + " code";
    }
  }
  return "";
}

TEST(LayeringTest, EveryFolderOfSrcIsALayer) {
  for (const auto& entry : stdfs::directory_iterator(HB_SOURCE_DIR)) {
    if (entry.is_directory()) {
      EXPECT_EQ(AllowedLayers().count(entry.path().filename().string()), 1u)
          << "src/" << entry.path().filename().string()
          << " has no row in the table of allowed layers";
    }
  }
}

TEST(LayeringTest, EveryIncludePointsDown) {
  const std::vector<Include> includes = IncludesUnder(HB_SOURCE_DIR);
  ASSERT_FALSE(includes.empty()) << HB_SOURCE_DIR;
  for (const Include& include : includes) {
    if (const std::string violation = Violation(include); !violation.empty()) {
      ADD_FAILURE() << violation;
    }
  }
}

// The rule itself, on includes that break it and on ones that keep to it.
TEST(LayeringTest, TheRuleNamesTheWrongInclude) {
  const struct {
    Include include;
    bool allowed;
  } cases[] = {
      {{"simcfg/cfg_text.cpp", 3, "simcfg/cfg_text.h"}, true},
      {{"simcfg/cfg_text.cpp", 4, "app/frontend.h"}, true},
      {{"records/record.cpp", 5, "removal/removal_plan.h"}, true},
      {{"cli/hbroom.cpp", 6, "platform/file_system.h"}, true},
      {{"platform/posix/file_system.cpp", 7, "platform/posix/temp_file.h"}, true},
      {{"app/frontend.h", 8, "simcfg/cfg_text.h"}, false},
      {{"removal/plan.cpp", 9, "records/removal_record.h"}, false},
      {{"forms/form.cpp", 10, "ui/window.h"}, false},
      {{"ui/window.cpp", 11, "winui/window.h"}, false},
      {{"platform/byte_text.cpp", 12, "app/frontend.h"}, false},
      {{"inventory/inventory.cpp", 13, "support/temp_tree.h"}, false},
      {{"inventory/inventory.cpp", 14, "inventory.h"}, false},
      {{"platform/posix/file_system.cpp", 15, "platform/win32/ansi_text.h"}, false},
  };
  for (const auto& c : cases) {
    const std::string violation = Violation(c.include);
    EXPECT_EQ(violation.empty(), c.allowed) << c.include.file << " -> " << c.include.path;
    if (!c.allowed) {
      EXPECT_NE(violation.find(c.include.file + ":" + std::to_string(c.include.line) +
                               ": #include \"" + c.include.path + "\""),
                std::string::npos)
          << violation;
    }
  }
}

}  // namespace
}  // namespace hb
