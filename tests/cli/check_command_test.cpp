// hbroom check: each kind of finding planted in a generated hangar, a hangar with none, and a
// check that leaves every file as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>

#include "cli/hbroom.h"
#include "hangar_generator.h"
#include "platform/native_file_system.h"
#include "platform/path.h"
#include "support/temp_tree.h"

namespace hb::test {
namespace {

struct CheckRun {
  int status;
  std::string out;
  std::string err;
};

// A generated hangar with one aircraft of its own beside it, Planted, which the cases break. Its
// panel's gauges are found three ways: a gauge file of Gauges, a gauge folder of Gauges, and a
// gauge file in the panel folder.
struct CheckFixture {
  TempDir tmp;

  CheckFixture() {
    hangar::HangarShape shape;
    shape.out = tmp / "Sim";
    shape.folders = 4;
    shape.variantsPerFolder = 2;
    shape.gauges = 10;
    hangar::GenerateHangar(shape);
    WriteTree(tmp.path(),
              {{"Work/", ""},
               {"Sim/Gauges/planted.gau", "g"},
               {"Sim/Gauges/xmlgauge/gauge.xml", "x"},
               {"Sim/Aircraft/Planted/model/planted.mdl", "m"},
               {"Sim/Aircraft/Planted/texture.red/planted.bmp", "t"},
               {"Sim/Aircraft/Planted/sound/sound.cfg", "[fltsim]\r\n"},
               {"Sim/Aircraft/Planted/panel/local.gau", "l"},
               {"Sim/Aircraft/Planted/panel/panel.cfg",
                "[Window00]\r\ngauge00=planted!Needle, 0,0\r\ngauge01=XmlGauge!Dial, 10,10\r\n"
                "gauge02=local!Clock, 20,20\r\n"}});
    WriteCfg("Planted", "");
  }

  // Planted's aircraft.cfg: one variant of the classic parts, `extra` lines before them, which
  // the reader takes over theirs, since the first of a key counts.
  void WriteCfg(const std::string& title, const std::string& extra) {
    WriteTree(tmp.path(), {{"Sim/Aircraft/Planted/aircraft.cfg",
                            "[fltsim.0]\r\ntitle=" + title + "\r\n" + extra +
                                "model=\r\npanel=\r\nsound=\r\ntexture=red\r\n"}});
  }

  CheckRun Run(std::vector<std::string> args = {}) {
    args.insert(args.begin(), {"check", "--sim", tmp / "Sim"});
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(tmp / "Work");
    std::unique_ptr<FileSystem> fs = MakeNativeFileSystem();
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    const int status = RunHbroom(*fs, args, in, out, err);
    std::filesystem::current_path(previous);
    return {status, out.str(), err.str()};
  }

