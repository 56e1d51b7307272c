// GenerateHangar. A small fixed random generator (not <random>'s distributions, whose results
// differ between standard libraries) keeps a seed's hangar identical everywhere.
#include "hangar_generator.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace hangar {

namespace {

namespace fs = std::filesystem;

// Builds a hangar in one pass: first the gauge files, then one aircraft folder after another,
// counting what it writes as it goes. Only the panel text is random; names, variants and line ends
// follow from the loop indexes. A single generator is passed by reference through all panels, so
// each panel depends on the draws before it, and adding, dropping or reordering a draw changes
// every later one. Raising only the number of folders leaves the earlier aircraft as they were.
class SplitMix {
 public:
  explicit SplitMix(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  // Gives 0 to n-1. For n of 0 or less it returns 0 without drawing, so the state does not
  // advance. The remainder is taken unsigned, which keeps it from going negative.
  int Below(int n) { return n <= 0 ? 0 : static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }

 private:
  std::uint64_t state_;
};

// `format` must hold exactly one int conversion. Results longer than 63 characters are cut.
std::string Numbered(const char* format, int n) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, n);
  return buffer;
}

// Drops a CR only when an LF follows; a lone CR, even as the last character, is kept.
std::string LfOnly(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      continue;
    }
    out += text[i];
  }
  return out;
}

// Creates no folders, so callers must make the parent folder first.
void Write(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) {
    throw std::runtime_error("cannot write " + path.string());
  }
}

std::string GaugeName(int n) {
  return Numbered("hbg_%05d", n);
}

// Draws the gauge count (4 to 9), then a name and a form for each gauge, then the radio gauge.
// Names may repeat within a panel, and with `gauges` above 0 each one matches a file written to
// Gauges.
std::string PanelText(SplitMix& rng, int gauges) {
  std::string text =
      "[Window Titles]\r\nWindow00=Main Panel\r\nWindow01=Radio Stack\r\n\r\n"
      "[Window00]\r\nfile=panel_main.bmp\r\nsize_mm=640\r\n";
  const int count = 4 + rng.Below(6);
  for (int g = 0; g < count; ++g) {
    const std::string key = Numbered("gauge%02d=", g);
    const std::string name = GaugeName(rng.Below(gauges));
    switch (rng.Below(3)) {
      case 0:
        text += key + name + "!Attitude, 10,20\r\n";
        break;
      case 1:
        text += key + name + ",120,20,80\r\n";
        break;
      default:
        text += key + name + "!Needle, 200,20 // backup, spare\r\n";
    }
  }
  text += "\r\n[Window01]\r\nfile=radio.bmp\r\n";
  text += "gauge00=" + GaugeName(rng.Below(gauges)) + "!Comm, 0,0\r\n";
  return text;
}

}  // namespace

GeneratedHangar GenerateHangar(const HangarShape& shape) {
  GeneratedHangar result;
  SplitMix rng(shape.seed);
  const fs::path root(shape.out);
  const fs::path aircraft = root / "Aircraft";
  const fs::path gaugesFolder = root / "Gauges";
  fs::create_directories(aircraft);
  fs::create_directories(gaugesFolder);
  for (int g = 0; g < shape.gauges; ++g) {
    Write(gaugesFolder / (GaugeName(g) + ".gau"), "MZ gauge " + std::to_string(g));
  }

  for (int i = 0; i < shape.folders; ++i) {
    const std::string name = Numbered("Plane_%05d", i);
    const fs::path folder = aircraft / name;
    fs::create_directories(folder / "model");
    fs::create_directories(folder / "panel");
    fs::create_directories(folder / "sound");
    Write(folder / "model" / "plane.mdl", "model " + name);
    Write(folder / "sound" / "sound.cfg", "[fltsim]\r\nengine=" + name + "\r\n");
    Write(folder / (Numbered("plane%05d", i) + ".air"), "air " + name);

    std::string cfg = "[General]\r\natc_type=Plane\r\natc_model=P" + std::to_string(i) + "\r\n\r\n";
    // Needs a second variant, so that the folder's shared panel keeps a user. With four variants,
    // Plane_00003 gives panel=1 to variant 3 and leaves the other three on the plain panel folder.
    const bool exclusivePanel = shape.variantsPerFolder > 1 && i % 3 == 0;
    for (int v = 0; v < shape.variantsPerFolder; ++v) {
      const std::string title = "Plane " + Numbered("%05d", i) + " variant " + std::to_string(v);
      result.titles.push_back(title);
      ++result.variants;
      const std::string texture = std::to_string(v);
      fs::create_directories(folder / ("texture." + texture));
      Write(folder / ("texture." + texture) / "plane_t.bmp", "bmp " + title);
      const bool ownPanel = exclusivePanel && v == shape.variantsPerFolder - 1;
      cfg += "[fltsim." + std::to_string(v) + "]\r\n";
      cfg += "title=" + title + "\r\n";
      cfg += "sim=" + Numbered("plane%05d", i) + "\r\n";
      cfg += "model=\r\n";
      cfg += std::string("panel=") + (ownPanel ? "1" : "") + "\r\n";
      cfg += "sound=\r\n";
      cfg += "texture=" + texture + "\r\n";
      if (v == 0) {
        cfg += "checklist=" + Numbered("plane%05d_check", i) + "\r\n";
        Write(folder / (Numbered("plane%05d_check", i) + ".cfg"), "[Checklist]\r\nstep=1\r\n");
      }
      // The description value itself contains "model=", so a plain text search of the section
      // finds more than the real model= line.
      cfg += "ui_manufacturer=Hangar Works\r\ndescription=Synthetic variant, model=shared\r\n\r\n";
      if (ownPanel) {
        fs::create_directories(folder / "panel.1");
        Write(folder / "panel.1" / "panel.cfg", PanelText(rng, shape.gauges));
        ++result.panels;
      }
    }
    const bool lfCfg = i % 5 == 4;
    Write(folder / "aircraft.cfg", lfCfg ? LfOnly(cfg) : cfg);
    if (lfCfg) {
      result.lfOnlyFiles.push_back("Aircraft/" + name + "/aircraft.cfg");
    }

    // Every seventh panel borrows the previous aircraft's panel, written the way people do.
    std::string panel;
    // The first borrower is aircraft 6, so i - 1 is always valid, and the lender is never a
    // borrower itself: no alias leads to another alias. Plane_00006 gets alias=Plane_00005\Panel\,
    // and no random draw is made for it.
    if (i % 7 == 6) {
      panel = "[fltsim]\r\nalias=" + Numbered("Plane_%05d", i - 1) + "\\Panel\\\r\n";
      ++result.borrowingPanels;
    } else {
      panel = PanelText(rng, shape.gauges);
    }
    const bool lfPanel = i % 11 == 10;
    Write(folder / "panel" / "panel.cfg", lfPanel ? LfOnly(panel) : panel);
    if (lfPanel) {
      result.lfOnlyFiles.push_back("Aircraft/" + name + "/panel/panel.cfg");
    }
    // Borrowing panels count too. The default shape gives 100 shared panels plus 34 exclusive
    // ones, so 134.
    ++result.panels;
  }
  return result;
}

}  // namespace hangar
