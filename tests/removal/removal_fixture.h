// A simulator folder and the program's working folders in a temporary folder (HangarFixture),
// an inventory built from them, and the removal of one list line through its RecordingFrontend.
#pragma once

#include <map>
#include <string>

#include "app/start_up.h"
#include "inventory/inventory.h"
#include "platform/path.h"
#include "records/remove_selected_aircraft.h"
#include "support/hangar_fixture.h"

namespace hb::test {

using Tree = std::map<std::string, std::string>;

// The files of a tree read by ReadTree, folders left out.
Tree FilesOf(const Tree& tree);

// Two liveries of one aircraft sharing sim, model, panel and sound, each with its own texture;
// the red one also has its own checklist.
extern const TreeFiles kCub;
extern const std::string kCubCfg;
// One variant alone in its folder, naming every kind of part, with a leftover readme and a
// model folder written in capitals.
extern const TreeFiles kJet;

// The detail of the first message box whose transcript line is `line`, such as
// "inform: Remove process completed.".
std::string DetailOf(const RecordingFrontend& frontend, const std::string& line);

// Puts another file with `bytes` under the name `path`, by a rename, as an editor saving does,
// with the size and time of last change the file there had: only its identity differs.
void ReplaceKeepingSizeAndTime(const std::string& path, const std::string& bytes);

// Makes a symbolic link; false where the system cannot (Wine, for one).
bool TryLink(const std::string& target, const std::string& link, bool folder);

// The working folder is "App", with its Temp_Path, Unused Gauges and lock file made.
struct RemovalFixture : HangarFixture {
  Inventory inventory;

  RemovalFixture();
  std::string Backup(const std::string& relative) const {
    return tmp / ("App/Temp_Path/" + relative);
  }
  // Builds the inventory (sweep question answered No) and forgets its transcript.
  void Build();
  // Selects the `nth` (from 1) list line reading `title`.
  void Select(const std::string& title, int nth = 1);
  RemovalOutcome Remove(std::initializer_list<bool> answers);
  RemovalOutcome Remove(FileSystem& fs, std::initializer_list<bool> answers);
  // The list line (0-based) of the `nth` (from 1) line reading `title`.
  std::size_t LineOf(const std::string& title, int nth = 1) const;
  // Removes the variants of the lines reading `titles` (each the first such line) as one set.
  RemovalOutcome RemoveSet(const std::vector<std::string>& titles,
                           std::initializer_list<bool> answers);
  RemovalOutcome RemoveSet(FileSystem& fs, const std::vector<std::string>& titles,
                           std::initializer_list<bool> answers);
  Tree SimFiles() const { return FilesOf(ReadTree(folders.SimFolder)); }
  Tree BackupFiles() const { return FilesOf(WithoutRecords(ReadTree(tmp / "App/Temp_Path"))); }
};

}  // namespace hb::test
