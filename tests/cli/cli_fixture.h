// CliFixture: a working folder (the current directory while hbroom runs) beside a small
// simulator folder, and hbroom run there with its streams kept apart.
#pragma once

#include <algorithm>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "cli/hbroom.h"
#include "platform/native_file_system.h"
#include "support/temp_tree.h"

namespace hb::test {

struct CommandRun {
  int status;
  std::string out;
  std::string err;
};

struct CliFixture {
  TempDir tmp;
  std::filesystem::path previous = std::filesystem::current_path();

  // Two variants titled Cub and a Cub Solo with its own panel; stray.gau is used by no panel.
  CliFixture() {
    WriteTree(tmp.path(),
              {{"Work/", ""},
               {"Sim/Gauges/cub_gauges.gau", "g"},
               {"Sim/Gauges/stray.gau", "s"},
               {"Sim/Aircraft/Cub/aircraft.cfg",
                "[fltsim.0]\r\ntitle=Cub\r\ntexture=a\r\n[fltsim.1]\r\ntitle=Cub\r\ntexture=b\r\n"
                "[fltsim.2]\r\ntitle=Cub Solo\r\npanel=solo\r\ntexture=solo\r\n"},
               {"Sim/Aircraft/Cub/texture.a/a.bmp", "a"},
               {"Sim/Aircraft/Cub/texture.b/b.bmp", "b"},
               {"Sim/Aircraft/Cub/texture.solo/s.bmp", "s"},
               {"Sim/Aircraft/Cub/panel.solo/panel.cfg", "gauge00=cub_gauges!x\r\n"}});
    std::filesystem::current_path(tmp / "Work");
  }
  ~CliFixture() { std::filesystem::current_path(previous); }

  // Runs hbroom with `input` on its standard input; every command but empty is given the
  // simulator folder unless `args` names one.
  CommandRun Run(std::vector<std::string> args, const std::string& input = {}) {
    if (args[0] != "empty" && args[0] != "help" &&
        std::find(args.begin(), args.end(), "--sim") == args.end()) {
      args.insert(args.begin() + 1, {"--sim", tmp / "Sim"});
    }
    std::unique_ptr<FileSystem> fs = MakeNativeFileSystem();
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    const int status = RunHbroom(*fs, args, in, out, err);
    return {status, out.str(), err.str()};
  }
  std::map<std::string, std::string> All() const { return ReadTree(tmp.path()); }
};

}  // namespace hb::test