  std::string Sim(const std::string& relative) const { return tmp / ("Sim/" + relative); }
};

TEST(CheckCommandTest, AHangarWithNothingWrongGivesNoLineAndExitsZero) {
  CheckFixture hangar;
  const CheckRun run = hangar.Run();
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_EQ(run.out, "");
}

struct PlantCase {
  const char* label;
  // Planted's title and the lines added to its section; files written below the simulator
  // folder ("" removes the file instead).
  std::string title;
  std::string extra;
  TreeFiles files;
  // The lines expected, with "<Sim>/" standing for the simulator folder.
  std::string lines;
};

std::string WithSim(std::string text, const std::string& sim) {
  for (std::size_t at; (at = text.find("<Sim>/")) != std::string::npos;) {
    text.replace(at, 6, sim + kSep);
  }
  for (char& c : text) {
    if (c == '/') {
      c = kSep;
    }
  }
  return text;
}

TEST(CheckCommandTest, EachPlantedFaultIsOneLineNamingTheVariantWhatAndWhere) {
  const std::vector<PlantCase> cases = {
      {"a model value naming no folder",
       "Planted",
       "model=gone\r\n",
       {},
       "Planted\tmodel=gone names a missing folder: <Sim>/Aircraft/Planted/model.gone\n"},
      {"a panel and a sound value naming no folder",
       "Planted",
       "panel=gone\r\nsound=quiet\r\n",
       {},
       "Planted\tpanel=gone names a missing folder: <Sim>/Aircraft/Planted/panel.gone\n"
       "Planted\tsound=quiet names a missing folder: <Sim>/Aircraft/Planted/sound.quiet\n"},
      // The variant's own texture folder then belongs to no variant.
      {"a texture value naming no folder",
       "Planted",
       "texture=blue\r\n",
       {},
       "Planted\ttexture=blue names a missing folder: <Sim>/Aircraft/Planted/texture.blue\n"
       "\tno variant names this texture folder: <Sim>/Aircraft/Planted/texture.red\n"},
      {"a texture folder no variant names",
       "Planted",
       "",
       {{"Aircraft/Planted/texture.old/old.bmp", "o"}},
       "\tno variant names this texture folder: <Sim>/Aircraft/Planted/texture.old\n"},
      {"a panel alias leading nowhere",
       "Planted",
       "",
       {{"Aircraft/Planted/panel/panel.cfg", "[fltsim]\r\nalias=Nowhere\\panel\r\n"}},
       "Planted\tthe panel's alias=nowhere/panel leads to no panel.cfg: "
       "<Sim>/Aircraft/Planted/panel/panel.cfg\n"},
      {"a gauge neither Gauges nor the panel folder holds",
       "Planted",
       "",
       {{"Aircraft/Planted/panel/local.gau", ""}},
       "Planted\tthe panel names the gauge local, which Gauges lacks: "
       "<Sim>/Aircraft/Planted/panel/panel.cfg\n"},
      {"two variants of one title, told apart by their sections",
       "Twin",
       "",
       {{"Aircraft/Planted/model.twin/twin.mdl", "m"},
        {"Aircraft/Planted/texture.twin/twin.bmp", "t"},
        {"Aircraft/Planted/aircraft.cfg",
         "[fltsim.0]\r\ntitle=Twin\r\ntexture=red\r\n"
         "[fltsim.1]\r\ntitle=TWIN\r\nmodel=twin\r\ntexture=twin\r\n"}},
       "Twin\tthe simulator shows only one of the variants titled so; the other: "
       "<Sim>/Aircraft/Planted/aircraft.cfg, [fltsim.1]\n"
       "TWIN\tthe simulator shows only one of the variants titled so; the other: "
       "<Sim>/Aircraft/Planted/aircraft.cfg, [fltsim.0]\n"},
      {"an aircraft folder without aircraft.cfg",
       "Planted",
       "",
       {{"Aircraft/Stray/readme.txt", "r"}},
       "\tthe folder has no aircraft.cfg: <Sim>/Aircraft/Stray\n"},
  };
  for (const PlantCase& c : cases) {
    SCOPED_TRACE(c.label);
    CheckFixture hangar;
    hangar.WriteCfg(c.title, c.extra);
    for (const auto& [path, bytes] : c.files) {
      if (bytes.empty()) {
        std::filesystem::remove(hangar.Sim(path));
      } else {
        WriteTree(hangar.tmp / "Sim", {{path, bytes}});
      }
    }
    const CheckRun run = hangar.Run();
    EXPECT_EQ(run.status, 4) << run.err;
    EXPECT_EQ(run.out, WithSim(c.lines, hangar.tmp / "Sim"));
  }
}

TEST(CheckCommandTest, TheCheckChangesNoFileAndItsJsonNamesEachKind) {
  CheckFixture hangar;
  hangar.WriteCfg("Planted", "model=gone\r\n");
  WriteTree(hangar.tmp / "Sim", {{"Aircraft/Stray/readme.txt", "r"}});
  // The build repairs the generated files' bare line feeds, as every command's build does;
  // the digest is taken after that.
  ASSERT_EQ(hangar.Run().status, 4);
  const auto before = ReadTree(hangar.tmp.path());

  const CheckRun run = hangar.Run({"--json"});
  EXPECT_EQ(run.status, 4) << run.err;
  EXPECT_EQ(ReadTree(hangar.tmp.path()), before);
  EXPECT_NE(run.out.find(R"({"kind":"missing-folder","Title":"Planted","Folder":)"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find(R"({"kind":"no-aircraft-cfg","Title":null,"Folder":null,"text":)"),
            std::string::npos)
      << run.out;
}

}  // namespace
}  // namespace hb::test
