// ReadPanelCfg: a panel's row, then, through alias=, the rows of the panels it borrows. A folder
// read already, or being read, is passed over, so chains end and cycles end.
#include "inventory/alias_lenders.h"
#include "inventory/cfg_readers.h"
#include "platform/byte_text.h"
#include "platform/file_system_error.h"
#include "platform/path.h"
#include "simcfg/gauge_list.h"
#include "simcfg/line_end_repair.h"
#include "simcfg/panel_alias.h"
#include "simcfg/text_encoding.h"

namespace hb {

PanelText ParsePanelText(std::string_view text) {
  const std::string lower = ToLower(text);
  PanelText parsed;
  parsed.usesAlias = HasAliasKey(lower);
  parsed.alias = AliasValue(text, lower);
  parsed.gauges = ExtractGaugeNames(text);
  return parsed;
}

std::optional<PanelText> PanelTextOfBytes(std::string_view bytes) {
  if (EncodingOf(bytes) != TextEncoding::kCodePage || HasBareLf(bytes)) {
    return std::nullopt;
  }
  if (const std::optional<std::string_view> joinedPart = JoinedPart(bytes)) {
    return ParsePanelText(*joinedPart);
  }
  return ParsePanelText(JoinedText(bytes));
}

void ReadPanelCfg(FileSystem& fs, const ProgramFolders& folders, const std::string& handedFolder,
                  const std::string& handedFileName, Inventory& inventory, const ListedNames* names,
                  const PanelText* parsed) {
  if (inventory.HasPanelFolder(handedFolder)) {
    return;
  }
  std::string folder = handedFolder;
  std::string fileName = handedFileName;
  // Folders the walk hands over are spelled as stored already; alias folders are not.
  std::string diskFolder = handedFolder;
  std::optional<PanelText> read;
  while (true) {
    if (parsed == nullptr) {
      const std::string path = JoinPath(diskFolder, fileName);
      RepairedFile file;
      try {
        file = ReadWithLineEndRepair(fs, path);
      } catch (const FileSystemError& error) {
        inventory.AddUnreadable(path, error.reason());
        return;
      }
      // A failed repair still reads the panel from the repaired text: without its row its
      // gauges would look unused and be swept away.
      const std::optional<std::string_view> joinedPart = JoinedPart(file.bytes);
      read = ParsePanelText(joinedPart ? *joinedPart : std::string_view(JoinedText(file.bytes)));
      parsed = &*read;
    }
    PanelEntry row{folder, {}, parsed->usesAlias};
    // The panel being read counts as read, so a panel naming itself, or a cycle, ends.
    const auto isRead = [&inventory, &folder](const std::string& candidate) {
      return EqualsNoCase(candidate, folder) || inventory.HasPanelFolder(candidate);
    };

    std::string borrowed;
    std::string borrowedOnDisk;
    if (!parsed->alias.empty()) {
      bool recorded = false;
      ForEachLender(fs, folders, parsed->alias, "panel.cfg", names, [&](const Lender& lender) {
        if (!lender.known) {
          // Perhaps the lender: kept as borrowed, and its file as one not read.
          if (!recorded) {
            inventory.AddBorrowedPanel(lender.folder, {lender.onDisk, diskFolder});
            inventory.AddUnreadable(lender.file, lender.reason);
          }
          return false;
        }
        if (!recorded) {
          inventory.AddBorrowedPanel(lender.folder, {lender.onDisk, diskFolder});
          recorded = true;
        }
        if (isRead(lender.folder)) {
          return false;
        }
        borrowed = lender.folder;
        borrowedOnDisk = lender.onDisk;
        return true;
      });
    }
    if (borrowed.empty()) {
      row.GaugeList = parsed->gauges;
    }
    inventory.AddPanel(std::move(row));
    if (borrowed.empty()) {
      return;
    }
    folder = borrowed;
    diskFolder = borrowedOnDisk;
    fileName = "panel.cfg";
    parsed = nullptr;
  }
}

}  // namespace hb
