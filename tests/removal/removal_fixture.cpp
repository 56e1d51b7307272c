// RemovalFixture and the trees the removal tests share.
#include "removal_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "inventory/build_inventory.h"
#include "removal/unused_gauge_sweep.h"

namespace hb::test {

// Shared ground for the removal tests: sample aircraft trees, file helpers and the fixture that
// runs one removal. A test writes a tree, calls Build to fill the inventory and the frontend's
// list, picks a line by title, then removes it with scripted answers. Build has to come before
// Select, LineOf and the removals, since they search the list and pass on the inventory.
Tree FilesOf(const Tree& tree) {
  Tree files;
  for (const auto& [path, bytes] : tree) {
    // Folder entries end in "/", so "Gauges/" is dropped and "Gauges/a.gau" kept; the empty check
    // comes first because back() needs a character.
    if (path.empty() || path.back() != '/') {
      files.emplace(path, bytes);
    }
  }
  return files;
}

std::string DetailOf(const RecordingFrontend& frontend, const std::string& line) {
  // These four prefixes pick out the message boxes, and details is read by position among them, so
  // box i must match details[i].
  const std::vector<std::string> boxes = frontend.Lines({"ask:", "inform:", "warn:", "error:"});
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    if (boxes[i] == line) {
      return frontend.details[i];
    }
  }
  ADD_FAILURE() << "no message " << line;
  return {};
}

void ReplaceKeepingSizeAndTime(const std::string& path, const std::string& bytes) {
  // A failed ASSERT returns from this helper only; the calling test goes on.
  ASSERT_EQ(bytes.size(), std::filesystem::file_size(path));
  const std::filesystem::file_time_type time = std::filesystem::last_write_time(path);
  const std::filesystem::path saved = std::filesystem::path(path).concat(".saved");
  // The unnamed stream closes at the end of this statement, so the time set next is not
  // overwritten by a late flush. Binary mode keeps the size equal to bytes.size().
  std::ofstream(saved, std::ios::binary) << bytes;
  std::filesystem::last_write_time(saved, time);
  std::filesystem::rename(saved, path);
}

bool TryLink(const std::string& target, const std::string& link, bool folder) {
  std::error_code ec;
  // Windows tells folder links from file links, so the caller has to say which kind the target is.
  if (folder) {
    std::filesystem::create_directory_symlink(target, link, ec);
  } else {
    std::filesystem::create_symlink(target, link, ec);
  }
  return !ec;
}

// Must stay above kCub, whose initializer reads it: objects in one source file are initialized in
// order of definition.
const std::string kCubCfg =
    "[General]\r\natc_type=Piper\r\n\r\n"
    "[fltsim.0]\r\ntitle=Cub Red\r\nsim=cub\r\nmodel=\r\npanel=\r\nsound=\r\ntexture=red\r\n"
    "checklist=cub_check\r\n\r\n"
    "[fltsim.1]\r\ntitle=Cub Blue\r\nsim=cub\r\nmodel=\r\npanel=\r\nsound=\r\ntexture=blue\r\n";

const TreeFiles kCub = {
    {"Aircraft/Cub/aircraft.cfg", kCubCfg},
    {"Aircraft/Cub/cub.air", "air"},
    {"Aircraft/Cub/cub_check.cfg", "check"},
    {"Aircraft/Cub/model/cub.mdl", "mdl"},
    {"Aircraft/Cub/panel/panel.cfg", "[Window00]\r\ngauge00=cub_gauges!asi\r\n"},
    {"Aircraft/Cub/sound/sound.cfg", "snd"},
    {"Aircraft/Cub/texture.red/red.bmp", "red"},
    {"Aircraft/Cub/texture.blue/blue.bmp", "blue"},
    {"Gauges/cub_gauges.gau", "cubg"},
};

