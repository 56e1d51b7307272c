// The demo simulator folder, written from scratch: invented aircraft, dummy model, sound,
// texture and gauge bytes.
#include "demo_hangar.h"

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <stdexcept>

namespace demo {

namespace {

namespace fs = std::filesystem;

// Writes a small simulator folder from literal tables, with file contents built in memory as
// strings and then written whole. Small builders make the text of the configuration files and the
// dummy bytes, and the entry point combines them, one block per aircraft folder, before it writes
// the gauges. Names tie the files together: a suffix in a section must match a texture or sound
// folder, and a gauge in a panel must match a file in Gauges. Parent folders are created on each
// write, so the blocks may run in any order. Existing files are overwritten, but leftovers from an
// earlier run stay.
void WriteBytes(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) {
    throw std::runtime_error("cannot write " + path.string());
  }
}

// Ends every line, the last one included, so results can be joined directly: {"a", "b"} gives
// "a\r\nb\r\n".
std::string Lines(std::initializer_list<std::string> lines, const char* end = "\r\n") {
  std::string out;
  for (const std::string& line : lines) {
    out += line;
    out += end;
  }
  return out;
}

// The tag, a zero byte, then 64 patterned bytes that depend only on the tag's length. "AIR falcon"
// has 10 characters, so its pattern starts 10, 47, 84 and the file is 75 bytes long. Tags of equal
// length share the pattern, so it is the tag in front that keeps such files different.
std::string Dummy(const std::string& tag) {
  std::string bytes = tag;
  bytes.push_back('\0');
  for (int i = 0; i < 64; ++i) {
    bytes.push_back(static_cast<char>((i * 37 + static_cast<int>(tag.size())) & 0xff));
  }
  return bytes;
}

// Filled by position in the tables below, so the field order matters: texture comes before sound
// here, although the section text writes sound first.
struct Variant {
  std::string title;
  std::string sim;
  std::string texture;
  std::string sound;
};

// `extra` must bring its own line ends, since it is placed straight after the texture line. The
// closing blank line separates this section from whatever follows. Callers number the sections
// from 0 within each file.
std::string Section(int n, const Variant& v, const std::string& extra = {}) {
  std::string out = Lines({
      "[fltsim." + std::to_string(n) + "]",
      "title=" + v.title,
      "sim=" + v.sim,
      "model=",
      "panel=",
      "sound=" + v.sound,
      "texture=" + v.texture,
  });
  return out + extra + "\r\n";
}

std::string General(const std::string& kind) {
  return Lines({"[General]", "atc_type=" + kind, "performance=Demo aircraft, invented data"});
}

// The engine name in sound.cfg and the name of the .wav file are both built from `sim`, and must
// stay equal for the sound to be found. No panel or texture is written here, because those differ
// between aircraft.
void WriteCommon(const fs::path& folder, const std::string& sim) {
  WriteBytes(folder / (sim + ".air"), Dummy("AIR " + sim));
  WriteBytes(folder / "model" / (sim + ".mdl"), Dummy("MDL " + sim));
  WriteBytes(folder / "sound" / "sound.cfg",
             Lines({"[ENGINE]", "filename=" + sim + "_engine", "[WIND]", "filename=wind"}));
  WriteBytes(folder / "sound" / (sim + "_engine.wav"), Dummy("WAV " + sim));
}

void WriteTextures(const fs::path& folder, const std::string& sim,
                   std::initializer_list<std::string> suffixes) {
  for (const std::string& suffix : suffixes) {
    // An empty suffix means the plain "texture" folder, the one a section with an empty texture=
    // line refers to; "red" gives "texture.red".
    const fs::path texture = suffix.empty() ? folder / "texture" : folder / ("texture." + suffix);
    WriteBytes(texture / (sim + "_t.bmp"), Dummy("BMP " + sim + suffix));
  }
}

std::string Panel(std::initializer_list<std::string> gauges) {
  std::string out = Lines({"[Window Titles]", "Window00=Main Panel", "", "[Window00]",
                           "file=panel_background.bmp", "size_mm=640"});
  int n = 0;
  for (const std::string& gauge : gauges) {
    // Pads the number to two digits: gauge09 is followed by gauge10. Each gauge sits 60 further
    // right than the last, so the second one in a list becomes "gauge01=common_clock!Clock,
    // 80,10".
    const std::string key = (n < 10 ? "gauge0" : "gauge") + std::to_string(n);
    out += key + "=" + gauge + ", " + std::to_string(20 + n * 60) + ",10\r\n";
    ++n;
  }
  return out;
}

}  // namespace

