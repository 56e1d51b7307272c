// hbroom preview: the picture of one variant, as the windows show it, written as a PNG file.
#include <ostream>

#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/read_only_hangar.h"
#include "cli/titled_variant.h"
#include "preview/png_file.h"
#include "preview/variant_picture.h"

namespace hb {

int RunPreviewCommand(FileSystem& fs, const std::vector<std::string>& args, CliStreams io) {
  const ParsedArguments parsed = ParseArguments(kPreviewCommand, args);
  // Checked before the inventory is built, so a forgotten --out fails at once. RunHbroom turns the
  // exception into its line and kExitUsage.
  if (!parsed.Has("--out")) {
    throw UsageError(std::string("hbroom preview: where to? give --out FILE (usage: hbroom ") +
                     FindSubCommand("preview")->synopsis + ")");
  }
  const int index = parsed.Has("--index") ? std::stoi(parsed.Value("--index")) : 0;
  ReadOnlyHangar hangar(io);
  if (!hangar.Build(fs, parsed.Value("--sim"))) {
    return kExitUsage;
  }
  const Inventory& inventory = hangar.inventory;
  const std::optional<std::size_t> line =
      TitledLine(inventory, *parsed.operand(), index, "preview", io.err);
  if (!line) {
    return kExitUsage;
  }
  // TitledLine gives a line of the list, not a row of the table; ListRows leads from one to the
  // other.
  const AircraftEntry& entry = inventory.AircraftTable()[inventory.ListRows()[*line]];
  Picture picture;
  try {
    picture = LoadVariantPicture(fs, entry);
  } catch (const NoPicture& why) {
    io.err << "hbroom preview: No picture (" << why.what() << ")\n";
    return kExitFailed;
  }
  // The PNG is encoded in full before the file is touched.
  fs.WriteFileAtomic(parsed.Value("--out"), EncodePng(picture));
  return kExitDone;
}

}  // namespace hb
