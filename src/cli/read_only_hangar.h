// What the hbroom commands that change nothing work from: the folders, a console frontend that
// answers No to any question, and the inventory built.
#pragma once

#include <string>

#include "app/program_folders.h"
#include "cli/commands.h"
#include "cli/console_frontend.h"
#include "inventory/inventory.h"
#include "platform/file_system.h"

namespace hb {

struct ReadOnlyHangar {
  explicit ReadOnlyHangar(CliStreams io);

  // Sets up the folders (`simOverride` as --sim gives it) and builds the inventory. False, after
  // a line on the error stream, when there is no simulator folder to build from.
  bool Build(FileSystem& fs, const std::string& simOverride);

  CliStreams io;
  ProgramFolders folders;
  ConsoleFrontend frontend;
  Inventory inventory;
};

}  // namespace hb