// Kept by hand in step with the sections written below: a livery added or renamed there must be
// changed here too. The order follows the folder names under Aircraft, then the section numbers
// within a folder, which is why Red comes before Blue.
std::vector<std::string> DemoTitles() {
  return {
      "Albatross Jet Ocean", "Albatross Jet Sand", "Bush Kestrel Yellow",    "Bush Kestrel Camo",
      "Falcon Trainer",      "Heron Amphibian",    "Heron Amphibian Floats", "Osprey Twin Charter",
      "Osprey Twin Cargo",   "Osprey Twin Rescue", "Pelican Glider",         "Skylark 150 Red",
      "Skylark 150 Blue",    "Skylark 150 White",  "Skylark 150 Green",
  };
}

void WriteDemoHangar(const std::string& simFolder) {
  const fs::path sim(simFolder);
  const fs::path aircraft = sim / "Aircraft";
  WriteBytes(sim / "DEMOSIM.EXE", Dummy("demo simulator, not a program"));

  // Four liveries share one model, panel and sound; each has its own texture folder.
  {
    const fs::path folder = aircraft / "Skylark_150";
    // Repeated in all four sections, so every livery refers to the same two text files. The values
    // leave out the .txt extension that the files carry.
    const std::string extra =
        Lines({"kb_checklists=skylark150_check", "kb_reference=skylark150_ref"});
    WriteBytes(folder / "aircraft.cfg",
               Section(0, {"Skylark 150 Red", "skylark150", "red", ""}, extra) +
                   Section(1, {"Skylark 150 Blue", "skylark150", "blue", ""}, extra) +
                   Section(2, {"Skylark 150 White", "skylark150", "white", ""}, extra) +
                   Section(3, {"Skylark 150 Green", "skylark150", "green", ""}, extra) +
                   General("Skylark"));
    WriteCommon(folder, "skylark150");
    WriteTextures(folder, "skylark150", {"red", "blue", "white", "green"});
    WriteBytes(folder / "skylark150_check.txt", Lines({"Before start: fuel on, mixture rich"}));
    WriteBytes(folder / "skylark150_ref.txt", Lines({"Cruise 105 kts"}));
    WriteBytes(folder / "panel" / "panel.cfg",
               Panel({"skylark_gps!GPS", "common_clock!Clock", "common_radio"}));
    WriteBytes(folder / "panel" / "panel_background.bmp", Dummy("BMP skylark panel"));
  }

  // Three liveries; the plain texture folder is shared by two of them.
  {
    const fs::path folder = aircraft / "Osprey_Twin";
    WriteBytes(folder / "aircraft.cfg",
               Section(0, {"Osprey Twin Charter", "osprey", "", ""}) +
                   Section(1, {"Osprey Twin Cargo", "osprey", "", ""}) +
                   Section(2, {"Osprey Twin Rescue", "osprey", "rescue", ""}) + General("Osprey"));
    WriteCommon(folder, "osprey");
    WriteTextures(folder, "osprey", {"", "rescue"});
    // Both fuel entries name the same gauge file, so this panel has four gauge lines but needs
    // only three files from Gauges.
    WriteBytes(folder / "panel" / "panel.cfg", Panel({"osprey_radar!Radar", "common_clock!Clock",
                                                      "osprey_fuel!Left", "osprey_fuel!Right"}));
  }

  // The floats variant alone uses its texture and sound folders.
  {
    const fs::path folder = aircraft / "Heron_Amphibian";
    WriteBytes(folder / "aircraft.cfg",
               Section(0, {"Heron Amphibian", "heron", "", ""}) +
                   Section(1, {"Heron Amphibian Floats", "heron_floats", "floats", "floats"}) +
                   General("Heron"));
    WriteCommon(folder, "heron");
    // The second section has sim=heron_floats, so it needs an .air file of that name; the common
    // files cover only "heron". The model stays shared, as both sections leave model= empty.
    WriteBytes(folder / "heron_floats.air", Dummy("AIR heron floats"));
    // The bitmap is heron_t.bmp in both folders, because the name comes from the `sim` passed here
    // and not from the variant's sim= value.
    WriteTextures(folder, "heron", {"", "floats"});
    WriteBytes(folder / "sound.floats" / "sound.cfg",
               Lines({"[ENGINE]", "filename=heron_floats_engine"}));
    WriteBytes(folder / "sound.floats" / "heron_floats_engine.wav", Dummy("WAV heron floats"));
    WriteBytes(folder / "panel" / "panel.cfg",
               Panel({"heron_compass!Compass", "common_clock!Clock"}));
  }

  // Borrows the Skylark's panel instead of shipping one.
  {
    const fs::path folder = aircraft / "Falcon_Trainer";
    WriteBytes(folder / "aircraft.cfg",
               Section(0, {"Falcon Trainer", "falcon", "", ""}) + General("Falcon"));
    WriteCommon(folder, "falcon");
    WriteTextures(folder, "falcon", {""});
    // The alias is relative to the Aircraft folder, with a backslash between folder and panel.
    // This file has no gauge lines itself, so the Falcon depends on the Skylark_150 folder and on
    // the gauges its panel names.
    WriteBytes(folder / "panel" / "panel.cfg", Lines({"[fltsim]", "alias=Skylark_150\\panel"}));
  }

  // One variant with a panel of its own: its gauge that no other panel names can go with it.
  {
    const fs::path folder = aircraft / "Pelican_Glider";
    WriteBytes(folder / "aircraft.cfg",
               Section(0, {"Pelican Glider", "pelican", "", ""}) + General("Pelican"));
    WriteCommon(folder, "pelican");
    WriteTextures(folder, "pelican", {""});
    WriteBytes(folder / "panel" / "panel.cfg",
               Panel({"pelican_vario!Vario", "common_clock!Clock"}));
  }

  // Two levels below Aircraft.
  {
    const fs::path folder = aircraft / "Bush_Group" / "Kestrel_Bush";
    WriteBytes(folder / "aircraft.cfg",
               Section(0, {"Bush Kestrel Yellow", "kestrel", "", ""}) +
                   Section(1, {"Bush Kestrel Camo", "kestrel", "camo", ""}) + General("Kestrel"));
    WriteCommon(folder, "kestrel");
    WriteTextures(folder, "kestrel", {"", "camo"});
    // The only panel written here that names no common_ gauge and is not an alias.
    WriteBytes(folder / "panel" / "panel.cfg", Panel({"kestrel_compass!Compass"}));
  }

  // Line ends of a file saved by a Unix editor: LF only.
  {
    const fs::path folder = aircraft / "Albatross_Jet";
    // Spelled out line by line because the section builders always write CRLF, which would mix
    // both line ends in one file. The empty strings stand for the blank lines those builders add.
    // The panel.cfg below keeps CRLF.
    WriteBytes(folder / "aircraft.cfg",
               Lines({"[fltsim.0]", "title=Albatross Jet Ocean", "sim=albatross",
                      "model=", "panel=", "sound=", "texture=ocean", "", "[fltsim.1]",
                      "title=Albatross Jet Sand", "sim=albatross", "model=", "panel=", "sound=",
                      "texture=sand", "", "[General]", "atc_type=Albatross"},
                     "\n"));
    WriteCommon(folder, "albatross");
    WriteTextures(folder, "albatross", {"ocean", "sand"});
    WriteBytes(folder / "panel" / "panel.cfg",
               Panel({"albatross_hud!HUD", "common_radio", "common_clock!Clock"}));
  }

  const fs::path gauges = sim / "Gauges";
  // The first nine are named by at least one panel above. No panel names old_vor, spare_adf or
  // retired_pack.zip, so they serve as the unused ones; a new panel that names one of them would
  // change that.
  for (const char* name :
       {"skylark_gps.gau", "common_clock.gau", "common_radio.gau", "osprey_radar.gau",
        "osprey_fuel.gau", "heron_compass.gau", "kestrel_compass.gau", "pelican_vario.gau",
        "albatross_hud.gau", "old_vor.gau", "spare_adf.gau", "retired_pack.zip"}) {
    WriteBytes(gauges / name, Dummy(std::string("GAU ") + name));
  }
  WriteBytes(gauges / "readme.txt", Lines({"Gauges of the demo simulator."}));
}

}  // namespace demo