// Its panel also names cub_gauges, so with kCub written beside it that gauge file has two users
// while jet_gauges has one.
const TreeFiles kJet = {
    {"Aircraft/Jet/aircraft.cfg",
     "[fltsim.0]\r\ntitle=Jet\r\nsim=jet\r\nmodel=\r\npanel=\r\nsound=\r\ntexture=\r\n"
     "checklist=jet_check\r\nkb_checklists=jet_kbc\r\nkb_reference=jet_kbr\r\n"},
    {"Aircraft/Jet/jet.air", "jair"},
    {"Aircraft/Jet/jet_check.cfg", "jcheck"},
    {"Aircraft/Jet/jet_kbc.txt", "jkbc"},
    {"Aircraft/Jet/jet_kbr.txt", "jkbr"},
    {"Aircraft/Jet/readme.txt", "leftover"},
    {"Aircraft/Jet/MODEL/jet.mdl", "jmdl"},
    {"Aircraft/Jet/panel/panel.cfg",
     "[Window00]\r\ngauge00=jet_gauges!asi\r\ngauge01=cub_gauges!alt\r\n"},
    {"Aircraft/Jet/sound/jet.wav", "jwav"},
    {"Aircraft/Jet/texture/jet.bmp", "jbmp"},
    {"Gauges/jet_gauges.gau", "jetg"},
};

RemovalFixture::RemovalFixture() : HangarFixture("App") {
  // The lock file too, as a working folder has it once the program has changed anything.
  WriteTree(tmp.path(),
            {{"App/Temp_Path/", ""}, {"App/Unused Gauges/", ""}, {"App/hbroom.lock", ""}});
}

void RemovalFixture::Build() {
  BuildInventory(*native, folders, inventory, frontend);
  OfferUnusedGaugeSweep(*native, folders, inventory, frontend);
  // Both are cleared together so that DetailOf's positions still line up for the messages of the
  // removal.
  frontend.transcript.clear();
  frontend.details.clear();
}

void RemovalFixture::Select(const std::string& title, int nth) {
  for (std::size_t i = 0; i < frontend.list.size(); ++i) {
    // nth drops only on a matching title, because && stops early otherwise: with nth 2 the first
    // match leaves 1 and the second reaches 0.
    if (frontend.list[i] == title && --nth == 0) {
      frontend.selected = static_cast<int>(i);
      return;
    }
  }
  ADD_FAILURE() << "no list line " << title;
}

std::size_t RemovalFixture::LineOf(const std::string& title, int nth) const {
  for (std::size_t i = 0; i < frontend.list.size(); ++i) {
    if (frontend.list[i] == title && --nth == 0) {
      return i;
    }
  }
  ADD_FAILURE() << "no list line " << title;
  return frontend.list.size();
}

RemovalOutcome RemovalFixture::RemoveSet(const std::vector<std::string>& titles,
                                         std::initializer_list<bool> answers) {
  return RemoveSet(*native, titles, answers);
}

RemovalOutcome RemovalFixture::RemoveSet(FileSystem& fs, const std::vector<std::string>& titles,
                                         std::initializer_list<bool> answers) {
  std::vector<std::size_t> lines;
  for (const std::string& title : titles) {
    // Looks up the first line with this title, so naming a title twice gives the same line twice.
    lines.push_back(LineOf(title));
  }
  frontend.Answer(answers);
  return RemoveSelectedAircraft(fs, folders, inventory, lines, frontend);
}

RemovalOutcome RemovalFixture::Remove(std::initializer_list<bool> answers) {
  return Remove(*native, answers);
}

RemovalOutcome RemovalFixture::Remove(FileSystem& fs, std::initializer_list<bool> answers) {
  frontend.Answer(answers);
  // A negative selection means no line is selected and is passed on as an empty optional, not as
  // an index.
  const std::optional<std::size_t> line =
      frontend.selected < 0 ? std::nullopt : std::optional<std::size_t>(frontend.selected);
  return RemoveSelectedAircraft(fs, folders, inventory, line, frontend);
}

}  // namespace hb::test
